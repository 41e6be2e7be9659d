#pragma once
// The text styles of a document (list type 'TEXT', chunk 'STX1'). A new document holds the
// eight default styles "Times  1\"" to "Times 20\"" (AjouterStylesDefaut); style 6, "Times 10\"",
// is the text style of the default dimension styles.

#include "foundation/FourCC.h"
#include "model/lists/ListeStyles.h"

#include <cstdint>

class StyleTexte;

class STxtListe : public ListeStyles {
public:
    static constexpr uint32_t kType = FourCC("TEXT");
    static constexpr uint32_t kTag = FourCC("STX1");

    STxtListe() = default;

    // When reuse is set, the first style (in ID order, erased ones included) whose font for its
    // own platform equals the given font for that platform and whose values all equal these;
    // otherwise a new style (IStyleTexte with the name). Answers its ID, 0 when no room could be
    // had.
    uint32_t AddStyleTexte(uint8_t reuse, const char* name, double height, double lineSpacing,
                           double ratio, int16_t face, int16_t attach, int16_t frame,
                           const char* macFont, const char* dosFont);
    // The first style of the same name (not erased, in ID order) that does not differ from
    // style; otherwise a new copy of style. Answers its ID, 0 when style is null or no room could
    // be had. Texts and dimensions copied into another database bring their style this way.
    uint32_t AddElem(const StyleTexte* style);
    // The eight styles of a new document, IDs 1 to 8.
    void AjouterStylesDefaut();

    // A new style through the style dialog, started from the document's current text style; an
    // erased style's place is taken again. Answers its ID, 0 when cancelled or when the name is
    // taken (message 222 is shown).
    uint32_t DialAdd(TKorDoc* doc) override;
    // The list chunk; a chunk without records keeps the styles already there.
    OSErr ReadListe(TKorFile* file) override;
};
