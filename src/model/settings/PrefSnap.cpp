/*
 * Keeps the snapping and history switches as bytes indexed by the header's enum. Two tables tie
 * the indices to the outside: kStored gives the file order for Write and Read, kFromMask the
 * meaning of each mask bit.
 */
#include "model/settings/PrefSnap.h"

#include "foundation/TKorFile.h"

namespace {

// The switches in their stored order.
constexpr int kStored[PrefSnap::kDiskSize] = {
    PrefSnap::kHist,          PrefSnap::kSnap,    PrefSnap::kSnapX, PrefSnap::kSnapO,
    PrefSnap::kSnapExtremite, PrefSnap::kSnapL,   PrefSnap::kSnapP, PrefSnap::kSnapZ,
    PrefSnap::kSnapMouvement, PrefSnap::kAutoHist};

// Mask bit i sets switch kFromMask[i].
constexpr int kFromMask[13] = {
    PrefSnap::kHist,          PrefSnap::kSnap,         PrefSnap::kSnapX,      PrefSnap::kSnapO,
    PrefSnap::kSnapExtremite, PrefSnap::kSnapL,        PrefSnap::kSnapP,      PrefSnap::kSnapZ,
    PrefSnap::kSnapMasque7,   PrefSnap::kSnapMasque11, PrefSnap::kSnapGreen1, PrefSnap::kSnapGreen2,
    PrefSnap::kSnapV};

} // namespace

PrefSnap::PrefSnap() {
    fSwitch[kSnapExtremite] = 1;
    fSwitch[kSnapMouvement] = 1;
    fSwitch[kAutoHist] = 1;
}

// Clears as well as sets: mask 130 (bits 1 and 7) turns on kSnap and kSnapZ and turns off the
// other eleven mapped switches.
OSErr PrefSnap::IPrefSnap(uint32_t mask) {
    for (int bit = 0; bit < 13; ++bit)
        fSwitch[kFromMask[bit]] = uint8_t((mask >> bit) & 1u);
    return 0;
}

PrefSnap& PrefSnap::Swap(int i) {
    fSwitch[i] = fSwitch[i] ? 0 : 1;
    return *this;
}

OSErr PrefSnap::Write(TKorFile* file) const {
    OSErr err = 0;
    for (int i : kStored)
        err = OSErr(err | file->Write(&fSwitch[i]));
    return err;
}

// Switches absent from kStored keep the value they had before the read.
OSErr PrefSnap::Read(TKorFile* file) {
    OSErr err = 0;
    for (int i : kStored)
        err = OSErr(err | file->Read(&fSwitch[i]));
    return err;
}

void PrefSnap::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}
