#pragma once
// Settings of the working-plane tools, and the OpenGL render mode of the view.
//
// Stored form (55 bytes): step, angle step, spare long, the three switches. The spare value and
// the OpenGL render mode are not stored.

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class GreenParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 55;
    enum : int32_t { kSansOpenGL = 0, kOpenGLSegments = 1, kOpenGLFaces = 2 };

    GreenParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    EULBDD fPas;      // "pas-", 10000
    EAngle fPasAngle; // 15 degrees in the window from -180; then limits 0.01 to 90 degrees
    int32_t fReserve = 0;
    // Applied when a working environment is chosen ("uplt", "uplp", "uzoo").
    uint8_t fSwitch[3] = {1, 0, 0};
    EULong fReserve2; // not stored
    int32_t fModeOpenGL =
        0; // 0 no OpenGL ("nogl"), 1 segments ("segm"), 2 faces ("face"); not stored
};
