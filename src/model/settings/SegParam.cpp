/*
 * Sets the segment defaults and limits, and transfers the settings after the common ElemParam
 * part. Write and Read list the fields in the same order, which must change in both together,
 * along with kDiskSize if the stored length changes.
 */
#include "model/settings/SegParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

namespace {

// The lower bound of both the distance and the length; their defaults, 10000 and 100000, lie above
// it.
constexpr double kMinLongueur = 10;
constexpr double kMinNombre = 0;
constexpr double kMaxNombre = 100;

} // namespace

SegParam::SegParam()
    : ElemParam(kSegParam), fTexture(0), fEpaisseur(0), fCouleur(ColorFromClut(0)), fPas(10000),
      fNombre(1), fLongueur(100000), fTypeCreation(3), fReserveLong(1) {
    fPas.SetLimits(kMinLongueur, ELBDD::kMaxLongueur);
    fNombre.SetLimits(kMinNombre, kMaxNombre);
    fLongueur.SetLimits(kMinLongueur, ELBDD::kMaxLongueur);
    fAngle.SetAngleDegres(45);
}

OSErr SegParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fTexture.Write(file), fEpaisseur.Write(file),
                  fCouleur.Write(file), fPas.Write(file), fNombre.Write(file),
                  fLongueur.Write(file), fAngle.Write(file), file->Write(&fTypeCreation),
                  file->Write(&fReserveLong)});
}

OSErr SegParam::Read(TKorFile* file) {
    OSErr err = OrErr({ElemParam::Read(file), fTexture.Read(file), fEpaisseur.Read(file),
                       file->ReadEColor(&fCouleur), fPas.Read(file), fNombre.Read(file),
                       fLongueur.Read(file), fAngle.Read(file), file->Read(&fTypeCreation),
                       file->Read(&fReserveLong)});
    // Runs even when err is not 0, so the count has the constructor's limits whatever the read
    // left in it.
    fNombre.SetLimits(kMinNombre, kMaxNombre);
    return err;
}

void SegParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
