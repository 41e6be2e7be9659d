/*
 * Sets the selection defaults, stores part of them, and turns the snap radius from pixels into
 * model units. The view scale comes from an installed hook, shared by all SelectParam objects. The
 * criteria start from the constructor's values and take no part in Write or Read.
 */
#include "model/settings/SelectParam.h"

#include "foundation/ClutColors.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"

namespace {

DessinScaleHook gDessinScaleHook = nullptr;

} // namespace

void SetDessinScaleHook(DessinScaleHook hook) {
    gDessinScaleHook = hook;
    // Clearing the hook also clears its mark, so the two stay in step.
    MarkHook(Hook::kDessinScale, hook != nullptr);
}

SelectParam::SelectParam()
    : fNiveau1(400000), fNiveau2(-100000), fRayonCalage(20),
      fRepetition(2), fEchelle{EReel(2), EReel(2), EReel(2)}, fCritCouleur(ColorFromClut(0)),
      fCritCalque(1), fCritReference(0), fCritStyleTexte(1), fCritStyleCota(1), fCritHachure(1),
      fCritTrait(0), fCritEpaisseur(0) {
    fRayonCalage.SetLimits(1, 100);
    fRepetition.SetLimits(1, 1000);
    fPasRotation.SetAngleDegres(5);
    fAngle2.SetAngleDegres(30);
    // Only the second of the pair is widened to all flags; the first keeps its own default.
    fCritDessins[1].SetON(DFlag::kAllFlags);
}

OSErr SelectParam::Write(TKorFile* file) const {
    return OrErr({fRepetition.Write(file), fEchelle[0].Write(file), fEchelle[1].Write(file),
                  fEchelle[2].Write(file), fNiveau1.Write(file), fNiveau2.Write(file),
                  fRayonCalage.Write(file), file->Write(&fMvwp), fPasRotation.Write(file),
                  fAngle2.Write(file)});
}

OSErr SelectParam::Read(TKorFile* file) {
    OSErr err = OrErr({fRepetition.Read(file), fEchelle[0].Read(file), fEchelle[1].Read(file),
                       fEchelle[2].Read(file), fNiveau1.Read(file), fNiveau2.Read(file),
                       fRayonCalage.Read(file), file->Read(&fMvwp), fPasRotation.Read(file),
                       fAngle2.Read(file)});
    fRepetition.SetLimits(1, 1000);
    return err;
}

void SelectParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}

double SelectParam::GetRayonCalage(TDessin* dessin) {
    int32_t numerator = 1;
    int32_t denominator = 1;
    // When the hook is not called, both values stay 1 and the result is the radius in pixels.
    if (dessin && gDessinScaleHook) gDessinScaleHook(dessin, numerator, denominator);
    return GetRayonCalage(numerator, denominator);
}

double SelectParam::GetRayonCalage(int32_t numerator, int32_t denominator) {
    // Guards the division below.
    if (numerator == 0) return 0;
    // With radius 20 at scale 1 : 50 this gives 20 * 50 / 1 = 1000. Working in double keeps
    // fractions: at 3 : 100 the result is about 666.67.
    return double(int16_t(fRayonCalage)) * double(denominator) / double(numerator);
}
