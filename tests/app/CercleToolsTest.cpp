// The circle and arc tools, driven through the document's command road with the clicks delivered
// as the mouse road delivers them. Circles are worked out by hand in the plan, work plane z = 0,
// normal (0, 0, 1): an arc of the settings' angles a1 to a2 about o at radius r runs from
// o + r (cos a1, sin a1) to o + r (cos a2, sin a2) counter-clockwise.

#include "app/OutilsDocument.h"
#include "app/TraceOutilsSupport.h"

#include "model/settings/CercleParam.h"

namespace {

using namespace trace_tests;

class OutilsCercle : public OutilsDeTrace {
protected:
    OutilsCercle() {
        cercle = doc->GetPreferences()->GetCercleParam();
        cercle->fRayon.Set(100000);
        cercle->fAngleDebut.Set(-90);
        cercle->fAngleFin.Set(90);
    }
    // A click: on element id when given (the element's pick), else a free point.
    struct Clic_ {
        XPoint3 p;
        uint32_t id = 0;
    };
    CercleParam* cercle = nullptr;
};

TEST_F(OutilsCercle, EachCommandMakesItsCircleOrArcFromItsClicks) {
    // Two axes through O, away from the circles of the other cases.
    const double O = 1000000;
    const uint32_t axeX = Segment(P(O - 200000, O), P(O + 200000, O));
    const uint32_t axeY = Segment(P(O, O - 200000), P(O, O + 200000));
    const double d = 100000 * std::sqrt(0.5);
    const double e = 30000 * std::sqrt(0.5);
    struct Cas {
        const char* nom;
        int16_t commande;
        std::vector<Clic_> clics;
        XPoint3 centre;
        double rayon;
        bool plein;
        // For an arc: its start, a point it passes through and its end.
        XPoint3 debut, inter, fin;
    };
    const Cas cas[] = {
        {"1300: 1 m about the click", 1300, {{P(0, 0)}}, P(0, 0), 100000, true},
        {"1308: the half circle from -90 to 90 degrees",
         1308,
         {{P(50000, 0)}},
         P(50000, 0),
         100000,
         false,
         P(50000, -100000),
         P(150000, 0),
         P(50000, 100000)},
        {"1301: on the diameter", 1301, {{P(0, 0)}, {P(200000, 0)}}, P(100000, 0), 100000, true},
        {"1303: centre and point", 1303, {{P(0, 0)}, {P(0, 50000)}}, P(0, 0), 50000, true},
        {"1311: centre, radius point, the settings' angles",
         1311,
         {{P(0, 0)}, {P(50000, 0)}},
         P(0, 0),
         50000,
         false,
         P(0, -50000),
         P(50000, 0),
         P(0, 50000)},
        {"1302: through three points",
         1302,
         {{P(100000, 0)}, {P(-100000, 0)}, {P(0, 100000)}},
         P(0, 0),
         100000,
         true},
        {"1307: from the first click through the third to the second",
         1307,
         {{P(100000, 0)}, {P(-100000, 0)}, {P(0, 100000)}},
         P(0, 0),
         100000,
         false,
         P(100000, 0),
         P(0, 100000),
         P(-100000, 0)},
        {"1307: the third click on the other side of the chord",
         1307,
         {{P(100000, 0)}, {P(-100000, 0)}, {P(0, -100000)}},
         P(0, 0),
         100000,
         false,
         P(100000, 0),
         P(0, -100000),
         P(-100000, 0)},
        {"1312: about the centre from the start towards the third click",
         1312,
         {{P(0, 0)}, {P(100000, 0)}, {P(0, 50000)}},
         P(0, 0),
         100000,
         false,
         P(100000, 0),
         P(d, d),
         P(0, 100000)},
        {"1304: tangent to the x axis at the click, through the point",
         1304,
         {{P(O + 50000, O), axeX}, {P(O + 50000, O + 60000)}},
         P(O + 50000, O + 30000),
         30000,
         true},
        {"1305: tangent to both axes, about the third click",
         1305,
         {{P(O + 100000, O), axeX}, {P(O, O + 100000), axeY}, {P(O + 30000, O + 30000)}},
         P(O + 30000, O + 30000),
         30000,
         true},
        {"1310: the arc of 1305 on the side of the fourth click",
         1310,
         {{P(O + 100000, O), axeX},
          {P(O, O + 100000), axeY},
          {P(O + 30000, O + 30000)},
          {P(O + 60000, O + 60000)}},
         P(O + 30000, O + 30000),
         30000,
         false,
         P(O + 30000, O),
         P(O + 30000 + e, O + 30000 + e),
         P(O, O + 30000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Outil(c.commande);
        const uint32_t avant = base().GetNbElem();
        const uint32_t undo = NbUndo();
        for (const Clic_& k : c.clics)
            EXPECT_EQ(Clic(k.p, k.id), 0);
        ASSERT_EQ(base().GetNbElem(), avant + 1);
        const uint32_t id = avant + 1;
        ASSERT_NE(C(id), nullptr);
        EXPECT_PROCHE(Centre(id), c.centre);
        EXPECT_NEAR(C(id)->GetRayon(), c.rayon, 1e-6);
        EXPECT_EQ(C(id)->EstPlein(), c.plein);
        EXPECT_EQ(FonctionHisto(id), uint32_t(c.commande));
        if (!c.plein) {
            XPoint3 a, m, e;
            EXPECT_PROCHE(*C(id)->GetPDep(&a), c.debut);
            EXPECT_PROCHE(*C(id)->GetPFin(&e), c.fin);
            // The intermediate point lies on the circle, on the side of the point given.
            C(id)->GetPInter(&m);
            const XPoint3 o = Centre(id);
            EXPECT_NEAR(Distance(m, o), c.rayon, 1e-6);
            EXPECT_GT((m - o) * (c.inter - o), 0.5 * c.rayon * c.rayon);
        }
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u)) << "one undo step";
        EXPECT_FALSE(base().IsLocked());
    }
}

TEST_F(OutilsCercle, ArcsAtTheSettingsRadiusAndThreeClicksOfOneArc) {
    cercle->fRayon.Set(50000);
    Outil(1313);
    Clic(P(0, 0));
    Clic(P(100000, 0));
    Clic(P(0, 30000));
    ASSERT_EQ(base().GetNbElem(), 1u);
    XPoint3 a, e;
    EXPECT_PROCHE(*C(1)->GetPDep(&a), P(50000, 0));
    EXPECT_PROCHE(*C(1)->GetPFin(&e), P(0, 50000));
    EXPECT_FALSE(C(1)->EstPlein());
}

TEST_F(OutilsCercle, ConcentricCirclesFollowOneCentreUntilTheLastPointAgain) {
    Outil(1306);
    Clic(P(0, 0));
    for (double r : {10000.0, 20000.0, 30000.0})
        EXPECT_EQ(Clic(P(r, 0)), 0);
    ASSERT_EQ(base().GetNbElem(), 3u);
    for (uint32_t id : {1u, 2u, 3u}) {
        EXPECT_PROCHE(Centre(id), P(0, 0));
        EXPECT_NEAR(C(id)->GetRayon(), 10000.0 * id, 1e-6);
    }
    // The last point again ends the series; the next click is a new centre.
    EXPECT_EQ(Clic(P(30000, 0)), 0);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    Clic(P(100000, 0));
    Clic(P(100000, 5000));
    ASSERT_EQ(base().GetNbElem(), 4u);
    EXPECT_PROCHE(Centre(4), P(100000, 0));
    // Other two-click circles through the same point as the last one are made as asked.
    Outil(1303);
    Clic(P(0, 0));
    Clic(P(0, 40000));
    Clic(P(80000, 0));
    EXPECT_EQ(Clic(P(0, 40000)), 0);
    EXPECT_EQ(base().GetNbElem(), 6u);
}

// Three points on one line have no circle through them: the tool refuses them with a message
// of its own and makes nothing.
TEST_F(OutilsCercle, ThreeCollinearPointsAreRefusedWithAMessage) {
    for (int16_t commande : {1302, 1307}) {
        SCOPED_TRACE(commande);
        Outil(commande);
        h.sounds.kinds.clear();
        Clic(P(0, 0));
        Clic(P(200000, 0));
        EXPECT_EQ(Clic(P(100000, 0)), 0);
        EXPECT_EQ(base().GetNbElem(), 0u);
        EXPECT_EQ(doc->GetMessageLigne(),
                  "These three points lie on one line: no circle passes through them.");
        EXPECT_EQ(h.sounds.kinds, (std::vector<uint32_t>{0x40000}));
        EXPECT_FALSE(base().IsLocked());
    }
    // Nor is one shown while the third point is on the line.
    Enregistrement r;
    Clic(P(0, 0));
    Clic(P(200000, 0));
    Bouge(P(300000, 0));
    EXPECT_EQ(r.enregistreur.cercles.arcs + r.enregistreur.cercles.pleins, 0);
}

TEST_F(OutilsCercle, ClicksThatFindNoElementStartAgain) {
    const uint32_t a = Segment(P(0, 0), P(100000, 0));
    Outil(1304);
    EXPECT_EQ(Clic(P(500000, 500000)), -1);
    EXPECT_EQ(doc->GetMessageLigne(), "This action could not be done.");
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    Outil(1305);
    Clic(P(10000, 0), a);
    // The same element twice.
    EXPECT_EQ(Clic(P(90000, 0), a), -1);
    EXPECT_EQ(base().GetNbElem(), 1u);
}

TEST_F(OutilsCercle, TheRubberBandsShowTheCircleTheClickWouldMake) {
    Enregistrement r;
    Outil(1300);
    Bouge(P(0, 0));
    EXPECT_EQ(r.enregistreur.cercles.pleins, 1) << "before any click";

    const uint32_t axeX = Segment(P(-200000, 0), P(200000, 0));
    const uint32_t axeY = Segment(P(0, -200000), P(0, 200000));
    Outil(1310);
    Clic(P(100000, 0), axeX);
    Clic(P(0, 100000), axeY);
    r.enregistreur.cercles = {};
    Bouge(P(30000, 30000));
    EXPECT_EQ(r.enregistreur.cercles.pleins, 1) << "the whole circle before the third click";
    Clic(P(30000, 30000));
    r.enregistreur.cercles = {};
    Bouge(P(60000, 60000));
    EXPECT_EQ(r.enregistreur.cercles.arcs, 1) << "the arc after it";
    EXPECT_EQ(base().GetNbElem(), 2u);
    EXPECT_FALSE(base().IsLocked());
}

TEST_F(OutilsCercle, ACircleFollowsTheElementItIsTangentTo) {
    const uint32_t s = Segment(P(-200000, 0), P(200000, 0));
    Outil(1304);
    Clic(P(0, 0), s);
    Clic(P(0, 60000));
    const XPoint3 bas = P(-200000, -20000);
    const XPoint3 haut = P(200000, -20000);
    S(s)->SetPt1(&bas);
    S(s)->SetPt2(&haut);
    base().ExecuteAllHistorique(1);
    EXPECT_PROCHE(Centre(2), P(0, 20000));
    EXPECT_NEAR(C(2)->GetRayon(), 40000, 1e-6);
}

} // namespace
