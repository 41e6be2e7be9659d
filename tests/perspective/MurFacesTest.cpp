// A wall with a door draws its own visible lines in a whole run: its edges interrupted across
// the door, the door's outline on both wall surfaces and the edges of its reveals where the eye
// sees them through the door, and nothing of what the wall hides. Expected lines are worked out
// by hand for each view and compared by sampling: every expected line is covered by the visible
// pieces the wall gave, and every visible piece lies on an expected line.
//
// The wall: Bloc from (0, 0, 0) to (10000, 200, 3000); its door from x = 4000 to 5000, z = 0 to
// 2000, front on y = 0, back on y = 200.

#include "MurTestSupport.h"

#include "elements/building/MultiFace.h"
#include "hidden/PersFace.h"
#include "model/elements/Historique.h"
#include "model/elements/ProcAction.h"
#include "model/settings/ElemParam.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace perspective_tests {
namespace {

struct Trait {
    XPoint3 a, b;
};

double DistanceAuTrait(const XPoint3& p, const Trait& t) {
    const XVecteur3 ab = t.b - t.a;
    const double l2 = ab * ab;
    double k = l2 > 0 ? ((p - t.a) * ab) / l2 : 0;
    k = std::clamp(k, 0.0, 1.0);
    return (p - (t.a + ab * k)).Norme();
}

bool SurUnTrait(const XPoint3& p, const std::vector<Trait>& traits, double tolerance) {
    for (const Trait& t : traits)
        if (DistanceAuTrait(p, t) <= tolerance) return true;
    return false;
}

std::string Texte(const XPoint3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

// The visible pieces of the segments the element gave.
std::vector<Trait> PiecesVisibles(const PersGroupe& groupe, uint32_t id) {
    std::vector<const PersSeg*> segs;
    Segments(groupe, segs);
    std::vector<Trait> pieces;
    for (const PersSeg* s : segs) {
        if (s->GetAttribut().GetId() != id) continue;
        for (int32_t i = 0; i < s->GetNbSousElement(); ++i)
            pieces.push_back({s->GetDebutSousElement(i), s->GetFinSousElement(i)});
    }
    return pieces;
}

// Samples each line of `traits` (its ends left out) against `sur`; the first point that lies on
// none, with the message.
testing::AssertionResult Couverts(const std::vector<Trait>& traits, const std::vector<Trait>& sur,
                                  double tolerance, const char* message) {
    constexpr int kPas = 40;
    for (const Trait& t : traits)
        for (int k = 1; k < kPas; ++k) {
            const XPoint3 p = t.a + (t.b - t.a) * (double(k) / kPas);
            if (!SurUnTrait(p, sur, tolerance))
                return testing::AssertionFailure()
                       << Texte(p) << " of " << Texte(t.a) << " - " << Texte(t.b) << message;
        }
    return testing::AssertionSuccess();
}

// Every expected line drawn, and every visible piece on an expected line.
testing::AssertionResult MemesTraits(const std::vector<Trait>& obtenus,
                                     const std::vector<Trait>& attendus, double tolerance = 2) {
    testing::AssertionResult r = Couverts(attendus, obtenus, tolerance, ", expected, is not drawn");
    if (!r) return r;
    return Couverts(obtenus, attendus, tolerance, ", drawn, lies on no expected line");
}

class MurFacesTest : public BlocsTest {
protected:
    void SetUp() override {
        BlocsTest::SetUp();
        mur = AjouteBloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000));
        AjouteOuv(mur, 4000, 5000, 0, 2000);
    }
    // The wall's lines drawn in the run of the view against the expected ones; no anomaly.
    testing::AssertionResult Vus(const PVec3& obs, const XPoint3& cible,
                                 const std::vector<Trait>& attendus) {
        PersGroupe* groupe = Lance(obs, cible);
        if (!groupe) return testing::AssertionFailure() << "no result";
        testing::AssertionResult r = MemesTraits(PiecesVisibles(*groupe, mur), attendus);
        if (r && gBilanPers.GetTotal() != 0)
            return testing::AssertionFailure() << gBilanPers.GetTotal() << " anomalies";
        return r;
    }
    uint32_t mur = 0;
};

// The door's outline on the front surface and the wall's front edges, the bottom one interrupted
// across the door.
const std::vector<Trait> kFace = {
    {XPoint3(0, 0, 0), XPoint3(4000, 0, 0)},
    {XPoint3(5000, 0, 0), XPoint3(10000, 0, 0)},
    {XPoint3(0, 0, 3000), XPoint3(10000, 0, 3000)},
    {XPoint3(0, 0, 0), XPoint3(0, 0, 3000)},
    {XPoint3(10000, 0, 0), XPoint3(10000, 0, 3000)},
    {XPoint3(4000, 0, 0), XPoint3(4000, 0, 2000)},
    {XPoint3(5000, 0, 0), XPoint3(5000, 0, 2000)},
    {XPoint3(4000, 0, 2000), XPoint3(5000, 0, 2000)},
};

// The lines of the front surface and the others given.
std::vector<Trait> FaceEt(const std::vector<Trait>& autres) {
    std::vector<Trait> traits = kFace;
    traits.insert(traits.end(), autres.begin(), autres.end());
    return traits;
}

TEST_F(MurFacesTest, SeenFromOutsideConicTheDoorShowsItsWholeBackOutlineAndReveals) {
    // From (4500, -8000, 1000): a point (x, 200, z) of the back surface is seen at y = 0 at
    // x' = 4500 + (x - 4500) 8000 / 8200 and z' = 1000 + (z - 1000) 8000 / 8200: the back
    // outline's corners come to x' 4012.2 and 4987.8, z' 24.4 and 1975.6, inside the door, so
    // the whole back outline is seen; so are the reveals' edges along the depth (a point
    // (4000, y, 0) is seen at x' = 4000 + 500 y / (8000 + y), z' = 1000 y / (8000 + y)). The
    // wall's back and side edges are behind its front surface; its top is above the eye.
    EXPECT_TRUE(Vus(Oeil(4500, -8000, 1000), XPoint3(4500, 0, 1000),
                    FaceEt({
                        {XPoint3(4000, 200, 0), XPoint3(4000, 200, 2000)},
                        {XPoint3(5000, 200, 0), XPoint3(5000, 200, 2000)},
                        {XPoint3(4000, 200, 2000), XPoint3(5000, 200, 2000)},
                        {XPoint3(4000, 0, 0), XPoint3(4000, 200, 0)},
                        {XPoint3(5000, 0, 0), XPoint3(5000, 200, 0)},
                        {XPoint3(4000, 0, 2000), XPoint3(4000, 200, 2000)},
                        {XPoint3(5000, 0, 2000), XPoint3(5000, 200, 2000)},
                    })));
}

// Seen along (1, -2, 1), parallel (worked out in the next test).
const std::vector<Trait> kVuAuDessusADroite = FaceEt({
    {XPoint3(10000, 200, 0), XPoint3(10000, 200, 3000)},
    {XPoint3(10000, 0, 0), XPoint3(10000, 200, 0)},
    {XPoint3(10000, 0, 3000), XPoint3(10000, 200, 3000)},
    {XPoint3(0, 200, 3000), XPoint3(10000, 200, 3000)},
    {XPoint3(0, 0, 3000), XPoint3(0, 200, 3000)},
    {XPoint3(4000, 200, 0), XPoint3(4000, 200, 1900)},
    {XPoint3(4000, 0, 0), XPoint3(4000, 200, 0)},
});

TEST_F(MurFacesTest, SeenFromAboveRightParallelOnlyTheNearJambShowsThroughTheDoor) {
    // Towards the observer along u = (1, -2, 1): the front, right and top faces are seen. A
    // point (4000, y, z) of the jamb at x = 4000 moves along u into the hole and reaches y = 0
    // at (4000 + y / 2, 0, z + y / 2): inside the door when z <= 2000 - y / 2, so the jamb's
    // back edge is seen up to z = 1900 and its bottom edge whole; the head's back edge comes
    // to z = 2100, above the door. The jamb at x = 5000 faces away: moving along u its points
    // enter the stone.
    EXPECT_TRUE(Vus(Direction(1, -2, 1), XPoint3(5000, 100, 1500), kVuAuDessusADroite));
}

TEST_F(MurFacesTest, FromTheDoorwayOnlyTheFarJambsBackEdgeIsSeen) {
    // From (4500, 100, 1000) along (1, 1, 0) the view spans +x to +y and, at a point, as far
    // above and below the eye as the point lies along the view's axis. The jamb at x = 5000
    // faces the eye; its back edge (5000, 200, z) lies 600 / sqrt 2 = 424.26 along the axis, so
    // it is seen for z from 575.74 to 1424.26; its front edge lies below the view's +x side.
    // Everything of the wall beyond the jambs is hidden by them; the head and the sill's edges
    // lie above and below the view near the eye.
    const double h = 600 / std::sqrt(2.0);
    const std::vector<Trait> attendus = {
        {XPoint3(5000, 200, 1000 - h), XPoint3(5000, 200, 1000 + h)},
    };
    PersGroupe* groupe = Lance(Oeil(4500, 100, 1000), XPoint3(9400, 5000, 1000));
    ASSERT_NE(groupe, nullptr);
    EXPECT_TRUE(MemesTraits(PiecesVisibles(*groupe, mur), attendus));
}

TEST_F(MurFacesTest, FromInsideTheWallOnlyTheViewLimitsItsLines) {
    // An eye in the wall's material hides nothing with the wall (the run is greyed instead). From
    // (3800, 100, 1000) along +x a point is in view when |y - 100| and |z - 1000| are at most
    // x - 3800: the jambs' lines at x = 4000 for z from 800 to 1200, those at x = 5000 whole, the
    // head's from x = 4800, the bottom edges beyond the door, the top edges from x = 5800 and the
    // wall's far end.
    const std::vector<Trait> attendus = {
        {XPoint3(4000, 0, 800), XPoint3(4000, 0, 1200)},
        {XPoint3(4000, 200, 800), XPoint3(4000, 200, 1200)},
        {XPoint3(5000, 0, 0), XPoint3(5000, 0, 2000)},
        {XPoint3(5000, 200, 0), XPoint3(5000, 200, 2000)},
        {XPoint3(4800, 0, 2000), XPoint3(5000, 0, 2000)},
        {XPoint3(4800, 200, 2000), XPoint3(5000, 200, 2000)},
        {XPoint3(5000, 0, 0), XPoint3(5000, 200, 0)},
        {XPoint3(5000, 0, 2000), XPoint3(5000, 200, 2000)},
        {XPoint3(5000, 0, 0), XPoint3(10000, 0, 0)},
        {XPoint3(5000, 200, 0), XPoint3(10000, 200, 0)},
        {XPoint3(5800, 0, 3000), XPoint3(10000, 0, 3000)},
        {XPoint3(5800, 200, 3000), XPoint3(10000, 200, 3000)},
        {XPoint3(10000, 0, 0), XPoint3(10000, 0, 3000)},
        {XPoint3(10000, 200, 0), XPoint3(10000, 200, 3000)},
        {XPoint3(10000, 0, 0), XPoint3(10000, 200, 0)},
        {XPoint3(10000, 0, 3000), XPoint3(10000, 200, 3000)},
    };
    PersGroupe* groupe = Lance(Oeil(3800, 100, 1000), XPoint3(9000, 100, 1000));
    ASSERT_NE(groupe, nullptr);
    EXPECT_TRUE(MemesTraits(PiecesVisibles(*groupe, mur), attendus));
}

// With its masks then its objects (the wall alone, outside a whole run), the wall hides its own
// lines exactly as the run does, and its masks stay in the mask list for the other elements. A
// transparent wall adds no mask through its family walk and draws its lines unhidden; asked for
// its masks directly, it masks all the same.
TEST_F(MurFacesTest, UnderItsOwnMasksTheWallHidesItsOwnLinesAsInAWholeRun) {
    struct Cas {
        const char* nom;
        bool transparent;
        std::function<void(Bloc&, PrmPers&)> pas;
        bool masque;
    };
    const Cas cas[] = {
        {"family walk", false, [](Bloc& b, PrmPers& p) { b.FCreeObjMasque(p, nullptr, 1); }, true},
        {"the block alone", false, [](Bloc& b, PrmPers& p) { b.CreeObjMasque(p); }, true},
        {"transparent, family walk", true,
         [](Bloc& b, PrmPers& p) { b.FCreeObjMasque(p, nullptr, 1); }, false},
        {"transparent, the block alone", true, [](Bloc& b, PrmPers& p) { b.CreeObjMasque(p); },
         true},
    };
    prm.SetObs(Direction(1, -2, 1));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.Init();
        prm.SetPlace(arene.Debut(), 40000, 20000, 40000);
        ASSERT_NE(prm.GetMasque(), nullptr);
        ASSERT_NE(prm.GetObjet(), nullptr);
        prm.GetMasque()->AjouteFixe(kPA);
        const int32_t avant = prm.GetMasque()->GetNb();
        base.Unlock();
        if (c.transparent)
            E<Bloc>(mur)->FlagON(ElemBase::kTransparent);
        else
            E<Bloc>(mur)->FlagOFF(ElemBase::kTransparent);
        c.pas(*E<Bloc>(mur), prm);
        base.Unlock();
        EXPECT_EQ(prm.GetMasque()->GetNb() > avant, c.masque);
        const std::vector<Trait> pieces = PiecesVisibles(*prm.GetObjet(), mur);
        if (c.masque) {
            EXPECT_TRUE(MemesTraits(pieces, kVuAuDessusADroite));
        } else {
            // Unhidden: the back surface's edges along the ground are drawn too.
            EXPECT_TRUE(SurUnTrait(XPoint3(2000, 200, 0), pieces, 2));
            EXPECT_FALSE(SurUnTrait(XPoint3(2000, 200, 0), kVuAuDessusADroite, 2));
        }
        // The scratch groups are left empty.
        EXPECT_EQ(PersObj::fAuxil->GetNb(), 0);
        EXPECT_EQ(VolPers::fAuxil->GetNb(), 0);
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
}

// A wall with a child heads its family: without a mask list its sub-object with a sub-mask
// cannot be opened, and it records anomaly 572 and creates nothing.
TEST_F(MurFacesTest, AFamilyHeadWithoutASubMaskCreatesNothing) {
    Add<KindPers>(mur);
    base.Unlock();
    ASSERT_TRUE(E<Bloc>(mur)->IsChefDeFamille());
    prm.SetObs(Direction(1, -2, 1));
    prm.SetMasque(nullptr);
    E<Bloc>(mur)->FCreeObjMasque(prm, nullptr, 1);
    base.Unlock();
    EXPECT_EQ(Anomalies(572, "Bloc (2)"), 1);
    EXPECT_EQ(prm.GetObjet()->GetNb(), 0);
}

TEST_F(BlocsTest, AWallWithEveryEdgeSwitchedOffDrawsNoLine) {
    const uint32_t mur = AjouteBloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000));
    E<Bloc>(mur)->SetVisibilite(0);
    PersGroupe* groupe = Lance(Oeil(4500, -8000, 1000), XPoint3(4500, 0, 1000));
    ASSERT_NE(groupe, nullptr);
    EXPECT_TRUE(PiecesVisibles(*groupe, mur).empty());
    // Its edges on again: the four front edges.
    E<Bloc>(mur)->SetVisibilite(Bloc::kVisibiliteInit);
    groupe = Lance(Oeil(4500, -8000, 1000), XPoint3(4500, 0, 1000));
    EXPECT_TRUE(MemesTraits(PiecesVisibles(*groupe, mur),
                            {{XPoint3(0, 0, 0), XPoint3(10000, 0, 0)},
                             {XPoint3(0, 0, 3000), XPoint3(10000, 0, 3000)},
                             {XPoint3(0, 0, 0), XPoint3(0, 0, 3000)},
                             {XPoint3(10000, 0, 0), XPoint3(10000, 0, 3000)}}));
}

TEST_F(BlocsTest, FacesAreCutIntoPiecesOfAtMostFiveMetres) {
    // A wall 12 m long, 20 cm thick, 3 m high: its long faces and its top and bottom in 3
    // strips each (the whole part of 12 / 5 + 1), its two ends whole: 14 facets, all as
    // estimated, covering the wall's surface.
    const uint32_t mur = AjouteBloc(XPoint3(0, 0, 0), XPoint3(1200000, 20000, 300000));
    EXPECT_EQ(E<Bloc>(mur)->GetNbFacPers(), 14u);
    prm.SetFiltre(0, 1, 0, 0);
    base.Unlock();
    E<Bloc>(mur)->CreeFac(prm);
    int32_t n = 0;
    double aire = 0;
    std::function<void(const PersObj&)> compte = [&](const PersObj& o) {
        if (o.GetType() == PersObj::kTypeFac) {
            ++n;
            aire += static_cast<const PersSur&>(o).GetAire();
        }
        if (o.GetType() != PersObj::kTypeGroupe) return;
        const auto& g = static_cast<const PersGroupe&>(o);
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            compte(*m);
    };
    compte(*prm.GetObjet());
    EXPECT_EQ(n, 14);
    EXPECT_NEAR(aire, 2 * (1.2e6 * 3e5 + 1.2e6 * 2e4 + 2e4 * 3e5), 1e6);
}

// The wall's cut by the plane y = 100: its outline opened where the door passes.
const std::vector<Trait> kCoupeY100 = {
    {XPoint3(0, 100, 0), XPoint3(4000, 100, 0)},
    {XPoint3(5000, 100, 0), XPoint3(10000, 100, 0)},
    {XPoint3(0, 100, 3000), XPoint3(10000, 100, 3000)},
    {XPoint3(0, 100, 0), XPoint3(0, 100, 3000)},
    {XPoint3(10000, 100, 0), XPoint3(10000, 100, 3000)},
    {XPoint3(4000, 100, 0), XPoint3(4000, 100, 2000)},
    {XPoint3(5000, 100, 0), XPoint3(5000, 100, 2000)},
    {XPoint3(4000, 100, 2000), XPoint3(5000, 100, 2000)},
};

// Sum of the areas of quadrilaterals given in contour order (two triangles each).
double AireQuad(const XPoint3& a, const XPoint3& b, const XPoint3& c, const XPoint3& d) {
    return (((b - a) ^ (c - a)).Norme() + ((c - a) ^ (d - a)).Norme()) / 2;
}

// What a block's explosion hands a visitor: its segments and the total area of its faces.
class Recepteur : public ProcAction {
public:
    explicit Recepteur(int32_t m) : ProcAction(m) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        segments.push_back({a, b});
        return 0;
    }
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        aire += AireQuad(a, b, c, d);
        ++faces;
        return 0;
    }
    int16_t ActionNormal(const XVecteur3&) override {
        ++normales;
        return 0;
    }
    std::vector<Trait> segments;
    double aire = 0;
    int32_t faces = 0;
    int32_t normales = 0;
};

// The twelve edges of the wall, its two bottom long edges interrupted across the door, the
// door's outline on both surfaces and on the bottom, and the four edges of the reveals that
// cross the wall.
const std::vector<Trait> kAretesMurPorte = {
    {XPoint3(0, 0, 0), XPoint3(4000, 0, 0)},
    {XPoint3(5000, 0, 0), XPoint3(10000, 0, 0)},
    {XPoint3(0, 200, 0), XPoint3(4000, 200, 0)},
    {XPoint3(5000, 200, 0), XPoint3(10000, 200, 0)},
    {XPoint3(0, 0, 0), XPoint3(0, 200, 0)},
    {XPoint3(10000, 0, 0), XPoint3(10000, 200, 0)},
    {XPoint3(0, 0, 3000), XPoint3(10000, 0, 3000)},
    {XPoint3(0, 200, 3000), XPoint3(10000, 200, 3000)},
    {XPoint3(0, 0, 3000), XPoint3(0, 200, 3000)},
    {XPoint3(10000, 0, 3000), XPoint3(10000, 200, 3000)},
    {XPoint3(0, 0, 0), XPoint3(0, 0, 3000)},
    {XPoint3(0, 200, 0), XPoint3(0, 200, 3000)},
    {XPoint3(10000, 0, 0), XPoint3(10000, 0, 3000)},
    {XPoint3(10000, 200, 0), XPoint3(10000, 200, 3000)},
    {XPoint3(4000, 0, 0), XPoint3(4000, 0, 2000)},
    {XPoint3(5000, 0, 0), XPoint3(5000, 0, 2000)},
    {XPoint3(4000, 0, 2000), XPoint3(5000, 0, 2000)},
    {XPoint3(4000, 200, 0), XPoint3(4000, 200, 2000)},
    {XPoint3(5000, 200, 0), XPoint3(5000, 200, 2000)},
    {XPoint3(4000, 200, 2000), XPoint3(5000, 200, 2000)},
    {XPoint3(4000, 0, 0), XPoint3(4000, 200, 0)},
    {XPoint3(5000, 0, 0), XPoint3(5000, 200, 0)},
    {XPoint3(4000, 0, 2000), XPoint3(4000, 200, 2000)},
    {XPoint3(5000, 0, 2000), XPoint3(5000, 200, 2000)},
};

TEST_F(MurFacesTest, TheExplosionSendsTheVisibleEdgesAndTheFacesWithTheHoleCutOut) {
    Recepteur tout(ProcAction::kModeNormal);
    base.Unlock();
    E<Bloc>(mur)->DoExplosion(tout);
    EXPECT_TRUE(MemesTraits(tout.segments, kAretesMurPorte));
    // Front and back 10000 x 3000 less the door's 1000 x 2000 each, top 10000 x 200, bottom
    // less the door's 1000 x 200, the two ends 200 x 3000, the jambs 200 x 2000 and the head
    // 1000 x 200; the sill lies in the hole.
    // The masks keep a margin of the plane tolerance (0.1) along every outline: some 1e4 of
    // outline length adds about 1e3.
    EXPECT_NEAR(tout.aire, 2 * 28e6 + 2e6 + 1.8e6 + 2 * 0.6e6 + 2 * 0.4e6 + 0.2e6, 2e3);
    // A visitor of faces only gets the same faces and no segment.
    Recepteur faces(ProcAction::kModeFaces);
    E<Bloc>(mur)->DoExplosion(faces);
    EXPECT_TRUE(faces.segments.empty());
    EXPECT_NEAR(faces.aire, tout.aire, 1e-6);
    // Without faces: the wall's edges and the reveals' outlines where they cross the stone (the
    // head's two edges through the wall); the door's outlines on the surfaces were the faces'.
    E<Bloc>(mur)->FlagON(Bloc::kSansFaces);
    Recepteur sansFaces(ProcAction::kModeNormal);
    E<Bloc>(mur)->DoExplosion(sansFaces);
    std::vector<Trait> aretes(kAretesMurPorte.begin(), kAretesMurPorte.begin() + 14);
    aretes.push_back({XPoint3(4000, 0, 2000), XPoint3(4000, 200, 2000)});
    aretes.push_back({XPoint3(5000, 0, 2000), XPoint3(5000, 200, 2000)});
    EXPECT_TRUE(MemesTraits(sansFaces.segments, aretes));
    EXPECT_NEAR(sansFaces.aire, 2 * 0.4e6 + 0.2e6, 1e3); // the reveals only
    // The scratch mask list is left as found.
    EXPECT_EQ(EqPers::fAuxil->GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

// A face rebuilt as a mesh (as a join keeps it) is left out of the block's own faces and the
// mesh hands it over instead: the wall explodes into the same area with a mesh on its end face
// x = 0 (200 x 3000) as without.
TEST_F(MurFacesTest, AFaceMeshStandsInForTheFaceItReplacesInTheExplosion) {
    base.Unlock();
    Recepteur sans(ProcAction::kModeFaces);
    E<Bloc>(mur)->DoExplosion(sans);
    base.Unlock();
    const uint32_t taille = MultiFace::CalculTailleMax();
    void* place = base.GetNouveau(taille);
    ASSERT_NE(place, nullptr) << taille;
    auto* maille = ::new (place) MultiFace;
    MltFaceParam reglages;
    maille->SetTailleMax(taille);
    maille->IMultiFace(&base, &reglages, 0, 0, 0, 0);
    maille->SetIDPere(mur);
    maille->SetTypeMF(0);
    maille->FlagON(ElemBase::kFaceDependante);
    maille->SetTaille(taille);
    Historique* h = nullptr;
    ASSERT_EQ(maille->GetNewHistorique(&h, MultiFace::kHistoFaceDeBloc, 0, 0), 0);
    ASSERT_EQ(maille->ExecuteHistos(), 0);
    ASSERT_EQ(base.AjouterElement(maille, 0, 0), 0);
    base.GetElem(mur)->MiseAJourFamille(0);
    base.Unlock();
    ASSERT_NE(E<Bloc>(mur)->GetEnfantMultiFace(0), nullptr);
    base.Unlock();
    Recepteur avec(ProcAction::kModeFaces);
    E<Bloc>(mur)->DoExplosion(avec);
    EXPECT_NEAR(avec.aire, sans.aire, 1e3);
    EXPECT_GT(sans.aire, 0.6e6);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BlocsTest, OpeningsThatCrossOneAnotherFitTheWallsSegmentEstimateInEveryView) {
    // A wall 10 m long along y, 20 cm thick, 3 m high; a window from y = 2000 to 3500, z = 900
    // to 2100; a slot drawn on the wall's top face from y = 2800 to 4000, x = 80 to 120, through
    // the whole height, so that its prism's end faces stand across the wall at y = 4000 and
    // y = 2800. The window runs through the slot: each cuts the other's reveals into more
    // pieces than an opening alone makes, and the wall's estimate must make room for them in
    // every view.
    const uint32_t mur = AjouteBloc(XPoint3(0, 0, 0), XPoint3(200, 10000, 3000));
    const XPoint3 seuil[4] = {XPoint3(0, 2000, 900), XPoint3(0, 3500, 900), XPoint3(200, 3500, 900),
                              XPoint3(200, 2000, 900)};
    const XPoint3 linteau[4] = {XPoint3(0, 2000, 2100), XPoint3(0, 3500, 2100),
                                XPoint3(200, 3500, 2100), XPoint3(200, 2000, 2100)};
    AjouteOuv(mur, seuil, linteau);
    const XPoint3 bout[4] = {XPoint3(120, 4000, 0), XPoint3(80, 4000, 0), XPoint3(80, 4000, 3000),
                             XPoint3(120, 4000, 3000)};
    const XPoint3 autreBout[4] = {XPoint3(120, 2800, 0), XPoint3(80, 2800, 0),
                                  XPoint3(80, 2800, 3000), XPoint3(120, 2800, 3000)};
    AjouteOuv(mur, bout, autreBout);
    const uint32_t place =
        (E<Bloc>(mur)->GetTailleSeg() - PersGroupe::EvalueTaille()) / PersSeg::EvalueTaille();
    const XPoint3 cible(100, 3000, 1500);
    const struct {
        const char* vue;
        PVec3 obs;
    } vues[] = {
        {"parallel from above front left", Direction(-1, -1, 1)},
        {"parallel from above front right", Direction(-1, 1, 1)},
        {"parallel from above back right", Direction(1, 1, 1)},
        {"parallel from above back left", Direction(1, -1, 1)},
        {"conic from the front", Oeil(-6000, 3000, 2500)},
        {"conic from above the slot", Oeil(100, 3400, 9000)},
    };
    for (const auto& v : vues) {
        SCOPED_TRACE(v.vue);
        gBilanPers.RAZGenerale();
        PersGroupe* groupe = Lance(v.obs, cible);
        ASSERT_TRUE(groupe);
        std::vector<const PersSeg*> segs;
        Segments(*groupe, segs);
        const auto n = std::count_if(segs.begin(), segs.end(), [&](const PersSeg* s) {
            return s->GetAttribut().GetId() == mur;
        });
        EXPECT_GT(n, 12); // the reveals show
        EXPECT_LE(uint32_t(n), place);
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
}

// A block whose top corner 2 is raised by 100 has a twisted top face: the explosion records
// anomaly 1030 once and sends that face as the four triangles of corners k, k + 1, k + 2, which
// cover it twice. The block (0, 0, 0) to (1000, 200, 3000), haut[2] = (1000, 200, 3100); the
// top's corners in face order P0 (1000, 0, 3000), P1 (1000, 200, 3100), P2 (0, 200, 3000),
// P3 (0, 0, 3000). By hand, half the cross products: P0P1P2 = |(-2e4, -1e5, 2e5)| / 2 =
// 112249.72, P1P2P3 = |(-2e4, 0, 2e5)| / 2 = 100498.76, P2P3P0 = 1e5, P3P0P1 =
// |(0, -1e5, 2e5)| / 2 = 111803.40. The five flat faces: bottom 1000 x 200, the end x = 0
// 200 x 3000, the side y = 0 1000 x 3000, and the side y = 200 and end x = 1000 trapezia of
// heights 3000 and 3100 (1000 x 3050, 200 x 3050).
TEST_F(BlocsTest, ATwistedFaceExplodesIntoFourTrianglesWithAnomaly1030) {
    struct Triangles : Recepteur {
        using Recepteur::Recepteur;
        int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
            aire += ((b - a) ^ (c - a)).Norme() / 2;
            ++faces;
            return 0;
        }
    };
    const uint32_t id = AjouteBloc(XPoint3(0, 0, 0), XPoint3(1000, 200, 3000));
    base.Unlock();
    E<Bloc>(id)->SetPtHaut(XPoint3(1000, 200, 3100), 2);
    Triangles r(ProcAction::kModeFaces);
    E<Bloc>(id)->DoExplosion(r);
    base.Unlock();
    EXPECT_EQ(Anomalies(1030, "Bloc (2)"), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    const double plates = 1000 * 200 + 200 * 3000 + 1000 * 3000 + 1000 * 3050 + 200 * 3050;
    const double triangles = 112249.72 + 100498.76 + 1e5 + 111803.40;
    EXPECT_NEAR(r.aire, plates + triangles, 2e3);
}

TEST_F(MurFacesTest, TheWorkingPlaneCutIsHoledByTheDoor) {
    // The plane y = 100 cuts the wall lengthwise: 10000 x 3000 less the door's 1000 x 2000.
    Recepteur coupe(ProcAction::kModeNormal);
    base.Unlock();
    EXPECT_EQ(E<Bloc>(mur)->DoGreenSegFac34(coupe, XPlan(XPoint3(0, 100, 0), XVecteur3(0, 1, 0))),
              0);
    EXPECT_NEAR(coupe.aire, 28e6, 1e3);
    EXPECT_TRUE(MemesTraits(coupe.segments, kCoupeY100));
    // A plane that misses the wall sends nothing.
    Recepteur rien(ProcAction::kModeNormal);
    EXPECT_EQ(E<Bloc>(mur)->DoGreenSegFac34(rien, XPlan(XPoint3(0, 500, 0), XVecteur3(0, 1, 0))),
              0);
    EXPECT_TRUE(rien.segments.empty());
    EXPECT_EQ(rien.faces, 0);
}

TEST_F(MurFacesTest, TheSectionByAVerticalPlaneIsTheWallsPolygonWithTheDoorsHole) {
    // Plane y = 100, facets and segments: one face of 28e6 (10000 x 3000 less the door) and
    // its outline, the outer rectangle opened at the bottom where the door passes.
    prm.SetFiltre(1, 1, 0, 0);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(0, 100, 0), XVecteur3(0, 1, 0)));
    prm.SetCacheCoupe(1);
    base.Unlock();
    E<Bloc>(mur)->CreeFaceCoupeSeuleBis(prm, 0, nullptr, 1);
    double aire = 0;
    int32_t faces = 0;
    const PersGroupe& groupe = *prm.GetObjet();
    const PersObj* m = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m))
        if (m->GetType() == PersObj::kTypeFace) {
            aire += static_cast<const PersSur*>(m)->GetAire();
            ++faces;
        }
    EXPECT_EQ(faces, 1);
    EXPECT_NEAR(aire, 28e6, 1e3);
    EXPECT_TRUE(MemesTraits(PiecesVisibles(groupe, mur), kCoupeY100));
    EXPECT_EQ(EqPers::fAuxil->GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

// Planes y = y0 beside the wall's back face (y = 200): on it or within the planes' thickness the
// face lying in the plane is made, with its outline; a hair beyond the thickness, or far away,
// nothing is.
TEST_F(MurFacesTest, ASectionPlaneMakesTheFaceItLiesOnWithinItsThicknessAndNothingBeyond) {
    ASSERT_GT(XPlan::fEcart, 0);
    const double e = XPlan::fEcart;
    const struct {
        double y;
        int32_t faces;
    } cas[] = {{200, 1},         {200 + e / 2, 1}, {200 - e / 2, 1}, {200 + e * 1.01, 0},
               {200 + 3 * e, 0}, {500, 0},         {-300, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "y = " << c.y);
        PersGroupe& groupe = *prm.GetObjet();
        groupe.Vider();
        groupe.Init();
        prm.SetFiltre(1, 1, 0, 0);
        prm.GetCoupe()->InitCoupe(XPlan(XPoint3(0, c.y, 0), XVecteur3(0, 1, 0)));
        prm.SetCacheCoupe(1);
        E<Bloc>(mur)->CreeFaceCoupeSeuleBis(prm, 0, nullptr, 1);
        int32_t faces = 0, segments = 0;
        const PersObj* m = groupe.GetFirst();
        for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m)) {
            faces += m->GetType() == PersObj::kTypeFace;
            segments += m->GetType() == PersObj::kTypeSeg;
        }
        EXPECT_EQ(faces, c.faces);
        if (c.faces == 0) EXPECT_EQ(segments, 0);
        if (c.faces != 0) EXPECT_GT(segments, 0);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

// The faces the group holds lying in the plane y = y0: their visible area.
double AireDansY(const PersGroupe& groupe, double y0) {
    double aire = 0;
    const PersObj* m = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m)) {
        if (m->GetType() == PersObj::kTypeGroupe)
            aire += AireDansY(static_cast<const PersGroupe&>(*m), y0);
        if (m->GetType() != PersObj::kTypeFace && m->GetType() != PersObj::kTypeFac) continue;
        const auto& f = static_cast<const PersSur&>(*m);
        bool dans = true;
        for (int32_t k = 0; k < 4; ++k)
            dans = dans && std::abs(f.GetCoin(k).y - y0) < 1;
        if (dans) aire += f.GetAire();
    }
    return aire;
}

// The section by y = 100 with the wall's own masks, seen from the side cut away (y > 100), from
// a little right and above (the eye along (0.2, 1, -0.3)): its masks are those of the slab kept
// (y < 100), its cut face (10000 x 3000 less the door) stays whole, and the front top edge and
// the front left edge (above z = 30, where the sight leaves under the wall) are hidden behind
// its own material, which its section objects alone leave drawn.
TEST_F(MurFacesTest, WithItsOwnMasksTheSectionShowsTheCutFaceAndHidesTheWallBehindIt) {
    prm.SetFiltre(1, 1, 0, 0);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(0, 100, 0), XVecteur3(0, -1, 0)));
    prm.SetCacheCoupe(1);
    prm.SetObs(Direction(0.2, 1, -0.3));
    const std::vector<Trait> bordAvant = {{XPoint3(0, 0, 3000), XPoint3(10000, 0, 3000)},
                                          {XPoint3(0, 0, 100), XPoint3(0, 0, 3000)}};
    // The section objects alone: the front edges drawn.
    E<Bloc>(mur)->CreeObjCoupeBis(prm, nullptr, 1);
    base.Unlock();
    EXPECT_TRUE(Couverts(bordAvant, PiecesVisibles(*prm.GetObjet(), mur), 2, ", not drawn"));
    // With the wall's own masks first.
    prm.SetPlace(arene.Debut(), 40000, 20000, 40000);
    const int32_t masques = prm.GetMasque()->GetNb();
    E<Bloc>(mur)->FCreeObjMasqueCoupe(prm, nullptr, 1);
    base.Unlock();
    EXPECT_GT(prm.GetMasque()->GetNb(), masques);
    EXPECT_NEAR(AireDansY(*prm.GetObjet(), 100), 28e6, 1e3);
    const std::vector<Trait> pieces = PiecesVisibles(*prm.GetObjet(), mur);
    for (const Trait& t : bordAvant)
        for (int k = 1; k < 20; ++k)
            EXPECT_FALSE(SurUnTrait(t.a + (t.b - t.a) * (k / 20.0), pieces, 2))
                << Texte(t.a) << " - " << Texte(t.b) << " is drawn";
    EXPECT_TRUE(Couverts(kCoupeY100, pieces, 2, ", the cut's outline, is not drawn"));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // A family head whose sub-block cannot be opened makes nothing (anomaly 573).
    Add<KindPers>(mur);
    PrmPers vide;
    E<Bloc>(mur)->FCreeObjMasqueCoupe(vide, nullptr, 1);
    EXPECT_EQ(Anomalies(573, "Bloc (2)"), 1);
}

} // namespace
} // namespace perspective_tests
