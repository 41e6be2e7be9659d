// Where walls meet: the L join on its mitre (equal and unequal thicknesses, walls stopping short,
// side faces paired crosswise, a wall turning the other way), the T join on a plain and on a
// leaning face, the failures that change nothing; the block services working on copies; and the
// real joins of a database reshaping real blocks, kept through a write, a read and a new
// regeneration.
//
// Every corner below is worked out by hand in the plan (x, y); the walls stand on z = 0 and are
// vertical, so each top corner stands over its bottom corner.

#include "BuildingTestSupport.h"

#include "elements/building/Building.h"
#include "elements/building/IntersectionBloc.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <new>
#include <string>

namespace {

// The four corners of a wall in the plan, in the block's corner order.
using Plan = std::array<XPoint3, 4>;

// A wall on z = 0, hauteur high, over the four plan corners.
void Poser(BlocGeo& b, const Plan& plan, double hauteur = 3000) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = P(plan[size_t(i)].x, plan[size_t(i)].y, 0);
        haut[i] = P(plan[size_t(i)].x, plan[size_t(i)].y, hauteur);
    }
    b.SetPtBasHaut(bas, haut);
}

Bloc Mur(const Plan& plan, double hauteur = 3000) {
    Bloc b;
    Poser(b, plan, hauteur);
    return b;
}

// Within a millionth of a model unit of the hand-worked values.
::testing::AssertionResult CoinsProches(const char*, const char*, const char*, const Bloc& b,
                                        const Plan& plan, double hauteur) {
    std::string faux;
    for (int i = 0; i < 4; ++i) {
        const XPoint3& p = plan[size_t(i)];
        for (const XPoint3& attendu : {P(p.x, p.y, 0), P(p.x, p.y, hauteur)}) {
            const XPoint3 lu = attendu.z == 0 ? b.GetPtBas(i) : b.GetPtHaut(i);
            if (std::fabs(lu.x - attendu.x) > 1e-6 || std::fabs(lu.y - attendu.y) > 1e-6 ||
                std::fabs(lu.z - attendu.z) > 1e-6)
                faux += " corner " + std::to_string(i) + ": " + Texte(lu) + " for " +
                        Texte(attendu) + ";";
        }
    }
    if (faux.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faux;
}
#define EXPECT_COINS(b, plan, hauteur) EXPECT_PRED_FORMAT3(CoinsProches, b, plan, hauteur)

// The same eight corners, to the last bits of a double.
void ExpectMemesCoins(const Bloc& a, const Bloc& b) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(a.GetPtBas(i), b.GetPtBas(i)) << i;
        EXPECT_POINT(a.GetPtHaut(i), b.GetPtHaut(i)) << i;
    }
}

class RencontreL : public Tolerances {};
class RencontreT : public Tolerances {};

// ---- The walls of the tests

// A wall along x, 200 thick, drawn from x = 0 to x = 1000: face 0 is y = 0 (its outer side in
// the corner below), face 1 its end x = 1000, face 2 y = 200 (inner side), face 3 its start.
const Plan kA = {P(0, 0, 0), P(1000, 0, 0), P(1000, 200, 0), P(0, 200, 0)};
// A wall along y, 200 thick, drawn from y = 0 to y = 1000 on the outer line x = 1000: face 0 is
// x = 1000 (outer), face 1 its far end y = 1000, face 2 x = 800 (inner), face 3 its end y = 0.
// It overlaps kA in the square (800..1000, 0..200).
const Plan kB = {P(1000, 0, 0), P(1000, 1000, 0), P(800, 1000, 0), P(800, 0, 0)};

// The L of kA and kB. The outer corner line is where y = 0 meets x = 1000, at (1000, 0); the
// inner one where y = 200 meets x = 800, at (800, 200). The mitre through both is x + y = 1000,
// at 45 degrees to each wall. kA's end corners slide along its sides: (1000, 0) along y = 0
// stays at (1000, 0), (1000, 200) along y = 200 goes to (800, 200). kB's end corners slide
// along its sides: (800, 0) along x = 800 goes to (800, 200), (1000, 0) along x = 1000 stays.
const Plan kAOnglet = {P(0, 0, 0), P(1000, 0, 0), P(800, 200, 0), P(0, 200, 0)};
const Plan kBOnglet = {P(1000, 0, 0), P(1000, 1000, 0), P(800, 1000, 0), P(800, 200, 0)};

// ---- The L join

TEST_F(RencontreL, TwoWallsMeetOnTheirMitre) {
    struct Cas {
        const char* quoi;
        Plan a, b;
        double hauteurB;
        int16_t c1, c2;      // the codes given
        Plan aApres, bApres; // the corners worked out by hand
        int16_t c1Apres, c2Apres;
    };
    const Cas cas[] = {
        {"equal walls at right angles, both outer sides", kA, kB, 3000, 0x0001, 0x0003, kAOnglet,
         kBOnglet, 0x0001, 0x0003},
        {"the same walls, both inner sides", kA, kB, 3000, 0x0201, 0x0203, kAOnglet, kBOnglet,
         0x0201, 0x0203},
        // The inner side of kA with the outer side of kB: the lines (1000, 200) and (800, 0) give
        // the plane x - y = 800, which leaves both far ends, (0, 200) of kA and (1000, 1000) of
        // kB, on one side. Paired again, kA's side becomes its face 0 and the mitre is right.
        {"sides paired crosswise", kA, kB, 3000, 0x0201, 0x0003, kAOnglet, kBOnglet, 0x0001,
         0x0003},
        // The other way round: x = 800 with y = 0 leaves both far ends on one side of x - y =
        // 800; kA's side becomes its inner face 2.
        {"outer side of the first, inner side of the second", kA, kB, 3000, 0x0001, 0x0203,
         kAOnglet, kBOnglet, 0x0201, 0x0203},
        // Both walls short of the corner: the ends are carried out to the same mitre.
        {"walls stopping short of the corner",
         {P(0, 0, 0), P(900, 0, 0), P(900, 200, 0), P(0, 200, 0)},
         {P(1000, 100, 0), P(1000, 1000, 0), P(800, 1000, 0), P(800, 100, 0)},
         3000,
         0x0001,
         0x0003,
         kAOnglet,
         kBOnglet,
         0x0001,
         0x0003},
        // kB drawn turning the other way: face 0 is x = 800 (inner), 2 is x = 1000 (outer), 3
        // its end y = 0 from (1000, 0) to (800, 0).
        {"the second wall turning the other way",
         kA,
         {P(800, 0, 0), P(800, 1000, 0), P(1000, 1000, 0), P(1000, 0, 0)},
         3000,
         0x0001,
         0x0203,
         kAOnglet,
         {P(800, 200, 0), P(800, 1000, 0), P(1000, 1000, 0), P(1000, 0, 0)},
         0x0001,
         0x0203},
        // A second wall 400 thick and lower: the inner corner line is at (600, 200), the mitre
        // x + 2y = 1000 runs from it to (1000, 0), not at 45 degrees. kA's inner end corner
        // goes along y = 200 to (600, 200); kB's (600, 0) along x = 600 to (600, 200).
        {"walls of different thicknesses",
         kA,
         {P(1000, 0, 0), P(1000, 1000, 0), P(600, 1000, 0), P(600, 0, 0)},
         2500,
         0x0001,
         0x0003,
         {P(0, 0, 0), P(1000, 0, 0), P(600, 200, 0), P(0, 200, 0)},
         {P(1000, 0, 0), P(1000, 1000, 0), P(600, 1000, 0), P(600, 200, 0)},
         0x0001,
         0x0003},
    };
    for (const Cas& c : cas) {
        Bloc a = Mur(c.a);
        Bloc b = Mur(c.b, c.hauteurB);
        int16_t c1 = c.c1;
        int16_t c2 = c.c2;
        ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2)) << c.quoi;
        EXPECT_COINS(a, c.aApres, 3000) << c.quoi;
        EXPECT_COINS(b, c.bApres, c.hauteurB) << c.quoi;
        EXPECT_EQ(c1, c.c1Apres) << c.quoi;
        EXPECT_EQ(c2, c.c2Apres) << c.quoi;
        EXPECT_TRUE(a.IsCoherent()) << c.quoi;
        EXPECT_TRUE(b.IsCoherent()) << c.quoi;
    }
}

TEST_F(RencontreL, TheMitreOfWallsAlreadyJoinedIsTheSame) {
    Bloc a = Mur(kA);
    Bloc b = Mur(kB);
    int16_t c1 = 0x0201;
    int16_t c2 = 0x0003;
    ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2));
    const Bloc a1 = a;
    const Bloc b1 = b;
    ASSERT_TRUE(IntersectionBlocL(&a, &b, &c1, &c2));
    ExpectMemesCoins(a, a1);
    ExpectMemesCoins(b, b1);
    EXPECT_EQ(c1, 0x0001);
    EXPECT_EQ(c2, 0x0003);
}

TEST_F(RencontreL, FailuresLeaveTheCodesAndChangeWhatTheyReached) {
    // Parallel walls: y = 0 of kA and y = 400 of the other meet nowhere. Nothing moves.
    {
        Bloc a = Mur(kA);
        Bloc c = Mur({P(0, 400, 0), P(1000, 400, 0), P(1000, 600, 0), P(0, 600, 0)});
        int16_t c1 = 0x0001;
        int16_t c2 = 0x0003;
        EXPECT_FALSE(IntersectionBlocL(&a, &c, &c1, &c2));
        EXPECT_COINS(a, kA, 3000);
        EXPECT_COINS(c, (Plan{P(0, 400, 0), P(1000, 400, 0), P(1000, 600, 0), P(0, 600, 0)}), 3000);
        EXPECT_EQ(c1, 0x0001);
        EXPECT_EQ(c2, 0x0003);
    }
    // kB's far end given as its end face 1: its first corner (800, 0) of face 3 is on the same
    // side of x + y = 1000 as kA's (0, 200), so the sides are paired again into x - y = 800
    // (through (800, 0) and (1000, 200)). kA's end moves: (1000, 0) along y = 0 to (800, 0),
    // (1000, 200) along y = 200 stays. kB's far end would fall onto (1000, 200) and (800, 0),
    // the latter its own corner 3: no block is left, so the second move fails. The first block
    // stays moved; the codes are not written.
    {
        Bloc a = Mur(kA);
        Bloc b = Mur(kB);
        int16_t c1 = 0x0001;
        int16_t c2 = 0x0001;
        EXPECT_FALSE(IntersectionBlocL(&a, &b, &c1, &c2));
        EXPECT_COINS(a, (Plan{P(0, 0, 0), P(800, 0, 0), P(1000, 200, 0), P(0, 200, 0)}), 3000);
        EXPECT_COINS(b, kB, 3000);
        EXPECT_EQ(c1, 0x0001);
        EXPECT_EQ(c2, 0x0001);
    }
    // Faces beyond the numbering give no plane.
    {
        Bloc a = Mur(kA);
        Bloc b = Mur(kB);
        int16_t c1 = 0x0701;
        int16_t c2 = 0x0003;
        EXPECT_FALSE(IntersectionBlocL(&a, &b, &c1, &c2));
        EXPECT_COINS(a, kA, 3000);
        EXPECT_FALSE(IntersectionBlocL(&a, nullptr, &c1, &c2));
    }
}

// ---- The T join

// A wall along y, 200 thick, from y = -1000 to y = 1000: face 0 is x = 600, facing kA's end.
const Plan kTraverse = {P(600, -1000, 0), P(600, 1000, 0), P(800, 1000, 0), P(800, -1000, 0)};
// A wall 500 long along x: face 1 its end x = 500.
const Plan kCourt = {P(0, 0, 0), P(500, 0, 0), P(500, 200, 0), P(0, 200, 0)};

TEST_F(RencontreT, TheWallStopsOnTheOtherWallsFace) {
    // The end corners slide along y = 0 and y = 200 onto x = 600.
    const Plan arrete = {P(0, 0, 0), P(600, 0, 0), P(600, 200, 0), P(0, 200, 0)};
    {
        Bloc a = Mur(kCourt);
        Bloc b = Mur(kTraverse);
        ASSERT_TRUE(IntersectionBlocT(&a, &b, 1, 0));
        EXPECT_COINS(a, arrete, 3000);
        EXPECT_COINS(b, kTraverse, 3000);
    }
    // An end cut askew comes square onto the face.
    {
        Bloc a = Mur({P(0, 0, 0), P(500, 0, 0), P(400, 200, 0), P(0, 200, 0)});
        Bloc b = Mur(kTraverse);
        ASSERT_TRUE(IntersectionBlocT(&a, &b, 1, 0));
        EXPECT_COINS(a, arrete, 3000);
    }
    // A leaning face: its top 300 further along x, the plane x = 600 + z / 10. The bottom end
    // corners land at x = 600, the top ones (z = 3000) at x = 900.
    {
        Bloc a = Mur(kCourt);
        Bloc b = Mur(kTraverse);
        for (int i = 0; i < 4; ++i)
            b.SetPtHaut(b.GetPtHaut(i) + XVecteur3(300, 0, 0), i);
        ASSERT_TRUE(IntersectionBlocT(&a, &b, 1, 0));
        EXPECT_POINT(a.GetPtBas(1), P(600, 0, 0));
        EXPECT_POINT(a.GetPtBas(2), P(600, 200, 0));
        EXPECT_POINT(a.GetPtHaut(1), P(900, 0, 3000));
        EXPECT_POINT(a.GetPtHaut(2), P(900, 200, 3000));
        EXPECT_POINT(a.GetPtHaut(0), P(0, 0, 3000));
    }
}

TEST_F(RencontreT, AFailedJoinChangesNothing) {
    struct Cas {
        const char* quoi;
        Plan b;
        int16_t face;
    };
    const Cas cas[] = {
        // Face 1 of kTraverse is y = 1000, parallel to kCourt's sides: no end corner reaches it.
        {"a face parallel to the wall's sides", kTraverse, 1},
        // Face 2 of this wall is x = 0, kCourt's own start: the end would fall onto the start
        // and leave no block.
        {"a result that is no block",
         {P(-200, -1000, 0), P(-200, 1000, 0), P(0, 1000, 0), P(0, -1000, 0)},
         2},
        {"a face beyond the numbering", kTraverse, 6},
    };
    for (const Cas& c : cas) {
        Bloc a = Mur(kCourt);
        Bloc b = Mur(c.b);
        EXPECT_FALSE(IntersectionBlocT(&a, &b, 1, c.face)) << c.quoi;
        EXPECT_COINS(a, kCourt, 3000) << c.quoi;
    }
}

// ---- The block services

class Raccords : public Tolerances {
protected:
    void SetUp() override {
        Tolerances::SetUp();
        ElemTypeTable::Reset();
        ASSERT_EQ(EnregistrerGenresModele(), 0);
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        ElemTypeTable::Reset();
        ResetBuildingServices();
        Tolerances::TearDown();
    }

    // A wall added to the base; its ID.
    uint32_t AjouteMur(const Plan& plan, double hauteur = 3000) {
        void* place = base.GetNouveau(sizeof(Bloc));
        EXPECT_NE(place, nullptr);
        auto* b = ::new (place) Bloc;
        b->IElemBase(&base, nullptr);
        Poser(*b, plan, hauteur);
        EXPECT_EQ(base.AjouterElement(b, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    // A join of kind R from block a (its father) to block b (its mother), linked into both
    // blocks' families; its ID.
    template <class R> uint32_t AjouteRaccord(uint32_t a, uint32_t b, int16_t f1, int16_t f2) {
        void* place = base.GetNouveau(sizeof(R));
        EXPECT_NE(place, nullptr);
        auto* r = ::new (place) R;
        r->IRelation(&base, nullptr, a, b, f1, f2);
        EXPECT_EQ(base.AjouterElement(r, 1, 0), 0);
        const uint32_t id = base.GetNbElem();
        base.GetElem(a)->MiseAJourFamille(1);
        base.Unlock();
        return id;
    }
    Bloc& M(uint32_t id) { return *static_cast<Bloc*>(base.GetElem(id)); }
    ElemRelation& R(uint32_t id) { return *static_cast<ElemRelation*>(base.GetElem(id)); }

    BaseDD base;
};

TEST_F(Raccords, TheServicesMeetOnCopiesAndCommitOnlyWhenBothMoved) {
    Bloc a = Mur(kA);
    Bloc b = Mur(kB);
    b.SetParamBloc(5);
    b.SetVisibilite(0x123);
    int16_t c1 = 0x0201;
    int16_t c2 = 0x0003;
    ASSERT_TRUE(gBlocServices->IntersectionBlocL(a, b, &c1, &c2));
    EXPECT_COINS(a, kAOnglet, 3000);
    EXPECT_COINS(b, kBOnglet, 3000);
    EXPECT_EQ(c1, 0x0001);
    EXPECT_EQ(c2, 0x0003);
    EXPECT_EQ(b.GetParamBloc(), 5);
    EXPECT_EQ(b.GetVisibilite(), 0x123u); // hiding the faces is the join's own business

    // The second move fails (see the free function's case): here neither block changes.
    Bloc a2 = Mur(kA);
    Bloc b2 = Mur(kB);
    c1 = 0x0001;
    c2 = 0x0001;
    EXPECT_FALSE(gBlocServices->IntersectionBlocL(a2, b2, &c1, &c2));
    EXPECT_COINS(a2, kA, 3000);
    EXPECT_COINS(b2, kB, 3000);
    EXPECT_EQ(c1, 0x0001);
    EXPECT_EQ(c2, 0x0001);

    // The T join on the block itself.
    Bloc court = Mur(kCourt);
    Bloc traverse = Mur(kTraverse);
    EXPECT_TRUE(gBlocServices->IntersectionBlocT(court, traverse, 1, 0));
    EXPECT_POINT(court.GetPtHaut(2), P(600, 200, 3000));
    EXPECT_FALSE(gBlocServices->IntersectionBlocT(court, traverse, 1, 1));
    EXPECT_POINT(court.GetPtHaut(2), P(600, 200, 3000));

    // Elements that are not blocks do not meet.
    Element3D autre;
    EXPECT_FALSE(gBlocServices->IntersectionBlocL(a, autre, &c1, &c2));
    EXPECT_FALSE(gBlocServices->IntersectionBlocL(autre, b, &c1, &c2));
    EXPECT_FALSE(gBlocServices->IntersectionBlocT(autre, b, 1, 0));
    EXPECT_FALSE(gBlocServices->IntersectionBlocT(a, autre, 1, 0));
}

// ---- The joins of a database

// A wall along x from x = 2000 back to x = 1100, 200 thick: face 1 its end x = 1100, facing kB's
// outer side x = 1000 (kB's face 0). Its T join stops it there: (1000, 400) and (1000, 600).
const Plan kC = {P(2000, 400, 0), P(1100, 400, 0), P(1100, 600, 0), P(2000, 600, 0)};
const Plan kCArrete = {P(2000, 400, 0), P(1000, 400, 0), P(1000, 600, 0), P(2000, 600, 0)};

TEST_F(Raccords, RealJoinsReshapeRealBlocksAndKeepTheirShapeThroughAFile) {
    const uint32_t a = AjouteMur(kA);
    const uint32_t b = AjouteMur(kB);
    const uint32_t c = AjouteMur(kC);
    // kA's inner side with kB's outer one: the join finds the crossed pairing and keeps it.
    const uint32_t l = AjouteRaccord<RaccordL>(a, b, 0x0201, 0x0003);
    const uint32_t t = AjouteRaccord<RaccordT>(c, b, 1, 0);

    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_COINS(M(a), kAOnglet, 3000);
    EXPECT_COINS(M(b), kBOnglet, 3000);
    EXPECT_COINS(M(c), kCArrete, 3000);
    EXPECT_EQ(R(l).GetFace1(), 0x0001);
    EXPECT_EQ(R(l).GetFace2(), 0x0003);
    // The L hides the two mitre faces (kA's face 1, kB's face 3); the T hides kB's face 0.
    EXPECT_EQ(M(a).GetVisibilite(), Bloc::kVisibiliteCreation & ~0x262u);
    EXPECT_EQ(M(b).GetVisibilite(), Bloc::kVisibiliteCreation & ~0x898u & ~0x131u);
    EXPECT_EQ(M(c).GetVisibilite(), Bloc::kVisibiliteCreation);
    const Bloc a1 = M(a);
    const Bloc b1 = M(b);
    const Bloc c1 = M(c);
    base.Unlock();

    // Regenerated again: nothing moves.
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    ExpectMemesCoins(M(a), a1);
    ExpectMemesCoins(M(b), b1);
    ExpectMemesCoins(M(c), c1);
    base.Unlock();

    // Written, read into another base and regenerated there: the same corners and faces.
    const std::string chunk =
        BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return lue.ReadListe(f); }), 0);
    ASSERT_EQ(lue.GetNbElem(), 5u);
    ASSERT_EQ(lue.ExecuteAllHistorique(1), 0);
    auto bloc = [&](uint32_t id) -> Bloc& { return *dynamic_cast<Bloc*>(lue.GetElem(id)); };
    ExpectMemesCoins(bloc(a), a1);
    ExpectMemesCoins(bloc(b), b1);
    ExpectMemesCoins(bloc(c), c1);
    auto* raccord = dynamic_cast<RaccordL*>(lue.GetElem(l));
    ASSERT_NE(raccord, nullptr);
    EXPECT_EQ(raccord->GetFace1(), 0x0001);
    EXPECT_NE(dynamic_cast<RaccordT*>(lue.GetElem(t)), nullptr);
    EXPECT_EQ(bloc(b).GetVisibilite(), b1.GetVisibilite());
    lue.Unlock();
}

TEST_F(Raccords, RealJoinsThatCannotMeetChangeNothing) {
    const Plan parallele = {P(0, 400, 0), P(1000, 400, 0), P(1000, 600, 0), P(0, 600, 0)};
    const Plan derriere = {P(-200, -1000, 0), P(-200, 1000, 0), P(0, 1000, 0), P(0, -1000, 0)};
    const uint32_t a = AjouteMur(kA);
    const uint32_t p = AjouteMur(parallele);
    const uint32_t court = AjouteMur(kCourt);
    const uint32_t d = AjouteMur(derriere);
    const uint32_t l = AjouteRaccord<RaccordL>(a, p, 0x0001, 0x0003);
    const uint32_t t = AjouteRaccord<RaccordT>(court, d, 1, 2);

    EXPECT_EQ(base.ExecuteHistorique(l), -1);
    EXPECT_EQ(base.ExecuteHistorique(t), -1);
    EXPECT_COINS(M(a), kA, 3000);
    EXPECT_COINS(M(p), parallele, 3000);
    EXPECT_COINS(M(court), kCourt, 3000);
    EXPECT_COINS(M(d), derriere, 3000);
    EXPECT_EQ(R(l).GetFace1(), 0x0001);
    for (uint32_t id : {a, p, court, d})
        EXPECT_EQ(M(id).GetVisibilite(), Bloc::kVisibiliteCreation) << id;
    base.Unlock();
}

} // namespace
