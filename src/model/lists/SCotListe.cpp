/*
 * Adds dimension styles to a document's list: from given values, by copying a style, as the
 * default set, or through the dialog. The first two can answer with the ID of an existing style
 * instead of adding one, matching by values or by name respectively. The dialog route prepares a
 * temporary style from the current one and leaves the name check, placing and sorting to
 * AjouterEdite.
 */
#include "model/lists/SCotListe.h"

#include "model/lists/StyleCotation.h"
#include "model/settings/CotaParam.h"
#include "model/settings/ReglagesDoc.h"

#include <string>

uint32_t SCotListe::AddStyleCotation(uint8_t reuse, const char* name, uint32_t textStyle,
                                     int16_t ext1, int16_t ext2, double extVal, uint16_t bits) {
    if (reuse) {
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            auto* s = GetElement<StyleCotation>(id);
            // The name takes no part in the match, so the style found may bear another name than
            // the one asked for. The extension value must be exactly equal, and the text style is
            // compared as 16 bits.
            if (s && s->GetExt1Type() == ext1 && s->GetExt2Type() == ext2 &&
                s->GetExtVal() == extVal && s->GetOptions() == bits &&
                s->GetStyleTexteIndex() == uint16_t(textStyle)) {
                Unlock();
                return id;
            }
        }
    }
    Unlock();
    auto* style = Nouveau<StyleCotation>();
    uint32_t id = 0;
    if (style) {
        style->SetExt1Type(ext1);
        style->SetExt2Type(ext2);
        style->SetExtVal(extVal);
        // Clears all sixteen option bits first, so that the style ends with exactly the bits
        // given, whatever the constructor set.
        style->SetFlag(0xFFFF, 0);
        style->SetFlag(bits, 1);
        style->SetStyleTexteIndex(textStyle);
        style->SetName(name ? name : "");
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

uint32_t SCotListe::AddElem(const StyleCotation* style) {
    if (!style) return 0;
    StyleCotation copy = *style; // style may lie in this list's block, which may move
    std::string name;
    copy.GetName(name);
    // A style of that name is returned as it is, even if its other values differ from those of the
    // style given.
    if (uint32_t id = GetNamedElementIndex(name, 1)) {
        Unlock();
        return id;
    }
    Unlock();
    auto* rec = Nouveau<StyleCotation>();
    uint32_t id = 0;
    if (rec) {
        rec->SetName(name);
        rec->SetExt1Type(copy.GetExt1Type());
        rec->SetExt2Type(copy.GetExt2Type());
        rec->SetExtVal(copy.GetExtVal());
        rec->SetUnite(copy.GetUnite());
        rec->SetFlag(copy.GetOptions(), 1);
        rec->SetStyleTexteIndex(copy.GetStyleTexteIndex());
        id = AjouterNouveau();
    }
    Unlock();
    return id;
}

void SCotListe::AjouterStylesDefaut() {
    struct Defaut {
        const char* name;
        int16_t ext1, ext2;
        uint16_t bits;
    };
    static constexpr Defaut kDefauts[] = {
        {"Standard", 0, 1, 0},
        {"Standard w/ Ext", 0, 1, 1},
        {"Cumulative", 6, 1, 258},
        {"Cumulative w/Ext", 6, 1, 259},
        {"Internal Radius", 6, 1, 4352},
        {"External Radius", 0, 2, 5888},
        {"Internal Diameter", 0, 1, 4096},
        {"External Diameter", 0, 2, 4608},
        {"Angle", 1, 1, 1},
    };
    // Reuse is off, so each entry is appended even if an equal style exists; the IDs are 1 to 9
    // only when the list starts empty. "Cumulative", for instance, gets end symbols 6 and 1,
    // extension value 15000 and option bits 258.
    for (const Defaut& d : kDefauts)
        AddStyleCotation(0, d.name, 6, d.ext1, d.ext2, 15000, d.bits);
}

uint32_t SCotListe::DialAdd(TKorDoc* doc) {
    // Searched before the current style is fetched, because the search ends with Unlock and the
    // pointer must stay usable while its values are copied.
    const uint32_t erased = PremierEfface();

    StyleCotation style;
    CotaParam* param = GetReglagesDoc(doc).fCota;
    auto* current = param ? GetElement<StyleCotation>(uint32_t(param->fStyle)) : nullptr;
    if (current) {
        style.SetExt1Type(current->GetExt1Type());
        style.SetExt2Type(current->GetExt2Type());
        style.SetExtVal(current->GetExtVal());
        style.SetFlag(current->GetOptions(), 1);
        style.SetStyleTexteIndex(current->GetStyleTexteIndex());
    } else {
        style.SetExt1Type(1);
        style.SetExt2Type(1);
        style.SetExtVal(10000);
        style.SetStyleTexteIndex(1);
    }
    // The temporary style now holds its own copies, so the current style's record is no longer
    // needed.
    Unlock();
    style.SetName("");

    return AjouterEdite(style, erased, doc);
}

OSErr SCotListe::ReadListe(TKorFile* file) {
    return ReadChunkOf<StyleCotation>(file, StyleCotation::kDiskSize);
}
