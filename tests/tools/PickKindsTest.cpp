// The point pick on real elements (GetPtOnObj): each kind answers its own sight tests, so the
// point found lies on the element itself, worked out by hand, not on its bounding sphere.
//
// A plan view looking down z: the sight is the vertical line through the cursor.

#include "tools/commun/Chercher.h"

#include "FauxElement.h"

#include "drawing/ProjAxo.h"
#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <new>

namespace {

using namespace tools_tests;

// A pick at the cursor (x, y): whether the element is taken, and the point it answers.
struct CasPick {
    double x, y;
    bool pris;
    XPoint3 attendu;
};

class PickKinds : public AvecFaux {
protected:
    // Each case picked: the element id or nothing, and the point found.
    void Essaie(uint32_t id, std::initializer_list<CasPick> cas) {
        for (const CasPick& c : cas) {
            SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
            XPoint3 trouve;
            EXPECT_EQ(Pick(c.x, c.y, trouve), c.pris ? id : 0u);
            if (!c.pris) continue;
            EXPECT_NEAR(trouve.x, c.attendu.x, 1e-6);
            EXPECT_NEAR(trouve.y, c.attendu.y, 1e-6);
            EXPECT_NEAR(trouve.z, c.attendu.z, 1e-6);
        }
    }
    template <class K, class F> uint32_t AjouteReel(F init, uint32_t taille = sizeof(K)) {
        void* place = base.GetNouveau(taille);
        auto* e = ::new (place) K;
        e->SetTaille(taille);
        init(*e);
        e->FlagON(kVu);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
    // The pick at the cursor (x, y) in the plan view: found, and the element's id.
    uint32_t Pick(double x, double y, XPoint3& trouve, double rayon = 500) {
        TDessin dessin;
        auto* plan = new ProjZ();
        plan->Init();
        delete dessin.GetProj();
        dessin.SetProj(plan);
        XPoint3 curseur(x, y, 0);
        uint32_t id = 0;
        int16_t face = -1, arete = -1;
        if (!GetPtOnObj(base, &curseur, &dessin, &trouve, &id, &face, &arete, rayon)) return 0;
        return id;
    }
};

// A segment at height 1000 picked 30 beside its middle: the point of the segment under the
// sight, (5000, 0, 1000); the box's sphere would have answered a point of the sight line.
TEST_F(PickKinds, ASegmentAnswersItsOwnPointNearestToTheSight) {
    const uint32_t id = AjouteReel<Segment3>([&](Segment3& s) {
        const XPoint3 a(0, 0, 1000), b(10000, 0, 1000);
        s.ISegment3(&a, &b, &base, nullptr);
    });
    Essaie(id, {
                   {5000, 30, true, XPoint3(5000, 0, 1000)},
                   {2500, -200, true, XPoint3(2500, 0, 1000)},
                   // Beyond the end, within the radius: the end itself.
                   {10300, 0, true, XPoint3(10000, 0, 1000)},
                   // Inside the box's sphere (radius 5000) but 3000 from the segment: not picked.
                   {5000, 3000, false, XPoint3()},
               });
}

// The upper half of the circle of radius 5000 about the origin: picked near its top the point
// of the arc under the sight; near the missing lower half, only the arc's nearer end.
TEST_F(PickKinds, AnArcAnswersItsOwnPoints) {
    const uint32_t id = AjouteReel<Cercle>([&](Cercle& k) {
        k.ICercle(XPoint3(5000, 0, 0), XPoint3(-5000, 0, 0), XPoint3(0, 5000, 0), &base, nullptr);
    });
    XPoint3 trouve;
    ASSERT_EQ(Pick(0, 5200, trouve), id);
    EXPECT_NEAR(trouve.x, 0, 1e-6);
    EXPECT_NEAR(trouve.y, 5000, 1e-6);
    // 3000, 4000 on the circle: (3000, 4000) itself.
    ASSERT_EQ(Pick(3000 * 1.02, 4000 * 1.02, trouve), id);
    EXPECT_NEAR(trouve.x, 3000, 1e-6);
    EXPECT_NEAR(trouve.y, 4000, 1e-6);
    // Below, on the circle where the arc is missing: not in sight.
    EXPECT_EQ(Pick(0, -5000, trouve), 0u);
}

// A linear dimension of two steps, 4000 then 2000, along x at height 1000: it is picked by the
// segment from its chain point 0 to its chain point 2, (0, 0, 1000) to (6000, 0, 1000), not by
// its box (which reaches the extremity at x = 10000).
TEST_F(PickKinds, ALinearDimensionAnswersThePointsOfItsChain) {
    const uint32_t id = AjouteReel<CotationL>(
        [&](CotationL& c) {
            c.ICotationL(&base, nullptr, 2);
            c.SetCotation(XPoint3(0, 0, 1000), XPoint3(10000, 0, 1000), XVecteur3(0, 0, 1), 1);
            c.Init2(0);
            c.Init3(1, 4000, 0, nullptr, "^0");
            c.Init3(2, 2000, 0, nullptr, "^0");
        },
        CotationL::Taille(2));
    Essaie(id, {
                   {3000, 30, true, XPoint3(3000, 0, 1000)},
                   {5000, -300, true, XPoint3(5000, 0, 1000)},
                   // Past chain point 2, within the radius: point 2 itself.
                   {6300, 0, true, XPoint3(6000, 0, 1000)},
                   // Between point 2 and the extremity: inside the box, away from the chain.
                   {8000, 0, false, XPoint3()},
               });
}

// An angular dimension of a right angle about the origin, its arc of radius 5000 from (5000, 0)
// to (0, 5000): picked by the points of that quarter arc; where the rest of its circle passes
// under the sight it is not in sight.
TEST_F(PickKinds, AnAngularDimensionAnswersThePointsOfItsArc) {
    const uint32_t id = AjouteReel<CotationA>([&](CotationA& a) {
        a.ICotationA(&base, nullptr);
        a.SetCotation(XPoint3(5000, 0, 0), XPoint3(0, 5000, 0), XVecteur3(0, 0, 1), 9);
        a.SetAngle(TAngle(1.5707963267948966, 0));
        a.SetCentre(XPoint3(0, 0, 0));
        a.SetTexte("^0");
    });
    Essaie(id, {
                   {3000 * 1.02, 4000 * 1.02, true, XPoint3(3000, 4000, 0)},
                   {4000 * 0.97, 3000 * 0.97, true, XPoint3(4000, 3000, 0)},
                   // Beyond the arc's end at (0, 5000), near the circle: the end.
                   {-300, 5000, true, XPoint3(0, 5000, 0)},
                   // On the circle, opposite the arc.
                   {-3000, -4000, false, XPoint3()},
                   {-3000, 4000, false, XPoint3()},
               });
}

} // namespace
