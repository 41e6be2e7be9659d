/*
 * Latches its answer: the constructor fixes the plane and clears the byte, then segments can only
 * raise it. The byte must outlive the visitor.
 */
#include "drawing/PACoupePlan.h"

#include "model/services/TraceServices.h"

PACoupePlan::PACoupePlan(TDessin* d, uint8_t* r) : ProcDessinMesure(d, kModeFaces), resultat(r) {
    XPoint3 origine;
    XVecteur3 normale(0, 0, 1);
    if (!gTraceServices->GetPlanTravail(d, origine, normale)) {
        origine = XPoint3();
        normale = XVecteur3(0, 0, 1);
    }
    plan.Init(origine, normale);
    *resultat = 0;
}

int16_t PACoupePlan::ActionSeg(const XPoint3& a, const XPoint3& b) {
    // No later segment can lower the answer, so the plane tests are skipped.
    if (*resultat) return 0;
    const int16_t sa = plan.Sens(a);
    const int16_t sb = plan.Sens(b);
    if (sa == 0 || sb == 0 || sa != sb) *resultat = 1;
    return 0;
}
