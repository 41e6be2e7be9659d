/*
 * Measures, rescales and cleans plane vectors in place.
 */
#include "foundation/XVecteur2.h"

#include <cmath>

double XVecteur2::Norme() const {
    return std::sqrt(x * x + y * y);
}

void XVecteur2::Normer(double length) {
    if (x == 0 && y == 0) return;
    if (length == 0) {
        x = y = 0;
        return;
    }
    // Dividing by the ratio sets the length: (3, 4) scaled to 10 has f = 0.5 and becomes (6, 8).
    double f = Norme() / length;
    x /= f;
    y /= f;
}

void XVecteur2::Clean0() {
    if (std::fabs(x) < 1e-6) x = 0;
    if (std::fabs(y) < 1e-6) y = 0;
}
