#pragma once
// Settings of new 3D library accessories: scale, repeated placement, rotation, the point placed
// and the accessory chosen in the document's 3D library list.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class Acc3Param : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 214;

    Acc3Param();

    // Stored in the order: common part, the three scales, the accessory, the two steps, the
    // angle, the insertion point, the vertical switch, the three bytes. The accessory comes
    // between the scales and the steps, not in field order.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EReel fEchelleX;                // "dilx", 1
    EReel fEchelleY;                // "dily", 1
    EReel fEchelleZ;                // "dilz", 1
    ELBDD fPasX;                    // spacing of repeated placement ("pasx")
    ELBDD fPasY;                    // "pasy"
    EReel fAngle;                   // rotation ("angl")
    EShort fPointInsertion;         // which point of the accessory is placed ("inpt")
    uint8_t fVertical = 0;          // "vert"
    EULong fAccessoire;             // 1-based index in the 3D library list ("popa"); 0 for none
    uint8_t fOctets[3] = {0, 0, 0}; // stored
};
