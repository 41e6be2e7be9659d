#pragma once
// Settings of new joins between blocks. Joins are made on layer 2 by default.

#include "model/settings/ElemParam.h"

#include "foundation/ELBDD.h"

class RaccordParam : public ElemParam {
public:
    static constexpr int32_t kDiskSize = 73;

    RaccordParam();

    // Stored: the common part, the cut, the switch.
    OSErr Write(TKorFile* file) const override;
    OSErr Read(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& size) const override;

    ELBDD fCoupe;        // "coup", 10000
    uint8_t fSwitch = 1; // "srac": read by the join tools, the block cutting and the chain tools
};
