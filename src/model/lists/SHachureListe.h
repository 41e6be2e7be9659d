#pragma once
// The hatching styles of a document (list type 'HACH', chunk 'HAC1'). A new document holds the
// three default styles "H45-100", "Solid Fill 1" and "H45-200" (AjouterStylesDefaut).

#include "foundation/FourCC.h"
#include "model/lists/ListeStyles.h"

#include <cstdint>

class StyleHachure;
struct XPoint2;

class SHachureListe : public ListeStyles {
public:
    static constexpr uint32_t kType = FourCC("HACH");
    static constexpr uint32_t kTag = FourCC("HAC1");

    SHachureListe() = default;

    // The ID of the first style (in ID order, erased ones included) whose kind and values all
    // equal these when reuse is set (the name and segments are not compared); otherwise a new
    // style with these values. Answers 0 when no room could be had.
    uint32_t AddStyleHachure(uint8_t reuse, uint8_t kind, const char* name, double angle,
                             double spacing, double offset, int16_t texture, int16_t thickness,
                             uint32_t colour, uint32_t brush, const char* patternText,
                             uint32_t patternNumber, const double cell[6], uint32_t n,
                             const XPoint2* points);
    // The ID of the style of the same name (not erased), or of a new copy of style; 0 when style
    // is null or no room could be had. Elements copied into another database bring their style
    // this way.
    uint32_t AddElem(const StyleHachure* style);
    // The three styles of a new document, IDs 1 to 3.
    void AjouterStylesDefaut();

    // A new style through the style dialog; an erased style's place is taken again. Answers its
    // ID, 0 when cancelled or when the name is taken (message 222 is shown).
    uint32_t DialAdd(TKorDoc* doc) override;
    // The list chunk; a chunk without records keeps the styles already there.
    OSErr ReadListe(TKorFile* file) override;
};
