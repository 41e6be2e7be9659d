/*
 * Finds the point of a segment nearest to p, using the plane through p square to the segment.
 */
#include "hidden/PSeg.h"

#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"

XPoint3 PSeg::GetProche(const XPoint3& p) const {
    const XVecteur3 dir = GetDir();
    if (dir.x == 0 && dir.y == 0 && dir.z == 0) return fP0;
    XPlan plan;
    plan.Init(p, dir);
    const int32_t v0 = plan.Voir(fP0);
    if (v0 == kPA) return fP0;
    const int32_t v1 = plan.Voir(fP1);
    if (v1 == kPA) return fP1;
    // Both ends on one side: the foot of p falls outside the segment.
    if (v0 == v1) return Distance(p, fP1) < Distance(p, fP0) ? fP1 : fP0;
    return plan.Projette(fP0);
}
