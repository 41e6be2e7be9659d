// The element and point picks on a base of stand-in elements whose distances, boxes, numbered
// points and sight answers are set by hand: the ties, the radius boundaries, the box test, the
// filters and the lock contract.

#include "tools/commun/Chercher.h"

#include "FauxElement.h"

#include "drawing/PConique.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace {

using namespace tools_tests;
using Chercher = AvecFaux;

TEST_F(Chercher, ChercherUnTiesGoToTheLaterElementAndTheRadiusIsIncluded) {
    struct Cas {
        const char* nom;
        std::vector<double> distances;
        double rayon;
        uint32_t attendu;
    };
    // The IDs start again at 1 after Vider, so attendu is the element's rank in distances, and 0
    // means none. In {2, 2, 4} the second 2 replaces the first, so an equal distance is enough to
    // take over.
    const Cas cas[] = {
        {"nearest", {3, 1, 2}, 5, 2},          {"tie: the later", {2, 2, 4}, 5, 2},
        {"tie after", {1, 3, 1}, 5, 3},        {"exactly at the radius is taken", {5}, 5, 1},
        {"beyond the radius", {5.0001}, 5, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        for (double d : c.distances)
            AjouteADistance(d);
        EXPECT_EQ(Id(ChercherUn(base, &origine, c.rayon, kVu)), c.attendu);
        // ChercherUn leaves the base locked when it answers an element, so the lock is given back
        // before the next Vider.
        base.Unlock();
    }
}

TEST_F(Chercher, ChercherUnTestsTheWidenedBoxFlagsAndFilter) {
    // Box (0 0 0)-(10 10 10); radius 2: the widened box runs from -2 to 12 on each axis.
    const uint32_t id = Ajoute(kVu, [](Faux& e) {
        // Distance 0 is inside the radius for every point tried, so only the box can refuse. bas
        // stays at its default (0, 0, 0).
        e.dist = 0;
        e.haut = XPoint3(10, 10, 10);
    });
    struct Cas {
        XPoint3 p;
        bool pris;
    };
    const Cas cas[] = {
        {XPoint3(-2, 5, 5), true},
        {XPoint3(12, 12, 12), true}, // on the widened bounds
        {XPoint3(-2.001, 5, 5), false},
        {XPoint3(5, 5, 12.001), false},
    };
    for (const Cas& c : cas) {
        XPoint3 p = c.p;
        EXPECT_EQ(Id(ChercherUn(base, &p, 2, kVu)), c.pris ? id : 0u) << p.x << " " << p.z;
        base.Unlock();
    }
    XPoint3 p(5, 5, 5);
    EXPECT_EQ(ChercherUn(base, &p, 2, kVu | 0x1), nullptr) << "a required flag missing";
    EXPECT_EQ(ChercherUn(base, &p, 2, kVu, &BaseDD::BlocSeul), nullptr) << "filtered out";
    // A filter that answers 0 lets the element through. The lambda captures nothing, which is what
    // allows it to convert to a plain function pointer.
    unsigned char (*garde)(ElemBase*) = [](ElemBase*) -> unsigned char { return 0; };
    EXPECT_EQ(Id(ChercherUn(base, &p, 2, kVu, garde)), id);
    base.Unlock();
    // GetEncombrement now answers 0, and the element is passed over even though its distance is 0.
    Elem(id)->avecBoite = false;
    EXPECT_EQ(ChercherUn(base, &p, 2, kVu), nullptr) << "no box, no element";
}

TEST_F(Chercher, LockContract) {
    // One element at distance 1: a radius of 5 finds it and a radius of 0.5 doesn't, which gives
    // both outcomes of the lock rule.
    AjouteADistance(1);
    ASSERT_FALSE(base.IsLocked());
    EXPECT_NE(ChercherUn(base, &origine, 5, kVu), nullptr);
    EXPECT_TRUE(base.IsLocked()) << "the element answered stays in place";
    base.Unlock();
    EXPECT_EQ(ChercherUn(base, &origine, 0.5, kVu), nullptr);
    EXPECT_FALSE(base.IsLocked()) << "nothing answered: unlocked as on entry";
    base.GetElem(1);
    EXPECT_EQ(ChercherUn(base, &origine, 0.5, kVu), nullptr);
    EXPECT_TRUE(base.IsLocked()) << "locked on entry: left locked";
    base.Unlock();
    ElemBase* a = nullptr;
    ElemBase* b = nullptr;
    // Nothing lies within 0.5, yet the lock stays: a caller of this search has to unlock whether
    // or not it got elements.
    ChercherDeuxSegCer(base, &origine, &a, &b, 0.5, kVu);
    EXPECT_TRUE(base.IsLocked()) << "the two-element search never unlocks";
    base.Unlock();
    uint32_t id = 0;
    int16_t n = 0;
    XPoint3 trouve;
    TDessin dessin;
    ChercherPt(base, &origine, &dessin, &trouve, &id, &n, 5);
    EXPECT_FALSE(base.IsLocked()) << "the point searches unlock at their end";
}

TEST_F(Chercher, ChercherDeuxSegCerKeepsTheFirstOnTiesAndWantsStrictlyInside) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<uint32_t, double>> elements; // type, distance
        uint32_t premier;
        uint32_t second;
    };
    // In the first row the nearer second element moves the first one down to second place.
    // Distances 1, 4, 2 give elements 1 and 2, then element 3 at 2 pushes out the 4. With equal
    // distances a later element replaces neither, the reverse of ChercherUn.
    const Cas cas[] = {
        {"two in order", {{3, 2}, {0xA, 1}}, 2, 1},
        {"third nearer than the second", {{3, 1}, {3, 4}, {0xA, 2}}, 1, 3},
        {"ties keep the first", {{3, 2}, {3, 2}, {3, 2}}, 1, 2},
        {"at the radius: none", {{3, 5}, {0xA, 5}}, 0, 0},
        {"other types ignored", {{1, 0}, {6, 0}, {3, 3}}, 3, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        for (auto [type, d] : c.elements)
            Ajoute(kVu, [&](Faux& e) {
                e.type = type;
                e.dist = d;
                e.avecBoite = false; // no box test here
            });
        ElemBase* a = nullptr;
        ElemBase* b = nullptr;
        ChercherDeuxSegCer(base, &origine, &a, &b, 5, kVu);
        EXPECT_EQ(Id(a), c.premier);
        EXPECT_EQ(Id(b), c.second);
        base.Unlock();
    }
}

TEST_F(Chercher, ChercherEnfantTakesTheNearestChildOfTheTypeStrictlyInside) {
    const uint32_t pere = AjouteADistance(0);
    auto enfant = [&](uint32_t type, double d) {
        return Ajoute(kVu, [&](Faux& e) {
            e.type = type;
            e.dist = d;
            e.SetIDPere(pere);
        });
    };
    // The children of type 6 start with distances 3, 2, 2: the second replaces the first, and the
    // third, only equal, does not replace the second.
    enfant(6, 3);
    const uint32_t a = enfant(6, 2);
    enfant(6, 2); // tie: the first stays
    enfant(3, 0); // another type
    enfant(6, 5); // at the radius
    // The children only name their father; the father's family is brought up to date after the
    // last of them is added and before the search goes through it.
    Elem(pere)->MiseAJourFamille(0);
    // base.GetElem is called directly because Elem gives the lock back, and the father has to stay
    // locked while the search uses the pointer.
    ElemBase* p = base.GetElem(pere);
    EXPECT_EQ(Id(ChercherEnfant(base, p, &origine, 6, 5)), a);
    EXPECT_TRUE(base.IsLocked());
    base.Unlock();
    p = base.GetElem(pere);
    // The nearest child is at exactly 2, so a radius of 2 finds nothing.
    EXPECT_EQ(ChercherEnfant(base, p, &origine, 6, 2), nullptr);
    EXPECT_TRUE(base.IsLocked()) << "locked on entry (by the caller's GetElem)";
    base.Unlock();
}

// The plan view of a new drawing looks down z: a point's view coordinates are its x and y.
TEST_F(Chercher, ChercherPtComparesNumberedPointsInTheView) {
    TDessin dessin;
    ASSERT_NE(dessin.GetProj(), nullptr);
    const XPoint2 v = dessin.Projette(XPoint3(3, 4, 100));
    ASSERT_NEAR(v.x, 3, 1e-9);
    ASSERT_NEAR(v.y, 4, 1e-9);
    // Builds an element with no father whose points are numbered from 0. Faux has room for three
    // points, so the list must not be longer.
    auto racine = [&](std::vector<XPoint3> points, uint32_t flags = kVu) {
        return Ajoute(flags, [&](Faux& e) {
            e.bas = XPoint3(-50, -50, 0);
            e.haut = XPoint3(50, 50, 10);
            e.nbPts = int(points.size());
            for (size_t i = 0; i < points.size(); ++i)
                e.pts[i] = points[i];
        });
    };
    // |dx| + |dy| from (0, 0): 3 + 1 = 4 for point 1 of the first, 2 + 2 = 4 for the second
    // (a tie: the first stays), 0.5 + 0 for a point of a hidden element.
    const uint32_t premier = racine({XPoint3(9, 9, 0), XPoint3(3, -1, 7)});
    racine({XPoint3(2, 2, 0)});
    racine({XPoint3(0.5, 0, 0)}, chercher::kSelectionnable); // not displayed
    XPoint3 entree(0, 0, 0);
    XPoint3 trouve;
    uint32_t id = 0;
    int16_t n = -1;
    // Point 0 of the first element is 9 + 9 = 18 away, so the answer must be number 1. n starts at
    // -1, which is no point number, so a value left unwritten would show.
    ASSERT_EQ(ChercherPt(base, &entree, &dessin, &trouve, &id, &n, 10), 1);
    EXPECT_EQ(id, premier);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(trouve, XPoint3(3, -1, 7));
    // At exactly the radius nothing is found and the found point is the input point.
    id = 0;
    // The best distance is 4 and so is the radius: this search wants strictly less, unlike
    // ChercherUn.
    EXPECT_EQ(ChercherPt(base, &entree, &dessin, &trouve, &id, &n, 4), 0);
    EXPECT_EQ(trouve, entree);

    // Children: one flagged 0x800 gives no point; a plain one does.
    const uint32_t sans = Ajoute(kVu | chercher::kSansPoints, [&](Faux& e) {
        e.SetIDPere(premier);
        e.nbPts = 1;
        // At 0.1 this point would beat the 4, so only the flag can keep it out.
        e.pts[0] = XPoint3(0, 0.1, 0);
    });
    Elem(premier)->MiseAJourFamille(0);
    ASSERT_EQ(ChercherPt(base, &entree, &dessin, &trouve, &id, &n, 10), 1);
    EXPECT_NE(id, sans);
    const uint32_t avec = Ajoute(kVu, [&](Faux& e) {
        e.SetIDPere(premier);
        e.nbPts = 1;
        e.pts[0] = XPoint3(0, 0.2, 0);
    });
    Elem(premier)->MiseAJourFamille(0);
    ASSERT_EQ(ChercherPt(base, &entree, &dessin, &trouve, &id, &n, 10), 1);
    EXPECT_EQ(id, avec);

    // A family whose bounding sphere the sight line misses is passed over.
    XPoint3 loin(1000, 1000, 0);
    // In the view the input is about 2000 away in |dx| + |dy|, far inside the radius of 1e6, so
    // the radius can't be what refuses the family.
    EXPECT_EQ(ChercherPt(base, &loin, &dessin, &trouve, &id, &n, 1e6), 0);
}

TEST_F(Chercher, GetPtOuvTakesTheOpeningsOfWallsInsideTheClip) {
    TDessin dessin;
    auto mur = [&](uint32_t flags) {
        return Ajoute(flags, [](Faux& e) { e.type = BaseDD::kTypeBloc; });
    };
    auto ouverture = [&](uint32_t pere, uint32_t flags, XPoint3 p) {
        return Ajoute(flags, [&](Faux& e) {
            e.type = 6;
            e.SetIDPere(pere);
            e.nbPts = 1;
            e.pts[0] = p;
        });
    };
    const uint32_t dedans = mur(kVu | chercher::kClip);
    const uint32_t dehors = mur(chercher::kSelectionnable);  // 0x400 is one of the display bits
    // This opening at distance 0 and the next at 0.1 are both nearer than the right answer; either
    // would win if its own filter let it through.
    ouverture(dehors, kVu, XPoint3(0, 0, 0));                // wall outside the clip
    ouverture(dedans, chercher::kTrace, XPoint3(0, 0.1, 0)); // not selectable
    // |1| + |1| = 2. The same sum makes the later search with radius 2 find nothing, as equality
    // isn't enough.
    const uint32_t bonne = ouverture(dedans, kVu, XPoint3(1, 1, 0)); // 2
    ouverture(dedans, kVu, XPoint3(-1, 1, 0));                       // 2 again: the first stays
    Elem(dedans)->MiseAJourFamille(0);
    Elem(dehors)->MiseAJourFamille(0);
    XPoint3 entree(0, 0, 0);
    XPoint3 trouve;
    uint32_t id = 0;
    int16_t n = -1;
    ASSERT_EQ(GetPtOuv(base, &entree, &dessin, &trouve, &id, &n, 5), 1);
    EXPECT_EQ(id, bonne);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GetPtOuv(base, &entree, &dessin, &trouve, &id, &n, 2), 0);
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(Chercher, GetPtOnObjOrdersWallsByDepthAndLinearElementsByAngle) {
    TDessin dessin;
    // The sight line crosses the wall once, at parameter t; the smaller t is nearer the eye.
    auto mur = [&](double t) {
        return Ajoute(kVu, [&](Faux& e) {
            e.type = BaseDD::kTypeBloc;
            e.nbInter = 1;
            e.inter[0] = t;
        });
    };
    // A linear element is given no crossings: enVue lets it in, oeil is its depth and lat its
    // distance sideways from the sight line.
    auto lineaire = [&](uint32_t type, double oeil, double lat) {
        return Ajoute(kVu, [&](Faux& e) {
            e.type = type;
            e.enVue = true;
            e.oeil = oeil;
            e.lat = lat;
        });
    };
    struct Cas {
        const char* nom;
        // The elements are functions and not IDs because the table is built once while each case
        // empties the base. They are called after Vider, in the order of the row, which is also
        // their order in the base.
        std::vector<std::function<uint32_t()>> elements;
        int attendu; // index of the element taken, -1 for none
    };
    // The result depends on the order in the base. A segment replaces a wall without regard to
    // depth (1e6 against 100), but a wall replaces a segment only when nearer the eye: 500 against
    // 1000 wins, 1500 loses. Between linear elements at the same depth, lateral 1 is a smaller
    // angle than 2. Type 0x2000000B doesn't record its angle, so the segment with lateral 2 still
    // replaces it.
    const Cas cas[] = {
        {"the nearer wall", {[&] { return mur(200); }, [&] { return mur(100); }}, 1},
        {"a farther wall after a nearer one loses",
         {[&] { return mur(100); }, [&] { return mur(200); }},
         0},
        {"a segment after a wall replaces it whatever the depth",
         {[&] { return mur(100); }, [&] { return lineaire(3, 1e6, 1); }},
         1},
        {"a wall after a segment wins when nearer the eye",
         {[&] { return lineaire(3, 1000, 1); }, [&] { return mur(500); }},
         1},
        {"a wall after a segment loses when farther",
         {[&] { return lineaire(3, 1000, 1); }, [&] { return mur(1500); }},
         0},
        {"the contour leaves the best angle: the segment replaces it",
         {[&] { return lineaire(0x2000000B, 1000, 1); }, [&] { return lineaire(3, 1000, 2); }},
         1},
        {"a segment keeps the best angle",
         {[&] { return lineaire(3, 1000, 1); }, [&] { return lineaire(0xA, 1000, 2); }},
         0},
        {"lateral distance at the radius: not taken", {[&] { return lineaire(3, 1000, 5); }}, -1},
        {"other kinds are skipped", {[&] { return lineaire(6, 1000, 1); }}, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        std::vector<uint32_t> ids;
        for (const auto& f : c.elements)
            ids.push_back(f());
        XPoint3 entree(0, 0, 0);
        XPoint3 trouve;
        uint32_t id = 0;
        int16_t face = -1;
        int16_t arete = -1;
        const uint8_t r = GetPtOnObj(base, &entree, &dessin, &trouve, &id, &face, &arete, 5);
        EXPECT_EQ(r, c.attendu >= 0 ? 1 : 0);
        if (c.attendu >= 0) {
            EXPECT_EQ(id, ids[size_t(c.attendu)]);
        }
    }
}

} // namespace

namespace {

using namespace tools_tests;

TEST_F(AvecFaux, AConicSightPickPassesOverWhatLiesBehindTheEye) {
    TDessin dessin;
    auto* conique = new ProjectionConique();
    conique->Init(XPoint3(0, 0, 1000), XPoint3(0, 0, 0));
    // The drawing's present projection is deleted before the conic one takes its place; the test
    // itself never deletes conique.
    delete dessin.GetProj();
    dessin.SetProj(conique);
    ASSERT_TRUE(conique->EstDeTypeConique());
    struct Cas {
        const char* nom;
        std::vector<double> parametres;
        bool pris;
    };
    // A negative parameter is behind the eye. In the second row -50 is passed over and 300 still
    // counts, so one crossing behind the eye doesn't rule out the wall.
    const Cas cas[] = {
        {"behind the eye only", {-50}, false},
        {"behind, then in front", {-50, 300}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        const uint32_t mur = Ajoute(kVu, [&](Faux& e) {
            e.type = BaseDD::kTypeBloc;
            e.nbInter = int(c.parametres.size());
            for (size_t i = 0; i < c.parametres.size(); ++i)
                e.inter[i] = c.parametres[i];
        });
        XPoint3 entree(0, 0, 0);
        XPoint3 trouve;
        uint32_t id = 0;
        int16_t face = -1;
        int16_t arete = -1;
        EXPECT_EQ(GetPtOnObj(base, &entree, &dessin, &trouve, &id, &face, &arete, 5),
                  c.pris ? 1 : 0);
        if (c.pris) {
            EXPECT_EQ(id, mur);
        }
    }
}

} // namespace

namespace {

using namespace tools_tests;

// Openings (type 6) of a displayed wall, each crossed by the sight line at given parameters;
// with the Option key, an opening whose volume holds the cursor's point (distance 0) answers at
// once, its last intersection staying, and no later opening is looked at.
TEST_F(AvecFaux, GetPtOnOuvTakesTheNearestCrossingOrTheOpeningUnderTheCursor) {
    TDessin dessin;
    struct Ouverture {
        std::vector<double> parametres;
        bool dedans; // its volume holds the cursor's point on the work plane
    };
    struct Cas {
        const char* nom;
        std::vector<Ouverture> ouvertures;
        uint8_t option;
        int attendue; // index of the opening taken, -1 for none
    };
    // All the crossings of an opening are compared: 200 is second in its list and still beats 250.
    // With the option on, the opening holding the cursor's point wins at 300 against 100, and the
    // first such opening ends the search. If none holds it, the nearest crossing decides as
    // without the option.
    const Cas cas[] = {
        {"the nearest crossing", {{{300, 200}, false}, {{250}, false}}, 0, 0},
        {"a tie keeps the first", {{{200}, false}, {{200}, false}}, 0, 0},
        {"no crossing", {{{}, false}}, 0, -1},
        {"option: the opening under the cursor", {{{100}, false}, {{300, 400}, true}}, 1, 1},
        {"option: no later opening", {{{300}, true}, {{100}, true}}, 1, 0},
        {"option without opening under the cursor", {{{300}, false}, {{100}, false}}, 1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        // The wall gets no crossings of its own; it is there as the father through which the
        // openings are reached.
        const uint32_t mur = Ajoute(kVu, [](Faux& e) { e.type = BaseDD::kTypeBloc; });
        std::vector<uint32_t> ids;
        for (const Ouverture& o : c.ouvertures)
            ids.push_back(Ajoute(kVu, [&](Faux& e) {
                e.type = 6;
                e.SetIDPere(mur);
                e.nbInter = int(o.parametres.size());
                for (size_t i = 0; i < o.parametres.size(); ++i)
                    e.inter[i] = o.parametres[i];
                // 0 puts the cursor's point inside the volume; 2e20 is far outside, so the opening
                // can be taken only by its crossings.
                e.dist = o.dedans ? 0 : 2e20;
            }));
        Elem(mur)->MiseAJourFamille(0);
        XPoint3 entree(0, 0, 0);
        XPoint3 trouve;
        uint32_t id = 0;
        int16_t face = -1;
        int16_t arete = -1;
        const uint8_t r =
            GetPtOnOuv(base, &entree, &dessin, &trouve, &id, &face, &arete, 5, c.option);
        EXPECT_EQ(r, c.attendue >= 0 ? 1 : 0);
        if (c.attendue >= 0) {
            EXPECT_EQ(id, ids[size_t(c.attendue)]);
        }
    }
}

} // namespace
