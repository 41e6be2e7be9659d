// The construction functions of the text (1400, 1401, 1404, 1405, 1607) against placements worked
// out by hand in the plane z = 0 (whose in-plane directions are +x and +y).

#include "TexteTestSupport.h"

#include "elements/drafting/Contour.h"

#include <gtest/gtest.h>

namespace {

class TexteHisto : public AvecTexte {
protected:
    // A text of the test style at the origin, own height or not, not yet placed.
    Txt Nouveau(bool propre, const char* texte = "abc") {
        Txt t;
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), style, propre,
                 texte);
        return t;
    }
};

TEST_F(TexteHisto, OneClickTakesTheHeightOfItsHistoryOrOfItsStyle) {
    Histo h(Txt::kHisto1Pt, {Vecteur(0, 0, 1), Libre(100, 200, 0)}, {3000});
    Txt propre = Nouveau(true);
    EXPECT_EQ(propre.ExecuteHisto(h.Get()), 0);
    EXPECT_EQ(propre.GetOrigineStockee(), P(100, 200, 0));
    EXPECT_POINT(AsPoint(propre.GetVecHauteur()), P(0, 3000, 0));
    EXPECT_POINT(AsPoint(propre.GetVecLargeur()), P(3000, 0, 0));
    EXPECT_FALSE(propre.Is(ElemBase::kBoitePerimee)); // the box was recomputed

    Txt suit = Nouveau(false);
    EXPECT_EQ(suit.ExecuteHisto(h.Get()), 0);
    EXPECT_POINT(AsPoint(suit.GetVecHauteur()), P(0, kHs, 0));
    EXPECT_POINT(AsPoint(suit.GetVecLargeur()), P(kHs, 0, 0));

    // A history short of its origin.
    Histo court(Txt::kHisto1Pt, {Vecteur(0, 0, 1)}, {3000});
    EXPECT_EQ(Nouveau(true).ExecuteHisto(court.Get()), -1);
    // An unknown function.
    Histo autre(1402, {Vecteur(0, 0, 1), Libre(100, 200, 0)}, {3000});
    EXPECT_EQ(Nouveau(true).ExecuteHisto(autre.Get()), -1);
}

TEST_F(TexteHisto, TowardsAPointChoosesTheAttachPointBySector) {
    struct Cas {
        XPoint3 point; // the direction point; the origin is (0, 0, 0)
        int16_t attache;
    };
    const Cas cas[] = {
        {P(0, -1000, 0), 2},     // straight below: v points up
        {P(0, 1000, 0), 8},      // straight above
        {P(1000, 0, 0), 4},      // to the right: v points left, exactly 180 degrees
        {P(1000, -10, 0), 1},    // v just above the left
        {P(1000, 10, 0), 7},     // v just below the left
        {P(-1000, 0, 0), 6},     // to the left: v points right
        {P(-1000, -1000, 0), 3}, // v at 45 degrees
        {P(-1000, 1000, 0), 9},  // v at -45 degrees
        {P(1000, -1500, 0), 2},  // v at about 124 degrees
        {P(1000, 1500, 0), 8},   // v at about -124 degrees
        {P(-1000, -500, 0), 6},  // v at about 27 degrees
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Pt(c.point));
        Histo h(Txt::kHistoLTexte,
                {Vecteur(0, 0, 1), Libre(0, 0, 0), Libre(c.point.x, c.point.y, 0)}, {3000});
        Txt t = Nouveau(true);
        EXPECT_EQ(t.ExecuteHisto(h.Get()), 0);
        EXPECT_EQ(t.GetAttachPt(), c.attache);
        EXPECT_POINT(AsPoint(t.GetVecHauteur()), P(0, 3000, 0));
        EXPECT_POINT(AsPoint(t.GetVecLargeur()), P(3000, 0, 0));
    }
}

TEST_F(TexteHisto, TwoClicksAndParagraph) {
    // Clicks 5000 apart along x, height 3000, offset 500 up the plane.
    const std::vector<PntC> points = {Vecteur(0, 0, 1), Libre(0, 0, 0), Libre(5000, 0, 0)};
    for (uint32_t f : {Txt::kHisto2Pt, Txt::kHistoParagr}) {
        SCOPED_TRACE(f);
        Histo h(f, points, {3000, 500});
        Txt t = Nouveau(true);
        EXPECT_EQ(t.ExecuteHisto(h.Get()), 0);
        EXPECT_EQ(t.GetLargeurParagraphe(), f == Txt::kHistoParagr ? 5000 : 0);
        EXPECT_POINT(t.GetOrigineStockee(), P(0, 500, 0));
        EXPECT_POINT(AsPoint(t.GetVecLargeur()), P(5000, 0, 0));
        EXPECT_POINT(AsPoint(t.GetVecHauteur()), P(0, 3000, 0));
    }
    // Without the offset parameter the origin stays on the first click.
    Histo sans(Txt::kHisto2Pt, points, {3000});
    Txt t = Nouveau(true);
    EXPECT_EQ(t.ExecuteHisto(sans.Get()), 0);
    EXPECT_POINT(t.GetOrigineStockee(), P(0, 0, 0));
    // Two clicks on one point: no reading direction.
    Histo nul(Txt::kHisto2Pt, {Vecteur(0, 0, 1), Libre(7, 7, 0), Libre(7, 7, 0)}, {3000, 0});
    EXPECT_EQ(Nouveau(true).ExecuteHisto(nul.Get()), -1);
}

TEST_F(TexteHisto, RoomLabelKeepsItsCharactersWithoutARoom) {
    Histo h(Txt::kHistoPiece, {Vecteur(0, 0, 1), Libre(300, 400, 0), Libre(1, 1, 0)}, {2500});
    Txt t = Nouveau(true, "Salon");
    EXPECT_EQ(t.ExecuteHisto(h.Get()), 0);
    EXPECT_EQ(t.GetTexte(), u"Salon");
    EXPECT_EQ(t.GetOrigineStockee(), P(300, 400, 0));
    EXPECT_POINT(AsPoint(t.GetVecHauteur()), P(0, 2500, 0));

    // A missing third point: its code, nothing changed.
    Histo court(Txt::kHistoPiece, {Vecteur(0, 0, 1), Libre(300, 400, 0)}, {2500});
    Txt u = Nouveau(true, "Salon");
    EXPECT_EQ(u.ExecuteHisto(court.Get()), -1);
    EXPECT_EQ(u.GetOrigineStockee(), P(0, 0, 0));
}

TEST_F(TexteHisto, RegeneratedInTheBase) {
    // The longest text regenerates.
    const std::string long2047(2047, 'x');
    const uint32_t id = Ajoute<Txt>(
        [&](Txt& t) {
            t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), style,
                     true, long2047.c_str());
        },
        2, 1, Txt::kHisto1Pt, {Vecteur(0, 0, 1), Libre(10, 20, 0)}, {1500});
    EXPECT_EQ(base.ExecuteHistorique(id), 0);
    Txt* t = Elem<Txt>(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Length(), 2047);
    EXPECT_TRUE(t->HasHistorique());
    EXPECT_EQ(t->GetOrigineStockee(), P(10, 20, 0));
    EXPECT_POINT(AsPoint(t->GetVecHauteur()), P(0, 1500, 0));
}

TEST_F(TexteHisto, RoomLabelFollowsItsRoom) {
    // A 5 m x 4 m room of height 2.5 m: 20 m2 and 50 m3 (square metres, automatic precision).
    const uint32_t room = uint32_t(sizeof(ContourPiece) + 400);
    auto* piece = ::new (base.GetNouveau(room)) ContourPiece;
    piece->SetTaille(uint32_t(sizeof(ContourPiece)));
    piece->SetTailleMax(room);
    piece->IElemBase(&base, nullptr);
    piece->FlagON(Contour::kFerme);
    const XPoint3 coins[4] = {P(0, 0, 0), P(500000, 0, 0), P(500000, 400000, 0), P(0, 400000, 0)};
    ASSERT_EQ(piece->AddNewType(Contour::kPolyligne, 4), 0);
    for (const XPoint3& c : coins)
        ASSERT_EQ(piece->AddPt(&c), 0);
    piece->SetHauteurMoyenne(250000);
    piece->SetTexteBase("Living ^S ^V");
    ASSERT_EQ(base.AjouterElement(piece, 1, 0), 0);
    base.Unlock();
    const uint32_t idPiece = base.GetNbElem();

    const uint32_t id = Ajoute<Txt>(
        [&](Txt& t) {
            t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), style,
                     true, "Salon");
        },
        3, 1, Txt::kHistoPiece, {Vecteur(0, 0, 1), Libre(300, 400, 0), Sur(idPiece, 0, 0, 0)},
        {2500});
    EXPECT_EQ(base.ExecuteHistorique(id), 0);
    EXPECT_EQ(Elem<Txt>(id)->GetTexte(), u"Living 20.0 m2 50.0 m3");

    // The room higher and narrower: the label follows when the text is regenerated.
    auto* p = Elem<ContourPiece>(idPiece);
    ASSERT_NE(p, nullptr);
    p->SetHauteurMoyenne(300000);
    const XPoint3 x3(300000, 0, 0), x4(300000, 400000, 0);
    p->SetPt(&x3, 1);
    p->SetPt(&x4, 2);
    EXPECT_EQ(base.ExecuteHistorique(id), 0);
    EXPECT_EQ(Elem<Txt>(id)->GetTexte(), u"Living 12.0 m2 36.0 m3");

    // A template too long for its label: the text keeps its characters.
    p->SetTexteBase(std::string(250, 'a').c_str());
    EXPECT_EQ(base.ExecuteHistorique(id), 0);
    EXPECT_EQ(Elem<Txt>(id)->GetTexte(), u"Living 12.0 m2 36.0 m3");
}

} // namespace
