// A whole run over a fixture database: segments and circles of its elements hidden by the box
// mask of another element, in a parallel and a conical view and between two section planes,
// against values worked out by hand; the estimates of the first pass against what the run uses;
// a run given a deliberately small arena refuses what does not fit and writes nothing past it.

#include "PerspectiveTestSupport.h"
#include "hidden/PiecesTestSupport.h"

#include "hidden/BaseDDPers.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersCer.h"
#include "hidden/PersSeg.h"
#include "hidden/SizeBufPers.h"
#include "model/settings/PersParam.h"
#include "perspective/ServicesPers.h"

#include "foundation/TMemo.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace perspective_tests {
namespace {

// An element with one segment and one whole circle (normal (0, 1, 0)) behind the box of the
// fixture, its box that of the segment and the circle.
class KindLignes : public Element3D {
public:
    static constexpr uint32_t kType = 0xF9;
    KindLignes() {
        SetTaille(sizeof(KindLignes));
        SetEncombrement(XPoint3(-400, 500, -100), XPoint3(500, 500, 300));
    }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTailleSeg() const override { return PersSeg::EvalueTaille(); }
    uint32_t GetTailleCer() const override { return PersCer::EvalueTaille(); }
    void CreeSeg(PrmPers& prm) const override {
        prm.GetObjet()->AjouteSeg(a, b, GetAttributPers(*this, prm));
    }
    void CreeCer(PrmPers& prm) const override {
        PersCer cer;
        cer.Init(centre, XVecteur3(0, 1, 0), rayon);
        cer.SetAttribut(GetAttributPers(*this, prm));
        cer.SetCoupe(kVI);
        prm.GetObjet()->AjouteCer(cer);
    }
    XPoint3 a, b, centre;
    double rayon = 0;
};

// An element whose mask is the hiding mask of its box; it makes no object. With a section, it
// stands for the section's driver and adds the mask of the middle slab too.
class KindBoite : public Element3D {
public:
    static constexpr uint32_t kType = 0xFA;
    KindBoite() { SetTaille(sizeof(KindBoite)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTailleMasque() const override { return 2 * Faclip::EvalueTaille(16); }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return GetTailleMasque(); }
    void CreeMasque(PrmPers& prm) const override {
        GetVolume().CalculMasque(prm);
        if (prm.GetCoupe()->GetNbPlan() == 2) prm.GetCoupe()->CreeMasqueInterPlan(prm, 1);
    }
    void CreeMasqueCoupe(PrmPers& prm) const override { CreeMasque(prm); }
};

// The segments and circles of a result tree, in storage order.
void Collecte(const PersObj& o, std::vector<const PersSeg*>& segs,
              std::vector<const PersCer*>& cers) {
    if (o.GetType() == PersObj::kTypeSeg) segs.push_back(static_cast<const PersSeg*>(&o));
    if (o.GetType() == PersObj::kTypeCer) cers.push_back(static_cast<const PersCer*>(&o));
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Collecte(*m, segs, cers);
}

// Hidden arcs of a circle of radius r round the centre of a square of half side h in its plane
// (|r cos t| <= h and |r sin t| <= h), as visible pieces of the turn.
Pieces CercleAutourDuCarre(double r, double h) {
    const double a = std::acos(h / r) / (2 * std::numbers::pi);
    const double b = std::asin(h / r) / (2 * std::numbers::pi);
    return {{0, a}, {b, 0.25 + a}, {0.25 + b, 0.5 + a}, {0.5 + b, 0.75 + a}, {0.75 + b, 1}};
}

class LignesMasqueesTest : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        ScopedTestKinds::Add<KindLignes>(KindLignes::kType);
        ScopedTestKinds::Add<KindBoite>(KindBoite::kType);
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
        KindBoite* boite = Add<KindBoite>();
        boite->SetEncombrement(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
        lignes = Add<KindLignes>()->GetID();
    }
    void TearDown() override {
        CoupSeg::ResetSurplu();
        if (memo) memo->Unlock(); // the run leaves its arena locked for the caller
        memo.reset();
        PersTest::TearDown();
    }
    KindLignes& Lignes() { return *E<KindLignes>(lignes); }
    // The segment from a to b and the circle of the given radius round centre.
    void Geometrie(const XPoint3& a, const XPoint3& b, const XPoint3& centre, double rayon) {
        KindLignes& l = Lignes();
        l.a = a;
        l.b = b;
        l.centre = centre;
        l.rayon = rayon;
    }
    // A document run in a parallel view along y.
    void Parallele(PrmPers& p) {
        PersParam reglages;
        const VueTemoin vue{Direction(0, -1, 0), XPoint3()};
        p.Init(&base, &vue, nullptr, &reglages, nullptr);
    }

    // The run over the database; the segment's and the circle's visible pieces.
    void Calcule(PrmPers& p) {
        base.Unlock();
        memo = std::make_unique<TMemo>();
        ASSERT_EQ(CalculPers(base, &p, memo.get(), nullptr, 1), 0);
        std::vector<const PersSeg*> segs;
        std::vector<const PersCer*> cers;
        Collecte(*p.GetObjet(), segs, cers);
        ASSERT_EQ(segs.size(), 1u);
        ASSERT_EQ(cers.size(), 1u);
        seg = Visibles(segs[0]->GetCoupe());
        cer = Visibles(cers[0]->GetCoupe());
    }

    Arene pool{200000};
    uint32_t lignes = 0;
    std::unique_ptr<TMemo> memo;
    Pieces seg, cer;
};

TEST_F(LignesMasqueesTest, ParallelView) {
    Geometrie(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), XPoint3(50, 500, 50), 80);
    PrmPers p;
    Parallele(p);
    Calcule(p);
    // The box mask covers -10 to 110 (the margin of box masks) seen along y, and the plane
    // tolerance more: the run's edge mode shifts the silhouette planes out.
    const double e = XPlan::fEcart;
    EXPECT_TRUE(Egales(seg, {{0, (190 - e) / 500}, {(310 + e) / 500, 1}}));
    EXPECT_TRUE(Egales(Complement(seg), {{(190 - e) / 500, (310 + e) / 500}}));
    EXPECT_TRUE(Egales(cer, CercleAutourDuCarre(80, 60 + e)));
}

// Grouping elements (the group heads a family: its masks become one sub-list headed by the
// mask of the family's box, its objects one sub-group) changes nothing of what is hidden: the
// parallel view's pieces, with the box grouped with the hidden lines, and with a second box far
// to the side while the lines stay alone.
class GroupesMasquesTest : public LignesMasqueesTest {
protected:
    void GroupeEtCalcule(bool avecLignes) {
        Geometrie(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), XPoint3(50, 500, 50), 80);
        KindBoite* autre = Add<KindBoite>();
        autre->SetEncombrement(XPoint3(2000, 0, 0), XPoint3(2100, 100, 100));
        if (!avecLignes) Lignes().FlagOFF(ElemBase::kPickable);
        const uint32_t groupe = base.Grouper(nullptr, 0, 1, 1, 1);
        ASSERT_NE(groupe, 0u);
        ElemBase* g = base.GetElem(groupe);
        ASSERT_TRUE(g->IsChefDeFamille());
        g->CalculEncombrement();
        ASSERT_EQ(Lignes().GetIDPere(), avecLignes ? groupe : 0u);
        ASSERT_EQ(base.GetElem(1)->GetIDPere(), groupe);
        PrmPers p;
        Parallele(p);
        Calcule(p);
        const double e = XPlan::fEcart;
        EXPECT_TRUE(Egales(seg, {{0, (190 - e) / 500}, {(310 + e) / 500, 1}}));
        EXPECT_TRUE(Egales(cer, CercleAutourDuCarre(80, 60 + e)));
    }
};

TEST_F(GroupesMasquesTest, TheBoxGroupedWithTheLinesItHides) {
    GroupeEtCalcule(true);
}

TEST_F(GroupesMasquesTest, TheBoxGroupedWithAFarBoxTheLinesAlone) {
    GroupeEtCalcule(false);
}

TEST_F(LignesMasqueesTest, ConicalView) {
    Geometrie(XPoint3(-400, 500, 50), XPoint3(500, 500, 50), XPoint3(50, 500, 50), 120);
    PersParam reglages;
    PrmPers p;
    const VueTemoin vue{Oeil(50, -1000, 50), XPoint3(50, 0, 50)};
    p.Init(&base, &vue, nullptr, &reglages, nullptr);
    Calcule(p);
    // From the eye through the widened box's front face (y = -10, 60 on each side of the eye's
    // line) to y = 500: 60 x 1500 / 990 on each side, and the silhouette planes shifted out by
    // the plane tolerance along their normals (the run's edge mode): e / cos of the angle
    // between a plane's normal and the axis across it.
    const double h = 60.0 * 1500 / 990 + XPlan::fEcart * std::hypot(990.0, 60.0) / 990;
    const double x0 = 50 - h, x1 = 50 + h;
    EXPECT_TRUE(Egales(seg, {{0, (x0 + 400) / 900}, {(x1 + 400) / 900, 1}}));
    EXPECT_TRUE(Egales(cer, CercleAutourDuCarre(120, h)));
}

TEST_F(LignesMasqueesTest, SectionWithTwoPlanes) {
    // The segment rises from z = -100 to 300 as it goes from x = -200 to 300; the circle lies
    // across both planes.
    Geometrie(XPoint3(-200, 500, -100), XPoint3(300, 500, 300), XPoint3(300, 500, 50), 100);
    PrmPers p;
    Parallele(p);
    const XPlan plans[2] = {XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                            XPlan(XPoint3(0, 0, 100), XVecteur3(0, 0, 1))};
    p.GetCoupe()->SetPlan(plans, 2, 1);
    Calcule(p);
    // Shown: 0.1 <= z <= 99.9 (the slab shrunk by the plane tolerance), less the box's shadow
    // -10 - 0.1 <= x <= 110 + 0.1 (the silhouette shifted out by the tolerance), which the
    // segment enters near t = 0.38, where z = 52.
    const double e = XPlan::fEcart;
    EXPECT_TRUE(Egales(seg, {{(100 + e) / 400, (190 - e) / 500}}));
    // The circle (angle 0 along +x, growing towards +z) is shown where 0.1 <= 50 + 100 sin t <=
    // 99.9; the box's shadow does not reach it (its leftmost point is x = 200).
    const double t0 = std::asin((e - 50) / 100) / (2 * std::numbers::pi);
    const double t1 = std::asin((50 - e) / 100) / (2 * std::numbers::pi);
    EXPECT_TRUE(Egales(cer, {{0, t1}, {0.5 - t1, 0.5 - t0}, {1 + t0, 1}}));
}

TEST_F(LignesMasqueesTest, EstimatesCoverWhatTheRunUses) {
    Geometrie(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), XPoint3(50, 500, 50), 80);
    // Per element, the record of its hooks' estimates and of the groups the run opens for it.
    SizeBufPers total;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase& e = *base.GetElem(id);
        SizeBufPers s;
        s.SetTailleSeg(e.GetTailleSeg());
        s.SetTailleCer(e.GetTailleCer());
        s.SetTailleMasque(e.GetTailleMasque());
        s.IncTailleGroupe();
        s.IncTailleGroupe();
        total.Inc(s);
    }
    base.Unlock();
    PrmPers p;
    Parallele(p);
    Calcule(p);
    // The run's estimates hold what it built, area by area, and so does the record's sum.
    EXPECT_GE(p.GetTailleObjets(), p.GetObjet()->GetTaille());
    EXPECT_GE(p.GetTailleMasques(), p.GetMasque()->GetTaille());
    EXPECT_GE(p.GetTailleVolumes(), p.GetVolume()->GetTaille());
    EXPECT_GE(total.GetSize() + 2 * PersGroupe::EvalueTaille() + EqListe::EvalueTaille() +
                  EqFixe::EvalueTaille(),
              uint64_t(p.GetTailleActuelle()));
}

TEST_F(LignesMasqueesTest, ASmallArenaRefusesWhatDoesNotFitAndWritesNothingPastIt) {
    Geometrie(XPoint3(-200, 500, 50), XPoint3(300, 500, 50), XPoint3(50, 500, 50), 80);
    PrmPers p;
    Parallele(p);
    GetTaillePers(base, p);
    // A third of 1600 bytes for each area: room for the root group and an element's group, not
    // for its objects; then 4000 bytes of guard that must stay untouched.
    constexpr uint32_t kArene = 1600;
    constexpr uint32_t kGarde = 4000;
    std::vector<uint64_t> zone((kArene + kGarde) / 8, 0xA5A5A5A5A5A5A5A5ull);
    char* debut = reinterpret_cast<char*>(zone.data());
    gBilanPers.Init();
    p.SetPlace(debut, kArene);
    EXPECT_EQ(Anomalies(100, "PrmPers"), 1);
    GetEltPers(base, &p);
    p.CalculVisible();
    // The element's group finds room for its header but not for the group of its objects: the
    // sub-group is refused (272), then the sub-computation that needed it (115, 145).
    EXPECT_GT(Anomalies(272, "PersGroupe"), 0);
    EXPECT_GT(Anomalies(115, "PrmPers"), 0);
    EXPECT_GT(Anomalies(145, "ElemBase P"), 0);
    EXPECT_LE(p.GetObjet()->GetTaille(), p.GetObjet()->GetTailleMax());
    EXPECT_LE(p.GetMasque()->GetTaille(), p.GetMasque()->GetTailleMax());
    for (uint32_t i = kArene / 8; i < zone.size(); ++i)
        ASSERT_EQ(zone[i], 0xA5A5A5A5A5A5A5A5ull) << "written past the arena at " << i * 8;
}

} // namespace
} // namespace perspective_tests
