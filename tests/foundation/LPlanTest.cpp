#include "GeometryTestSupport.h"

#include "foundation/LPlan.h"
#include "foundation/Point3.h"
#include "foundation/Vecteur3.h"
#include "foundation/XPoint3.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <ostream>

// Found by argument-dependent lookup when a case fails.
static std::ostream& operator<<(std::ostream& os, const Vecteur3& v) {
    return os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}
static std::ostream& operator<<(std::ostream& os, const Point3& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace {

constexpr int32_t kUn = 1048576000; // the whole of a fixed-point coefficient

} // namespace

TEST(Vecteur3Entier, GreatestCommonDivisorReduction) {
    struct Case {
        Vecteur3 v, expected;
    };
    for (Case c :
         {Case{{2, 4, 6}, {1, 2, 3}}, Case{{0, 0, 0}, {0, 0, 0}}, Case{{-4, 0, 6}, {-2, 0, 3}},
          Case{{0, -7, 0}, {0, -1, 0}}, Case{{9, 6, -15}, {3, 2, -5}}, Case{{5, 7, 11}, {5, 7, 11}},
          // A divisor of 2^31 does not fit in 32 bits: nothing is divided.
          Case{{INT_MIN, 0, 0}, {INT_MIN, 0, 0}}}) {
        Vecteur3 v = c.v;
        EXPECT_EQ(v.Diminuer(), c.expected) << c.v;
    }
}

TEST(Vecteur3Entier, CrossProductIsClampedTo1073741820) {
    struct Case {
        Vecteur3 u, v, expected;
    };
    for (Case c : {
             // Exact below the limit.
             Case{{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
             Case{{32768, 0, 0}, {0, 32767, 0}, {0, 0, 1073709056}},
             // Exactly at the limit: kept.
             Case{{1073741820, 0, 0}, {0, 1, 0}, {0, 0, 1073741820}},
             // One above it, and 2^30: brought back to the limit (2^30 - 4, not 2^30).
             Case{{1073741821, 0, 0}, {0, 1, 0}, {0, 0, 1073741820}},
             Case{{1073741824, 0, 0}, {0, -1, 0}, {0, 0, -1073741820}},
             // (1048576000, 0, 0) ^ (0, 1048576000, 0): z = 1.0995e18 becomes the limit.
             Case{{kUn, 0, 0}, {0, kUn, 0}, {0, 0, 1073741820}},
             // Every component scaled by limit / largest: y = -z / 2.
             Case{{kUn, 0, 0}, {0, kUn, kUn / 2}, {0, -536870910, 1073741820}},
         })
        EXPECT_EQ(c.u ^ c.v, c.expected) << c.u << " ^ " << c.v;
}

TEST(Vecteur3Entier, ArithmeticInDoublePrecision) {
    // 2e10 does not fit in 32 bits: the dot product is formed in doubles.
    EXPECT_EQ(Vecteur3(100000, 100000, 0) * Vecteur3(100000, 100000, 7), 2e10);
    Vecteur3 v(7, -7, 3);
    EXPECT_EQ(v /= 2, Vecteur3(3, -3, 1)); // truncation toward zero
    EXPECT_EQ(v /= 0, Vecteur3(3, -3, 1)); // no division by zero
    EXPECT_EQ(-Vecteur3(1, -2, 0), Vecteur3(-1, 2, 0));
    EXPECT_EQ(-Vecteur3(INT_MIN, 0, 0), Vecteur3(INT_MAX, 0, 0)); // saturated, not overflowed
}

TEST(Point3Entier, InitialisersAndDifference) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        XPoint3 p;
        Point3 expected;
    };
    for (Case c : {Case{{2.9, -2.9, 0.5}, {2, -2, 0}}, Case{{-0.99, 1048576000.7, 3}, {0, kUn, 3}},
                   // Outside the 32-bit range the coordinates saturate; not a number gives 0.
                   Case{{1e12, -1e12, nan}, {INT_MAX, INT_MIN, 0}}}) {
        Point3 p(9, 9, 9);
        p.Init(c.p);
        EXPECT_EQ(p, c.expected) << c.expected;
    }
    Point3 p(4, 5, 6);
    p.Init();
    EXPECT_EQ(p, Point3(0, 0, 0));
    p.InitCoef(kUn, 524288000);
    EXPECT_EQ(p, Point3(kUn, 524288000, 0));
    EXPECT_EQ(Point3(5, 3, 1) - Point3(2, 7, 1), Vecteur3(3, -4, 0));
    EXPECT_EQ(Point3(INT_MAX, INT_MIN, 0) - Point3(-1, 1, 0), Vecteur3(INT_MAX, INT_MIN, 0));
}

TEST(LPlanEntier, PlaneThroughAnEdgeContainingZ) {
    // Through (0, 0, 0) and (10, 0, 0) containing (0, 0, 1): (0, 0, 1) ^ (10, 0, 0) = (0, 10, 0),
    // reduced to (0, 1, 0).
    LPlan p;
    EXPECT_EQ(p.GetNormal(), Vecteur3(0, 0, 0));
    p.Init(Point3(0, 0, 0), Point3(10, 0, 0), Vecteur3(0, 0, 1));
    EXPECT_EQ(p.GetNormal(), Vecteur3(0, 1, 0));
    EXPECT_EQ(p * Point3(5, 3, 0), 3);
    struct Case {
        Point3 q;
        int16_t sens;
    };
    for (Case c : {Case{{5, 3, 0}, 1}, Case{{5, -3, 0}, -1}, Case{{7, 0, 9}, 0},
                   Case{{-100, 1, 0}, 1}, Case{{0, -1, 0}, -1}})
        EXPECT_EQ(p.Sens(c.q), c.sens) << c.q;

    // The same plane from the point and two vectors.
    LPlan q;
    q.Init(Point3(0, 0, 0), Vecteur3(0, 0, 1), Vecteur3(10, 0, 0));
    EXPECT_EQ(q.GetNormal(), Vecteur3(0, 1, 0));
    q.Inverser();
    EXPECT_EQ(q.GetNormal(), Vecteur3(0, -1, 0));
}

TEST(LPlanEntier, ExactSidesAtFullCoefficientScale) {
    // The diagonal edge of the coefficient square: normal (-1048576000, 1048576000, 0), reduced
    // to (-1, 1, 0). Points one unit off the diagonal are told apart exactly.
    LPlan p;
    p.Init(Point3(0, 0, 0), Point3(kUn, kUn, 0), Vecteur3(0, 0, 1));
    EXPECT_EQ(p.GetNormal(), Vecteur3(-1, 1, 0));
    EXPECT_EQ(p.Sens(Point3(kUn, kUn - 1, 0)), -1);
    EXPECT_EQ(p.Sens(Point3(kUn - 1, kUn, 0)), 1);
    EXPECT_EQ(p.Sens(Point3(524288000, 524288000, 0)), 0);
}

TEST(LPlanEntier, SidesStayExactWhereProductsPassTwoToTheSixty) {
    // Plane values of +1 or -1 made of products near 2^60 to 2^62, which a sum of doubles rounds
    // to 0. The expected values are worked out in integers:
    //   644272509 * 470422309 - 567760436 * 533816980 = 1;
    //   1073741819 * (-3758096360) + 1073741817 * 3758096367 = -1 (differences beyond 2^31).
    struct Case {
        Point3 origine;
        Vecteur3 v; // the normal is (0, 0, 1) ^ v = (-v.y, v.x, 0)
        Point3 p;
        int16_t sens;
    };
    for (Case c : {
             Case{{0, 0, 0}, {567760436, -644272509, 0}, {470422309, -533816980, 0}, 1},
             Case{{0, 0, 0}, {567760436, -644272509, 0}, {-470422309, 533816980, 0}, -1},
             Case{{INT32_MAX, INT32_MIN, 0},
                  {1073741817, -1073741819, 0},
                  {-1610612713, 1610612719, 0},
                  -1},
             Case{{INT32_MAX, INT32_MIN, 7},
                  {-1073741817, 1073741819, 0},
                  {-1610612713, 1610612719, -5},
                  1},
         }) {
        LPlan plan;
        plan.Init(c.origine, Vecteur3(0, 0, 1), c.v);
        ASSERT_EQ(plan.GetNormal(), Vecteur3(-c.v.y, c.v.x, 0));
        EXPECT_EQ(plan.Sens(c.p), c.sens) << c.p;
        EXPECT_EQ(plan * c.p, double(c.sens)) << c.p;
        plan.MakeVisi(c.p);
        EXPECT_EQ(plan.Sens(c.p), 1) << c.p;
    }
}

TEST(LPlanEntier, MakeVisibleAndAdjust) {
    LPlan p;
    p.Init(Point3(0, 0, 0), Point3(10, 0, 0), Vecteur3(0, 0, 1)); // normal (0, 1, 0)
    p.MakeVisi(Point3(5, 3, 0));                                  // already visible
    EXPECT_EQ(p.GetNormal(), Vecteur3(0, 1, 0));
    p.MakeVisi(Point3(5, -3, 0));
    EXPECT_EQ(p.GetNormal(), Vecteur3(0, -1, 0));
    EXPECT_EQ(p.Sens(Point3(5, -3, 0)), 1);

    LPlan a;
    a.Init(Point3(0, 0, 0), Point3(10, 0, 0), Vecteur3(0, 0, 1));
    a.AjusterVI(Point3(1, 5, 0)); // visible: nothing
    EXPECT_EQ(a.GetOrigine(), Point3(0, 0, 0));
    a.AjusterVI(Point3(2, -4, 0));
    EXPECT_EQ(a.GetOrigine(), Point3(2, -4, 0));
    EXPECT_EQ(a.Sens(Point3(2, -4, 0)), 0);
    EXPECT_EQ(a.Sens(Point3(0, -3, 0)), 1);
}
