#pragma once
// The limit box: whether it is shown, and its bounds as the box definition tool set them.
//
// Stored form (1 byte): the visible switch; the bounds are not stored.

#include "foundation/ELBDD.h"
#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class BaseParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 1;

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    uint8_t fVisible = 0; // "bvis"
    ELBDD fXMin;          // "xMin" to "zMax", 0; not stored
    ELBDD fYMin;
    ELBDD fZMin;
    ELBDD fXMax;
    ELBDD fYMax;
    ELBDD fZMax;
};
