#pragma once
// How a document is printed: the pages across and down, the printed frame, and the widths and
// colours of the five printing pens.
//
// Stored form (207 bytes): pages across, pages down, frame switch, colour, colour switch,
// second switch, then for each pen its width and its colour. The colours are read with the
// colour conversion of old files.

#include "foundation/EValue.h"
#include "foundation/TObject.h"

#include <cstdint>

class TKorFile;

class PrintingParam : public TObject {
public:
    static constexpr int32_t kDiskSize = 207;
    static constexpr int kNbPlumes = 5;

    // Layout documents show the printed frame from the start.
    explicit PrintingParam(bool layout = false);

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const;

    EShort fPagesH;        // pages across ("nbph"), 1
    EShort fPagesV;        // pages down ("nbpv"), 1
    uint8_t fCadre;        // the printed area shown and used by the framing tool ("cadv")
    EULong fCouleur;       // "coul", colour 3
    uint8_t fSCouleur = 0; // "scol", read by the pen selection when printing
    uint8_t fSepa = 1;     // "sepa", read by the pen selection when printing
    // Line widths in millimetres of the five pens: 0.13, 0.19, 0.25, 0.35, 0.5.
    EReel fLargeurPlume[kNbPlumes];
    EULong fCouleurPlume[kNbPlumes]; // colours 250 to 254
};
