#pragma once
// Settings of new 2D accessories: drawings of a library document placed as elements.

#include "model/settings/ElemParam.h"

class Acc2Param : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 114;

    Acc2Param();

    // Stored: the common part, the scale, the angle, the accessory and the drawing.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    EReel fEchelle;     // scale factor, 1
    EReel fAngle;       // rotation ("angl")
    EULong fAccessoire; // 1-based index in the 2D library list ("popd"), 1
    EShort fDessin;     // saved drawing of the library document to show ("popr"), 1

    // Not stored.
    DFlag fDessinsAcc; // drawing flags, none (drawing 1 cleared)
    EULong fValeur1;
    EULong fCalqueSet; // the layer setting shown ("lset"), read by the fit-to-drawing placement
};
