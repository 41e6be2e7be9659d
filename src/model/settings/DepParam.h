#pragma once
// Settings of displacement: the preset move read by the manipulation commands.
//
// Stored form (108 bytes): x, y, z, the fourth length, count.

#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class DepParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 108;

    DepParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    ELBDD fX;       // "depx", 100000
    ELBDD fY;       // "depy", 100000
    ELBDD fZ;       // "depz", 0
    ELBDD fW;       // 0
    EULong fNombre; // 2, limits 1 to 100
};
