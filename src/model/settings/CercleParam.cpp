/*
 * Sets the defaults of new circles and arcs and stores them after the common part, with Write and
 * Read following the same order.
 */
#include "model/settings/CercleParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

// The default angles, -90 to 90 degrees, span 180 degrees, so an arc made from them is a half
// circle.
CercleParam::CercleParam()
    : ElemParam(kCercleParam), fTexture(0), fEpaisseur(0), fCouleur(ColorFromClut(0)),
      fAngleDebut(-90), fAngleFin(90), fRayon(100000) {}

OSErr CercleParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fTexture.Write(file), fEpaisseur.Write(file),
                  fCouleur.Write(file), fAngleDebut.Write(file), fAngleFin.Write(file),
                  fRayon.Write(file)});
}

OSErr CercleParam::Read(TKorFile* file) {
    return OrErr({ElemParam::Read(file), fTexture.Read(file), fEpaisseur.Read(file),
                  file->ReadEColor(&fCouleur), fAngleDebut.Read(file), fAngleFin.Read(file),
                  fRayon.Read(file)});
}

void CercleParam::DoNeedDiskSpace(int32_t& size) const {
    // A constant is added whatever the values are, so it must be revised by hand when a stored
    // field is added.
    size += kDiskSize;
}
