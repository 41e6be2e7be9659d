// A wall with a door in a whole run: the block's volume with the hole of its opening goes into
// the run, and its masks hide a segment behind the wall but where the eye sees it through the
// door, seen from outside (parallel and conical), from the doorway and from inside the wall,
// against values worked out by hand; a building of two by two rooms seen along (1, 1, 1), where
// a line seen exactly through an edge between two faces of a wall stays hidden.
//
// The wall: Bloc from (0, 0, 0) to (10000, 200, 3000); its door from x = 4000 to 5000, z = 0 to
// 2000, front on y = 0, back on y = 200. The segment: y = 5000, z = 1000, x from 0 to 10000
// (from -50000 to 50000 seen from the doorway).

#include "PerspectiveTestSupport.h"
#include "hidden/PiecesTestSupport.h"

#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/building/Ouv.h"
#include "foundation/TMemo.h"
#include "hidden/BaseDDPers.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "model/PersParam.h"
#include "perspective/ServicesPers.h"

#include <memory>
#include <new>
#include <vector>

namespace perspective_tests {
namespace {

// An element with one segment, its box that of the segment.
class KindLigne : public Element3D {
public:
    static constexpr uint32_t kType = 0xF7;
    KindLigne() { SetTaille(sizeof(KindLigne)); }
    uint32_t GetType() const override { return kType; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTailleSeg() const override { return PersSeg::EvalueTaille(); }
    void CreeSeg(PrmPers& prm) const override {
        prm.GetObjet()->AjouteSeg(a, b, GetAttributPers(*this, prm));
    }
    void Place(const XPoint3& debut, const XPoint3& fin) {
        a = debut;
        b = fin;
        SetEncombrement(XPoint3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                        XPoint3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
    }
    XPoint3 a, b;
};

void Segments(const PersObj& o, std::vector<const PersSeg*>& segs) {
    if (o.GetType() == PersObj::kTypeSeg) segs.push_back(static_cast<const PersSeg*>(&o));
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        Segments(*m, segs);
}

// Blocks, openings and the line in a database launched with the building kinds.
class BlocsTest : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        ASSERT_EQ(LaunchBuilding(), 0);
        ScopedTestKinds::Add<KindLigne>(KindLigne::kType);
        CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
    }
    // Shown, selected, its box computed as a tool leaves it.
    void Montre(uint32_t id) {
        ElemBase* e = base.GetElem(id);
        e->FlagON(ElemBase::kTrace | ElemBase::kSelection | ElemBase::kPickable |
                  ElemBase::kSelectionnable);
        e->FlagOFF(ElemBase::kMort);
        XPoint3 min, max;
        e->GetEncombrement(&min, &max);
        base.Unlock();
    }
    // The box from a to b as a block.
    uint32_t AjouteBloc(const XPoint3& a, const XPoint3& b) {
        base.Unlock();
        auto* bloc = ::new (base.GetNouveau(sizeof(Bloc))) Bloc(a, b);
        bloc->IBloc(&base, nullptr);
        EXPECT_EQ(base.AjouterElement(bloc, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        Montre(id);
        return id;
    }
    // An opening of the block from x0 to x1 and z0 to z1 through y = 0 to 200.
    uint32_t AjouteOuv(uint32_t pere, double x0, double x1, double z0, double z1) {
        const XPoint3 bas[4] = {XPoint3(x0, 0, z0), XPoint3(x1, 0, z0), XPoint3(x1, 200, z0),
                                XPoint3(x0, 200, z0)};
        const XPoint3 haut[4] = {XPoint3(x0, 0, z1), XPoint3(x1, 0, z1), XPoint3(x1, 200, z1),
                                 XPoint3(x0, 200, z1)};
        auto* ouv = ::new (base.GetNouveau(sizeof(Ouv))) Ouv;
        ouv->IOuv(bas, haut, &base, nullptr, 0, pere);
        EXPECT_EQ(base.AjouterElement(ouv, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.GetElem(pere)->MiseAJourFamille(1);
        Montre(id);
        return id;
    }
    void AjouteLigne() { ligne = Add<KindLigne>()->GetID(); }

    void TearDown() override {
        CoupSeg::ResetSurplu();
        if (memo) memo->Unlock();
        memo.reset();
        ResetBuildingServices();
        PersTest::TearDown();
    }

    // The run of the view over the database; the segment's visible pieces.
    Pieces Calcule(const PVec3& obs, const XPoint3& cible, const XPoint3& a, const XPoint3& b) {
        E<KindLigne>(ligne)->Place(a, b);
        base.Unlock();
        PersParam reglages;
        PrmPers p;
        const VueTemoin vue{obs, cible};
        p.Init(&base, &vue, nullptr, &reglages, nullptr);
        if (memo) memo->Unlock(); // the previous run's arena
        memo = std::make_unique<TMemo>();
        EXPECT_EQ(CalculPers(base, &p, memo.get(), nullptr, 1), 0);
        std::vector<const PersSeg*> segs;
        Segments(*p.GetObjet(), segs);
        for (const PersSeg* s : segs)
            if (s->GetAttribut().GetId() == ligne) return Visibles(s->GetCoupe());
        ADD_FAILURE() << "no segment of the line";
        return {};
    }

    Arene pool{200000};
    uint32_t ligne = 0;
    std::unique_ptr<TMemo> memo;
};

class MurPorteTest : public BlocsTest {
protected:
    void SetUp() override {
        BlocsTest::SetUp();
        AjouteOuv(AjouteBloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000)), 4000, 5000, 0, 2000);
        AjouteLigne();
    }
};

TEST_F(MurPorteTest, TheWallHidesTheLineButThroughItsDoor) {
    const XPoint3 a(0, 5000, 1000);
    const XPoint3 b(10000, 5000, 1000);
    // Conic from (4500, -5000, 1000): (x, 5000, 1000) is seen at 4500 + 0.52 (x - 4500) on the
    // back face, within the door for x from 3538.46 to 5461.54.
    EXPECT_TRUE(Egales(Calcule(Oeil(4500, -5000, 1000), XPoint3(4500, 0, 1000), a, b),
                       {{0.353846, 0.546154}}, 2e-4));
    // Parallel towards (1, -2, 0): seen at x + 2500 on the front face and x + 2400 on the back
    // one: through the door for x from 1600 to 2500, past the wall's end from 7600.
    EXPECT_TRUE(Egales(Calcule(Direction(1, -2, 0), XPoint3(5000, 0, 1000), a, b),
                       {{0.16, 0.25}, {0.76, 1.0}}, 2e-4));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(MurPorteTest, FromTheDoorwayTheJambsHideAndFromTheMaterialNothingDoes) {
    // A conic view shows 45 degrees on each side of its axis. From (4500, 100, 1000) looking
    // along (1, 1, 0) the view spans +x to +y; the jamb x = 5000 ends at y = 200, so (x, 5000,
    // 1000) is seen past it for x - 4500 <= 500 x 4900 / 100 = 24500.
    EXPECT_TRUE(Egales(Calcule(Oeil(4500, 100, 1000), XPoint3(9400, 5000, 1000),
                               XPoint3(5000, 5000, 1000), XPoint3(50000, 5000, 1000)),
                       {{0.0, 24000.0 / 45000}}, 2e-4));
    // An eye inside the wall's material: the wall gives no mask and the run is marked; the line
    // is shown over the whole view (x from 2000 - 4900 to 2000 + 4900).
    gBilanPers.Init();
    EXPECT_TRUE(Egales(Calcule(Oeil(2000, 100, 1000), XPoint3(2000, 5000, 1000),
                               XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000)),
                       {{0.0, 0.69}}, 2e-4));
    EXPECT_EQ(Anomalies(398, "VolBloc"), 1);
    EXPECT_EQ(Anomalies(420, "VolBloc"), 1);
}

TEST_F(MurPorteTest, InASectionTheWallMasksOnlyBeyondThePlane) {
    const uint32_t mur = 1;
    // Slab 1 beyond x = 4700 shown and opaque: the wall straddles the plane, so it gives its
    // masks for that slab; seen along -y the line at z = 1000 stays visible up to the door's
    // far jamb, x = 5000.
    ASSERT_NE(prm.GetMasque(), nullptr);
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(4700, 0, 0), XVecteur3(1, 0, 0)));
    prm.SetObs(Direction(0, -1, 0));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    ASSERT_EQ(prm.GetMasque()->GetNb(), 2);
    CoupSeg coupe;
    Couper(*prm.GetMasque(), XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000), coupe);
    EXPECT_TRUE(Egales(Visibles(coupe), {{0.0, 0.5}}, 2e-4));
    // Wholly beyond the plane (x = -100): the plain masks; wholly in front: none.
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(-100, 0, 0), XVecteur3(1, 0, 0)));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    ASSERT_EQ(prm.GetMasque()->GetNb(), 2);
    CoupSeg entier;
    Couper(*prm.GetMasque(), XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000), entier);
    EXPECT_TRUE(Egales(Visibles(entier), {{0.4, 0.5}}, 2e-4));
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(20000, 0, 0), XVecteur3(1, 0, 0)));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    EXPECT_EQ(prm.GetMasque()->GetNb(), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BlocsTest, SightLinesThroughAnEdgeBetweenTwoFacesOfAWallStayHiddenInAWholeRun) {
    // Two by two rooms of walls 200 thick and 3000 high seen along (1, 1, 1); the line at z =
    // 1800, y = -1000 lies in the sight plane of the south wall's top north edge: the wall hides
    // it for x from -1200 to 9200 (worked out in the engine's own test of block masks).
    const XPoint3 murs[6][2] = {
        {XPoint3(0, 0, 0), XPoint3(10200, 200, 3000)},
        {XPoint3(0, 5000, 0), XPoint3(10200, 5200, 3000)},
        {XPoint3(0, 10000, 0), XPoint3(10200, 10200, 3000)},
        {XPoint3(0, 200, 0), XPoint3(200, 10000, 3000)},
        {XPoint3(5000, 200, 0), XPoint3(5200, 10000, 3000)},
        {XPoint3(10000, 200, 0), XPoint3(10200, 10000, 3000)},
    };
    for (const auto& m : murs)
        AjouteBloc(m[0], m[1]);
    AjouteLigne();
    EXPECT_TRUE(Egales(Calcule(Direction(1, 1, 1), XPoint3(5100, 5100, 1500),
                               XPoint3(-3000, -1000, 1800), XPoint3(13200, -1000, 1800)),
                       {{0.0, 1800.0 / 16200}, {12200.0 / 16200, 1.0}}, 2e-4));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

} // namespace
} // namespace perspective_tests
