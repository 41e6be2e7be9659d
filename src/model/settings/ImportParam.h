#pragma once
// Settings of the imports of earlier formats: scale ratio, a length read by the importers, the
// two fonts of imported texts and which kinds of entity are imported. Owned by the application
// preferences.
//
// Stored form (69 bytes): ratio, length, first font, second font, the nine kind switches.

#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

// The font table's look-ups, installed with the font table by the text elements: the 1-based
// index of the font of a name (or of the installed font closest to it), and of the system font
// with a reference, 0 when the table lacks it. Null while there is no font table: new import
// settings then keep the fonts 1.
using FontNameToIndHook = int16_t (*)(const char* name);
using FontRefToIndHook = int16_t (*)(int16_t reference);
void SetFontIndexHooks(FontNameToIndHook byName, FontRefToIndHook byReference);

class ImportParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 69;
    static constexpr int kNbTypes = 9;
    // The kind switches.
    enum : int {
        kLignes = 0,      // "line"
        kCercles = 1,     // "circ"
        kTextes = 2,      // "text"
        kCotations = 3,   // "cota"
        kAccessoires = 4, // "acce"
        kHuisseries = 5,  // "huis"
        kSurfaces = 6,    // "area"
        kBlocs = 7,       // "bloc"
        kOuvertures = 8   // "open"
    };

    ImportParam();

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    EReel fRapport;  // scale ratio of imports ("rapp"): 1 metric, 0.635 otherwise
    ELBDD fLongueur; // read by the importers: 1000 metric, 0 otherwise
    // The fonts are indexes of the font table, as its look-ups give them.
    EShort fPolice1; // font of imported texts ("pol1"): "Times", or the closest installed font
    EShort fPolice2; // font of imported dimensions ("pol2"): the system font (reference 0)
    uint8_t fTypes[kNbTypes] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};
