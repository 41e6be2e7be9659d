#include "foundation/ProjetteAxo.h"

#include "foundation/Hooks.h"
#include "foundation/PlanProj.h"

ProjetteAxoFn gProjetteAxo = ProjetteAxoParDefaut;

XPoint2 ProjetteAxoParDefaut(const XVecteur3& direction, const XPoint3& cible, const XPoint3& p) {
    // Moving p along the direction onto the plane leaves its in-plane coordinates unchanged, so
    // the plane's own conversion (which drops the normal component) is the projection.
    PlanProj plan;
    plan.Init(cible, direction);
    return plan.Converti(p);
}

void SetProjetteAxo(ProjetteAxoFn fn) {
    gProjetteAxo = fn ? fn : ProjetteAxoParDefaut;
    MarkHook(Hook::kProjetteAxo, gProjetteAxo != ProjetteAxoParDefaut);
}

void ResetProjetteAxo() {
    SetProjetteAxo(nullptr);
}

XPoint2 ProjetteAxo(const XVecteur3& direction, const XPoint3& cible, const XPoint3& p) {
    return gProjetteAxo(direction, cible, p);
}
