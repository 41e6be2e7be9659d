#pragma once
// How the element kinds are displayed: a mode per kind (0 full, 1 simplified, 2 hidden), the
// display palette's automatic redraw and a colour that may replace every element's own.
//
// Stored form (62 bytes): the twelve modes, the automatic redraw switch, the forced colour
// switch, the forced colour (read plainly).

#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class PrefAff : public TObject {
public:
    static constexpr int32_t kDiskSize = 62;
    static constexpr int kNbModes = 12;
    enum : int32_t { kComplet = 0, kSimplifie = 1, kCache = 2 };

    PrefAff();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    int32_t fModes[kNbModes] = {}; // per kind; "full", "simp", "hide" set all twelve
    uint8_t fRedessinAuto = 1;     // redraw after each change ("auto")
    uint8_t fForceCouleur = 0;     // draw every element in one colour ("fcol")
    EULong fCouleur;               // that colour ("coul"), colour 0
};
