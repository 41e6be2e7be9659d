#pragma once
// Settings of the projection choice tool.
//
// Stored form (52 bytes): step, angle, the four switches.

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class ProjParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 52;

    ProjParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    EULBDD fPas;   // "pas-", 50000, limits 0 to 1000000
    EAngle fAngle; // "angl", 15 degrees in the window from -180; then limits 1 to 30 degrees
    // The first two "hori" and "enav"; the first, second and fourth are read by the tool.
    uint8_t fSwitch[4] = {1, 1, 1, 0};
};
