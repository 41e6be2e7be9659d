/*
 * Sets the defaults shared by new contours, rooms, polygons and ellipses, and stores them in one
 * fixed order. The default room name comes from the message list, but once a file has been read
 * the stored name takes its place.
 */
#include "model/settings/ContourParam.h"

#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"

// GetKorMessage runs for each object constructed, so the messages have to be available by then for
// the name to be right.
ContourParam::ContourParam()
    : ElemParam(kContourParam), fTexture(0), fEpaisseur(0), fHachure(1), fCouleur(ColorFromClut(0)),
      fReserve(0), fRayon(40000), fHauteur(250000), fNom(GetKorMessage(kMessNomSalle)), fCotes(6),
      fCouleurInt(ColorFromClut(0)) {}

OSErr ContourParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fTexture.Write(file), fEpaisseur.Write(file),
                  fHachure.Write(file), fCouleur.Write(file), file->Write(&fFerme),
                  file->Write(&fSwitch2), file->Write(&fSwitch3), file->Write(&fContour),
                  fReserve.Write(file), fRayon.Write(file), fHauteur.Write(file),
                  fCotes.Write(file), fNom.Write(file), fCouleurInt.Write(file)});
}

OSErr ContourParam::Read(TKorFile* file) {
    // The four switches are read as single bytes between the colour and the spare value, and two
    // of them only keep their place in the file. fUnique is absent, so it keeps its value across a
    // Read.
    return OrErr({ElemParam::Read(file), fTexture.Read(file), fEpaisseur.Read(file),
                  fHachure.Read(file), file->ReadEColor(&fCouleur), file->Read(&fFerme),
                  file->Read(&fSwitch2), file->Read(&fSwitch3), file->Read(&fContour),
                  fReserve.Read(file), fRayon.Read(file), fHauteur.Read(file), fCotes.Read(file),
                  fNom.Read(file), file->ReadEColor(&fCouleurInt)});
}

void ContourParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
