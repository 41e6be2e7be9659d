/*
 * Rounds a direction to steps of 15 degrees in the work plane, and lends a drawing another work
 * plane and grid origin for the life of a guard. The rounding goes from model to 2D work plane
 * coordinates, where the angle is taken, and back to 3D for the final projection.
 */
#include "tools/commun/SaisiePoint.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/XPlan.h"
#include "model/settings/Trame.h"

#include <cmath>
#include <numbers>

XPoint3 ArrondiDirection15(const Projection& proj, const XPoint3& lastClick, const XPoint3& point,
                           double gridAngle) {
    XPlan plan;
    proj.GetPlanTravail(plan);
    const XPoint3 l1 = plan.Projette(lastClick);
    const XPoint3 r1 = plan.Projette(point);
    const XPoint2 a = proj.BDDToTrav2(l1);
    const XPoint2 b = proj.BDDToTrav2(r1);
    // Two equal points have no direction to round, and the vector u below would be null.
    if (a.x == b.x && a.y == b.y) return point;
    const double pas = std::numbers::pi / 12;
    const double phi = std::atan2(b.y - a.y, b.x - a.x);
    // rint rounds halfway cases to the even integer (the default rounding mode).
    const double k = std::rint((phi - gridAngle) / pas);
    // With a grid angle of 10 degrees and phi at 50, (50 - 10) / 15 is 2.67, k is 3 and psi is 55
    // degrees.
    const double psi = k * pas + gridAngle;
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    const XPoint2 n(a.x + d * std::cos(psi), a.y + d * std::sin(psi));
    const XPoint3 a3 = proj.Trav2ToTrav3(a);
    const XPoint3 b3 = proj.Trav2ToTrav3(b);
    const XPoint3 n3 = proj.Trav2ToTrav3(n);
    const XVecteur3 u = a3 - n3;
    XPlan pied;
    // The plane through b3 square to u cuts the line from a3 at the foot of b3, so n serves only
    // to give the direction.
    pied.Init(b3, u);
    return pied.Intersection(a3, u);
}

PlanOutilTemporaire::PlanOutilTemporaire(TDessin* dessin, Trame* trame, const XPoint3& origine,
                                         const XVecteur3& normale, bool angleAussi)
    : fDessin(dessin), fTrame(trame) {
    // The old values are read before they are replaced, and the drawing and grid must outlive the
    // guard.
    if (fDessin) {
        fDessin->GetPlanTravail(fOrigine, fNormale);
        fDessin->SetPlanTravail(origine, normale);
    }
    if (fTrame) {
        fOrigineX = fTrame->fOrigineX.Get();
        fOrigineY = fTrame->fOrigineY.Get();
        fAngle = fTrame->fAngle.Get();
        fTrame->fOrigineX.Set(0.0);
        fTrame->fOrigineY.Set(0.0);
        if (angleAussi) fTrame->fAngle.Set(0.0);
    }
}

PlanOutilTemporaire::~PlanOutilTemporaire() {
    if (fDessin) fDessin->SetPlanTravail(fOrigine, fNormale);
    if (fTrame) {
        fTrame->fOrigineX.Set(fOrigineX);
        fTrame->fOrigineY.Set(fOrigineY);
        fTrame->fAngle.Set(fAngle);
    }
}
