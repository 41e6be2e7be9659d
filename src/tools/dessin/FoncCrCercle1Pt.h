#pragma once
// The circle (1300) and the arc (1308) of the settings' radius centred on one click; the arc runs
// from the settings' start angle to their end angle (degrees, in the work plane). The rubber band
// shows the circle centred on the cursor before any click.

#include "tools/dessin/FoncCrCercle.h"

class FoncCrCercle1Pt : public FoncCrCercle {
public:
    explicit FoncCrCercle1Pt(int16_t number);

    // The circle centred on the point.
    void Reticule(XPoint3& point) override;
    Cercle* CalculNewCercle(const PntC& last) override;
};
