/*
 * Computes the number and limits the length used in automatic style names.
 */
#include "model/lists/NomAutomatique.h"

#include <cmath>

int32_t CentiemeTronque(double value) {
    double v = std::trunc(value / 100);
    // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v <= double(INT32_MIN)) return INT32_MIN;
    if (v >= double(INT32_MAX)) return INT32_MAX;
    return int32_t(v);
}

std::string CouperNom(std::string name) {
    if (name.size() > 31) name.resize(31);
    return name;
}
