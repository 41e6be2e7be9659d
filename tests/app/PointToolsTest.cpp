// The construction point tools, driven through the document's command road with the clicks
// delivered as the mouse road delivers them; the points' places worked out by hand.

#include "app/TraceOutilsSupport.h"

#include "model/settings/PntBParam.h"
#include "tools/dessin/FoncCrDPntB.h"

namespace {

using namespace trace_tests;

// Each test writes the point settings, posts a command with Outil, delivers clicks with Clic, then
// reads the living PntB elements back from the base and compares them with places worked out by
// hand. The constructor gives every test the same starting settings, and a test that needs others
// changes them before it starts the tool. Element IDs fix the order in which places are compared.
class OutilsPoint : public OutilsDeTrace {
protected:
    OutilsPoint() {
        point = doc->GetPreferences()->GetPntBParam();
        point->fForce.Set(20000);
        point->fPosition.Set(100000);
        point->fProportion.Set(50);
        point->fNombre.Set(4u);
    }
    // The places of the living points, in ID order.
    std::vector<XPoint3> Points() {
        std::vector<XPoint3> places;
        for (uint32_t id : Vivants(PntB::kType))
            places.push_back(Pt(id)->GetPnt());
        return places;
    }
    // The expected places must be listed in ID order. A wrong count ends this helper before the
    // loop can index past the shorter list, but the calling test goes on.
    void ExpectPoints(const std::vector<XPoint3>& attendus) {
        const std::vector<XPoint3> places = Points();
        ASSERT_EQ(places.size(), attendus.size());
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_PROCHE(places[i], attendus[i]) << "point " << i;
    }
    PntBParam* point = nullptr;
};

// The examples: on a line of 1 m from (0, 0) to (100000, 0).
TEST_F(OutilsPoint, ThePointsOfEachCommandOnALineOf1Metre) {
    struct Cas {
        const char* nom;
        int16_t commande;
        double distance; // the distance setting
        uint32_t nombre;
        std::vector<XPoint3> points;
        // The function number kept in each point's history; 1904 and 1905 expect 1902, not their
        // own number.
        uint32_t histoire;
    };
    // For 1905 at 30 cm, 100000 / 30000 = 3.33 gives 4 parts and so 3 inner points; the number
    // setting is 2 there, which shows that the distance decides.
    const Cas cas[] = {
        {"1900 at the click", 1900, 100000, 4, {P(0, 0)}, 1900},
        {"1901 at 30 cm", 1901, 30000, 4, {P(30000, 0)}, 1901},
        {"1902 at 50 per cent", 1902, 100000, 4, {P(50000, 0)}, 1902},
        {"1903 at 1/4", 1903, 100000, 4, {P(25000, 0)}, 1903},
        {"1904 with N = 4: 25, 50 and 75 cm",
         1904,
         100000,
         4,
         {P(25000, 0), P(50000, 0), P(75000, 0)},
         1902},
        {"1905 with d = 30 cm: N = 4",
         1905,
         30000,
         2,
         {P(25000, 0), P(50000, 0), P(75000, 0)},
         1902},
        {"1905 with d = 0: the middle", 1905, 0, 2, {P(50000, 0)}, 1902},
        {"1905 with d = 1 m: N = 2", 1905, 100000, 2, {P(50000, 0)}, 1902},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case in a base of its own, so that the points read back are its own.
        base().Vider();
        point->fPosition.Set(c.distance);
        point->fNombre.Set(c.nombre);
        Outil(c.commande);
        // Counted after the tool has started, so that the difference comes from the clicks.
        const uint32_t undo = NbUndo();
        EXPECT_EQ(Clic(P(0, 0)), 0);
        // 1900 makes its point at the first click; the others need a second one to end the line.
        if (c.commande != 1900) EXPECT_EQ(Clic(P(100000, 0)), 0);
        ExpectPoints(c.points);
        for (uint32_t id : Vivants(PntB::kType)) {
            EXPECT_EQ(FonctionHisto(id), c.histoire);
            EXPECT_DOUBLE_EQ(Pt(id)->GetForce(), 20000);
        }
        // The expected count stops at four: 2 becomes 3, but 4 stays 4.
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u)) << "one undo step";
        EXPECT_FALSE(base().IsLocked());
    }
}

TEST_F(OutilsPoint, TheNumberOfPartsAtASpacing) {
    struct Cas {
        double longueur, distance;
        int32_t parties;
    };
    // An exact division still adds a part: 90000 / 30000 = 3 gives 4. The sign of the distance is
    // ignored, zero gives 2 parts, and a million parts is refused with 0.
    for (const Cas c :
         {Cas{100000, 30000, 4}, Cas{100000, 0, 2}, Cas{90000, 30000, 4}, Cas{100000, 100000, 2},
          Cas{100000, 200000, 1}, Cas{100000, -30000, 4}, Cas{1e6, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.longueur << " at " << c.distance);
        EXPECT_EQ(FoncCrDPntB::Parties(c.longueur, c.distance), c.parties);
    }
}

TEST_F(OutilsPoint, PointsAlongASegmentOrACircleIncludeTheEnds) {
    const uint32_t s = Segment(P(0, 0), P(100000, 0));
    Outil(1907);
    // The click picks the segment; its own place, 40000, gets no point.
    EXPECT_EQ(Clic(P(40000, 0), s), 0);
    ExpectPoints({P(0, 0), P(25000, 0), P(50000, 0), P(75000, 0), P(100000, 0)});
    // They follow the segment.
    const XPoint3 fin = P(200000, 0);
    S(s)->SetPt2(&fin);
    // Running the history carries the points to the new quarters: 75000 becomes 150000.
    base().ExecuteAllHistorique(1);
    ExpectPoints({P(0, 0), P(50000, 0), P(100000, 0), P(150000, 0), P(200000, 0)});
}

TEST_F(OutilsPoint, PointsAroundAWholeCircleGoRoundItOnce) {
    const uint32_t c = Cercle(P(0, 0), 100000);
    Outil(1907);
    EXPECT_EQ(Clic(P(100000, 0), c), 0);
    const std::vector<XPoint3> places = Points();
    // On a closed circle the start and the end coincide, so 4 parts give 4 points, not 5.
    ASSERT_EQ(places.size(), 4u);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(Distance(places[i], P(0, 0)), 100000, 1e-6) << i;
        // A quarter turn apart.
        const XPoint3& suivant = places[(i + 1) % places.size()];
        // The chord of a quarter turn is the radius times the root of 2; the modulo also compares
        // the last point with the first.
        EXPECT_NEAR(Distance(places[i], suivant), 100000 * std::sqrt(2.0), 1e-6) << i;
    }
}

TEST_F(OutilsPoint, PointsAlongAnElementAtASpacing) {
    const uint32_t s = Segment(P(0, 0), P(100000, 0));
    point->fPosition.Set(30000);
    Outil(1909);
    EXPECT_EQ(Clic(P(40000, 0), s), 0);
    ExpectPoints({P(0, 0), P(25000, 0), P(50000, 0), P(75000, 0), P(100000, 0)});
    // A click on no segment or circle.
    EXPECT_EQ(Clic(P(500000, 500000)), -1);
    EXPECT_EQ(doc->GetMessageLigne(), "This action could not be done.");
    EXPECT_EQ(Points().size(), 5u);
    // The whole circle of radius 1 m at 30 cm: 2 pi / 0.3 = 20.9, so 21 parts.
    const uint32_t c = Cercle(P(500000, 0), 100000);
    EXPECT_EQ(Clic(P(600000, 0), c), 0);
    EXPECT_EQ(Points().size(), 5u + 21u);
}

TEST_F(OutilsPoint, TheRubberBandShowsThePointsTheSecondClickWouldMake) {
    Enregistrement r;
    Outil(1904);
    Clic(P(0, 0));
    Bouge(P(100000, 0));
    EXPECT_EQ(r.enregistreur.points, 3);
    Outil(1901);
    Clic(P(0, 0));
    // Cleared after the click, so that the count below comes from the move alone.
    r.enregistreur.points = 0;
    Bouge(P(100000, 0));
    EXPECT_EQ(r.enregistreur.points, 1);
    // Neither the first clicks nor the moves may leave an element in the base.
    EXPECT_EQ(base().GetNbElem(), 0u);
    EXPECT_FALSE(base().IsLocked());
}

TEST_F(OutilsPoint, WithoutTheHistorySwitchThePointsAreBare) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    Outil(1904);
    Clic(P(0, 0));
    Clic(P(100000, 0));
    for (uint32_t id : Vivants(PntB::kType)) {
        EXPECT_FALSE(E(id)->HasHistorique());
        // The exact size shows that nothing is stored behind the bare object.
        EXPECT_EQ(E(id)->GetTaille(), uint32_t(sizeof(PntB)));
    }
    // This also proves that the loop above had points to check.
    ExpectPoints({P(25000, 0), P(50000, 0), P(75000, 0)});
}

} // namespace
