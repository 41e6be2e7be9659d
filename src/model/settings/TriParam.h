#pragma once
// The sort modes of the layer, drawing and section lists (the modes of the sorted lists;
// 0 unsorted).
//
// Stored form (6 bytes), not in the order of the fields: drawing-list sort, layer-list sort,
// section-list sort.

#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class TriParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 6;

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    int16_t fTriCalques = 0;
    int16_t fTriDessins = 0;
    int16_t fTriCoupes = 0;
};
