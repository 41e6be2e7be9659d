#pragma once
// The rectangle tool: two opposite corners, clicked one after the other or pressed and released
// (the release is a click), give a rectangle in the work plane whose sides follow the grid's
// rotation.
//   1601: a rectangle filled with its hatch style (the plain fill of the settings when set);
//   1602: the same with rounded corners (the corner radius of the settings, 7 points a corner);
//   1603, 1604: the same two without fill.
// Its history (function = the command): the work-plane normal, the two corners, the direction of
// its first side; the corner radius for the rounded ones. The polygon and ellipse tools derive
// from it and build their own contour (CalculNewContour). One undo step per contour; the tool
// stays active.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Contour;
class Historique;

class FoncCrContourRect : public FonctionT {
public:
    explicit FoncCrContourRect(int16_t number);

    // The contour for the last constrained point given, built, regenerated and not added, the
    // base locked; null (the base unlocked) when it cannot be made.
    virtual Contour* CalculNewContour(const PntC& last);
    // The contour of the clicks added, drawn; the tool back to its first click. -1 when it could
    // not be made.
    int16_t Do() override;
    // After the first click: the contour the cursor would give.
    void Reticule(XPoint3& point) override;

protected:
    // A new contour of n points with a history of np constrained points and nr parameters,
    // the contour settings applied (filled for the filled command); the history's first point
    // the work-plane normal. Null (the base unlocked) when it cannot be made.
    Contour* Nouveau(uint32_t n, uint32_t np, uint32_t nr, bool rempli, Historique** h);
    // Regenerated from the history; null (the base unlocked) on failure.
    Contour* Finir(Contour* c);
    // The constrained-point slot Do gives CalculNewContour.
    int16_t fSlotDernier = 2;
};
