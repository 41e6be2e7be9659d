#pragma once
// Shared helpers of the geometry tests: class-wide tolerances set for one test and restored, the
// anomaly tally's count for one code, and comparisons of points and vectors.

#include "foundation/BilanPers.h"
#include "foundation/PVX.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur2.h"
#include "foundation/XVecteur3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string_view>

// The two settings of the class-wide tolerances: before the hidden-line engine's set-up (point
// tolerance 1.0, plane thickness 0) and after it (2.0 and 0.1).
struct Tolerances {
    double epsilon;
    double ecart;
};
constexpr Tolerances kAvantMiseEnPlace{1.0, 0.0};
constexpr Tolerances kApresMiseEnPlace{2.0, 0.1};

class ScopedTolerances {
public:
    explicit ScopedTolerances(Tolerances t) : fEpsilon(PVX::epsilon), fEcart(XPlan::fEcart) {
        PVX::InitEpsilon(t.epsilon);
        XPlan::InitEcart(t.ecart);
    }
    ~ScopedTolerances() {
        PVX::epsilon = fEpsilon;
        XPlan::fEcart = fEcart;
    }
    ScopedTolerances(const ScopedTolerances&) = delete;
    ScopedTolerances& operator=(const ScopedTolerances&) = delete;

private:
    double fEpsilon;
    double fEcart;
};

// Anomalies of one code and class recorded from one source file since the tally's last reset.
inline int32_t TallyCount(int32_t code, std::string_view cls, std::string_view source) {
    int32_t n = 0;
    for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
        const BilanPers::Kind& k = gBilanPers.GetKind(i);
        if (k.code == code && std::string_view(k.className.data()) == cls &&
            std::string_view(k.source.data()) == source)
            n += k.count;
    }
    return n;
}

inline std::ostream& operator<<(std::ostream& os, const XPoint3& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const XVecteur3& v) {
    return os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}

inline std::ostream& operator<<(std::ostream& os, const XVecteur2& v) {
    return os << "<" << v.x << ", " << v.y << ">";
}
inline testing::AssertionResult Proches(const XVecteur3& a, const XVecteur3& b, double tol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}
inline testing::AssertionResult Proches(const XPoint3& a, const XPoint3& b, double tol) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}
