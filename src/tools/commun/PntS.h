#pragma once
// One snapped point of a tool: where the cursor was in the drawing view, what the point input
// found there (a constrained point), the position that point had in the model when it was
// recorded, and that position projected by the view.

#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "model/elements/PntC.h"

struct PntS {
    PntS() {
        const XPoint3 origine{0, 0, 0};
        pntC.Init(&origine);
    }

    XPoint2 pnt2{0, 0};    // drawing point (2D user coordinates of the view)
    PntC pntC;             // constrained point (a free point at the origin when new)
    XPoint3 pnt3{0, 0, 0}; // model point
    XPoint2 pntP{0, 0};    // projected point
};
