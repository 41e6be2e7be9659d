// Perspective segments and circles: their visible and hidden pieces behind box masks in a
// parallel and a conical view and between two section planes, against values worked out by hand
// (similar triangles for the sight lines, the slab bounds moved by the plane tolerance, the angles
// where a circle enters a square); the split into visible and hidden copies; tiny pieces, double
// edges, sizes and copies; and what they draw.

#include "PiecesTestSupport.h"
#include "VolumeTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/TMatrice4.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PTexte.h"
#include "hidden/PersCer.h"
#include "hidden/PersFace.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// A run with its arena: an object group, a hiding mask list, a volume group; the observer given.
class Passe {
public:
    explicit Passe(const PVec3& obs) {
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
        prm.SetObs(obs);
        prm.SetPlace(arene.Debut(), 60000, 10000, 60000);
    }
    ~Passe() { CoupSeg::ResetSurplu(); }
    Passe(const Passe&) = delete;
    Passe& operator=(const Passe&) = delete;
    PersGroupe& Objets() { return *prm.GetObjet(); }
    // The box (min, max) as a hiding mask of the run.
    void Boite(const XPoint3& min, const XPoint3& max) {
        Envelope e;
        e.InitMinMax(min, max);
        e.CalculMasque(prm);
    }
    const PersSeg& Seg(int32_t i) { return static_cast<const PersSeg&>(Membre(Objets(), i)); }
    const PersCer& Cer(int32_t i) { return static_cast<const PersCer&>(Membre(Objets(), i)); }
    static const PersObj& Membre(const PersGroupe& g, int32_t i) {
        const PersObj* m = g.GetFirst();
        for (int32_t k = 0; k < i; ++k)
            m = PersGroupe::Suivant(m);
        return *m;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene{140000};
    Arene pool{200000}; // the overflow pool of the cuts that outgrow their object
    PrmPers prm;
};

Attribut Trait() {
    Attribut a;
    a.Init();
    a.SetCouleurSeg(0x112233);
    return a;
}

// Box (0..100)^3 as a mask: with the margin every box mask takes, its silhouette covers -10 to
// 110 on each axis.
constexpr double kBord0 = -10;
constexpr double kBord1 = 110;

TEST(PersSegMasques, ParallelViewHidesTheSpanBehindTheBox) {
    Passe passe(Direction(0, -1, 0));
    passe.Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    // From x = -200 to 300 at y = 500 (behind the box), z = 50: hidden where -10 <= x <= 110.
    ASSERT_TRUE(passe.Objets().AjouteSeg(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), Trait()));
    // In front of the box (y = -500) nothing is hidden.
    ASSERT_TRUE(passe.Objets().AjouteSeg(XPoint3(-200, -500, 50), XPoint3(300, -500, 50), Trait()));
    passe.prm.CalculVisible();
    const double t0 = (kBord0 + 200) / 500;
    const double t1 = (kBord1 + 200) / 500;
    EXPECT_TRUE(Egales(Visibles(passe.Seg(0).GetCoupe()), {{0, t0}, {t1, 1}}));
    EXPECT_TRUE(passe.Seg(1).EstPlein());
    EXPECT_EQ(passe.Seg(1).GetCoupe().VisibleGlobal(), kVI);
}

TEST(PersSegMasques, ConicalViewHidesWhatTheSightLinesThroughTheFrontEdgesEnclose) {
    // The eye at (50, -1000, 50): the front face of the widened box (y = -10) bounds the sight.
    const XPoint3 oeil(50, -1000, 50);
    Passe passe(Oeil(oeil.x, oeil.y, oeil.z));
    passe.Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    const XPoint3 a(-400, 500, 50);
    const XPoint3 b(500, 500, 50);
    ASSERT_TRUE(passe.Objets().AjouteSeg(a, b, Trait()));
    passe.prm.CalculVisible();
    // Similar triangles from the eye through the edges x = -10 and x = 110 at y = -10 to y = 500.
    const double k = (500 - oeil.y) / (-10 - oeil.y);
    const double x0 = oeil.x + (kBord0 - oeil.x) * k;
    const double x1 = oeil.x + (kBord1 - oeil.x) * k;
    EXPECT_TRUE(Egales(Visibles(passe.Seg(0).GetCoupe()),
                       {{0, (x0 - a.x) / (b.x - a.x)}, {(x1 - a.x) / (b.x - a.x), 1}}));
}

TEST(PersSegMasques, SectionWithTwoPlanesKeepsTheMiddleSlabLessTheBoxShadow) {
    Passe passe(Direction(0, -1, 0));
    PrmCoupe& coupe = *passe.prm.GetCoupe();
    const XPlan plans[2] = {XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                            XPlan(XPoint3(0, 0, 100), XVecteur3(0, 0, 1))};
    coupe.SetPlan(plans, 2, 1);
    coupe.SetMode(2);
    coupe.CreeMasqueInterPlan(passe.prm, 1); // hides what is outside 0 < z < 100
    passe.Boite(XPoint3(0, 0, 0), XPoint3(20, 100, 100));
    // x = -200 + 500 t, z = -100 + 400 t at y = 500.
    ASSERT_TRUE(
        passe.Objets().AjouteSeg(XPoint3(-200, 500, -100), XPoint3(300, 500, 300), Trait()));
    passe.prm.CalculVisible();
    // The slab shrunk by the plane tolerance: 0.1 <= z <= 99.9; the box's shadow: -10 <= x <= 30
    // (and -10 <= z <= 110, which holds there).
    const double e = XPlan::fEcart;
    const double z0 = (0 + e + 100) / 400;
    const double z1 = (100 - e + 100) / 400;
    const double x0 = (kBord0 + 200) / 500;
    const double x1 = (30.0 + 200) / 500;
    EXPECT_TRUE(Egales(Visibles(passe.Seg(0).GetCoupe()), {{z0, x0}, {x1, z1}}));
}

TEST(PersSegMasques, VisibleAndHiddenCopiesShareTheSegmentBetweenThem) {
    Passe passe(Direction(0, -1, 0));
    passe.Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    Arene zone(20000);
    PersGroupe* visible = new (zone.Debut()) PersGroupe();
    visible->Init(10000);
    PersGroupe* cache = new (zone.Debut() + 10000) PersGroupe();
    cache->Init(10000);
    PersSeg seg;
    seg.Init(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), Trait());
    seg.PartieVisibleCache(*visible, *cache, *passe.prm.GetMasque());
    ASSERT_EQ(visible->GetNb(), 1);
    ASSERT_EQ(cache->GetNb(), 1);
    const double t0 = (kBord0 + 200) / 500;
    const double t1 = (kBord1 + 200) / 500;
    const auto& v = static_cast<const PersSeg&>(*visible->GetFirst());
    const auto& c = static_cast<const PersSeg&>(*cache->GetFirst());
    EXPECT_TRUE(Egales(Visibles(v.GetCoupe()), {{0, t0}, {t1, 1}}));
    EXPECT_TRUE(Egales(Visibles(c.GetCoupe()), {{t0, t1}}));
    EXPECT_EQ(c.GetAttribut().GetCouleurSeg(), 0x112233u);

    // The visible copy alone, and the hidden one: a segment already half hidden keeps its hidden
    // half in the hidden copy even where the mask hides nothing.
    PersSeg devant;
    devant.Init(XPoint3(-200, -500, 50), XPoint3(300, -500, 50), Trait());
    CoupSegE moitie;
    moitie.Init(0, CoupSeg::kFin / 2, CoupSeg::kFin);
    PersSeg demi;
    demi.Init(devant, moitie);
    visible->Init(10000);
    cache->Init(10000);
    demi.PartieVisible(*visible, *passe.prm.GetMasque());
    demi.PartieCache(*cache, *passe.prm.GetMasque());
    ASSERT_EQ(visible->GetNb(), 1);
    ASSERT_EQ(cache->GetNb(), 1);
    EXPECT_TRUE(
        Egales(Visibles(static_cast<const PersSeg&>(*visible->GetFirst()).GetCoupe()), {{0, 0.5}}));
    EXPECT_TRUE(
        Egales(Visibles(static_cast<const PersSeg&>(*cache->GetFirst()).GetCoupe()), {{0.5, 1}}));
}

TEST(PersCerMasques, CircleBehindTheBoxLosesFourArcsInsideItsSilhouette) {
    Passe passe(Direction(0, -1, 0));
    passe.Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    // Radius 80 round (50, 500, 50) in the plane y = 500: the silhouette -10..110 is 60 from the
    // centre, so the circle is hidden where |80 cos t| <= 60 and |80 sin t| <= 60 (the circle's
    // angle 0 lies along +x and its angles grow towards +z for the normal (0, 1, 0)).
    PersCer cer;
    cer.Init(XPoint3(50, 500, 50), XVecteur3(0, 1, 0), 80);
    cer.SetCoupe(kVI);
    ASSERT_EQ(cer.GetPoint(0).x, 130);
    ASSERT_NEAR(cer.GetPoint(PersCer::kQuart).z, 130, 1e-9);
    ASSERT_TRUE(passe.Objets().AjouteCer(cer));
    passe.prm.CalculVisible();
    const double a = std::acos(0.75) / (2 * std::numbers::pi);
    const double b = std::asin(0.75) / (2 * std::numbers::pi);
    EXPECT_TRUE(
        Egales(Visibles(passe.Cer(0).GetCoupe()),
               {{0, a}, {b, 0.25 + a}, {0.25 + b, 0.5 + a}, {0.5 + b, 0.75 + a}, {0.75 + b, 1}}));
    // An arc from angle 0 to the half turn through the quarter keeps its two visible pieces.
    PersCer arc;
    arc.Init(XPoint3(50, 500, 50), XVecteur3(0, 1, 0), 80);
    arc.SetCoupe(arc.GetPoint(0), arc.GetPoint(PersCer::kQuart), arc.GetPoint(PersCer::kDemi));
    ASSERT_TRUE(passe.Objets().AjouteCer(arc));
    passe.prm.CalculVisible();
    EXPECT_TRUE(
        Egales(Visibles(passe.Cer(1).GetCoupe()), {{0, a}, {b, 0.25 + a}, {0.25 + b, 0.5}}));
}

TEST(PersSegEtats, TinyPiecesDoubleEdgesAndEmptyObjects) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    // A segment without length is emptied; a piece of one model unit is dropped, a longer one
    // kept: on a 1000-unit segment a unit is 1048576 positions.
    PersSeg point;
    point.Init(XPoint3(1, 1, 1), XPoint3(1, 1, 1));
    point.KillPetitSeg();
    EXPECT_TRUE(point.EstVide());
    EXPECT_TRUE(point.GetCoupe().EstVide());
    PersSeg long1000;
    CoupSegE pieces;
    pieces.Init(0, 1048576, 2000000, 3048577);
    long1000.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0));
    PersSeg coupe;
    coupe.Init(long1000, pieces);
    coupe.KillPetitSeg();
    EXPECT_TRUE(Egales(Visibles(coupe.GetCoupe()),
                       {{2000000.0 / CoupSeg::kFin, 3048577.0 / CoupSeg::kFin}}));
    // A circle keeps pieces above 10 positions whatever its radius.
    PersCer cer;
    cer.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 1e6);
    CoupSegE arcs;
    arcs.Init(0, 10, 100, 111);
    cer.SetCoupe(arcs);
    cer.KillPetitSeg();
    EXPECT_EQ(cer.GetNbSousElement(), 1);
    // A circle of radius 0 is hidden by TestVide; one never given a cut is empty.
    PersCer nul;
    nul.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 0);
    nul.SetCoupe(kVI);
    nul.TestVide();
    EXPECT_EQ(nul.VisibleGlobal(), kCA);
    PersCer sansCoupe;
    sansCoupe.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0));
    EXPECT_TRUE(sansCoupe.EstVide());
    // A hidden segment copies to nothing; an attribute that is not drawn makes it empty.
    PersSeg cache;
    cache.Init(XPoint3(0, 0, 0), XPoint3(5, 0, 0));
    cache.CacherTout();
    EXPECT_EQ(cache.GetTailleCopie(), 0u);
    Attribut invisible = Trait();
    invisible.SetTextureSeg(-1);
    PersSeg transparent;
    transparent.Init(XPoint3(0, 0, 0), XPoint3(5, 0, 0), invisible);
    EXPECT_TRUE(transparent.EstVide());
}

TEST(PersGroupeSegments, DoubleEdgesAreEmptiedAndLongCutsStayInTheirObject) {
    Arene zone(20000);
    auto* g = new (zone.Debut()) PersGroupe();
    g->Init(20000);
    ASSERT_TRUE(g->AjouteSeg(XPoint3(0, 0, 0), XPoint3(10, 0, 0), Trait()));
    ASSERT_TRUE(g->AjouteSeg(XPoint3(10, 0, 0), XPoint3(0, 0, 0), Trait()));
    ASSERT_TRUE(g->AjouteSeg(XPoint3(0, 0, 0), XPoint3(0, 10, 0), Trait()));
    g->KillDoubleSeg();
    EXPECT_FALSE(Passe::Membre(*g, 0).EstVide());
    EXPECT_TRUE(Passe::Membre(*g, 1).EstVide());
    EXPECT_FALSE(Passe::Membre(*g, 2).EstVide());
    // A copy carrying 40 bounds holds them inline, its size grown by their room.
    int32_t bornes[41];
    for (int32_t i = 0; i < 40; ++i)
        bornes[i] = (i + 1) * 1000;
    bornes[40] = CoupSeg::kFin;
    CoupSegE longue;
    longue.InitTable(bornes, 41);
    const uint32_t avant = g->GetTaille();
    PersSeg modele;
    modele.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), Trait());
    ASSERT_TRUE(g->AjouteSeg(modele, longue));
    const auto& copie = static_cast<const PersSeg&>(Passe::Membre(*g, 3));
    EXPECT_EQ(copie.GetCoupe().GetIndexSurplu(), -1);
    EXPECT_EQ(copie.GetNbSousElement(), 20);
    EXPECT_EQ(g->GetTaille() - avant,
              PersElem::Aligne(PersSeg::TailleFixe() + CoupSeg::EvalueTaille(41)));
    // A group without room refuses the segment with its code.
    gBilanPers.RAZGenerale();
    auto* petit = new (zone.Debut() + 12000) PersGroupe();
    petit->Init(PersGroupe::EvalueTaille() + 8);
    EXPECT_FALSE(petit->AjouteSeg(XPoint3(0, 0, 0), XPoint3(1, 0, 0), Trait()));
    EXPECT_EQ(petit->GetNb(), 0);
    EXPECT_EQ(TallyCount(278, "PersGroupe", "hidden/PersGroupe"), 1);
    EXPECT_EQ(petit->GetSCer(), nullptr);
    EXPECT_EQ(TallyCount(786, "PersGroupe", "hidden/PersGroupe"), 1);
    gBilanPers.RAZGenerale();
}

// What the device is asked to draw.
class TraceTemoin : public TraceServices {
public:
    void SelectPen(TDessin*, int16_t, int16_t, uint32_t colour) override { pens.push_back(colour); }
    void DrawSegSansClip(TDessin*, const XPoint3& a, const XPoint3& b) override {
        segs.emplace_back(a, b);
    }
    void DrawArc(TDessin*, const XPoint3& a, const XPoint3& b, const XPoint3& m,
                 bool whole) override {
        arcs.push_back({a, b, m, whole});
    }
    struct Arc {
        XPoint3 a, b, m;
        bool whole;
    };
    std::vector<uint32_t> pens;
    std::vector<std::pair<XPoint3, XPoint3>> segs;
    std::vector<Arc> arcs;
};

TEST(PersTrace, SegmentsDrawTheirVisiblePiecesAndCirclesTheirArcs) {
    TraceTemoin temoin;
    gTraceServices.Install(&temoin);
    gBilanPers.RAZGenerale();
    PersSeg seg;
    seg.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), Trait());
    CoupSegE coupe;
    coupe.Init(0, CoupSeg::kFin / 4, CoupSeg::kFin / 2, CoupSeg::kFin);
    PersSeg partiel;
    partiel.Init(seg, coupe);
    partiel.TraceLin(nullptr);
    ASSERT_EQ(temoin.segs.size(), 2u);
    EXPECT_EQ(temoin.segs[0].second, XPoint3(250, 0, 0));
    EXPECT_EQ(temoin.segs[1].first, XPoint3(500, 0, 0));
    EXPECT_EQ(temoin.pens, std::vector<uint32_t>{0x112233});

    PersCer cer;
    cer.Init(XPoint3(0, 0, 0), XVecteur3(0, 1, 0), 10);
    cer.SetCoupe(kVI);
    cer.Trace(nullptr);
    ASSERT_EQ(temoin.arcs.size(), 1u);
    EXPECT_TRUE(temoin.arcs[0].whole);
    EXPECT_NEAR(temoin.arcs[0].b.x, -10, 1e-12); // the half turn
    CoupSegE deux;
    deux.Init(0, CoupSeg::kFin / 4, CoupSeg::kFin / 2, 3 * (CoupSeg::kFin / 4));
    cer.SetCoupe(deux);
    cer.Trace(nullptr);
    ASSERT_EQ(temoin.arcs.size(), 3u);
    EXPECT_FALSE(temoin.arcs[1].whole);
    EXPECT_NEAR(temoin.arcs[2].a.x, -10, 1e-12);
    EXPECT_NEAR(temoin.arcs[2].b.z, -10, 1e-12);

    Attribut invisible = Trait();
    invisible.SetEpaisSeg(-1);
    PersSeg cache;
    cache.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), invisible);
    cache.Trace(nullptr);
    EXPECT_EQ(temoin.segs.size(), 2u);
    EXPECT_EQ(TallyCount(589, "PersSeg", "hidden/PersSeg"), 1);
    gTraceServices.Reset();
    gBilanPers.RAZGenerale();
}

} // namespace

namespace {

TEST(PersGroupeSegments, GroupCopiesDelegateOrOpenASubGroupAndOverridesReachTheLines) {
    Passe passe(Direction(0, -1, 0));
    passe.Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    EqPers& masque = *passe.prm.GetMasque();
    Arene zone(30000);
    auto* source = new (zone.Debut()) PersGroupe();
    source->Init(10000);
    ASSERT_TRUE(source->AjouteSeg(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), Trait()));
    auto* visible = new (zone.Debut() + 10000) PersGroupe();
    visible->Init(10000);
    auto* cache = new (zone.Debut() + 20000) PersGroupe();
    cache->Init(10000);
    // One member: its own copies, straight into the groups.
    source->PartieVisible(*visible, masque);
    source->PartieCache(*cache, masque);
    ASSERT_EQ(visible->GetNb(), 1);
    EXPECT_EQ(visible->GetFirst()->GetType(), PersObj::kTypeSeg);
    EXPECT_EQ(cache->GetFirst()->GetType(), PersObj::kTypeSeg);
    // Two members: a sub-group each time.
    ASSERT_TRUE(source->AjouteSeg(XPoint3(-200, -500, 50), XPoint3(300, -500, 50), Trait()));
    EXPECT_EQ(source->VisibleGlobal(), kVI);
    EXPECT_TRUE(source->EstPlein());
    visible->Init(10000);
    cache->Init(10000);
    source->PartieVisible(*visible, masque);
    source->PartieCache(*cache, masque);
    ASSERT_EQ(visible->GetNb(), 1);
    ASSERT_EQ(visible->GetFirst()->GetType(), PersObj::kTypeGroupe);
    EXPECT_EQ(static_cast<const PersGroupe*>(visible->GetFirst())->GetNb(), 2);
    ASSERT_EQ(cache->GetNb(), 1);
    // Only the segment behind the box has a hidden part.
    EXPECT_EQ(static_cast<const PersGroupe*>(cache->GetFirst())->GetNb(), 1);
    passe.Objets().Ajoute(*source);
    passe.prm.CalculVisible();
    EXPECT_EQ(passe.Objets().VisibleGlobal(), kPA);

    // A fixed segment colour keeps the colours of the lines; otherwise the override sets them.
    ModifAttribut modif;
    modif.Init();
    modif.SetFlagsVariable();
    modif.SetCouleurFixe(0x00FF00);
    modif.SetEpaisFixe(3);
    passe.prm.SetCouleurSegFixe(1, 0xFF);
    passe.prm.ModifierObjet(modif);
    const auto& seg = static_cast<const PersSeg&>(
        Passe::Membre(static_cast<const PersGroupe&>(Passe::Membre(passe.Objets(), 0)), 0));
    EXPECT_EQ(seg.GetAttribut().GetCouleurSeg(), 0x112233u);
    EXPECT_EQ(seg.GetAttribut().GetEpaisSeg(), 3);
    passe.prm.SetCouleurSegFixe(0, 0);
    passe.prm.ModifierObjet(modif);
    EXPECT_EQ(seg.GetAttribut().GetCouleurSeg(), 0x00FF00u);
    gBilanPers.RAZGenerale();
    PrmPers sansGroupe;
    sansGroupe.ModifierObjet(modif);
    sansGroupe.ModifierSeg(modif);
    sansGroupe.LibereTableFac();
    EXPECT_EQ(TallyCount(117, "PrmPers", "hidden/PrmPers"), 1);
    EXPECT_EQ(TallyCount(790, "PrmPers", "hidden/PrmPers"), 1);
    EXPECT_EQ(TallyCount(0, "PrmPers", "hidden/PrmPers"), 1);
    gBilanPers.RAZGenerale();
}

TEST(PersGroupeSegments, TextAndDimensionFacesCarryTheirKindAndPlacement) {
    Arene zone(20000);
    auto* g = new (zone.Debut()) PersGroupe();
    g->Init(20000);
    const XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 5, 0),
                              XPoint3(0, 5, 0)};
    PTexte texte;
    texte.Init();
    ASSERT_TRUE(g->AjouteFaceT(coins, Trait(), texte));
    TMatrice4 m;
    m.SetTranslate(1, 2, 3);
    ASSERT_TRUE(g->AjouteFaceC(coins, Trait(), m));
    ASSERT_EQ(g->GetNb(), 2);
    const auto& t = static_cast<const PersFace&>(Passe::Membre(*g, 0));
    const auto& c = static_cast<const PersFace&>(Passe::Membre(*g, 1));
    EXPECT_EQ(t.GetTypeFace(), PersFace::kFaceTexte);
    EXPECT_EQ(c.GetTypeFace(), PersFace::kFaceCotation);
    EXPECT_EQ(t.GetCoin(0), XPoint3(0, 0, 0));
    EXPECT_EQ(c.GetAttribut().GetCouleurSeg(), 0x112233u);
}

} // namespace

namespace {

TEST(PersGroupeSegments, PointsNearAPlaneAreItsIntersection) {
    Arene zone(20000);
    auto* g = new (zone.Debut()) PersGroupe();
    g->Init(10000);
    for (double z : {0.0, 4.0, 9.0}) {
        PersPnt p;
        p.Init(XPoint3(0, 0, z));
        p.SetForce(5);
        ASSERT_TRUE(g->AjoutePnt(p));
    }
    ASSERT_TRUE(g->AjouteSeg(XPoint3(0, 0, 0), XPoint3(0, 0, 10), Trait()));
    auto* out = new (zone.Debut() + 10000) PersGroupe();
    out->Init(10000);
    // The plane z = 2: the points at 0 and 4 are within their force of it; segments give nothing.
    g->Intersection(*out, XPlan(XPoint3(0, 0, 2), XVecteur3(0, 0, 1)));
    ASSERT_EQ(out->GetNb(), 1);
    EXPECT_EQ(static_cast<const PersGroupe*>(out->GetFirst())->GetNb(), 2);
    // A plane that misses the group's box: nothing.
    out->Init(10000);
    g->Intersection(*out, XPlan(XPoint3(0, 0, 50), XVecteur3(0, 0, 1)));
    EXPECT_EQ(out->GetNb(), 0);
}

} // namespace
