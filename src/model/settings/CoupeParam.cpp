/*
 * Sets up, stores and bounds the display values of a section's slabs and cut planes. The
 * constructor gives colours, plane thicknesses, offsets and one hatch, while switches and modes
 * start from the initialisers in the class. Write and Read walk the same fields in the same order,
 * so a change to one needs the same change in the other and in kDiskSize. GetNbPlans stands
 * between the raw stored count and loops over the arrays.
 */
#include "model/settings/CoupeParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

CoupeParam::CoupeParam() : fNbPlans(1) {
    const int16_t couleursTr[kNbTranches] = {0, 7, 3, 4, 5};
    for (int i = 0; i < kNbTranches; ++i)
        fCouleurTr[i] = EULong(ColorFromClut(couleursTr[i]));
    const int16_t couleursPl[kNbPlans] = {0, 51, 52, 53};
    for (int i = 0; i < kNbPlans; ++i) {
        fCouleurPl[i] = EULong(ColorFromClut(couleursPl[i]));
        fEpaisPl[i] = EShort(1);
        // Planes start 50000 apart from height 0, so the fourth, i = 3, gets 150000.
        fDecalPl[i] = ELBDD(50000.0 * i);
    }
    fHachPl[0] = EULong(1);
}

OSErr CoupeParam::Write(TKorFile* file) const {
    // The bitwise OR has no short cut, so a failure does not stop later transfers. Codes merge:
    // -36 | -39 gives -35, so test the result only against zero.
    OSErr err = fNbPlans.Write(file);
    for (int i = 0; i < kNbTranches; ++i)
        err = OSErr(err | OrErr({file->Write(&fSCouleurTr[i]), fCouleurTr[i].Write(file),
                                 file->Write(&fSEpaisTr[i]), fEpaisTr[i].Write(file),
                                 file->Write(&fSTraitTr[i]), fTraitTr[i].Write(file),
                                 file->Write(&fModeTr[i])}));
    // All four planes are stored whatever fNbPlans says, which keeps the size fixed.
    for (int i = 0; i < kNbPlans; ++i)
        err = OSErr(err | OrErr({file->Write(&fSCouleurPl[i]), fCouleurPl[i].Write(file),
                                 file->Write(&fSEpaisPl[i]), fEpaisPl[i].Write(file),
                                 file->Write(&fSTraitPl[i]), fTraitPl[i].Write(file),
                                 fDecalPl[i].Write(file), file->Write(&fSHachPl[i]),
                                 fHachPl[i].Write(file), file->Write(&fActifPl[i])}));
    return err;
}

OSErr CoupeParam::Read(TKorFile* file) {
    OSErr err = fNbPlans.Read(file);
    for (int i = 0; i < kNbTranches; ++i)
        err = OSErr(err | OrErr({file->Read(&fSCouleurTr[i]), file->ReadEColor(&fCouleurTr[i]),
                                 file->Read(&fSEpaisTr[i]), fEpaisTr[i].Read(file),
                                 file->Read(&fSTraitTr[i]), fTraitTr[i].Read(file),
                                 file->Read(&fModeTr[i])}));
    for (int i = 0; i < kNbPlans; ++i)
        err = OSErr(err | OrErr({file->Read(&fSCouleurPl[i]), file->ReadEColor(&fCouleurPl[i]),
                                 file->Read(&fSEpaisPl[i]), fEpaisPl[i].Read(file),
                                 file->Read(&fSTraitPl[i]), fTraitPl[i].Read(file),
                                 fDecalPl[i].Read(file), file->Read(&fSHachPl[i]),
                                 fHachPl[i].Read(file), file->Read(&fActifPl[i])}));
    return err;
}

void CoupeParam::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}

int CoupeParam::GetNbPlans() {
    int n = int16_t(fNbPlans);
    // A stored -2 gives 0 and a stored 7 gives 4, while fNbPlans itself keeps the raw value.
    return n < 0 ? 0 : n > kNbPlans ? kNbPlans : n;
}
