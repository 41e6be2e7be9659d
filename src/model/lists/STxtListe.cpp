/*
 * Adds text styles to a document's list from given values, from an existing style, through the
 * style dialog or from a file chunk. AddStyleTexte and AddElem first look for a style to reuse,
 * then unlock the list, get a record from Nouveau, fill it and let AjouterNouveau give the ID. A
 * result of 0 from them means that no style was found or added. The order of the default styles
 * matters, because other lists name a text style by its ID.
 */
#include "model/lists/STxtListe.h"

#include "model/lists/ChunkVide.h"
#include "model/lists/StyleTexte.h"
#include "model/settings/ReglagesDoc.h"
#include "model/settings/TexteParam.h"

#include <cinttypes>
#include <cstdio>
#include <string>

uint32_t STxtListe::AddStyleTexte(uint8_t reuse, const char* name, double height,
                                  double lineSpacing, double ratio, int16_t face, int16_t attach,
                                  int16_t frame, const char* macFont, const char* dosFont) {
    if (reuse) {
        // The given fonts as a stored style keeps them, for the comparison.
        StyleTexte model;
        model.IStyleTexte(nullptr, height, lineSpacing, ratio, face, attach, frame, macFont,
                          dosFont);
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            auto* s = GetElement<StyleTexte>(id);
            if (!s) continue;
            // Only the font for the stored style's own platform is compared, so a style can be
            // reused although its font for the other platform differs from the given one.
            char platform = s->GetPlateForme();
            if (s->GetPoliceName(platform) == model.GetPoliceName(platform) &&
                s->GetHauteurTexte() == height && s->GetInterligne() == lineSpacing &&
                s->GetLargeurSurHauteur() == ratio && s->GetFace() == face &&
                s->GetAttachPt() == attach && s->GetTypeEncadrement() == frame) {
                Unlock();
                return id;
            }
        }
    }
    Unlock();
    auto* style = Nouveau<StyleTexte>();
    uint32_t id = 0;
    if (style) {
        style->IStyleTexte(name, height, lineSpacing, ratio, face, attach, frame, macFont, dosFont);
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

uint32_t STxtListe::AddElem(const StyleTexte* style) {
    if (!style) return 0;
    StyleTexte copy = *style; // style may lie in this list's block, which may move
    std::string name;
    copy.GetName(name);
    // Several styles may share a name, so a match with other values does not end the search: it
    // goes on from the next ID until a style equals the copy or none is left.
    for (uint32_t id = GetNamedElementIndex(name, 1); id; id = GetNamedElementIndex(name, id + 1)) {
        auto* s = GetElement<StyleTexte>(id);
        if (s && !(*s != copy)) {
            Unlock();
            return id;
        }
    }
    Unlock();
    auto* rec = Nouveau<StyleTexte>();
    uint32_t id = 0;
    if (rec) {
        // Filled from the local copy, not from style, whose memory may have moved when Nouveau
        // made room.
        rec->IStyleTexte(copy);
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

void STxtListe::AjouterStylesDefaut() {
    // The position in this sequence becomes the ID in an empty list: 10 is sixth, hence style 6.
    // Height and line spacing grow with d, the spacing being 1.25 times the height: d = 10 gives
    // 25400 and 31750.
    for (int32_t d : {1, 2, 3, 5, 8, 10, 16, 20}) {
        char name[32];
        // One-digit sizes get a second space, so names have the same length: "Times  8\"" and
        // "Times 10\"" are both nine characters.
        std::snprintf(name, sizeof name, d <= 9 ? "Times  %" PRId32 "%c" : "Times %" PRId32 "%c", d,
                      '"');
        AddStyleTexte(0, name, d * 2540.0, d * 3175.0, 1, 0, 1, 1, "Times", "Times New Roman");
    }
}

uint32_t STxtListe::DialAdd(TKorDoc* doc) {
    const uint32_t erased = PremierEfface();

    StyleTexte style;
    TexteParam* param = GetReglagesDoc(doc).fTexte;
    // Stays null when the document has no text settings or their style ID finds no record; fixed
    // values then start the new style.
    auto* current = param ? GetElement<StyleTexte>(uint32_t(param->fStyle)) : nullptr;
    if (current) {
        std::string police(current->GetPoliceName('M'));
        std::string dos(current->GetPoliceName('D'));
        style.IStyleTexte(nullptr, current->GetHauteurTexte(), current->GetInterligne(),
                          current->GetLargeurSurHauteur(), current->GetFace(),
                          current->GetAttachPt(), current->GetTypeEncadrement(), police.c_str(),
                          dos.c_str());
    } else {
        style.IStyleTexte(nullptr, 50000, 12500, 1, 0, 1, 1, "Times", "Times New Roman");
    }
    // The current style's values are now in the local style, so its record is no longer needed.
    Unlock();

    return AjouterEdite(style, erased, doc);
}

OSErr STxtListe::ReadListe(TKorFile* file) {
    if (PasserChunkVide(file)) return 0;
    return ReadChunkOf<StyleTexte>(file, StyleTexte::kDiskSize);
}
