/*
 * Holds the starting values for new walls and slabs, stores them, and steps the centre mode of the
 * block tool. The constructor sets defaults first and then the limits of the three dimensions.
 * Write and Read go through the same fields in the same order, while the angle bounds and the
 * centre mode stay out of the file and keep their current values after a Read.
 */
#include "model/settings/BlocParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

#include <array>

namespace {

// Keeps height, length and width above zero, so a block cannot be given an empty dimension through
// these limits.
constexpr double kMinDimension = 1;

} // namespace

// The upper angle stops at 179.99 degrees because 180 is the same direction as the lower bound,
// -180.
BlocParam::BlocParam()
    : ElemParam(kBlocParam), fCouleur(ColorFromClut(0)), fHauteur(250000), fLongueur(100000),
      fLargeur(40000), fAlignement(kCentre), fRaccordDebut(kRaccordAuto), fRaccordFin(kRaccordAuto),
      fAngleMin(-kPi, -kPi), fAngleMax(179.99 / 180 * kPi, -kPi), fModeCentre(20) {
    fHauteur.SetLimits(kMinDimension, ELBDD::kMaxLongueur);
    fLongueur.SetLimits(kMinDimension, ELBDD::kMaxLongueur);
    fLargeur.SetLimits(kMinDimension, ELBDD::kMaxLongueur);
    fAngle.SetAngleDegres(45);
}

OSErr BlocParam::Write(TKorFile* file) const {
    return OrErr({ElemParam::Write(file), fCouleur.Write(file), file->Write(&fBlocLong),
                  fBase.Write(file), fHauteur.Write(file), fLongueur.Write(file),
                  fLargeur.Write(file), fAngle.Write(file), file->Write(&fReserveLong),
                  file->Write(&fReserveShort), file->Write(&fAlignement),
                  file->Write(&fRaccordDebut), file->Write(&fRaccordFin), file->Write(&fVertical),
                  file->Write(&fFlagBloc), file->Write(&fActiveRaccords), fAngle2.Write(file)});
}

OSErr BlocParam::Read(TKorFile* file) {
    // The colour goes through ReadEColor where Write uses the field's own method; the other fields
    // are read by the counterpart of their write call.
    return OrErr({ElemParam::Read(file), file->ReadEColor(&fCouleur), file->Read(&fBlocLong),
                  fBase.Read(file), fHauteur.Read(file), fLongueur.Read(file), fLargeur.Read(file),
                  fAngle.Read(file), file->Read(&fReserveLong), file->Read(&fReserveShort),
                  file->Read(&fAlignement), file->Read(&fRaccordDebut), file->Read(&fRaccordFin),
                  file->Read(&fVertical), file->Read(&fFlagBloc), file->Read(&fActiveRaccords),
                  fAngle2.Read(file)});
}

void BlocParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}

void BlocParam::SwapCentreMode() {
    static constexpr std::array<int16_t, 9> kCycle{3, 11, 0, 10, 20, 8, 2, 9, 1};
    int16_t mode = fModeCentre;
    for (size_t i = 0; i < kCycle.size(); ++i) {
        if (kCycle[i] == mode) {
            // The modulo closes the cycle: the default 20 is at index 4 and gives 8, while 1 at
            // index 8 gives index 9 % 9 = 0, which is 3. The nine values are distinct, so each
            // mode has just one successor.
            fModeCentre.Set(kCycle[(i + 1) % kCycle.size()]);
            return;
        }
    }
}
