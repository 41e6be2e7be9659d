#pragma once
// The two-click circles: 1301 on the diameter between the clicks; 1303 about the first click
// through the second; 1311 the arc about the first click at the distance of the second, from the
// settings' start angle to their end angle; 1306 a series of concentric circles: the centre,
// then one click per circle, until the last point is clicked again.

#include "tools/dessin/FoncCrCercle.h"

class FoncCrCercle2Pt : public FoncCrCercle {
public:
    explicit FoncCrCercle2Pt(int16_t number);

    // The circle through the point, after the first click.
    void Reticule(XPoint3& point) override;
    // The second click: the circle (for 1306 the centre stays for the next one; the last point
    // clicked again ends the series). -1 (message 5) when no circle was built.
    int16_t Do() override;
    Cercle* CalculNewCercle(const PntC& last) override;

private:
    // The second click of the last circle of a concentric series.
    XPoint3 fDernier;
    bool fAvecDernier = false;
};
