#pragma once
// Triangular slabs by three clicks. A block has four bottom corners, so a triangle is covered by
// three blocks, one at each vertex (the vertex, the middles of its two sides and the centroid),
// built from the same history with the clicks turned: (1, 2, 3), (2, 3, 1), (3, 1, 2). 1020 and
// 1022 lift the triangle by the settings' base elevation and height; 1021 and 1023 span it from
// the work plane to the plane of the clicks. 1020 and 1021 make one triangle; 1022 and 1023
// chain triangles, as a strip (each new click with the last two points) or, after the swap key,
// as a fan around the first point; a double click ends the chain.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Bloc;

class FoncBloc3Pt : public FonctionT {
public:
    explicit FoncBloc3Pt(int16_t number);
    int16_t Do() override;
    // The first block that builds for the two clicks and the snapped point, as a preview after
    // two clicks; the open outline to the cursor before.
    void Reticule(XPoint3& point) override;
    // Strip <-> fan: the switch toggles and slot 1 is exchanged with the saved point.
    void SwapParam1() override;

    // The first of the three orders whose block builds for (slot 1, slot 2, last); still locked,
    // not added; null when none.
    Bloc* CalculBloc(const PntC& last);
    bool EstBande() const { return fBande; }

private:
    // The block of one order of the three points in a new record; null (unlocked) on failure.
    Bloc* BlocOrdre(const PntC& a, const PntC& b, const PntC& c);

    PntC fSauve;
    bool fBande = true;
};
