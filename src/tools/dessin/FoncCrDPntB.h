#pragma once
// The construction points at a spacing (1905): the line between two clicks is divided into the
// fewest equal parts no longer than the settings' distance d (N = the whole part of (L + d) / d,
// L the line's length; 2 parts when d is 0), and the N - 1 points between the clicks are made as
// the dividing tool makes them.

#include "tools/dessin/FoncCrNPntB.h"

class FoncCrDPntB : public FoncCrNPntB {
public:
    explicit FoncCrDPntB(int16_t number) : FoncCrNPntB(number) {}

    // 0 when the parts would be more than kMaxParties.
    int32_t NombreParties(const XPoint3& a, const XPoint3& b) override;

    // The number of parts of a length at a spacing (its sign ignored).
    static int32_t Parties(double length, double spacing);
};
