#pragma once
// The switches of point snapping and of construction histories: sixteen switch bytes (0 off,
// 1 on), bound to the snapping buttons. The point input works on a copy that the active tool's
// snap mask may overwrite (IPrefSnap).
//
// Stored form (10 bytes): switches 0, 1, 2, 3, 4, 5, 6, 10, 12 and 13. The working-plane snaps
// (8, 9), the V snap (14) and the two switches only the snap mask sets (7, 11) are not stored.

#include "foundation/FourCC.h"
#include "model/settings/ElemParam.h"

#include <cstdint>

class TKorFile;

class PrefSnap : public FoncParam {
public:
    enum : int {
        kHist = 0,           // new elements keep their construction history ("HIST")
        kSnap = 1,           // snapping to elements ("SNAP")
        kSnapX = 2,          // "SNPX"
        kSnapO = 3,          // "SNPO"
        kSnapExtremite = 4,  // snap to ends ("SNPK")
        kSnapL = 5,          // "SNPL"
        kSnapP = 6,          // "SNPP"
        kSnapMasque7 = 7,    // set only by the snap mask
        kSnapGreen1 = 8,     // snap to working plane 1 ("SNPI")
        kSnapGreen2 = 9,     // snap to working plane 2 ("SNPY")
        kSnapZ = 10,         // "SNPZ"
        kSnapMasque11 = 11,  // set only by the snap mask
        kSnapMouvement = 12, // snapping also while the mouse only moves ("flye")
        kAutoHist = 13,      // automatic regeneration of construction histories ("AHIS")
        kSnapV = 14,         // "SNPV"
        kNonUtilise = 15,
        kNbSwitches = 16
    };
    static constexpr int32_t kDiskSize = 10;

    PrefSnap();

    // Sets switches from the low 13 bits of a tool's snap mask: bits 0 to 6 to switches 0 to 6,
    // bit 7 to switch 10, bit 8 to 7, bit 9 to 11, bit 10 to 8, bit 11 to 9, bit 12 to 14.
    // Switches 12, 13 and 15 are untouched. Answers 0.
    OSErr IPrefSnap(uint32_t mask);

    // Each inverts one switch and answers the record.
    PrefSnap& SwapHist() { return Swap(kHist); }
    PrefSnap& SwapSnap() { return Swap(kSnap); }
    PrefSnap& SwapXSnap() { return Swap(kSnapX); }
    PrefSnap& SwapOSnap() { return Swap(kSnapO); }
    PrefSnap& SwapSnapExtremite() { return Swap(kSnapExtremite); }
    PrefSnap& SwapLSnap() { return Swap(kSnapL); }
    PrefSnap& SwapPSnap() { return Swap(kSnapP); }
    PrefSnap& SwapSnapGreen1() { return Swap(kSnapGreen1); }
    PrefSnap& SwapSnapGreen2() { return Swap(kSnapGreen2); }
    PrefSnap& SwapZSnap() { return Swap(kSnapZ); }
    PrefSnap& SwapAutoHist() { return Swap(kAutoHist); }
    PrefSnap& SwapVSnap() { return Swap(kSnapV); }

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    uint8_t fSwitch[kNbSwitches] = {};

private:
    PrefSnap& Swap(int i);
};
