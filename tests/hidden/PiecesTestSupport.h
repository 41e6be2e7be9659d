#pragma once
// Shared helpers of the tests of perspective segments and circles: the visible pieces of a cut as
// fractions of the segment or of the turn, their comparison with values worked out by hand
// (within 1e-9 unless told), and a view as the set-ups of a computation read it.

#include "foundation/PVec3.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <utility>
#include <vector>

using Pieces = std::vector<std::pair<double, double>>;

inline Pieces Visibles(const CoupSeg& coupe) {
    Pieces p;
    for (int32_t i = 0; i < coupe.GetNbSousSegment(); ++i)
        p.emplace_back(double(coupe.GetDebutSousSegment(i)) / CoupSeg::kFin,
                       double(coupe.GetFinSousSegment(i)) / CoupSeg::kFin);
    return p;
}

// The complement of visible pieces within [0, 1].
inline Pieces Complement(const Pieces& visibles) {
    Pieces c;
    double debut = 0;
    for (auto [a, b] : visibles) {
        if (a > debut) c.emplace_back(debut, a);
        debut = b;
    }
    if (debut < 1) c.emplace_back(debut, 1);
    return c;
}

inline testing::AssertionResult Egales(const Pieces& obtenu, const Pieces& attendu,
                                       double tol = 1e-9) {
    bool ok = obtenu.size() == attendu.size();
    for (size_t i = 0; ok && i < obtenu.size(); ++i)
        ok = std::abs(obtenu[i].first - attendu[i].first) <= tol &&
             std::abs(obtenu[i].second - attendu[i].second) <= tol;
    if (ok) return testing::AssertionSuccess();
    auto r = testing::AssertionFailure();
    r << std::setprecision(12) << "got";
    for (auto [a, b] : obtenu)
        r << " [" << a << ", " << b << "]";
    r << ", expected";
    for (auto [a, b] : attendu)
        r << " [" << a << ", " << b << "]";
    return r;
}

// A view: observer, target and working plane (z = 0 unless given).
struct VueTemoin {
    PVec3 obs;
    XPoint3 cible;
    XPlan plan{XPoint3(0, 0, 0), XVecteur3(0, 0, 1)};
    PVec3 GetObs() const { return obs; }
    XPoint3 GetCible() const { return cible; }
    void GetPlanTravail(XPlan& p) const { p = plan; }
};
