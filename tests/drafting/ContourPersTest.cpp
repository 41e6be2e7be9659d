// Contours and rooms in hidden-line runs: what each fill makes of a contour (outline and hatch
// segments, one facet), the mask of a solidly filled contour hiding a segment behind it where
// worked out by hand, the estimates, and a room's facet measured by its area and perimeter.

#include "DraftingTestSupport.h"

#include "elements/drafting/Contour.h"
#include "foundation/BilanPers.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/PVec3.h"
#include "foundation/XPlan.h"
#include "hidden/CoupFac.h"
#include "hidden/EqConcave.h"
#include "hidden/EqFaceC.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/MaskTestSupport.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersFac.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "hidden/VolPers.h"
#include "hidden/Viseur.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Brushes of the base's default hatch styles.
constexpr uint32_t kHachures = 1; // "H45-100": lines at 45 degrees, 10000 apart
constexpr uint32_t kPlein = 2;    // "Solid Fill 1": a solid face
constexpr uint32_t kAbsent = 99;  // no such style

class ContourPers : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        gBilanPers.RAZGenerale();
        CoupFac::InitSurplu(pool.Debut(), pool.Octets());
        EqPers::InitAuxil(auxMasques.Debut(), auxMasques.Octets());
        PersObj::InitAuxil(auxObjets.Debut(), auxObjets.Octets());
        VolPers::InitAuxil(auxVolumes.Debut(), auxVolumes.Octets());
        Recommence();
    }
    // An empty run without observer, no anomaly.
    void Recommence() {
        gBilanPers.RAZGenerale();
        prm.SetPlace(arene.Debut(), 200000, 20000, 100000);
        prm.SetFiltre(1, 1, 0, 0);
        prm.SetObs(PVec3());
    }
    void TearDown() override {
        CoupFac::ResetSurplu();
        EqPers::ResetAuxil();
        PersObj::ResetAuxil();
        VolPers::ResetAuxil();
        gBilanPers.RAZGenerale();
        AvecDrafting::TearDown();
    }

    // A closed contour (a room when K is ContourPiece) of one polyline with the flags and brush.
    // plus adds further sub-elements before the contour joins the base.
    template <class K = Contour>
    K* Nouveau(const std::vector<XPoint3>& points, uint32_t flags, uint32_t brosse,
               const std::function<void(Contour&)>& plus = {}) {
        const uint32_t room = uint32_t(sizeof(K) + 4000);
        void* place = base.GetNouveau(room);
        EXPECT_NE(place, nullptr);
        K* c = ::new (place) K;
        c->SetTaille(uint32_t(sizeof(K)));
        c->SetTailleMax(room);
        c->IElemBase(&base, nullptr);
        c->FlagON(Contour::kFerme | flags);
        c->SetBrosse(brosse);
        EXPECT_EQ(c->AddNewType(Contour::kPolyligne, uint16_t(points.size())), 0);
        for (const XPoint3& p : points)
            EXPECT_EQ(c->AddPt(&p), 0);
        if (plus) plus(*c);
        c->CalculNormal();
        EXPECT_EQ(base.AjouterElement(c, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.Unlock();
        return Elem<K>(id);
    }

    static int32_t Compte(const PersObj& o, int32_t type) {
        if (o.GetType() == type) return 1;
        if (o.GetType() != PersObj::kTypeGroupe) return 0;
        const auto& g = static_cast<const PersGroupe&>(o);
        int32_t n = 0;
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            n += Compte(*m, type);
        return n;
    }
    int32_t Anomalies(int32_t code) const {
        int32_t n = 0;
        for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i)
            if (gBilanPers.GetKind(i).code == code) n += gBilanPers.GetKind(i).count;
        return n;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene{320000};
    Arene pool{200000};
    Arene auxMasques{40000};
    Arene auxObjets{40000};
    Arene auxVolumes{20000};
    PrmPers prm;
};

// The square x in [1000, 16000], y in [0, 15000] of the plane z = 0.
const std::vector<XPoint3> kCarre = {P(1000, 0, 0), P(16000, 0, 0), P(16000, 15000, 0),
                                     P(1000, 15000, 0)};

TEST_F(ContourPers, EachFillGivesItsSegmentsOrItsFacet) {
    // The hatch lines y - x = j 10000 sqrt 2 of the default style, anchored at the origin: j = 0
    // and j = -1 cross the square, j = 1 (y - x = 14142) passes above its corner (1000, 15000).
    struct Cas {
        const char* nom;
        uint32_t flags, brosse;
        int32_t segments, facettes, anomalie747;
    };
    const Cas cas[] = {
        {"neither filled nor outlined", 0, kHachures, 0, 0, 0},
        {"outline", Contour::kTraceContour, kHachures, 4, 0, 0},
        {"solid fill", Contour::kRempli, kPlein, 0, 1, 0},
        {"solid fill and outline", Contour::kRempli | Contour::kTraceContour, kPlein, 4, 1, 0},
        {"hatch lines", Contour::kRempli, kHachures, 2, 0, 0},
        {"hatch lines and outline", Contour::kRempli | Contour::kTraceContour, kHachures, 6, 0, 0},
        {"deleted style", Contour::kRempli, kAbsent, 0, 0, 1},
    };
    for (const Cas& k : cas) {
        Recommence();
        Contour* c = Nouveau(kCarre, k.flags, k.brosse);
        c->CreeObj(prm);
        EXPECT_EQ(Compte(*prm.GetObjet(), PersObj::kTypeSeg), k.segments) << k.nom;
        EXPECT_EQ(Compte(*prm.GetObjet(), PersObj::kTypeFac), k.facettes) << k.nom;
        EXPECT_EQ(Anomalies(747), k.anomalie747) << k.nom;
        EXPECT_EQ(c->IsOpaque(), k.brosse == kPlein) << k.nom;
        // The estimate covers what was made.
        EXPECT_GE(c->GetTailleSeg() + c->GetTailleFac() + PersGroupe::EvalueTaille(),
                  prm.GetObjet()->GetTaille() - PersGroupe::EvalueTaille())
            << k.nom;
    }
}

TEST_F(ContourPers, ASolidContourHidesWhatLiesBehindItButNotItsOwnOutline) {
    // The square 0..10000 of the plane z = 0 seen from (5000, 5000, 100000): in the plane
    // z = -100000 it hides the square of twice its size about (5000, 5000), so that of the line
    // y = 5000 from x = -20000 to 30000 what lies in [-5000, 15000] is hidden.
    const std::vector<XPoint3> carre = {P(0, 0, 0), P(10000, 0, 0), P(10000, 10000, 0),
                                        P(0, 10000, 0)};
    Contour* c = Nouveau(carre, Contour::kRempli | Contour::kTraceContour, kPlein);
    PVec3 oeil;
    oeil.Init(XPoint3(5000, 5000, 100000));
    prm.SetObs(oeil);
    EqListe& masques = *prm.GetMasque();
    masques.AjouteFixe(kPA);
    const int32_t avant = masques.GetNb();
    const uint32_t taille = masques.GetTaille();
    c->CreeMasque(prm);
    ASSERT_EQ(masques.GetNb(), avant + 1);
    EXPECT_LE(masques.GetTaille() - taille, c->GetTailleMasque());

    PersSeg derriere;
    derriere.Init(XPoint3(-20000, 5000, -100000), XPoint3(30000, 5000, -100000));
    derriere.PartVisible(masques);
    ASSERT_EQ(derriere.GetNbSousElement(), 2);
    EXPECT_NEAR(derriere.GetFinSousElement(0).x, -5000, 1);
    EXPECT_NEAR(derriere.GetDebutSousElement(1).x, 15000, 1);
    // In front of it nothing is hidden; its own sides stay whole.
    PersSeg devant;
    devant.Init(XPoint3(-20000, 5000, 50000), XPoint3(30000, 5000, 50000));
    devant.PartVisible(masques);
    EXPECT_EQ(devant.GetNbSousElement(), 1);
    for (int i = 0; i < 4; ++i) {
        PersSeg cote;
        cote.Init(carre[i], carre[(i + 1) % 4]);
        cote.PartVisible(masques);
        ASSERT_EQ(cote.GetNbSousElement(), 1) << i;
        EXPECT_NEAR(Distance(cote.GetDebutSousElement(0), cote.GetFinSousElement(0)), 10000, 1)
            << i;
    }
}

TEST_F(ContourPers, OnlyAnOpaqueContourNotSeenEdgeOnMakesAMask) {
    struct Cas {
        const char* nom;
        uint32_t brosse;
        XPoint3 oeil;
        int32_t masques;
    };
    const Cas cas[] = {
        {"opaque, seen from above", kPlein, P(5000, 5000, 100000), 1},
        {"hatched, seen from above", kHachures, P(5000, 5000, 100000), 0},
        {"opaque, seen edge-on", kPlein, P(5000, -100000, 0), 0},
    };
    for (const Cas& k : cas) {
        Recommence();
        Contour* c = Nouveau(kCarre, Contour::kRempli, k.brosse);
        PVec3 oeil;
        oeil.Init(k.oeil);
        prm.SetObs(oeil);
        const int32_t avant = prm.GetMasque()->GetNb();
        c->CreeMasque(prm);
        c->CreeObjOrient(prm);
        EXPECT_EQ(prm.GetMasque()->GetNb() - avant, k.masques) << k.nom;
        EXPECT_EQ(Compte(*prm.GetObjet(), PersObj::kTypeFac), k.brosse == kPlein ? 1 : 0)
            << k.nom;
    }
}

TEST_F(ContourPers, EstimatesCountArcChordsAndOneEdgeMaskAPoint) {
    Contour* c = Nouveau(kCarre, Contour::kRempli, kPlein);
    EXPECT_EQ(c->GetTailleCer(), 0u);
    EXPECT_EQ(c->GetTailleMasque(), EqListe::EvalueTaille() + Faclip::EvalueTaille(1) +
                                        EqConcave::EvalueTaille() + 4 * EqFaceC::EvalueTaille(3));
    EXPECT_EQ(c->GetTailleFac(), 4 * PersFac::EvalueTaille());
    // Two arc sub-elements of 2 and 3 arcs: ten points, each the end of a chord.
    Contour* arcs = Nouveau(kCarre, Contour::kTraceContour, kHachures, [](Contour& k) {
        ASSERT_EQ(k.AddNewType(Contour::kArcs, 2), 0);
        for (int i = 0; i < 4; ++i) {
            const XPoint3 p(20000 + 1000 * i, 0, 0);
            ASSERT_EQ(k.AddPt(&p), 0);
        }
        ASSERT_EQ(k.AddNewType(Contour::kArcs, 3), 0);
        for (int i = 0; i < 6; ++i) {
            const XPoint3 p(30000 + 1000 * i, 1000 * (i % 2), 0);
            ASSERT_EQ(k.AddPt(&p), 0);
        }
    });
    EXPECT_EQ(arcs->GetTailleCer(), 10 * PersSeg::EvalueTaille());
    // A run that takes circles makes the chords: 3 and 5 (each sub-element's first point starts
    // it, the first chord has no length).
    prm.SetFiltre(0, 0, 1, 0);
    arcs->CreeCer(prm);
    EXPECT_EQ(Compte(*prm.GetObjet(), PersObj::kTypeSeg), 8);
}

TEST_F(ContourPers, ARoomBecomesAFacetOfItsAreaAndPerimeter) {
    // An L-shaped room: 6 m x 4 m less 3 m x 2 m, 18 m2, perimeter 20 m.
    const std::vector<XPoint3> l = {P(0, 0, 0),         P(600000, 0, 0),   P(600000, 200000, 0),
                                    P(300000, 200000, 0), P(300000, 400000, 0), P(0, 400000, 0)};
    auto* piece = Nouveau<ContourPiece>(l, Contour::kRempli | Contour::kTraceContour, kPlein);
    XPoint3 coins[4];
    ASSERT_TRUE(piece->GetFaceEnglobante(coins));
    PersFac facette;
    ASSERT_TRUE(piece->Converti(facette));
    EXPECT_NEAR(facette.GetAire() / 1e10, 18, 1e-4);
    EXPECT_NEAR(facette.GetPerimetre(), 2000000, 10);
    EXPECT_NEAR(facette.GetPerimetre(), piece->GetPerimetrePiece(), 10);
    // The nearest outline point.
    EXPECT_POINT(piece->GetProche(P(450000, 300000, 0)), P(450000, 200000, 0));
}

} // namespace

namespace {

TEST_F(ContourPers, TheSightPicksTheInsideOfTheOutlineAndItsSidesNearby) {
    // The L-shaped outline (0..6000 x 0..4000 less x > 3000, y > 2000) seen from above with a
    // tolerance of 10: picked inside and within 10 of a side, not in its notch.
    const std::vector<XPoint3> l = {P(0, 0, 0),       P(6000, 0, 0),    P(6000, 2000, 0),
                                    P(3000, 2000, 0), P(3000, 4000, 0), P(0, 4000, 0)};
    Contour* c = Nouveau(l, Contour::kTraceContour, kHachures);
    struct Cas {
        double x, y;
        bool vu;
        XPoint3 proche;
    };
    const Cas cas[] = {
        {1000, 1000, true, P(1000, 1000, 0)},  // inside
        {4500, 2008, true, P(4500, 2000, 0)},  // in the notch, 8 from a side
        {4500, 3000, false, P(4500, 2000, 0)}, // in the notch
        {-30, 1000, false, P(0, 1000, 0)},     // outside, 30 from a side
    };
    for (const Cas& k : cas) {
        Viseur v;
        v.Init();
        v.SetAxoInfinie(P(k.x, k.y, 1000), P(k.x, k.y, 0), 10);
        v.CalculMasque();
        EXPECT_EQ(c->IsInSight(v), k.vu) << k.x << " " << k.y;
        EXPECT_POINT(c->GetPointProche(v), k.proche);
        EXPECT_NEAR(c->DistanceLat(v), Distance(k.proche, P(k.x, k.y, 0)), 1e-6);
    }
}

} // namespace

namespace {

TEST_F(ContourPers, InASectionOnlyThePartOfASolidContourInsideTheSlabHides) {
    // The vertical square x in [0, 10000], z in [-5000, 5000] of the plane y = 0, cut by the
    // slab between the planes z = 0 and z = 100, seen from (5000, -1000000, 50). Behind it at
    // y = 5000, scaled by 1.005 about the eye: the line z = 50 is hidden for x in [-25, 10025];
    // the line z = 3000 meets the plane y = 0 at z = 2985, outside the slab: nothing is hidden.
    const std::vector<XPoint3> carre = {P(0, 0, -5000), P(10000, 0, -5000), P(10000, 0, 5000),
                                        P(0, 0, 5000)};
    Contour* c = Nouveau(carre, Contour::kRempli, kPlein);
    PVec3 oeil;
    oeil.Init(XPoint3(5000, -1000000, 50));
    prm.SetObs(oeil);
    const XPlan plans[2] = {XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                            XPlan(XPoint3(0, 0, 100), XVecteur3(0, 0, 1))};
    prm.GetCoupe()->SetPlan(plans, 2, 1);
    // Everything below the slab and above it is hidden, the slab shown.
    ModifAttribut cache, montre;
    cache.Init();
    cache.SetTextureFixe(-1);
    montre.Init();
    prm.GetCoupe()->SetAttributInter(0, cache);
    prm.GetCoupe()->SetAttributInter(1, montre);
    prm.GetCoupe()->SetAttributInter(2, cache);
    EqListe& masques = *prm.GetMasque();
    masques.AjouteFixe(kPA);
    const int32_t avant = masques.GetNb();
    EXPECT_FALSE(c->IsMasqueCoupe(prm));
    c->CreeMasqueCoupe(prm);
    ASSERT_EQ(masques.GetNb(), avant + 1);

    PersSeg dedans;
    dedans.Init(XPoint3(-5000, 5000, 50), XPoint3(15000, 5000, 50));
    dedans.PartVisible(masques);
    ASSERT_EQ(dedans.GetNbSousElement(), 2);
    EXPECT_NEAR(dedans.GetFinSousElement(0).x, -25, 1);
    EXPECT_NEAR(dedans.GetDebutSousElement(1).x, 10025, 1);
    PersSeg dehors;
    dehors.Init(XPoint3(-5000, 5000, 3000), XPoint3(15000, 5000, 3000));
    dehors.PartVisible(masques);
    EXPECT_EQ(dehors.GetNbSousElement(), 1);
}

} // namespace

namespace {

TEST_F(ContourPers, TheHatchClipSkipsASideOfNoLengthWithAnAnomaly) {
    const std::vector<XPoint3> repete = {P(0, 0, 0), P(10000, 0, 0), P(10000, 0, 0),
                                         P(10000, 10000, 0), P(0, 10000, 0)};
    Contour* c = Nouveau(repete, Contour::kRempli, kHachures);
    Arene zone(20000);
    EqListe& liste = zone.Liste(kCA);
    liste.AjouteFixe(kPA);
    EXPECT_TRUE(c->GetClip(liste, XVecteur3(0, 0, 1), XVecteur3(1, 0, 0)));
    EXPECT_EQ(Anomalies(941), 1);
    // Inside the square lets a hatch line through, outside hides it.
    PersSeg ligne;
    ligne.Init(XPoint3(-5000, 5000, 0), XPoint3(15000, 5000, 0));
    ligne.PartVisible(liste);
    ASSERT_EQ(ligne.GetNbSousElement(), 1);
    EXPECT_NEAR(ligne.GetDebutSousElement(0).x, 0, 1);
    EXPECT_NEAR(ligne.GetFinSousElement(0).x, 10000, 1);
    // No room for the concave mask: anomaly 940.
    Arene petite(200);
    EqListe& pleine = petite.Liste(EqListe::EvalueTaille(), kCA);
    EXPECT_FALSE(c->GetClip(pleine, XVecteur3(0, 0, 1), XVecteur3(1, 0, 0)));
    EXPECT_EQ(Anomalies(940), 1);
}

} // namespace
