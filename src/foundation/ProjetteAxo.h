#pragma once
// The parallel projection through which the geometry functions measure the angle of three 3D
// points in their own plane. It takes a viewing direction, a target and a point, and answers the
// point's 2D coordinates in the projection plane: the plane through the target perpendicular to
// the direction, with the 2D frame of a PlanProj made from them.
//
// The drawing subsystem installs its axonometric projection here. Until it does, the default
// makes that projection itself with a PlanProj, which is all the callers need.

#include "foundation/XPoint2.h"

struct XPoint3;
struct XVecteur3;

using ProjetteAxoFn = XPoint2 (*)(const XVecteur3& direction, const XPoint3& cible,
                                  const XPoint3& p);

// The installed projection.
extern ProjetteAxoFn gProjetteAxo;

// The default: the PlanProj through the target with the direction as its normal, and the 2D
// coordinates of p in it.
XPoint2 ProjetteAxoParDefaut(const XVecteur3& direction, const XPoint3& cible, const XPoint3& p);
// Installs a projection; a null one restores the default.
void SetProjetteAxo(ProjetteAxoFn fn);
// Back to the default (for tests).
void ResetProjetteAxo();
// Projects through the installed projection.
XPoint2 ProjetteAxo(const XVecteur3& direction, const XPoint3& cible, const XPoint3& p);
