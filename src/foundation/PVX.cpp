/*
 * Holds the shared point tolerance, storing negative settings as zero.
 */
#include "foundation/PVX.h"

double PVX::epsilon = PVX::kEpsilonInitial;

void PVX::InitEpsilon(double t) {
    epsilon = t < 0 ? 0.0 : t;
}
