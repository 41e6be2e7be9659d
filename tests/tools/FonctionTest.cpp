// The tool base without a document: the constrained-point slots and the work-plane normal
// oriented by a drag.

#include "tools/Fonction.h"
#include "drawing/TDessin.h"

#include <gtest/gtest.h>

namespace {

PntC Libre(double x) {
    PntC p;
    const XPoint3 q(x, 0, 0);
    p.Init(&q);
    return p;
}

TEST(FonctionT, SlotsOutsideTheRangeGiveSlot1AndTheShiftKeepsSlot5) {
    FonctionT tool;
    for (int16_t n = 1; n <= 5; ++n)
        tool.SetPntC(Libre(n), n);
    tool.SetPntC(Libre(99), 0); // ignored
    tool.SetPntC(Libre(99), 6); // ignored
    for (int16_t n : {0, 1, 6, -1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(tool.GetPntC(n), Libre(1));
    }
    EXPECT_EQ(tool.GetPntC(5), Libre(5));
    tool.DecalePntC();
    const double attendu[] = {2, 3, 4, 5, 5};
    for (int16_t n = 1; n <= 5; ++n)
        EXPECT_EQ(tool.GetPntC(n), Libre(attendu[n - 1])) << n;
}

TEST(FonctionT, TheDragOrientsTheWorkPlaneNormal) {
    TDessin dessin;
    XPoint3 origine;
    XVecteur3 m;
    dessin.GetPlanProj(origine, m);
    // The plan view looks down z.
    ASSERT_EQ(m.x, 0);
    ASSERT_EQ(m.y, 0);
    ASSERT_NE(m.z, 0);
    const XVecteur3 haut(0, 0, m.z > 0 ? 1 : -1); // along the projection normal
    const XVecteur3 bas = -haut;
    const XVecteur3 couche(1, 0, 0); // in the projection plane
    struct Cas {
        XVecteur3 normale;
        XPoint2 b; // the drag from (0, 0)
        XVecteur3 attendue;
    };
    const Cas cas[] = {
        {haut, XPoint2(3, -3), haut}, // sum 0: toward the projection normal
        {bas, XPoint2(0, 0), haut},   // a = b likewise
        {bas, XPoint2(5, 1), haut},       {haut, XPoint2(-5, 1), bas}, // negative sum: away from it
        {bas, XPoint2(-1, -1), bas},      {couche, XPoint2(1, 1), couche}, // in the plane: kept ...
        {couche, XPoint2(-1, 0), -couche}                                  // ... or reversed
    };
    for (const Cas& c : cas) {
        dessin.SetPlanTravail(XPoint3(0, 0, 0), c.normale);
        const XVecteur3 n = FonctionT::CalculNewVecNormal(&dessin, XPoint2(0, 0), c.b);
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_EQ(n.x, c.attendue.x);
        EXPECT_EQ(n.y, c.attendue.y);
        EXPECT_EQ(n.z, c.attendue.z);
    }
}

} // namespace
