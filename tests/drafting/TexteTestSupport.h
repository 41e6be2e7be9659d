#pragma once
// Helpers of the text tests: a base with a text style in DejaVu Sans Mono (every character
// advances 1233/2048 em: 12.041015625 points at the layout size of 20), so that widths, frames
// and points can be worked out by hand; a recording visitor that also writes down styles and
// texts.

#include "DraftingTestSupport.h"

#include "elements/drafting/Texte.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"

#include <string>

// The element class; the name Texte alone is the support's writing of a point.
using Txt = ::Texte;

namespace drafting_tests {

// One character at 20 points.
constexpr double kAvance = 12.041015625;
// The test style: height 2000, line spacing 3000, ratio 1.
constexpr double kHs = 2000;
constexpr double kLs = 3000;
// One character in model units at the style height: 12.041015625 / 20 x 2000.
constexpr double kCar = 1204.1015625;

// The layout keeps advances to 1/64 pixel of a 1000-pixel font (TextLayout.h): a character's
// width is exact to about 1e-4 point, 0.01 model unit at the test style's height. Geometry that
// depends on widths is compared within kPres.
constexpr double kPres = 0.05;

inline ::testing::AssertionResult PointsPres(const char* ea, const char* eb, const XPoint3& a,
                                             const XPoint3& b) {
    if (std::fabs(a.x - b.x) <= kPres && std::fabs(a.y - b.y) <= kPres &&
        std::fabs(a.z - b.z) <= kPres)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ea << " = (" << a.x << ", " << a.y << ", " << a.z << "), " << eb << " = (" << b.x
           << ", " << b.y << ", " << b.z << ")";
}
#define EXPECT_PRES(a, b) EXPECT_PRED_FORMAT2(PointsPres, a, b)

// A point as the recording visitor writes it.
inline std::string Pt(const XPoint3& p) {
    return Texte(p);
}

// A constrained point that stands for a vector (a plane's normal).
inline PntC Vecteur(double x, double y, double z) {
    PntC p;
    XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

class AvecTexte : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        STxtListe* liste = base.GetListeStyleTxt();
        ASSERT_NE(liste, nullptr);
        style = liste->AddStyleTexte(0, "Test Mono", kHs, kLs, 1, 0, 1, 1, "DejaVu Sans Mono",
                                     "DejaVu Sans Mono");
        liste->Unlock();
        ASSERT_NE(style, 0u);
    }

    // A text of the test style in the plane z = 0 reading along +x, at the style height.
    uint32_t AjouteTexte(const char* texte, const XPoint3& o = XPoint3(0, 0, 0),
                         int16_t attache = 0, int16_t cadre = 1, double paragraphe = 0) {
        return Ajoute<Txt>([&](Txt& t) {
            t.ITexte(&base, nullptr, o, XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), style, false,
                     texte);
            t.SetAttachPt(attache);
            t.SetEncadrement(cadre);
            t.SetLargeurParagraphe(paragraphe);
        });
    }

    uint32_t style = 0;
};

// A point rounded to 0.1, for segments whose ends depend on widths (within kPres).
inline std::string Pt1(const XPoint3& p) {
    auto r = [](double v) { return std::round(v * 10) / 10; };
    return Texte(XPoint3(r(p.x), r(p.y), r(p.z)));
}

class EnregistreurTexte : public Enregistreur {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        journal.push_back("seg " + Pt1(a) + " " + Pt1(b));
        return 0;
    }
    int16_t ActionStyleTxt(StyleTexte& s) override {
        std::string nom;
        s.GetName(nom);
        journal.push_back("style " + nom);
        return 0;
    }
    int16_t ActionTxt(const XPoint3& o, const XVecteur3& h, const XVecteur3& w, double ls,
                      double pw, const char* text) override {
        std::string t;
        for (const char* c = text; *c; ++c)
            t += *c == '\r' ? std::string("\\r") : std::string(1, *c);
        journal.push_back("txt " + Pt(o) + " " + Pt(AsPoint(h)) + " " + Pt(AsPoint(w)) + " " +
                          std::to_string(int(ls)) + " " + std::to_string(int(pw)) + " '" + t + "'");
        return 0;
    }
};

} // namespace drafting_tests
