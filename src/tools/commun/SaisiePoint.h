#pragma once
// Pieces of the point input shared by the view's input and the coordinates display: the
// 15-degree constraint and the temporary work plane of a tool that works in a plane of its own.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class Projection;
class TDessin;
class Trame;

// The point the constraint makes of point: the direction from the last click to point, both
// brought onto the work plane, rounded to a multiple of 15 degrees counted from the grid's
// rotation angle (halfway cases to the even multiple), and point's foot on the line from the last
// click in that direction. point itself when both lie at the same place of the work plane.
XPoint3 ArrondiDirection15(const Projection& proj, const XPoint3& lastClick, const XPoint3& point,
                           double gridAngle);

// For the life of the guard, the drawing's work plane is (origine, normale) and the grid's origin
// is (0, 0) (and its rotation angle 0 when angleAussi), so that grid snapping in a tool's own
// plane counts from that plane's origin; all of them come back on every way out.
class PlanOutilTemporaire {
public:
    PlanOutilTemporaire(TDessin* dessin, Trame* trame, const XPoint3& origine,
                        const XVecteur3& normale, bool angleAussi);
    ~PlanOutilTemporaire();
    PlanOutilTemporaire(const PlanOutilTemporaire&) = delete;
    PlanOutilTemporaire& operator=(const PlanOutilTemporaire&) = delete;

private:
    TDessin* fDessin;
    Trame* fTrame;
    XPoint3 fOrigine;
    XVecteur3 fNormale;
    double fOrigineX = 0;
    double fOrigineY = 0;
    double fAngle = 0;
};
