#pragma once
// Where the document's palettes and preference windows were, so that they reopen in place: ten
// frames of fixed windows, then a frame and a size for each of the nineteen palettes of the
// document's palette table (the order of that table); an empty frame: not recorded. The document
// fills it when it records its palettes.
//
// Stored form (502 bytes): frames 0 to 9, then for each palette its frame and its state. Frame 7
// belongs to the application preferences: Write first copies their frame into it, and a
// successful Read copies what it read back to them.

#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include "platform/graphics/LongRect.h"

#include <cstdint>

class TKorFile;

// Where the application preferences keep the frame of their own window; they install its address
// when they are made (null, the start state, until then: frame 7 is then stored as the record
// holds it and read into the record only).
extern LongRect* gPrefAppWindowFrame;

class WindowParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 502;
    static constexpr int kNbCadres = 10;
    // Palettes 1010, 1003, 1026, 1004, 1021, 1022, 1012, 1013, 1023, 1014, 1048, 1047, 1018,
    // 1008, 1025, 1020, 1019, 1039, 1064, in this order.
    static constexpr int kNbPal = 19;
    static constexpr int16_t kPalID[kNbPal] = {1010, 1003, 1026, 1004, 1021, 1022, 1012,
                                               1013, 1023, 1014, 1048, 1047, 1018, 1008,
                                               1025, 1020, 1019, 1039, 1064};
    // The fixed frames.
    enum : int {
        kCadrePal1001 = 1,
        kCadreGreen = 2,       // palette 1015, working plane
        kCadreCoordonnees = 3, // palette 1002
        kCadreOpenGL = 4,      // palette 1068
        kCadrePrefDoc1 = 5,    // "PRF1"
        kCadrePrefDoc2 = 6,    // "PRF2"
        kCadrePrefApp = 7,     // "PRFA", mirrored in the application preferences
        kCadrePal1065 = 8,
        kCadreRaccourcis = 9 // palette 1073, the shortcut sheet
    };

    WindowParam(); // Reset

    // Every frame and state to 0.
    void Reset();

    OSErr Write(TKorFile* file);
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    LongRect fCadres[kNbCadres];
    LongRect fCadresPal[kNbPal];
    // The size each palette had: 1 collapsed, 0 expanded.
    int16_t fEtatsPal[kNbPal];
};
