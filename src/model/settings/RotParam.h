#pragma once
// Settings of rotation.
//
// Stored form (84 bytes): angle, lower level, upper level, count.

#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class RotParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 84;

    RotParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    EAngle fAngle;     // "angl", 15 degrees in the window from -180
    ELBDD fNiveauBas;  // "pbas", 0
    ELBDD fNiveauHaut; // "phau", 0
    EULong fNombre;    // "nomb", 2, limits 1 to 100
};
