// The snap search on stand-in elements: which searches run under which switches, the candidates
// they make, the tie between searches, the view-distance test, the projection onto the work
// plane and the lock state.

#include "tools/commun/ChercherPntC.h"

#include "FauxElement.h"

#include "drawing/TDessin.h"
#include "model/elements/PntC.h"
#include "model/settings/PrefSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using namespace tools_tests;

class SnapSearch : public AvecFaux {
protected:
    // Only the general switch and those given.
    PrefSnap Switches(std::initializer_list<int> on) {
        // Each switch is set to 0 by hand, so a case depends only on the switches it names and not
        // on what a new PrefSnap holds.
        PrefSnap s;
        for (uint8_t& b : s.fSwitch)
            b = 0;
        s.fSwitch[PrefSnap::kSnap] = 1;
        for (int i : on)
            s.fSwitch[i] = 1;
        return s;
    }
    // An element whose box holds the origin, at distance 0, its nearest point and corner given.
    uint32_t Element(XPoint3 proche, XPoint3 coin) {
        return Ajoute(kVu, [&](Faux& e) {
            e.bas = XPoint3(-100, -100, -100);
            e.haut = XPoint3(100, 100, 100);
            e.proche = proche;
            e.nbPts = 1;
            e.pts[0] = coin;
            e.coin = 0;
            e.seg = 2;
            e.face = 3;
        });
    }
    uint8_t Cherche(PrefSnap s, PntC* out, XPoint3 at = XPoint3(0, 0, 0)) {
        // The input is kept in a member because the search takes its address and a test compares
        // the stored point with it afterwards.
        entree = at;
        return ChercherPntC(base, &dessin, &entree, out, &s, 10, kVu, 0);
    }

    TDessin dessin;
    XPoint3 entree{0, 0, 0};
};

TEST_F(SnapSearch, TheGeneralSwitchOffFindsNothing) {
    Element(XPoint3(1, 0, 0), XPoint3(2, 0, 0));
    PrefSnap s = Switches({PrefSnap::kSnapO, PrefSnap::kSnapExtremite, PrefSnap::kSnapP});
    // Three searches that could each answer stay switched on, so the 0 can come only from the
    // general switch. The result is still filled: free type, with the input point (5, 6, 0)
    // stored.
    s.fSwitch[PrefSnap::kSnap] = 0;
    PntC r;
    EXPECT_EQ(Cherche(s, &r, XPoint3(5, 6, 0)), 0);
    EXPECT_EQ(r.GetType(), eLibre);
    EXPECT_EQ(r.GetPtStocke(), XPoint3(5, 6, 0));
}

TEST_F(SnapSearch, CandidatesOfTheElementSearches) {
    const uint32_t id = Element(XPoint3(1, 0, 0), XPoint3(4, 0, 0));
    struct Cas {
        const char* nom;
        int sw;
        PntCType type;
        int32_t mod;
        XPoint3 resolu;
    };
    const Cas cas[] = {
        {"O: nearest point, modifier -2", PrefSnap::kSnapO, eProche, -2, XPoint3(1, 0, 0)},
        {"extremity: the corner", PrefSnap::kSnapExtremite, eExtremite, 0, XPoint3(4, 0, 0)},
        {"Green1: the edge", PrefSnap::kSnapGreen1, eCoupeSegment, 2, XPoint3(0, 0, 0)},
        {"Green2: the face", PrefSnap::kSnapGreen2, eCoupeFace, 3, XPoint3(0, 0, 0)},
    };
    // One element serves all the rows with one search switched on at a time, so no candidates
    // compete. The edge and face modifiers 2 and 3 are the seg and face values set by Element.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PntC r;
        ASSERT_EQ(Cherche(Switches({c.sw}), &r), 1);
        EXPECT_EQ(r.GetType(), c.type);
        EXPECT_EQ(r.GetId1(), id);
        EXPECT_EQ(r.GetMod1(), c.mod);
        EXPECT_EQ(r.GetPtStocke(), entree) << "the input point is stored";
        if (c.type == eProche || c.type == eExtremite) {
            XPoint3 p;
            // The candidate stores the input and not the element's point, so the point is worked
            // out from the element in the base. The lock test below therefore covers this lookup
            // as well as the search.
            r.GetPt(&p, &base);
            EXPECT_EQ(p, c.resolu);
        }
        EXPECT_FALSE(base.IsLocked());
    }
}

TEST_F(SnapSearch, ACornerBeyondTheRadiusInTheViewGivesNoCandidate) {
    // The element lies within the radius in space, its corner 10.5 away in the view.
    Element(XPoint3(1, 0, 0), XPoint3(10.5, 0, 0));
    PntC r;
    EXPECT_EQ(Cherche(Switches({PrefSnap::kSnapExtremite}), &r), 0);
    EXPECT_EQ(r.GetType(), eLibre);
    // At exactly the radius it is taken.
    base.Vider();
    Element(XPoint3(1, 0, 0), XPoint3(10, 0, 0));
    EXPECT_EQ(Cherche(Switches({PrefSnap::kSnapExtremite}), &r), 1);
}

TEST_F(SnapSearch, TheNearestCandidateWinsAndTheEarlierSearchOnATie) {
    struct Cas {
        const char* nom;
        XPoint3 proche;
        XPoint3 coin;
        PntCType attendu;
    };
    // Distances from the origin, nearest point against corner: 3 to 1, 1 to 3, then 2 to 2. A
    // later search must be strictly nearer to replace the earlier candidate.
    const Cas cas[] = {
        {"the corner nearer", XPoint3(3, 0, 0), XPoint3(0, 1, 0), eExtremite},
        {"the nearest point nearer", XPoint3(1, 0, 0), XPoint3(0, 3, 0), eProche},
        {"a tie: O searches before extremity", XPoint3(2, 0, 0), XPoint3(0, 2, 0), eProche},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        base.Vider();
        Element(c.proche, c.coin);
        PntC r;
        ASSERT_EQ(Cherche(Switches({PrefSnap::kSnapO, PrefSnap::kSnapExtremite}), &r), 1);
        EXPECT_EQ(r.GetType(), c.attendu);
    }
}

// The work plane y + z = 0 through the origin: the point (0, 0, 10) has its perpendicular foot at
// (0, -5, 5) and the point of the plane vertically below it at (0, 0, 0).
TEST_F(SnapSearch, ZProjectsViewPointsOntoTheWorkPlane) {
    // The normal is (0, 1, 1), and (0, 0, 10) gives y + z = 10. The foot takes off 10 / 2 times
    // the normal, which leaves (0, -5, 5); the vertical drop lowers z alone by 10 until the sum is
    // 0.
    dessin.SetPlanTravail(XPoint3(0, 0, 0), XVecteur3(0, 1, 1));
    const uint32_t id = Ajoute(kVu, [](Faux& e) {
        e.bas = XPoint3(-100, -100, 0);
        e.haut = XPoint3(100, 100, 20);
        e.nbPts = 1;
        e.pts[0] = XPoint3(0, 0, 10);
    });
    struct Cas {
        const char* nom;
        std::initializer_list<int> sw;
        XPoint3 stocke;
        int16_t flags;
    };
    // (0, 1, 1) has length sqrt(2), so each non-zero component of the unit normal is 1 / sqrt(2) =
    // sqrt(0.5), about 0.7071.
    const double r2 = std::sqrt(0.5);
    const Cas cas[] = {
        {"P alone", {PrefSnap::kSnapP}, XPoint3(0, 0, 10), 0},
        {"P with Z", {PrefSnap::kSnapP, PrefSnap::kSnapZ}, XPoint3(0, -5, 5), PntC::kProjeter},
        {"P with Z and V",
         {PrefSnap::kSnapP, PrefSnap::kSnapZ, PrefSnap::kSnapV},
         XPoint3(0, 0, 0),
         PntC::kProjeter | PntC::kVertical},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        PntC r;
        ASSERT_EQ(Cherche(Switches(c.sw), &r), 1);
        EXPECT_EQ(r.GetType(), eExtremite);
        EXPECT_EQ(r.GetId1(), id);
        EXPECT_NEAR(r.GetPtStocke().x, c.stocke.x, 1e-9);
        EXPECT_NEAR(r.GetPtStocke().y, c.stocke.y, 1e-9);
        EXPECT_NEAR(r.GetPtStocke().z, c.stocke.z, 1e-9);
        EXPECT_EQ(r.GetFlags(), c.flags);
        XVecteur3 v;
        r.GetVec(&v);
        // A projected candidate carries the plane's direction, compared after dividing by its
        // length so that the length is free. An unprojected one carries the zero vector, which
        // can't be divided.
        if (c.flags) {
            const double n = v.Norme();
            EXPECT_NEAR(v.y / n, r2, 1e-9);
            EXPECT_NEAR(v.z / n, r2, 1e-9);
        } else {
            EXPECT_EQ(v.Norme(), 0);
        }
    }
}

TEST_F(SnapSearch, EverySearchAtOnceKeepsToTheTableAndTheLockState) {
    // One element answers the element searches, the numbered points and the sight pick.
    Ajoute(kVu, [](Faux& e) {
        e.bas = XPoint3(-100, -100, -100);
        e.haut = XPoint3(100, 100, 100);
        e.proche = XPoint3(1, 0, 0);
        e.nbPts = 1;
        e.pts[0] = XPoint3(0, 2, 0);
        e.enVue = true;
        e.oeil = 100;
        e.lat = 1;
    });
    PrefSnap s;
    for (uint8_t& b : s.fSwitch)
        b = 1;
    PntC r;
    ASSERT_EQ(Cherche(s, &r), 1);
    EXPECT_FALSE(base.IsLocked());
    // GetElem takes a lock before the second search. Which candidate wins isn't checked, only that
    // one is found and that the lock state is the same after as before.
    base.GetElem(1);
    ASSERT_EQ(Cherche(s, &r), 1);
    EXPECT_TRUE(base.IsLocked()) << "a base locked on entry stays locked";
}

} // namespace
