/*
 * Gives the snapping grid its default values and streams them as one record. Write and Read go
 * through the same fields in the same order, so a change to one must be made in the other and in
 * kDiskSize.
 */
#include "model/Trame.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

Trame::Trame()
    : fOrigineX(0), fOrigineY(0), fCouleur(ColorFromClut(5)), fNombre(10), fAngle(0),
      fType(kRectangulaire), fPasX(100000), fPasY(100000), fPasReserve(100000),
      fPasTriangle(100000), fPasRayon(100000), fReserve(5) {
    fPasAngle.SetAngleDegres(5);
}

OSErr Trame::Write(TKorFile* file) const {
    // The calls run left to right and none is skipped after a failure; their codes are combined
    // into one answer.
    return OrErr({fOrigineX.Write(file), fOrigineY.Write(file), fCouleur.Write(file),
                  file->Write(&fAffiche), fNombre.Write(file), fAngle.Write(file),
                  file->Write(&fCalage), file->Write(&fType), fPasX.Write(file), fPasY.Write(file),
                  fPasReserve.Write(file), fPasTriangle.Write(file), fPasAngle.Write(file),
                  fPasRayon.Write(file), fReserve.Write(file)});
}

OSErr Trame::Read(TKorFile* file) {
    return OrErr({fOrigineX.Read(file), fOrigineY.Read(file), file->ReadEColor(&fCouleur),
                  file->Read(&fAffiche), fNombre.Read(file), fAngle.Read(file),
                  file->Read(&fCalage), file->Read(&fType), fPasX.Read(file), fPasY.Read(file),
                  fPasReserve.Read(file), fPasTriangle.Read(file), fPasAngle.Read(file),
                  fPasRayon.Read(file), fReserve.Read(file)});
}

void Trame::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
