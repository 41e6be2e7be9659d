// The breakdown of a linear dimension into primitives, against coordinates worked out by hand:
// the extension lines (overshoot, gap, the side of a negative extension length), the dimension
// line (to the last point or to the extremity), the end marks of both types, one text per step
// (anchor, vectors, values plain or cumulative) and what a preview leaves out; then its box and
// its drawing on a device.

#include "CotationTestSupport.h"

#include "elements/drafting/CotationL.h"
#include "foundation/TMatrice4.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using J = std::vector<std::string>;

const std::string kPlume = "plume 0 0 " + std::to_string(0x123456) + " 0";

// Where the texts are drawn from. The text of a step is laid out in a framed text of its own
// height h (40; the style's line spacing 20 gives the line spacing L = 20) and one character of
// width W = 0.60205078125 h = 24.08203125: its frame runs m = |h - L| = 20 beyond the text on
// every side and h / 4 more below the base line. Attach point 8 (bottom centre) on the anchor
// puts the drawing origin at anchor - W / 2 along the reading direction and m + h / 4 = 30 up;
// attach point 7 (bottom left) at anchor + m along the reading direction and 30 up.
constexpr double kDemiCar = 12.041015625;
const std::string kStyle = "style " + std::to_string(40.0);

class CotationLExplosion : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        // Style 1: a bar at point 0, open 30-degree arrows elsewhere, marks of 10, extension
        // lines, values in the application's millimetres (unit 2); text style 1 of height 40.
        style.SetExt1Type(5);
        style.SetExt2Type(1);
        style.SetExtVal(10);
        style.SetFlag(StyleCotation::kLignesAttache, 1);
        style.SetUnite(2);
        style.SetStyleTexteIndex(1);
        MetStyleCotation(base, 1, style);
        MetStyleTexte(base, 1, 40, 20);
    }

    // Origin (0, 0, 0) towards (1000, 0, 0), normal +z: steps 300 and 500, extension lengths
    // 200 at points 0 and 1 and -100 at point 2; the second text moved by (50, -30).
    void Chaine(CotationL& c) {
        c.ICotationL(&base, nullptr, 2);
        c.SetCouleur(0x123456);
        c.SetCotation(P(0, 0, 0), P(1000, 0, 0), XVecteur3(0, 0, 1), 1);
        c.Init2(200);
        c.Init3(1, 300, 200, nullptr, "^0");
        const XVecteur2 decalage(50, -30);
        c.Init3(2, 500, -100, &decalage, "^0");
    }

    void Style(const StyleCotation& s) { MetStyleCotation(base, 1, s); }

    AvecPreferences preferences;
    StyleCotation style;
};

TEST_F(CotationLExplosion, LinesMarksAndOneTextPerStep) {
    CotL c(2);
    Chaine(*c);
    EnregistreurTextes v;
    EXPECT_EQ(c->DoExplosion(v), 0);
    const J attendu = {
        kPlume,
        // Extension lines: 10 beyond the dimension line, stopping 10 short of the measured
        // point; the negative one at point 2 on the other side.
        Seg(P(0, -10, 0), P(0, 190, 0)),
        Seg(P(300, -10, 0), P(300, 190, 0)),
        Seg(P(800, 10, 0), P(800, -90, 0)),
        // Dimension line from point 0 to point 2.
        Seg(P(0, 0, 0), P(800, 0, 0)),
        // Point 0: the bar (first type), then the arrow of step 1 opening along the step.
        Seg(P(0, 10, 0), P(0, -10, 0)),
        Seg(P(8.660254, 5, 0), P(0, 0, 0)),
        Seg(P(0, 0, 0), P(8.660254, -5, 0)),
        // Step 1: its text centred over the middle, then the arrow at point 1 opening backwards.
        kPlume,
        kStyle,
        Txt(P(150 - kDemiCar, 30, 0), P(0, 40, 0), P(40, 0, 0), 20, "3"),
        Seg(P(291.339746, -5, 0), P(300, 0, 0)),
        Seg(P(300, 0, 0), P(291.339746, 5, 0)),
        // Step 2: the arrow at its start, its moved text, the arrow at point 2.
        Seg(P(308.660254, 5, 0), P(300, 0, 0)),
        Seg(P(300, 0, 0), P(308.660254, -5, 0)),
        kPlume,
        kStyle,
        Txt(P(600 - kDemiCar, 0, 0), P(0, 40, 0), P(40, 0, 0), 20, "5"),
        Seg(P(791.339746, -5, 0), P(800, 0, 0)),
        Seg(P(800, 0, 0), P(791.339746, 5, 0)),
    };
    EXPECT_EQ(v.journal, attendu);

    // A preview: extension lines and the dimension line only.
    c->FlagON(ElemBase::kApercu);
    EnregistreurTextes apercu;
    c->DoExplosion(apercu);
    EXPECT_EQ(apercu.journal, J(attendu.begin(), attendu.begin() + 5));

    // The box of the whole breakdown.
    c->FlagOFF(ElemBase::kApercu);
    XPoint3 min, max;
    ASSERT_EQ(c->GetEncombrement(&min, &max), 1);
    EXPECT_POINT(min, P(0, -90, 0));
    EXPECT_POINT(max, P(800, 190, 0));
}

TEST_F(CotationLExplosion, InATransformedBaseEverythingIsDrawnAtItsPlacement) {
    // The base placed at twice the size, moved by (100, 0, 0): points, marks, extension lines
    // and texts follow (the texts laid out at height 80: twice the offsets); the values stay the
    // true lengths.
    TMatrice4 m;
    m.InitTranslate(100, 0, 0);
    m.SetHomothetie(2, 2, 2);
    base.SetMatrice(&m, nullptr);
    base.SetUseMatrice(1);
    CotL c(2);
    Chaine(*c);
    EnregistreurTextes v;
    c->DoExplosion(v);
    ASSERT_EQ(v.journal.size(), 20u);
    EXPECT_EQ(v.journal[1], Seg(P(100, -20, 0), P(100, 380, 0)));
    EXPECT_EQ(v.journal[3], Seg(P(1700, 20, 0), P(1700, -180, 0)));
    EXPECT_EQ(v.journal[4], Seg(P(100, 0, 0), P(1700, 0, 0)));
    EXPECT_EQ(v.journal[5], Seg(P(100, 20, 0), P(100, -20, 0)));
    EXPECT_EQ(v.journal[10], Txt(P(400 - 2 * kDemiCar, 60, 0), P(0, 80, 0), P(80, 0, 0), 40, "3"));
    EXPECT_EQ(v.journal[17], Txt(P(1300 - 2 * kDemiCar, 0, 0), P(0, 80, 0), P(80, 0, 0), 40, "5"));
    XPoint3 p;
    c->GetPt(&p, 2);
    EXPECT_POINT(p, P(1700, 0, 0));
    EXPECT_EQ(c->GetSousCotL(2)->fLongueur, 500); // stored untransformed
    base.SetUseMatrice(0);
}

TEST_F(CotationLExplosion, ExtensionLinesOffOrForced) {
    style.SetFlag(StyleCotation::kLignesAttache, 0);
    Style(style);
    CotL c(2);
    Chaine(*c);
    EnregistreurTextes v;
    c->DoExplosion(v);
    ASSERT_GE(v.journal.size(), 2u);
    EXPECT_EQ(v.journal[1], Seg(P(0, 0, 0), P(800, 0, 0))); // straight to the dimension line

    // Forced: the whole line from the dimension line to the measured point.
    XPoint3 a, b;
    EXPECT_TRUE(c->GetLigneRappel(style, a, b, 2, true));
    EXPECT_POINT(a, P(800, 0, 0));
    EXPECT_POINT(b, P(800, -100, 0));
    EXPECT_FALSE(c->GetLigneRappel(style, a, b, 1, false));
    EXPECT_FALSE(c->GetLigneRappel(style, a, b, 3, true)); // no such point
    // A null extension length draws none, whatever the style.
    c->Init2(0);
    EXPECT_FALSE(c->GetLigneRappel(style, a, b, 0, true));
    style.SetFlag(StyleCotation::kLignesAttache, 1);
    EXPECT_FALSE(c->GetLigneRappel(style, a, b, 0, false));
}

TEST_F(CotationLExplosion, DimensionLineToTheExtremity) {
    StyleCotation s = style;
    s.SetFlag(StyleCotation::kExli, 1);
    Style(s);
    CotL c(2);
    Chaine(*c);
    EnregistreurTextes v;
    c->DoExplosion(v);
    EXPECT_EQ(v.journal[4], Seg(P(0, 0, 0), P(1000, 0, 0)));

    s.SetFlag(StyleCotation::kNord, 1);
    Style(s);
    EnregistreurTextes w;
    c->DoExplosion(w);
    EXPECT_EQ(w.journal[4], Seg(P(300, 0, 0), P(1000, 0, 0)));

    // 'nord' alone changes nothing.
    s.SetFlag(StyleCotation::kExli, 0);
    Style(s);
    EnregistreurTextes x;
    c->DoExplosion(x);
    EXPECT_EQ(x.journal[4], Seg(P(0, 0, 0), P(800, 0, 0)));
}

TEST_F(CotationLExplosion, CumulativeValuesAndNoMarkAtTheStartOfEachStep) {
    StyleCotation s;
    s.SetExt1Type(0);
    s.SetExt2Type(5);
    s.SetExtVal(10);
    s.SetUnite(2);
    s.SetFlag(StyleCotation::kCumulee, 1);
    Style(s);
    CotL c(3);
    c->ICotationL(&base, nullptr, 3);
    c->SetCouleur(0x123456);
    c->SetCotation(P(0, 0, 0), P(1000, 0, 0), XVecteur3(0, 0, 1), 1);
    c->SetTexte(0, "^0");
    c->Init3(1, 100, 0, nullptr, nullptr);
    c->Init3(2, 200, 0, nullptr, nullptr);
    c->Init3(3, 300, 0, nullptr, nullptr);
    EnregistreurTextes v;
    c->DoExplosion(v);
    const J attendu = {
        kPlume,
        Seg(P(0, 0, 0), P(600, 0, 0)),
        kPlume,
        kStyle,
        Txt(P(50 - kDemiCar, 30, 0), P(0, 40, 0), P(40, 0, 0), 20, "1"),
        Seg(P(100, -10, 0), P(100, 10, 0)),
        kPlume,
        kStyle,
        Txt(P(200 - kDemiCar, 30, 0), P(0, 40, 0), P(40, 0, 0), 20, "3"),
        Seg(P(300, -10, 0), P(300, 10, 0)),
        kPlume,
        kStyle,
        Txt(P(450 - kDemiCar, 30, 0), P(0, 40, 0), P(40, 0, 0), 20, "6"),
        Seg(P(600, -10, 0), P(600, 10, 0)),
    };
    EXPECT_EQ(v.journal, attendu);
}

TEST_F(CotationLExplosion, TextsAcrossTheLineSitAtTheEndOfTheirStep) {
    StyleCotation s = style;
    s.SetFlag(StyleCotation::kTextePerpendiculaire, 1);
    s.SetFlag(StyleCotation::kLignesAttache, 0);
    Style(s);
    CotL c(2);
    Chaine(*c);
    EnregistreurTextes v;
    c->DoExplosion(v);
    J textes;
    for (const std::string& ligne : v.journal)
        if (ligne.rfind("txt", 0) == 0) textes.push_back(ligne);
    // Height along the line, reading across it (towards -y), bottom left at the end of the
    // step; the second one moved by (50, -30) in the dimension's own frame.
    EXPECT_EQ(textes, J({Txt(P(330, -20, 0), P(40, 0, 0), P(0, -40, 0), 20, "3"),
                         Txt(P(880, -50, 0), P(40, 0, 0), P(0, -40, 0), 20, "5")}));
}

TEST_F(CotationLExplosion, AReadableFrameTurnsTheTextsNotTheOffsets) {
    StyleCotation s = style;
    s.SetFlag(StyleCotation::kTtop, 1);
    s.SetFlag(StyleCotation::kLignesAttache, 0);
    s.SetExt1Type(0);
    s.SetExt2Type(0);
    Style(s);
    // Drawn from right to left.
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    c->SetCouleur(0x123456);
    c->SetCotation(P(1000, 0, 0), P(0, 0, 0), XVecteur3(0, 0, 1), 1);
    const XVecteur2 decalage(100, 20);
    c->Init3(1, 400, 0, &decalage, "^0");
    EnregistreurTextes v;
    c->DoExplosion(v);
    // The text reads along +x, upwards; the offset follows the line's own direction (-x) and
    // its own across axis (-y): anchor (700, -20, 0).
    EXPECT_EQ(v.journal, J({kPlume, Seg(P(1000, 0, 0), P(600, 0, 0)), kPlume, kStyle,
                            Txt(P(700 - kDemiCar, 10, 0), P(0, 40, 0), P(40, 0, 0), 20, "4")}));
}

// Drawing services that hand a recording visitor to the dimension and write down pens, boxes
// and text styles.
class DessinCotation : public TraceServices {
public:
    void SelectPen(TDessin*, int16_t type, int16_t width, uint32_t colour) override {
        journal.push_back("pen " + std::to_string(type) + " " + std::to_string(width) + " " +
                          std::to_string(colour));
    }
    bool IsProjVerticale(TDessin*) override { return verticale; }
    void DrawBoite(TDessin*, const XPoint3& min, const XPoint3& max) override {
        journal.push_back("boite " + Texte(min) + " " + Texte(max));
    }
    void SetStyleTexte(TDessin*, StyleTexte& style) override {
        journal.push_back("texte " + std::to_string(style.GetHauteurTexte()));
    }
    void AvecProcDessin(TDessin*, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        EnregistreurTextes v;
        v.mode = mode;
        fn(v);
        journal.push_back("visiteur " + std::to_string(mode) + " " +
                          std::to_string(v.journal.size()));
    }
    bool verticale = false;
    J journal;
};

TEST_F(CotationLExplosion, TraceOnADevice) {
    DessinCotation services;
    gTraceServices.Install(&services);
    CotL c(2);
    Chaine(*c);
    TDessin* dessin = reinterpret_cast<TDessin*>(&services);
    c->Trace(dessin);
    EXPECT_EQ(services.journal, J({"pen 0 0 " + std::to_string(0x123456),
                                   "texte " + std::to_string(40.0), "visiteur 3 20"}));

    // Selected, in a vertical view, with boxes of selected elements: the box too.
    preferences.Get().fBoiteSelection = 1;
    services.verticale = true;
    services.journal.clear();
    c->FlagON(ElemBase::kSelection);
    c->Trace(dessin);
    ASSERT_EQ(services.journal.size(), 4u);
    EXPECT_EQ(services.journal[0], "pen 0 0 " + std::to_string(ElemBase::CouleurSelection()));
    EXPECT_EQ(services.journal[1], "boite " + Texte(P(0, -90, 0)) + " " + Texte(P(800, 190, 0)));
    gTraceServices.Reset();
}

} // namespace
