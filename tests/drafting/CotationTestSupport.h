#pragma once
// Helpers of the dimension tests: a linear dimension in storage of its own with room for its
// sub-dimensions, a visitor that also writes down text styles and texts, styles set in a base,
// and the application preferences for the length of a test.

#include "DraftingTestSupport.h"

#include "elements/drafting/CotationL.h"
#include "model/settings/PreferenceApp.h"
#include "model/lists/SCotListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleTexte.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace drafting_tests {

// A linear dimension outside any base, with room for n sub-dimensions (and n of them).
class CotL {
public:
    // extra: further room after the sub-dimensions (a history's).
    explicit CotL(uint32_t n, uint32_t extra = 0)
        : fPlace((CotationL::Taille(n) + extra + 7) / 8 + 1) {
        fCot = ::new (fPlace.data()) CotationL;
        fCot->SetTaille(CotationL::Taille(n) + extra);
        fCot->ICotationL(nullptr, nullptr, n);
    }
    ~CotL() { fCot->~CotationL(); }
    CotL(const CotL&) = delete;
    CotL& operator=(const CotL&) = delete;
    CotationL* operator->() { return fCot; }
    CotationL& operator*() { return *fCot; }

private:
    std::vector<uint64_t> fPlace;
    CotationL* fCot;
};

// A text origin rounded to 0.01: text layouts keep advances to about 1e-4 point (TextLayout.h),
// so the origins that depend on text widths are compared at that precision.
inline std::string OrigineTexte(const XPoint3& p) {
    auto r = [](double v) { return std::round(v * 100) / 100; };
    return Texte(XPoint3(r(p.x), r(p.y), r(p.z)));
}

// Writes down pens, segments, circles and arcs (Enregistreur), text styles and texts.
class EnregistreurTextes : public Enregistreur {
public:
    int16_t ActionStyleTxt(StyleTexte& style) override {
        journal.push_back("style " + std::to_string(style.GetHauteurTexte()));
        return 0;
    }
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override {
        journal.push_back("txt " + OrigineTexte(origin) + " " + Texte(AsPoint(height)) + " " +
                          Texte(AsPoint(width)) + " " + std::to_string(lineSpacing) + " " +
                          std::to_string(second) + " " + text);
        return 0;
    }
};

inline std::string Seg(const XPoint3& a, const XPoint3& b) {
    return "seg " + Texte(a) + " " + Texte(b);
}

inline std::string Txt(const XPoint3& origin, const XPoint3& height, const XPoint3& width,
                       double lineSpacing, const std::string& text) {
    return "txt " + OrigineTexte(origin) + " " + Texte(height) + " " + Texte(width) + " " +
           std::to_string(lineSpacing) + " " + std::to_string(0.0) + " " + text;
}

// Dimension style id of the base replaced by style (its list header kept).
inline void MetStyleCotation(BaseDD& base, uint32_t id, const StyleCotation& style) {
    auto* s = base.GetListeStyleCot()->GetElement<StyleCotation>(id);
    ASSERT_NE(s, nullptr);
    const uint32_t taille = s->GetTaille();
    const uint32_t room = s->GetTailleMax();
    const uint32_t ident = s->GetID();
    *s = style;
    s->SetTaille(taille);
    s->SetTailleMax(room);
    s->SetID(ident);
    base.GetListeStyleCot()->Unlock();
}

// Text style id of the base given a height, a line spacing, the width ratio 1 and the font
// "DejaVu Sans Mono", whose every character advances 1233/2048 em: at the layout size of 20
// points 12.041015625, so a character is 0.60205078125 x the text height wide.
inline void MetStyleTexte(BaseDD& base, uint32_t id, double height, double lineSpacing) {
    auto* t = base.GetListeStyleTxt()->GetElement<StyleTexte>(id);
    ASSERT_NE(t, nullptr);
    t->SetHauteurTexte(height);
    t->SetInterligne(lineSpacing);
    t->SetLargeurSurHauteur(1);
    t->SetFace(0);
    t->SetPoliceName("DejaVu Sans Mono", 'M');
    t->SetPoliceName("DejaVu Sans Mono", 'D');
    base.GetListeStyleTxt()->Unlock();
}

// Application preferences with their built-in units for the length of a test.
class AvecPreferences {
public:
    AvecPreferences() : fAvant(gPref) {
        EXPECT_EQ(fPref.InitPreference(), 0);
        gPref = &fPref;
    }
    ~AvecPreferences() { gPref = fAvant; }
    AvecPreferences(const AvecPreferences&) = delete;
    AvecPreferences& operator=(const AvecPreferences&) = delete;
    PreferenceApp& Get() { return fPref; }

private:
    PreferenceApp fPref;
    PreferenceApp* fAvant;
};

} // namespace drafting_tests
