/*
 * Replaces only the count of parts of the dividing tool, whose Do and rubber band call
 * NombreParties.
 */
#include "tools/dessin/FoncCrDPntB.h"

#include "model/settings/PntBParam.h"
#include "tools/commun/OutilsTrace.h"

#include <cmath>

int32_t FoncCrDPntB::Parties(double length, double spacing) {
    const double d = std::fabs(spacing);
    if (d == 0) return 2;
    // Length 10 at spacing 3 gives floor(13 / 3) = 4 parts of 2.5.
    const double n = std::floor((length + d) / d);
    // Tested while still a double: the negated form catches NaN, and the upper bound keeps the
    // cast below in range.
    if (!(n >= 1) || n > kMaxParties) return 0;
    return int32_t(n);
}

int32_t FoncCrDPntB::NombreParties(const XPoint3& a, const XPoint3& b) {
    ReglagesTrace r = LireReglagesTrace(*this);
    return Parties(Distance(a, b), r.point ? double(r.point->fPosition) : 100000);
}
