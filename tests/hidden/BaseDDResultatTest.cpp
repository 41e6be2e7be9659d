// A hidden-line result turned into elements of a database, through kinds the test installs in
// place of the drafting and building kinds: each element built from its points, given the
// attribute and added without undo snapshot or new function number; the failures when no kind
// is installed or the kind cannot be built (nothing added, the base unlocked); repeated points
// dropped from four-point contours; the mesh handed back unregistered; and the automatic room
// around a point, from the initial rectangle alone and inside four walls.

#include "MaskTestSupport.h"

#include "foundation/GeometryTestSupport.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/CoupFac.h"
#include "hidden/Faclip.h"
#include "hidden/GenresResultat.h"
#include "hidden/PersCer.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "model/ElemTestKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr const char* kSource = "hidden/BaseDDResultat";

// The kinds a result becomes, reduced to what they keep of their construction.
constexpr uint32_t kTypePntTest = 0xE1;
constexpr uint32_t kTypeCercleTest = 0xE2;
constexpr uint32_t kTypeContourTest = 0xE3;
constexpr uint32_t kTypeMailleTest = 0xE4;

class PntTest : public Element3D {
public:
    uint32_t GetType() const override { return kTypePntTest; }
    XPoint3 p;
    double force = 0;
};
class CercleTest : public ElementTEB {
public:
    uint32_t GetType() const override { return kTypeCercleTest; }
    XPoint3 debut, fin, milieu;
};
// A contour with its n points right after it.
class ContourTest : public ElementTEB {
public:
    uint32_t GetType() const override { return kTypeContourTest; }
    const XPoint3* Points() const {
        return reinterpret_cast<const XPoint3*>(reinterpret_cast<const char*>(this) +
                                                sizeof(ContourTest));
    }
    std::vector<XPoint3> Liste() const { return {Points(), Points() + n}; }
    int32_t n = 0;
    XVecteur3 normale;
};
class MailleTest : public Element3D {
public:
    uint32_t GetType() const override { return kTypeMailleTest; }
};
// A block of the room tests: the footprint [x0, x1] x [y0, y1].
class BlocTest : public Element3D {
public:
    uint32_t GetType() const override { return type; }
    uint32_t type = BaseDD::kTypeBloc;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool pourPieces = true;
};

// Built in the record as the real kinds will be: constructed, given the record's size and room,
// initialised with the database and the parameters.
template <class K> K* Construit(void* place, uint32_t taille, BaseDD* base, ElemParam* param) {
    K* e = ::new (place) K;
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    e->IElemBase(base, param);
    return e;
}

int gBlocsVus = 0;

GenresResultat Genres() {
    GenresResultat g;
    g.tailleSegment3 = [] { return uint32_t(sizeof(KindSeg)); };
    g.construitSegment3 = [](void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                             const XPoint3& p, const XPoint3& q) -> ElemBase* {
        KindSeg* e = Construit<KindSeg>(place, taille, base, param);
        e->a = p;
        e->b = q;
        return e;
    };
    g.taillePntB = [] { return uint32_t(sizeof(PntTest)); };
    g.construitPntB = [](void* place, uint32_t taille, const XPoint3& p, BaseDD* base,
                         ElemParam* param, double force) -> ElemBase* {
        PntTest* e = Construit<PntTest>(place, taille, base, param);
        e->p = p;
        e->force = force;
        return e;
    };
    g.tailleCercle = [] { return uint32_t(sizeof(CercleTest)); };
    g.construitCercle = [](void* place, uint32_t taille, const XPoint3& debut, const XPoint3& fin,
                           const XPoint3& milieu, BaseDD* base, ElemParam* param) -> ElemBase* {
        CercleTest* e = Construit<CercleTest>(place, taille, base, param);
        e->debut = debut;
        e->fin = fin;
        e->milieu = milieu;
        return e;
    };
    g.tailleContour = [](int32_t n) {
        return uint32_t(sizeof(ContourTest) + sizeof(XPoint3) * uint32_t(n));
    };
    g.construitContour = [](void* place, uint32_t taille, BaseDD* base, const XPoint3* points,
                            int32_t n) -> ElemBase* {
        ContourTest* e = Construit<ContourTest>(place, taille, base, nullptr);
        e->n = n;
        e->normale = XVecteur3(0, 0, 1);
        std::copy(points, points + n, const_cast<XPoint3*>(e->Points()));
        return e;
    };
    g.construitMultiFace = [](void* place, uint32_t taille, BaseDD* base) -> ElemBase* {
        return Construit<MailleTest>(place, taille, base, nullptr);
    };
    g.isGoodForRoomDetector = [](const ElemBase& e) {
        return static_cast<const BlocTest&>(e).pourPieces;
    };
    // The block's footprint cut out of the surface by a prism hiding its inside.
    g.filtrerRoomDetector = [](const ElemBase& e, PersFace& surface) {
        ++gBlocsVus;
        const auto& b = static_cast<const BlocTest&>(e);
        std::array<XPlan, 4> plans = Prisme(b.x0, b.x1, b.y0, b.y1);
        FaclipTaille<4> prisme;
        prisme.InitFac(4, plans.data());
        surface.PartVisible(prisme);
    };
    return g;
}

class BaseDDResultatTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        gBlocsVus = 0;
        ASSERT_EQ(base.IBaseDD(nullptr, 1, 0), 0);
        gGenresResultat = Genres();
        attribut.Init();
        attribut.SetTextureSeg(3);
        attribut.SetEpaisSeg(2);
        attribut.SetBrosseSeg(9);
        attribut.SetCouleurSeg(0x112233);
        attribut.SetCouleurFac(0x445566);
        attribut.SetLayer(4);
        param = attribut.GetElemParam(); // no base: the defaults
        gBilanPers.RAZGenerale();
        base.SetNOFonc(7);
    }
    void TearDown() override {
        base.Unlock();
        ResetGenresResultat();
        gBilanPers.RAZGenerale();
    }

    ElemBase* E(uint32_t id) { return base.GetElem(id); }
    // The last element, the base unlocked again (the test reads it at once).
    template <class K> const K& Dernier() {
        const K* e = static_cast<const K*>(E(base.GetNbElem()));
        base.Unlock();
        return *e;
    }
    // An element made by a result: the attribute as a line element, added without snapshot or new
    // function number, the base unlocked.
    void VerifieAjout(uint32_t avant, uint32_t couleur) {
        EXPECT_FALSE(base.IsLocked());
        ASSERT_EQ(base.GetNbElem(), avant + 1);
        ElemBase* e = E(avant + 1);
        EXPECT_EQ(e->GetCalquePropre(), 4);
        EXPECT_EQ(e->GetCouleur(1), couleur);
        EXPECT_EQ(*e->GetDrawingFlagPtr(), DFlag()) << "drawing 1 only";
        EXPECT_EQ(e->GetNaissance(), 6u) << "the current operation's number";
        EXPECT_EQ(base.GetNOFonc(), 7u);
        EXPECT_EQ(base.GetNbUndo(), 0);
        base.Unlock();
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    BaseDD base;
    Attribut attribut;
    ElemParam param;
    Arene arene{8000};
};

TEST_F(BaseDDResultatTest, ASegmentIsAddedWithTheAttributeUnlessItsEndsAreNear) {
    const XPoint3 p(0, 0, 0), q(1000, 500, 0);
    EXPECT_EQ(AjouteSeg(base, &p, &q, attribut, &param), 1);
    VerifieAjout(0, 0x112233);
    const auto& s = Dernier<KindSeg>();
    EXPECT_EQ(s.a, p);
    EXPECT_EQ(s.b, q);
    EXPECT_EQ(s.GetTexture(), 3);
    EXPECT_EQ(s.GetEpaisseur(), 2);

    // Ends within the point tolerance (2.0): nothing added, and the answer is still 1.
    const XPoint3 r(1001.5, 499, 1);
    EXPECT_EQ(AjouteSeg(base, &q, &r, attribut, &param), 1);
    EXPECT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BaseDDResultatTest, PointsAndArcsAreAddedFromTheirPointsAndOptions) {
    EXPECT_EQ(AjoutePntB(base, XPoint3(5, 6, 7), 250.0, attribut, param), 1);
    VerifieAjout(0, 0x112233);
    EXPECT_EQ(Dernier<PntTest>().p, XPoint3(5, 6, 7));
    EXPECT_EQ(Dernier<PntTest>().force, 250.0);

    const XPoint3 arc[3] = {XPoint3(100, 0, 0), XPoint3(0, 100, 0), XPoint3(-100, 0, 0)};
    for (uint8_t plein : {0, 1, 2}) {
        SCOPED_TRACE(int(plein));
        const uint32_t avant = base.GetNbElem();
        EXPECT_EQ(AjouteCercle(base, arc, plein, attribut, param), 1);
        VerifieAjout(avant, 0x112233);
        const auto& c = Dernier<CercleTest>();
        EXPECT_EQ(c.debut, arc[0]);
        EXPECT_EQ(c.milieu, arc[1]);
        EXPECT_EQ(c.fin, arc[2]);
        EXPECT_EQ(c.GetBrosse(), 9u);
        EXPECT_EQ(c.Is(0x80000000), plein == 1) << "a full circle only for 1";
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BaseDDResultatTest, AContourIsClosedWithItsOwnBrushAndItsPointsInOrder) {
    const XPoint3 points[5] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(100, 100, 0),
                               XPoint3(50, 150, 0), XPoint3(0, 100, 0)};
    EXPECT_EQ(AjouterContourN(base, points, 5, attribut, 21), 1);
    VerifieAjout(0, 0x112233);
    const auto& c = Dernier<ContourTest>();
    EXPECT_EQ(c.Liste(), std::vector<XPoint3>(points, points + 5));
    EXPECT_EQ(c.GetBrosse(), 21u) << "the given brush, not the attribute's";
    EXPECT_EQ(c.GetFlags() & 0xF0000000u, 0xE0000000u);
    EXPECT_EQ(c.normale.z, 1.0);

    // A contour marked 0x10000000 by its construction loses the mark.
    gGenresResultat.construitContour = [](void* place, uint32_t taille, BaseDD* b, const XPoint3* p,
                                          int32_t n) -> ElemBase* {
        ElemBase* e = Genres().construitContour(place, taille, b, p, n);
        e->FlagON(0x10000000);
        return e;
    };
    EXPECT_EQ(AjouterContourN(base, points, 3, attribut, 0), 1);
    EXPECT_EQ(Dernier<ContourTest>().GetFlags() & 0xF0000000u, 0xE0000000u);
}

TEST_F(BaseDDResultatTest, RepeatedPointsAreDroppedFromAFourPointContour) {
    const XPoint3 a(0, 0, 0), b(1000, 0, 0), c(1000, 1000, 0), d(0, 1000, 0);
    const XPoint3 presA(1, -1, 0.5), presB(1000.5, 1.5, 0); // within the point tolerance
    struct Cas {
        const char* quoi;
        XPoint3 points[4];
        std::vector<XPoint3> gardes; // empty: refused
    } cas[] = {
        {"four distinct", {a, b, c, d}, {a, b, c, d}},
        {"the second repeats the first", {a, presA, c, d}, {a, c, d}},
        {"the third repeats the second", {a, b, presB, d}, {a, b, d}},
        {"the last repeats the first", {a, b, c, presA}, {a, b, c}},
        {"two distinct", {a, presA, b, presB}, {}},
        {"the last two repeat the first", {a, b, presA, presA}, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        gBilanPers.RAZGenerale();
        const uint32_t avant = base.GetNbElem();
        EXPECT_EQ(AjouterContour34(base, k.points, attribut, 5), k.gardes.empty() ? 0 : 1);
        if (k.gardes.empty()) {
            EXPECT_EQ(base.GetNbElem(), avant);
            EXPECT_EQ(TallyCount(675, "BaseDD", kSource), 1);
        } else {
            ASSERT_EQ(base.GetNbElem(), avant + 1);
            EXPECT_EQ(Dernier<ContourTest>().Liste(), k.gardes);
            EXPECT_EQ(gBilanPers.GetTotal(), 0);
        }
    }
}

TEST_F(BaseDDResultatTest, AMeshIsHandedBackUnregisteredForTheCallerToFill) {
    ElemBase* m = GetMultiFace(base, sizeof(MailleTest) + 64, attribut);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetType(), kTypeMailleTest);
    EXPECT_EQ(m->GetCouleur(1), 0x445566u) << "the facet colour";
    EXPECT_EQ(m->GetCalquePropre(), 4);
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_TRUE(base.IsLocked()) << "left to the caller, who adds it";
    EXPECT_EQ(base.AjouterElement(m, 0, 0), 0);
    EXPECT_EQ(base.GetNbElem(), 1u);
}

TEST_F(BaseDDResultatTest, WithoutTheKindOrItsRecordNothingIsAddedAndTheBaseIsUnlocked) {
    const XPoint3 pts[4] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(100, 100, 0),
                            XPoint3(0, 100, 0)};
    ResetGenresResultat();
    EXPECT_EQ(AjouteSeg(base, &pts[0], &pts[1], attribut, &param), 0);
    EXPECT_EQ(AjoutePntB(base, pts[0], 1, attribut, param), 0);
    EXPECT_EQ(AjouteCercle(base, pts, 1, attribut, param), 0);
    EXPECT_EQ(AjouterContourN(base, pts, 4, attribut, 0), 0);
    EXPECT_EQ(AjouterContour34(base, pts, attribut, 0), 0);
    EXPECT_EQ(GetMultiFace(base, 200, attribut), nullptr);
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_FALSE(base.IsLocked());
    for (int32_t code : {129, 128, 127, 126})
        EXPECT_EQ(TallyCount(code, "BaseDD", kSource), 1) << code;
    EXPECT_EQ(TallyCount(694, "BaseDD", kSource), 2) << "the contour of four points too";

    // A kind that cannot be built in the record given: the room is left and the base unlocked;
    // the next element takes its place.
    gGenresResultat = Genres();
    gGenresResultat.construitSegment3 = [](void*, uint32_t, BaseDD*, ElemParam*, const XPoint3&,
                                           const XPoint3&) -> ElemBase* { return nullptr; };
    EXPECT_EQ(AjouteSeg(base, &pts[0], &pts[1], attribut, &param), 0);
    EXPECT_EQ(TallyCount(129, "BaseDD", kSource), 2);
    EXPECT_FALSE(base.IsLocked());
    EXPECT_EQ(AjouterContourN(base, pts, 0, attribut, 0), 0) << "no contour without points";
    EXPECT_EQ(TallyCount(694, "BaseDD", kSource), 3);
    EXPECT_EQ(AjoutePntB(base, pts[2], 1, attribut, param), 1);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(Dernier<PntTest>().p, pts[2]);
}

TEST_F(BaseDDResultatTest, AVisiblePointOfAResultBecomesAConstructionPoint) {
    auto* objets = new (arene.Debut()) PersGroupe();
    objets->Init(arene.Octets());
    ASSERT_TRUE(objets->AjoutePnt(XPoint3(1, 2, 3), attribut));
    ASSERT_TRUE(objets->AjoutePnt(XPoint3(4, 5, 6), attribut));
    PersObj* cache = PersGroupe::Suivant(objets->GetFirst());
    cache->CacherTout();
    objets->GetBDD(&base);
    ASSERT_EQ(base.GetNbElem(), 1u) << "the hidden point adds nothing";
    EXPECT_EQ(Dernier<PntTest>().p, XPoint3(1, 2, 3));
    VerifieAjout(0, 0x112233);
}

// ---- Room detection

class PieceTest : public BaseDDResultatTest {
protected:
    void SetUp() override {
        BaseDDResultatTest::SetUp();
        CoupFac::InitSurplu(pool.Debut(), pool.Octets());
    }
    void TearDown() override {
        CoupFac::ResetSurplu();
        BaseDDResultatTest::TearDown();
    }
    BlocTest* Bloc(double x0, double x1, double y0, double y1) {
        base.Unlock();
        auto* b = NouvelElement<BlocTest>(base);
        b->SetTaille(sizeof(BlocTest));
        b->x0 = x0;
        b->x1 = x1;
        b->y0 = y0;
        b->y1 = y1;
        uint32_t id = Ajoute(base, b);
        base.Unlock();
        return static_cast<BlocTest*>(E(id));
    }
    // The outline's corners, the closing repeat left out, as a sorted list.
    static std::vector<XPoint3> Coins(const XPoint3* out, int32_t n) {
        std::vector<XPoint3> coins(out, out + n);
        if (n > 1 && coins.front() == coins.back()) coins.pop_back();
        std::sort(coins.begin(), coins.end(), [](const XPoint3& a, const XPoint3& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        return coins;
    }
    static testing::AssertionResult Rectangle(const std::vector<XPoint3>& coins, double x,
                                              double y) {
        const XPoint3 attendus[4] = {XPoint3(-x, -y, 0), XPoint3(-x, y, 0), XPoint3(x, -y, 0),
                                     XPoint3(x, y, 0)};
        if (coins.size() != 4) return testing::AssertionFailure() << coins.size() << " corners";
        for (int i = 0; i < 4; ++i)
            if (!Proches(coins[i], attendus[i], 0.5)) return Proches(coins[i], attendus[i], 0.5);
        return testing::AssertionSuccess();
    }

    Arene pool{400000};
};

TEST_F(PieceTest, WithoutABlockTheRoomIsTheInitialRectangle) {
    XPoint3 out[20];
    int32_t n = -1;
    double aire = -1;
    EXPECT_EQ(GenererSurface(base, XPoint3(0, 0, 0), XVecteur3(0, 0, 1000),
                             XVecteur3(3000, 2000, 0), 20, out, n, aire),
              0);
    ASSERT_EQ(n, 5) << "four corners and the closing repeat";
    EXPECT_EQ(out[0], out[4]);
    EXPECT_TRUE(Rectangle(Coins(out, n), 3000, 2000));
    EXPECT_NEAR(aire, 6000.0 * 4000.0, 1.0);

    // A half-diagonal along an axis makes a flat rectangle: the square of half-side its length.
    EXPECT_EQ(GenererSurface(base, XPoint3(0, 0, 0), XVecteur3(0, 0, 1000), XVecteur3(2500, 0, 0),
                             20, out, n, aire),
              0);
    EXPECT_TRUE(Rectangle(Coins(out, n), 2500, 2500));
    EXPECT_NEAR(aire, 5000.0 * 5000.0, 1.0);

    // At most max points are written.
    EXPECT_EQ(GenererSurface(base, XPoint3(0, 0, 0), XVecteur3(0, 0, 1000),
                             XVecteur3(3000, 2000, 0), 3, out, n, aire),
              0);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(PieceTest, FourWallsAroundThePointBoundTheRoom) {
    // The room [-1000, 1000] x [-1000, 1000] inside walls 200 thick, in a rectangle of 6000 by
    // 6000 around the point.
    Bloc(-1200, 1200, 1000, 1200);   // north
    Bloc(-1200, 1200, -1200, -1000); // south
    Bloc(1000, 1200, -1000, 1000);   // east
    Bloc(-1200, -1000, -1000, 1000); // west
    // Left out: a deleted block, a block that takes no part, an element of another kind, all
    // across the room.
    Bloc(-500, 500, -50, 50)->Tuer(3);
    Bloc(-500, 500, -50, 50)->pourPieces = false;
    Bloc(-500, 500, -50, 50)->type = 2;
    XPoint3 out[40];
    int32_t n = 0;
    double aire = 0;
    EXPECT_EQ(GenererSurface(base, XPoint3(200, -300, 0), XVecteur3(0, 0, 1000),
                             XVecteur3(3000, 3000, 0), 40, out, n, aire),
              0);
    EXPECT_EQ(gBlocsVus, 4);
    EXPECT_TRUE(Rectangle(Coins(out, n), 1000, 1000));
    EXPECT_NEAR(aire, 2000.0 * 2000.0, 2000.0); // within the plane thickness along the walls
    EXPECT_FALSE(base.IsLocked());
}

} // namespace

namespace {

TEST_F(BaseDDResultatTest, PerspectiveSegmentsAndCirclesBecomeElementsPieceByPiece) {
    // The pool that holds the cuts a temporary object cannot hold inline.
    Arene pool(100000);
    CoupSeg::InitSurplu(pool.Debut(), pool.Octets());
    // A wholly visible segment: one segment element; three visible pieces: three.
    PersSeg seg;
    seg.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), attribut);
    seg.GetBDD(&base);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_EQ(seg.GetTailleBDD(), uint32_t(sizeof(KindSeg)));
    CoupSegE trois;
    const int32_t bornes[7] = {0,         100000000, 300000000,    400000000,
                               600000000, 700000000, CoupSeg::kFin};
    trois.InitTable(bornes, 7);
    PersSeg morceaux;
    morceaux.Init(seg, trois);
    EXPECT_EQ(morceaux.GetTailleBDDSeg(), 3 * uint32_t(sizeof(KindSeg)));
    morceaux.GetBDDSeg(&base);
    ASSERT_EQ(base.GetNbElem(), 4u);
    const auto& dernier = Dernier<KindSeg>();
    EXPECT_NEAR(dernier.a.x, 1000.0 * 600000000 / CoupSeg::kFin, 1e-9);
    EXPECT_NEAR(dernier.b.x, 1000.0 * 700000000 / CoupSeg::kFin, 1e-9);
    // Hidden or not drawn: nothing.
    PersSeg cache;
    cache.Init(seg);
    cache.CacherTout();
    cache.GetBDD(&base);
    EXPECT_EQ(base.GetNbElem(), 4u);

    // A whole circle: one full circle through the points at 0, a quarter and a half turn; two
    // visible arcs: two arcs through their middles.
    PersCer cer;
    cer.Init(XPoint3(0, 0, 0), XVecteur3(0, 1, 0), 10);
    cer.SetAttribut(attribut);
    cer.SetCoupe(kVI);
    cer.GetBDD(&base);
    ASSERT_EQ(base.GetNbElem(), 5u);
    const auto& entier = Dernier<CercleTest>();
    EXPECT_NEAR(entier.debut.x, 10, 1e-12);
    EXPECT_NEAR(entier.milieu.z, 10, 1e-12);
    EXPECT_NEAR(entier.fin.x, -10, 1e-12);
    CoupSegE arcs;
    arcs.Init(0, CoupSeg::kFin / 4, CoupSeg::kFin / 2, 3 * (CoupSeg::kFin / 4));
    cer.SetCoupe(arcs);
    cer.GetBDD(&base);
    ASSERT_EQ(base.GetNbElem(), 7u);
    EXPECT_EQ(cer.GetTailleBDD(), 2 * uint32_t(sizeof(CercleTest)));
    CoupSeg::ResetSurplu();
}

} // namespace
