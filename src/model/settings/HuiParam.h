#pragma once
// Settings of new door frames: scale, rotation, the point placed, the frame chosen in the
// document's door-frame list and the switches of the placement tools.

#include "model/settings/ElemParam.h"

class HuiParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 118;

    HuiParam();

    // Stored in the order: common part, scale, door frame, angle, insertion point, the four
    // switches. The door frame comes before the angle, not in field order.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EReel fEchelle;         // scale factor ("dila"), 1
    EReel fAngle;           // rotation ("angl")
    EShort fPointInsertion; // "inpt", 8
    EULong fHuisserie;      // 1-based index in the door-frame list ("poph"); 0 for none
    uint8_t fAutoX = 1;     // "xaut"
    uint8_t fAutoY = 1;     // "yaut"
    uint8_t fAutoZ = 1;     // "zaut"
    uint8_t fBcol = 0;      // "bcol"
};
