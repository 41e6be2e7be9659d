#pragma once
// Settings of the block-widening tool: how far and at which angle it widens. It makes no element,
// so it carries no element attributes.

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class ElargirBlocParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 48;

    ElargirBlocParam();

    // Stored: the widening, the angle.
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    ELBDD fElargir; // distance ("elar"), 10000
    EAngle fAngle;  // "eang", 15 degrees, window from -180 degrees
};
