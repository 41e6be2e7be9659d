/*
 * Adds hatching styles to a document's list from given values, from an existing style, through the
 * style dialog or from a file chunk. AddStyleHachure and AddElem share one path: look for a style
 * to reuse, unlock, get a record from Nouveau, fill it, and let AjouterNouveau give the ID. Record
 * pointers are not used after the unlocking, since the list's block may move.
 */
#include "model/lists/SHachureListe.h"

#include "model/lists/ChunkVide.h"
#include "model/lists/StyleHachure.h"

#include "foundation/ClutColors.h"

#include <numbers>
#include <string>

uint32_t SHachureListe::AddStyleHachure(uint8_t reuse, uint8_t kind, const char* name, double angle,
                                        double spacing, double offset, int16_t texture,
                                        int16_t thickness, uint32_t colour, uint32_t brush,
                                        const char* patternText, uint32_t patternNumber,
                                        const double cell[6], uint32_t n, const XPoint2* points) {
    if (reuse) {
        // The text and cell as a stored style keeps them, for the comparison.
        StyleHachure model;
        // Cuts a long text to 31 characters and turns a null one into "", so the same input
        // matches the style it made before. A null cell leaves the default cell in model.
        model.ITexte(nullptr, patternText, patternNumber, cell);
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            auto* style = GetElement<StyleHachure>(id);
            if (style &&
                style->MemesValeurs(kind, angle, spacing, offset, texture, thickness, colour, brush,
                                    model.GetPatternText(), patternNumber, model.GetCell())) {
                Unlock();
                return id;
            }
        }
    }
    Unlock();
    auto* style = Nouveau<StyleHachure>();
    if (!style) {
        Unlock();
        return 0;
    }
    style->IHachure(nullptr, angle, spacing, offset, texture, thickness, colour);
    style->SetBrush(brush);
    style->IPatternVectorielle(nullptr, n, points);
    style->ITexte(name, patternText, patternNumber, cell);
    // Must come after the three initialisers, because ITexte and IPatternVectorielle both set kind
    // 3. Without it a style asked for as kHachures (1) would be kept as kind 3.
    style->SetKind(kind);
    uint32_t id = AjouterNouveau();
    Unlock();
    return id;
}

uint32_t SHachureListe::AddElem(const StyleHachure* style) {
    if (!style) return 0;
    StyleHachure copy = *style; // style may lie in this list's block, which may move
    std::string name;
    copy.GetName(name);
    // The name alone decides here: a style already bearing it is answered even if its values
    // differ from the copy's.
    if (uint32_t id = GetNamedElementIndex(name, 1)) {
        Unlock();
        return id;
    }
    Unlock();
    auto* rec = Nouveau<StyleHachure>();
    uint32_t id = 0;
    if (rec) {
        // Plain assignment would also bring over the list header, ID included, and the erased
        // mark.
        rec->IStyleHachure(copy);
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

// With reuse 0 each call adds a record without searching, so the IDs are 1 to 3 only when the list
// starts empty.
void SHachureListe::AjouterStylesDefaut() {
    const double cell[6] = {50000, 50000, 0, 0, 50000, 50000};
    const double pi = std::numbers::pi;
    AddStyleHachure(0, StyleHachure::kHachures, "H45-100", pi / 4, 10000, 0, 0, 0, ColorFromClut(0),
                    0, "A", 1, cell, 0, nullptr);
    AddStyleHachure(0, StyleHachure::kMotif, "Solid Fill 1", pi / 6, 10000, 0, 0, 0,
                    ColorFromClut(0), 0, "B", 1, cell, 0, nullptr);
    AddStyleHachure(0, StyleHachure::kHachures, "H45-200", pi / 4, 20000, 0, 0, 0, ColorFromClut(6),
                    0, "C", 1, cell, 0, nullptr);
}

uint32_t SHachureListe::DialAdd(TKorDoc* doc) {
    const uint32_t erased = PremierEfface();

    StyleHachure style;
    return AjouterEdite(style, erased, doc);
}

OSErr SHachureListe::ReadListe(TKorFile* file) {
    // Returning here leaves the list untouched; kDiskSize below counts a record without its
    // segments.
    if (PasserChunkVide(file)) return 0;
    return ReadChunkOf<StyleHachure>(file, StyleHachure::kDiskSize);
}
