#pragma once
// The dimension styles of a document (list type 'COTA', chunk 'SCO1'). A new document holds the
// nine default styles "Standard" to "Angle" (AjouterStylesDefaut), all with text style 6.

#include "foundation/FourCC.h"
#include "model/lists/ListeStyles.h"

#include <cstdint>

class StyleCotation;

class SCotListe : public ListeStyles {
public:
    static constexpr uint32_t kType = FourCC("COTA");
    static constexpr uint32_t kTag = FourCC("SCO1");

    SCotListe() = default;

    // When reuse is set, the first style (in ID order, erased ones included) with these end
    // symbols, extension value, option bits and text style; otherwise a new style with these
    // values, named by SetName(name). Answers its ID, 0 when no room could be had.
    uint32_t AddStyleCotation(uint8_t reuse, const char* name, uint32_t textStyle, int16_t ext1,
                              int16_t ext2, double extVal, uint16_t bits);
    // The style of the same name (not erased), or a new copy of style (name, end symbols,
    // extension value, unit, option bits, text style). Answers its ID, 0 when style is null or
    // no room could be had.
    uint32_t AddElem(const StyleCotation* style);
    // The nine styles of a new document, IDs 1 to 9.
    void AjouterStylesDefaut();

    // A new style through the style dialog, started from the document's current dimension style;
    // an erased style's place is taken again. Answers its ID, 0 when cancelled or when the name
    // is taken (message 222 is shown).
    uint32_t DialAdd(TKorDoc* doc) override;
    // The list chunk: the styles read replace those held.
    OSErr ReadListe(TKorFile* file) override;
};
