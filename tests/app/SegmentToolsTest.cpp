// The segment tools, joins and edits, driven through the document's command road with the clicks
// delivered as the mouse road delivers them. Positions are worked out by hand: in the plan with
// the work plane's normal (0, 0, 1), the side "right" of a line from p1 to p2 is (p2 - p1) ^ n,
// so for a line along +x the right is -y and the left +y.

#include "app/OutilsDocument.h"
#include "app/TableCommandes.h"
#include "app/TraceOutilsSupport.h"

#include "model/settings/RaccordParam.h"
#include "model/settings/SegParam.h"
#include "tools/dessin/FoncCrSeg.h"
#include "tools/dessin/FoncCrSegCh.h"
#include "tools/dessin/FoncRaccordSeg.h"

namespace {

using namespace trace_tests;

class OutilsSegment : public OutilsDeTrace {
protected:
    OutilsSegment() {
        seg = doc->GetPreferences()->GetSegParam();
        seg->fNombre.Set(1u);
        seg->fTypeCreation = 3;
        seg->fPas.Set(10000);
        seg->fLongueur.Set(100000);
    }
    // Segment id's ends.
    void ExpectSegment(uint32_t id, const XPoint3& a, const XPoint3& b) {
        SCOPED_TRACE(testing::Message() << "segment " << id);
        Segment3* s = S(id);
        ASSERT_NE(s, nullptr);
        EXPECT_PROCHE(s->GetPt1(), a);
        EXPECT_PROCHE(s->GetPt2(), b);
    }
    // Every element's box computed, as the picks of a tool leave them.
    void BoitesAJour() {
        for (uint32_t id = 1; id <= base().GetNbElem(); ++id)
            base().GetElem(id)->CalculEncombrement();
        base().Unlock();
    }
    SegParam* seg = nullptr;
};

// ---- Two clicks: the segment, its parallels, its length

TEST_F(OutilsSegment, TwoClicksMakeTheSegmentsOfTheSettingsAsOneUndoStep) {
    struct Cas {
        const char* nom;
        int16_t commande;
        uint32_t nombre;
        int32_t cote;
        XPoint3 p1, p2;
        std::vector<std::pair<XPoint3, XPoint3>> segments;
        uint32_t histoire;
    };
    const Cas cas[] = {
        {"one segment", 1200, 1, 3, P(0, 0), P(100000, 0), {{P(0, 0), P(100000, 0)}}, 1200},
        {"three centred, 10 cm apart",
         1200,
         3,
         2,
         P(0, 0),
         P(100000, 0),
         {{P(0, 10000), P(100000, 10000)},
          {P(0, 0), P(100000, 0)},
          {P(0, -10000), P(100000, -10000)}},
         1200},
        {"two centred",
         1200,
         2,
         2,
         P(0, 0),
         P(100000, 0),
         {{P(0, 5000), P(100000, 5000)}, {P(0, -5000), P(100000, -5000)}},
         1200},
        {"two on the left",
         1200,
         2,
         1,
         P(0, 0),
         P(100000, 0),
         {{P(0, 0), P(100000, 0)}, {P(0, 10000), P(100000, 10000)}},
         1200},
        {"two on the right of a line along +y",
         1200,
         2,
         3,
         P(0, 0),
         P(0, 100000),
         {{P(0, 0), P(0, 100000)}, {P(10000, 0), P(10000, 100000)}},
         1200},
        {"1 m from the first click towards the second",
         1205,
         1,
         3,
         P(0, 0),
         P(30000, 40000),
         {{P(0, 0), P(60000, 80000)}},
         1205},
        {"1 m centred between the clicks",
         1206,
         1,
         3,
         P(0, 0),
         P(200000, 0),
         {{P(50000, 0), P(150000, 0)}},
         1206},
        {"one step aside, on the right",
         1207,
         3,
         3,
         P(0, 0),
         P(100000, 0),
         {{P(0, -10000), P(100000, -10000)}},
         1200},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        seg->fNombre.Set(c.nombre);
        seg->fTypeCreation = c.cote;
        Outil(c.commande);
        const uint32_t avant = base().GetNbElem();
        const uint32_t undo = NbUndo();
        EXPECT_EQ(Clic(c.p1), 0);
        EXPECT_EQ(Clic(c.p2), 0);
        ASSERT_EQ(base().GetNbElem(), avant + c.segments.size());
        for (size_t i = 0; i < c.segments.size(); ++i) {
            ExpectSegment(avant + 1 + uint32_t(i), c.segments[i].first, c.segments[i].second);
            EXPECT_EQ(FonctionHisto(avant + 1 + uint32_t(i)), c.histoire);
        }
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u)) << "one undo step";
        EXPECT_FALSE(base().IsLocked());
    }
}

TEST_F(OutilsSegment, OneSegmentKeepsItsSnappedEndsAndParallelsHaveFreeEnds) {
    const uint32_t ancre = Segment(P(0, 0), P(0, 50000));
    Outil(1200);
    ClicSurPoint(P(0, 50000), ancre, 1);
    Clic(P(100000, 50000));
    PntC bout;
    Historique* h = nullptr;
    ASSERT_EQ(E(2)->GetHistorique(&h), 0);
    h->GetPntC(&bout, 1);
    EXPECT_EQ(bout.GetType(), eExtremite);
    EXPECT_EQ(bout.GetId1(), ancre);
    // The first end follows the end it was snapped to.
    const XPoint3 haut = P(0, 60000);
    S(ancre)->SetPt2(&haut);
    base().ExecuteAllHistorique(1);
    ExpectSegment(2, P(0, 60000), P(100000, 50000));

    seg->fNombre.Set(2u);
    ClicSurPoint(P(0, 60000), ancre, 1);
    Clic(P(100000, 60000));
    for (uint32_t id : {3u, 4u}) {
        ASSERT_EQ(E(id)->GetHistorique(&h), 0);
        h->GetPntC(&bout, 1);
        EXPECT_EQ(bout.GetType(), eLibre) << id;
    }
}

TEST_F(OutilsSegment, ACountOf0MakesNothingAndSaysSo) {
    seg->fNombre.Set(0u);
    Outil(1200);
    Clic(P(0, 0));
    EXPECT_EQ(Clic(P(100000, 0)), -1);
    EXPECT_EQ(base().GetNbElem(), 0u);
    EXPECT_EQ(h.sounds.kinds.size(), 1u);
    EXPECT_EQ(doc->GetMessageLigne(), "This action could not be done.");
}

TEST_F(OutilsSegment, WithoutTheHistorySwitchTheSegmentIsBare) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    seg->fNombre.Set(1u);
    Outil(1205);
    Clic(P(0, 0));
    Clic(P(0, 10000));
    ASSERT_EQ(base().GetNbElem(), 1u);
    EXPECT_FALSE(E(1)->HasHistorique());
    EXPECT_EQ(E(1)->GetTaille(), uint32_t(sizeof(Segment3)));
    ExpectSegment(1, P(0, 0), P(0, 100000));
}

TEST_F(OutilsSegment, TheSwapKeyStepsTheSideAndNamesTheSegmentPalette) {
    Outil(1200);
    Fonction* tool = doc->Outils().FonctionActive();
    EXPECT_EQ(tool->GetPaletteReglages(), 1012);
    seg->fTypeCreation = 3;
    for (int32_t attendu : {1, 2, 3, 1}) {
        tool->SwapParam1();
        EXPECT_EQ(seg->fTypeCreation, attendu);
    }
}

TEST_F(OutilsSegment, TheRubberBandShowsTheParallelsAndAddsNothing) {
    seg->fNombre.Set(3u);
    seg->fTypeCreation = 2;
    Outil(1200);
    Enregistrement r;
    Bouge(P(50000, 0));
    EXPECT_TRUE(r.enregistreur.traits.empty()) << "nothing before the first click";
    Clic(P(0, 0));
    r.enregistreur.traits.clear();
    Bouge(P(100000, 0));
    ASSERT_EQ(r.enregistreur.traits.size(), 3u);
    EXPECT_NEAR(r.enregistreur.traits[0].a.y, 10000, 1e-6);
    EXPECT_NEAR(r.enregistreur.traits[2].a.y, -10000, 1e-6);
    EXPECT_EQ(base().GetNbElem(), 0u);
    EXPECT_FALSE(base().IsLocked());
}

// ---- The chain

class ChaineSegments : public OutilsSegment {
protected:
    // A chain of four vertices around a 4 m x 3 m rectangle, open on its left side.
    void Dessiner() {
        Outil(1201);
        for (const XPoint3& p : {P(0, 0), P(400000, 0), P(400000, 300000), P(0, 300000)})
            EXPECT_EQ(Clic(p), 0);
        EXPECT_EQ(Clic(P(0, 300000)), 0); // the last point again
    }
};

TEST_F(ChaineSegments, FourVerticesWithCount2GiveTwoPolylinesWhoseCornersMeetExactly) {
    seg->fNombre.Set(2u);
    seg->fTypeCreation = 2;
    seg->fPas.Set(20000);
    doc->GetPreferences()->GetRaccordParam()->fSwitch = 1;
    Dessiner();
    const std::vector<uint32_t> segments = Vivants(Segment3::kType);
    ASSERT_EQ(segments.size(), 6u);
    // Parallel 0 on the left of the way round (inside), parallel 1 on its right (outside).
    const std::vector<XPoint3> lignes[2] = {
        {P(0, 10000), P(390000, 10000), P(390000, 290000), P(0, 290000)},
        {P(0, -10000), P(410000, -10000), P(410000, 310000), P(0, 310000)},
    };
    for (int l = 0; l < 2; ++l) {
        for (int k = 0; k < 3; ++k) {
            Segment3* s = S(segments[size_t(3 * l + k)]);
            EXPECT_PROCHE(s->GetPt1(), lignes[l][size_t(k)]);
            EXPECT_PROCHE(s->GetPt2(), lignes[l][size_t(k + 1)]);
            if (k > 0) {
                // The corner: the previous segment's end is this one's start, to the bit.
                Segment3* avant = S(segments[size_t(3 * l + k - 1)]);
                EXPECT_EQ(avant->GetPt2(), s->GetPt1()) << "polyline " << l << " corner " << k;
            }
        }
    }
    // Each polyline's two corners are L joins kept as edit operations, children of both.
    const std::vector<uint32_t> joints = Vivants(Action::kType);
    ASSERT_EQ(joints.size(), 4u);
    for (uint32_t j : joints) {
        EXPECT_EQ(FonctionHisto(j), uint32_t(Action::kRaccordLSeg));
        EXPECT_EQ(E(E(j)->GetIDPere())->GetType(), Segment3::kType);
        EXPECT_EQ(E(E(j)->GetIDMere())->GetType(), Segment3::kType);
    }
    EXPECT_EQ(NbUndo(), 1u) << "the chain is one undo step";
    // A regeneration keeps the corners where they are.
    base().ExecuteAllHistorique(1);
    EXPECT_EQ(S(segments[0])->GetPt2(), S(segments[1])->GetPt1());
    EXPECT_PROCHE(S(segments[1])->GetPt1(), P(390000, 10000));
}

TEST_F(ChaineSegments, WithoutKeepingJoinsTheCornersAreClosedAndNoJoinIsStored) {
    doc->GetPreferences()->GetRaccordParam()->fSwitch = 0;
    Dessiner();
    EXPECT_EQ(Vivants(Segment3::kType).size(), 3u);
    EXPECT_TRUE(Vivants(Action::kType).empty());
    ExpectSegment(1, P(0, 0), P(400000, 0));
    ExpectSegment(3, P(400000, 300000), P(0, 300000));
}

TEST_F(ChaineSegments, ACountOf0BuildsTheChainOnceOneStepAside) {
    seg->fNombre.Set(0u);
    seg->fTypeCreation = 3;
    doc->GetPreferences()->GetRaccordParam()->fSwitch = 0;
    Dessiner();
    ASSERT_EQ(Vivants(Segment3::kType).size(), 3u);
    // On the right of the way round: outside, 10 cm away.
    ExpectSegment(1, P(0, -10000), P(410000, -10000));
    ExpectSegment(2, P(410000, -10000), P(410000, 310000));
    ExpectSegment(3, P(410000, 310000), P(0, 310000));
}

TEST_F(ChaineSegments, LeavingTheToolBuildsTheChainUnderWay) {
    doc->GetPreferences()->GetRaccordParam()->fSwitch = 0;
    Outil(1201);
    for (const XPoint3& p : {P(0, 0), P(100000, 0), P(100000, 100000)})
        Clic(p);
    auto* chaine = dynamic_cast<FoncCrSegCh*>(doc->Outils().FonctionActive());
    ASSERT_NE(chaine, nullptr);
    EXPECT_EQ(chaine->GetNbSommets(), 3u);
    EXPECT_EQ(base().GetNbElem(), 0u);
    Outil(1300);
    EXPECT_EQ(Vivants(Segment3::kType).size(), 2u);
    ExpectSegment(2, P(100000, 0), P(100000, 100000));
}

// ---- Tangent, perpendicular, parallel

TEST_F(OutilsSegment, ATangentSegmentRunsFromTheTangentPointNearerTheFirstClick) {
    const uint32_t cercle = Cercle(P(0, 0), 50000);
    Outil(1204);
    // Nothing under the click: message 5, the tool waits for a circle again.
    EXPECT_EQ(Clic(P(300000, 300000)), -1);
    EXPECT_EQ(Clic(P(0, 50000), cercle), 0);
    EXPECT_EQ(Clic(P(100000, 0)), 0);
    // From (100000, 0) at distance 2r: the tangent points at 60 degrees, (r/2, +-r sqrt(3)/2).
    ASSERT_EQ(base().GetNbElem(), 2u);
    ExpectSegment(2, P(25000, 25000 * std::sqrt(3.0)), P(100000, 0));
    EXPECT_EQ(FonctionHisto(2), 1204u);
    // A point inside the circle has no tangent.
    Clic(P(0, -50000), cercle);
    EXPECT_EQ(Clic(P(10000, 0)), -1);
    EXPECT_EQ(base().GetNbElem(), 2u);
}

TEST_F(OutilsSegment, PerpendicularAndParallelSegmentsKeepTheirReference) {
    const uint32_t reference = Segment(P(0, 0), P(100000, 0));
    Outil(1203);
    Clic(P(50000, 0), reference);
    Clic(P(0, 20000));
    EXPECT_EQ(Clic(P(50000, 70000)), 0);
    ExpectSegment(2, P(0, 20000), P(50000, 20000));
    // The reference stays: the next pair makes another parallel.
    Clic(P(10000, -30000));
    Clic(P(-40000, 0));
    ExpectSegment(3, P(10000, -30000), P(-40000, -30000));

    Outil(1202);
    Clic(P(50000, 0), reference);
    Clic(P(10000, 10000));
    EXPECT_EQ(Clic(P(70000, 50000)), 0);
    ExpectSegment(4, P(10000, 10000), P(10000, 50000));
    EXPECT_EQ(FonctionHisto(4), 1202u);
    // The perpendicular follows its reference when the reference turns.
    const XPoint3 tourne = P(0, 100000);
    S(reference)->SetPt2(&tourne);
    base().ExecuteAllHistorique(1);
    ExpectSegment(4, P(10000, 10000), P(70000, 10000));
}

// ---- Joins

TEST_F(OutilsSegment, AnLJoinTakesTheClickedEndsToTheCrossingAndIsKeptAsAChildOfBoth) {
    const uint32_t a = Segment(P(0, 0), P(80000, 0));
    const uint32_t b = Segment(P(100000, 10000), P(100000, 100000));
    Outil(1211);
    const uint32_t undo = NbUndo();
    EXPECT_EQ(Clic(P(75000, 0), a), 0);
    EXPECT_EQ(Clic(P(100000, 20000), b), 0);
    ExpectSegment(a, P(0, 0), P(100000, 0));
    ExpectSegment(b, P(100000, 0), P(100000, 100000));
    const std::vector<uint32_t> joints = Vivants(Action::kType);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(E(joints[0])->GetIDPere(), a);
    EXPECT_EQ(E(joints[0])->GetIDMere(), b);
    EXPECT_EQ(E(a)->GetFirstEnfant(), E(joints[0]));
    EXPECT_EQ(NbUndo(), undo + 1);
    base().Undo(doc);
    ExpectSegment(a, P(0, 0), P(80000, 0));
    EXPECT_TRUE(Vivants(Action::kType).empty());
}

TEST_F(OutilsSegment, AClickAtTheMiddleCountsAsTheSecondEnd) {
    const uint32_t a = Segment(P(0, 0), P(100000, 0));
    const uint32_t b = Segment(P(150000, -50000), P(150000, 50000));
    Outil(1211);
    Clic(P(50000, 0), a);
    Clic(P(150000, 0), b);
    // a's second end to the crossing; b's "second end" (the middle was clicked) too.
    ExpectSegment(a, P(0, 0), P(150000, 0));
    ExpectSegment(b, P(150000, -50000), P(150000, 0));
}

TEST_F(OutilsSegment, WithShiftTheTJoinTargetStaysChosenForTheNextSegments) {
    const uint32_t cible = Segment(P(0, 0), P(300000, 0));
    const uint32_t a = Segment(P(50000, 20000), P(50000, 100000));
    const uint32_t b = Segment(P(150000, 30000), P(150000, 100000));
    const uint32_t c = Segment(P(250000, 40000), P(250000, 100000));
    Outil(1210);
    Clic(P(50000, 25000), a);
    EXPECT_EQ(Clic(P(10000, 0), cible), 0);
    ExpectSegment(a, P(50000, 0), P(50000, 100000));
    {
        outils_tests::Touche shift(platform::events::kKeyShift);
        EXPECT_EQ(Clic(P(150000, 35000), b), 0);
    }
    ExpectSegment(b, P(150000, 0), P(150000, 100000));
    // Without Shift the next click picks a segment to join and waits for its target.
    Clic(P(250000, 45000), c);
    ExpectSegment(c, P(250000, 40000), P(250000, 100000));
    EXPECT_EQ(Vivants(Action::kType).size(), 2u);
}

TEST_F(OutilsSegment, ATJoinStopsASegmentOnACircleOrOnAWall) {
    const uint32_t cercle = Cercle(P(0, 0), 50000);
    const uint32_t a = Segment(P(100000, 0), P(200000, 0));
    Outil(1210);
    Clic(P(110000, 0), a);
    EXPECT_EQ(Clic(P(0, 50000), cercle), 0);
    ExpectSegment(a, P(50000, 0), P(200000, 0));
    // A wall from y = 300000 to 320000: the segment below it stops on its near face.
    const uint32_t mur = MurBoite(0, 300000, 400000, 320000);
    const uint32_t b = Segment(P(100000, 100000, 1000), P(100000, 200000, 1000));
    Clic(P(100000, 190000, 1000), b);
    EXPECT_EQ(Clic(P(200000, 300000), mur), 0);
    ExpectSegment(b, P(100000, 100000, 1000), P(100000, 300000, 1000));
}

TEST_F(OutilsSegment, JoinsThatCannotBeMadeChangeNothing) {
    const uint32_t a = Segment(P(0, 0), P(100000, 0));
    const uint32_t b = Segment(P(0, 10000), P(100000, 10000));
    Outil(1211);
    // Parallel lines do not cross.
    Clic(P(90000, 0), a);
    EXPECT_EQ(Clic(P(90000, 10000), b), -1);
    ExpectSegment(a, P(0, 0), P(100000, 0));
    EXPECT_TRUE(Vivants(Action::kType).empty());
    // A click on nothing.
    EXPECT_EQ(Clic(P(500000, 500000)), -1);
    EXPECT_EQ(doc->GetMessageLigne(), "This action could not be done.");
}

// ---- Edits

TEST_F(OutilsSegment, TheEditsLengthenMoveAnEndOrMoveASharedEnd) {
    const uint32_t a = Segment(P(0, 0), P(100000, 0));
    Outil(1212);
    // Nothing under the first click: message 158 in the message line, no sound.
    EXPECT_EQ(Clic(P(500000, 500000)), 0);
    EXPECT_EQ(doc->GetMessageLigne(), "Nothing to change was found under the cursor.");
    EXPECT_TRUE(h.sounds.kinds.empty());
    const uint32_t undo = NbUndo();
    Clic(P(90000, 0), a);
    EXPECT_EQ(Clic(P(150000, 40000)), 0);
    ExpectSegment(a, P(0, 0), P(150000, 0));
    // Kept as the segment's edit operation, one undo step.
    const std::vector<uint32_t> edits = Vivants(Action::kType);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(E(edits[0])->GetIDPere(), a);
    EXPECT_EQ(FonctionHisto(edits[0]), 1212u);
    EXPECT_EQ(NbUndo(), undo + 1);

    const uint32_t d = Segment(P(0, 100000), P(100000, 100000));
    Outil(1213);
    Clic(P(10000, 100000), d);
    Clic(P(0, 70000));
    ExpectSegment(d, P(0, 70000), P(100000, 100000));

    // Three segments sharing an end: 1214 moves all three.
    const uint32_t s1 = Segment(P(300000, 0), P(400000, 0));
    const uint32_t s2 = Segment(P(400000, 0), P(400000, 100000));
    const uint32_t s3 = Segment(P(450000, 50000), P(400000, 0));
    Outil(1214);
    Clic(P(399950, 0), s1);
    Clic(P(410000, 10000));
    ExpectSegment(s1, P(300000, 0), P(410000, 10000));
    ExpectSegment(s2, P(410000, 10000), P(400000, 100000));
    ExpectSegment(s3, P(450000, 50000), P(410000, 10000));
    ExpectSegment(a, P(0, 0), P(150000, 0));
}

TEST_F(OutilsSegment, TheTrimRemovesTheLineBetweenTwoJambsAndCornersThePieces) {
    const uint32_t ligne = Segment(P(0, 0), P(400000, 0));
    const uint32_t j1 = Segment(P(100000, 0), P(100000, 50000));
    const uint32_t j2 = Segment(P(200000, 0), P(200000, 50000));
    S(ligne)->SetCouleur(0x00FF0000);
    Outil(1215);
    const uint32_t undo = NbUndo();
    EXPECT_EQ(ClicSurPoint(P(100000, 0), j1, 0), 0);
    EXPECT_EQ(ClicSurPoint(P(200000, 0), j2, 0), 0);
    EXPECT_TRUE(E(ligne)->Is(ElemBase::kMort));
    const std::vector<uint32_t> segments = Vivants(Segment3::kType);
    ASSERT_EQ(segments.size(), 4u);
    ExpectSegment(segments[2], P(0, 0), P(100000, 0));
    ExpectSegment(segments[3], P(400000, 0), P(200000, 0));
    EXPECT_EQ(S(segments[2])->GetCouleur(1), 0x00FF0000u);
    EXPECT_FALSE(E(segments[2])->HasHistorique());
    ExpectSegment(j1, P(100000, 0), P(100000, 50000));
    // Each piece is cornered with its jamb by a kept L join.
    EXPECT_EQ(Vivants(Action::kType).size(), 2u);
    EXPECT_EQ(NbUndo(), undo + 1);
    base().Undo(doc);
    EXPECT_EQ(Vivants(Segment3::kType), (std::vector<uint32_t>{ligne, j1, j2}));
}

TEST_F(OutilsSegment, TheTrimWithoutAThirdSegmentChangesNothing) {
    const uint32_t j1 = Segment(P(100000, 0), P(100000, 50000));
    const uint32_t j2 = Segment(P(200000, 0), P(200000, 50000));
    Outil(1215);
    ClicSurPoint(P(100000, 0), j1, 0);
    EXPECT_EQ(ClicSurPoint(P(200000, 0), j2, 0), -1);
    EXPECT_EQ(base().GetNbElem(), 2u);
}

// ---- Each join, edit and trim is one undo step

// One operation of each tool is one undo step named after its command: undo gives back the
// records as they were byte for byte, and redo the records the operation made. Each case draws
// its segments 10 m above the last case's, so that no click finds another case's segment.
TEST_F(OutilsSegment, EachJoinEditAndTrimIsOneNamedUndoStep) {
    struct Pression {
        XPoint3 p;
        int segment; // the index of the case's segment clicked, -1 for a free point
        bool extremite = false; // on the segment's first end, as the numbered-point snap gives it
    };
    struct Cas {
        const char* nom;
        int16_t commande;
        std::vector<std::pair<XPoint3, XPoint3>> segments;
        std::vector<Pression> clics;
    };
    const Cas cas[] = {
        {"L join", 1211,
         {{P(0, 0), P(80000, 0)}, {P(100000, 10000), P(100000, 100000)}},
         {{P(75000, 0), 0}, {P(100000, 20000), 1}}},
        {"T join", 1210,
         {{P(0, 0), P(300000, 0)}, {P(50000, 20000), P(50000, 100000)}},
         {{P(50000, 25000), 1}, {P(10000, 0), 0}}},
        {"lengthen", 1212, {{P(0, 0), P(100000, 0)}}, {{P(90000, 0), 0}, {P(150000, 40000), -1}}},
        {"move an end", 1213, {{P(0, 0), P(100000, 0)}}, {{P(10000, 0), 0}, {P(0, -30000), -1}}},
        {"move a shared end", 1214,
         {{P(300000, 0), P(400000, 0)},
          {P(400000, 0), P(400000, 100000)},
          {P(450000, 50000), P(400000, 0)}},
         {{P(399950, 0), 0}, {P(410000, 10000), -1}}},
        {"trim", 1215,
         {{P(0, 0), P(400000, 0)},
          {P(100000, 0), P(100000, 50000)},
          {P(200000, 0), P(200000, 50000)}},
         {{P(100000, 0), 1, true}, {P(200000, 0), 2, true}}},
    };
    double y = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        y += 1000000;
        const XVecteur3 dy(0, y, 0);
        std::vector<uint32_t> ids;
        for (const auto& [a, b] : c.segments)
            ids.push_back(Segment(a + dy, b + dy));
        Outil(c.commande);
        // The clicks before the last; the last one carries the operation out. The records are
        // taken just before it, with every box up to date (a pick refreshes the boxes it reads,
        // and undo gives back the records as they were when the step was opened).
        std::string avant;
        uint32_t undo = 0;
        int16_t code = -1;
        for (size_t i = 0; i < c.clics.size(); ++i) {
            const Pression& k = c.clics[i];
            if (i + 1 == c.clics.size()) {
                BoitesAJour();
                avant = Octets();
                undo = NbUndo();
            }
            const uint32_t id = k.segment >= 0 ? ids[size_t(k.segment)] : 0;
            code = k.extremite ? ClicSurPoint(k.p + dy, id, 0) : Clic(k.p + dy, id);
        }
        EXPECT_EQ(code, 0);
        const std::string apres = Octets();
        ASSERT_NE(apres, avant) << "the operation changed nothing";
        EXPECT_EQ(NbUndo(), std::min(undo + 1, 4u));
        EXPECT_EQ(base().GetNomUndo(), table_commandes::Nom(c.commande));
        base().Undo(doc);
        EXPECT_TRUE(Octets() == avant) << "one undo takes the whole operation back";
        base().Redo(doc);
        EXPECT_TRUE(Octets() == apres) << "redo carries the operation out again";
        EXPECT_FALSE(base().IsLocked());
    }
}

} // namespace
