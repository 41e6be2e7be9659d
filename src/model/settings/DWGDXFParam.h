#pragma once
// Settings of the DWG/DXF exchange: the units of exchanged drawings and two factors. Owned by
// the application preferences. (The version of the DWG/DXF export chosen in the same palette is
// not part of these settings.)
//
// Stored form (54 bytes), not in the order of the fields: first factor, import factor, units,
// second switch, switch.

#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class DWGDXFParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 54;
    enum : int32_t { kMetrique = 1, kAnglais = 2, kAutomatique = 3 };

    DWGDXFParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    uint8_t fSwitch = 0;
    int32_t fUnites = kMetrique; // 1 metric ("metr"), 2 English ("engl"), 3 automatic ("auto")
    EReel fFacteur;              // 1
    uint8_t fSwitch2 = 0;
    EReel fFacteurImport; // "iprm", 1
};
