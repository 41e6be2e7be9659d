// The small values the perspective objects embed: the nearest point of a segment (inside it,
// beyond either end, abreast of an end, on a segment without length), the text placement, the
// hatching reference and the dimension placement.

#include "foundation/GeometryTestSupport.h"
#include "foundation/TMatrice4.h"
#include "hidden/PCotation.h"
#include "hidden/PHachure.h"
#include "hidden/PSeg.h"
#include "hidden/PTexte.h"

#include <gtest/gtest.h>

namespace {

TEST(PSegTest, TheNearestPointIsTheFootOfThePerpendicularOrTheNearerEnd) {
    struct Cas {
        const char* quoi;
        XPoint3 a, b, p, attendu;
    };
    const XPoint3 o(0, 0, 0), x10(10, 0, 0);
    const Cas cas[] = {
        {"abreast of the middle", o, x10, XPoint3(5, 3, 0), XPoint3(5, 0, 0)},
        {"before P0", o, x10, XPoint3(-4, 1, 0), o},
        {"beyond P1", o, x10, XPoint3(15, -2, 0), x10},
        // Exactly abreast of an end: that end, however far from the segment.
        {"abreast of P0, far", o, x10, XPoint3(0, 5000, -300), o},
        {"abreast of P1, far", o, x10, XPoint3(10, -7000, 40), x10},
        // The diagonal of the cube of side 10: (0, 10, 5) projects at t = 15 / 30.
        {"across a slanted segment", o, XPoint3(10, 10, 10), XPoint3(0, 10, 5), XPoint3(5, 5, 5)},
        // Both ends on one side of the plane across the segment, P1 the nearer.
        {"beyond P1 of a reversed segment", x10, o, XPoint3(-3, 0, 0), o},
        {"a segment without length", XPoint3(2, 2, 2), XPoint3(2, 2, 2), XPoint3(90, -4, 7),
         XPoint3(2, 2, 2)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        PSeg s;
        s.Init(c.a, c.b);
        EXPECT_TRUE(Proches(s.GetProche(c.p), c.attendu, 1e-9));
    }
}

TEST(PSegTest, ANewSegmentLiesAtTheOriginAndItsDirectionRunsFromP0ToP1) {
    PSeg s;
    EXPECT_EQ(s.GetP0(), XPoint3(0, 0, 0));
    EXPECT_EQ(s.GetP1(), XPoint3(0, 0, 0));
    s.Init(XPoint3(1, 2, 3), XPoint3(4, 0, 9));
    EXPECT_TRUE(Proches(s.GetDir(), XVecteur3(3, -2, 6), 0));
}

TEST(PTexteTest, ThePlacementIsKeptAsGivenCopiedAndCleared) {
    PTexte t;
    EXPECT_EQ(t.GetOrigine(), XPoint3(0, 0, 0));
    EXPECT_TRUE(Proches(t.GetHauteur(), XVecteur3(0, 0, 0), 0));
    EXPECT_TRUE(Proches(t.GetLargeur(), XVecteur3(0, 0, 0), 0));

    t.Init(XPoint3(100, 200, 300), XVecteur3(0, 0, 250), XVecteur3(1000, 0, 0), 375.5);
    PTexte copie;
    copie.Init(t);
    EXPECT_EQ(copie.GetOrigine(), XPoint3(100, 200, 300));
    EXPECT_TRUE(Proches(copie.GetHauteur(), XVecteur3(0, 0, 250), 0));
    EXPECT_TRUE(Proches(copie.GetLargeur(), XVecteur3(1000, 0, 0), 0));
    EXPECT_EQ(copie.GetInterligne(), 375.5);

    copie.Init();
    EXPECT_EQ(copie.GetOrigine(), XPoint3(0, 0, 0));
    EXPECT_TRUE(Proches(copie.GetHauteur(), XVecteur3(0, 0, 0), 0));
    EXPECT_EQ(copie.GetInterligne(), 0.0);
}

TEST(PHachureTest, TheStyleAndItsDatabaseAreSetCopiedAndReset) {
    auto* base = reinterpret_cast<BaseDD*>(0x40); // only named, never looked into
    PHachure h;
    h.Init(3, base);
    PHachure copie;
    copie.Init(h);
    EXPECT_EQ(copie.GetStyle(), 3u);
    EXPECT_EQ(copie.GetBase(), base);
    copie.Init();
    EXPECT_EQ(copie.GetStyle(), 0u);
    EXPECT_EQ(copie.GetBase(), nullptr);
}

TEST(PCotationTest, ThePlacementStartsAsTheIdentityAndKeepsTheSixteenValuesGiven) {
    PCotation c;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(c.GetMatrice().Get(i, j), i == j ? 1.0 : 0.0);
    TMatrice4 m;
    m.SetTranslate(10, -20, 30);
    m.SetHomothetie(2, 3, 4);
    c.SetMatrice(m);
    const TMatrice4 lu = c.GetMatrice();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(lu.Get(i, j), m.Get(i, j));
    EXPECT_TRUE(Proches(lu.Transforme(XPoint3(1, 1, 1)), XPoint3(12, -17, 34), 1e-12));
}

} // namespace
