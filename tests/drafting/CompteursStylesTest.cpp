// The uses of the text, dimension and hatching styles that the drafting launch installs in the
// style lists, counted by hand over a small database: texts of styles 2, 2 and 3; linear
// dimensions of dimension styles 1, 2 and 1; contours filled with hatching styles 3, 3 and 1.
// Dimension style 1 names text style 2, dimension style 2 text style 3, the seven others text
// style 1.

#include "DraftingTestSupport.h"

#include "elements/drafting/CompteursStyles.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Texte.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleHachure.h"
#include "model/lists/StyleTexte.h"

#include <gtest/gtest.h>

namespace {

using Txt = class Texte;

class CompteursStyles : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        SCotListe* styles = base.GetListeStyleCot();
        ASSERT_NE(styles, nullptr);
        ASSERT_EQ(styles->GetNbElem(), 9u);
        for (uint32_t id = 1; id <= 9; ++id)
            styles->GetElement<StyleCotation>(id)->SetStyleTexteIndex(id == 1   ? 2
                                                                      : id == 2 ? 3
                                                                                : 1);
        styles->Unlock();
        for (uint32_t style : {2, 2, 3})
            Ajoute<Txt>([&](Txt& t) { t.SetStyleIndex(style); });
        for (int16_t style : {1, 2, 1})
            Ajoute<CotationL>([&](CotationL& c) {
                c.SetBase(&base);
                c.SetStyleIndex(style);
            });
        for (uint32_t brosse : {3, 3, 1})
            Ajoute<Contour>([&](Contour& c) { c.SetBrosse(brosse); });
    }
};

} // namespace

TEST_F(CompteursStyles, EachStyleCountsTheElementsAndStylesThatNameIt) {
    struct Cas {
        const char* nom;
        int32_t (*compter)(BaseDD&, uint32_t);
        uint32_t id;
        int32_t attendu;
    };
    const Cas cas[] = {
        {"text style 1: seven dimension styles", CompterStyleTexte, 1, 7},
        {"text style 2: two texts, two dimensions, one dimension style", CompterStyleTexte, 2, 5},
        {"text style 3: a text, a dimension, a dimension style", CompterStyleTexte, 3, 3},
        {"text style 4", CompterStyleTexte, 4, 0},
        {"dimension style 1", CompterStyleCotation, 1, 2},
        {"dimension style 2", CompterStyleCotation, 2, 1},
        {"dimension style 3", CompterStyleCotation, 3, 0},
        {"hatching style 1", CompterStyleHachure, 1, 1},
        {"hatching style 2", CompterStyleHachure, 2, 0},
        {"hatching style 3", CompterStyleHachure, 3, 2},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.compter(base, c.id), c.attendu) << c.nom;
}

TEST_F(CompteursStyles, TheStyleListsCountTheirUsesOnlyOnceTheDraftingIsLaunched) {
    STxtListe* textes = base.GetListeStyleTxt();
    SHachureListe* hachures = base.GetListeHachure();
    ASSERT_NE(textes, nullptr);
    ASSERT_NE(hachures, nullptr);
    ASSERT_GE(textes->GetNbElem(), 3u);
    ASSERT_GE(hachures->GetNbElem(), 3u);
    textes->MAJNbUsed();
    EXPECT_EQ(textes->GetElement<StyleTexte>(2)->GetNbUsed(), 5);
    EXPECT_FALSE(textes->GetElement<StyleTexte>(2)->IsNotUsed(&base));
    textes->Unlock();
    EXPECT_FALSE(hachures->GetElement<StyleHachure>(3)->IsNotUsed(&base));
    EXPECT_TRUE(hachures->GetElement<StyleHachure>(2)->IsNotUsed(&base));
    hachures->Unlock();
    SCotListe* cotes = base.GetListeStyleCot();
    EXPECT_FALSE(cotes->GetElement<StyleCotation>(1)->IsNotUsed(&base));
    cotes->Unlock();

    // Uninstalled, every style is taken for unused: a style in use could be deleted.
    ResetCompteursStyles();
    EXPECT_TRUE(textes->GetElement<StyleTexte>(2)->IsNotUsed(&base));
    textes->Unlock();
}
