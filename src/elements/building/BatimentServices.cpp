/*
 * Fallback drawing of a block as bare segments: both methods get their segments from the block
 * itself and hand them one by one to the visitor, which alone decides what becomes of them.
 */
#include "elements/building/BatimentServices.h"

#include "elements/building/Bloc.h"
#include "foundation/XPlan.h"
#include "model/elements/ProcAction.h"
#include "model/elements/Section.h"

HookTable<BatimentServices, Hook::kBatimentServices> gBatimentServices;

BatimentServices::~BatimentServices() = default;

int16_t BatimentServices::DoSegFac34(const Bloc& bloc, ProcAction& visitor) {
    if (visitor.mode == ProcAction::kModeFaces) return 0;
    // GetSegIndiceVisibles writes at most one corner pair per edge and checks no bound, so both
    // arrays need kNbAretes places.
    uint32_t first[BlocGeo::kNbAretes];
    uint32_t second[BlocGeo::kNbAretes];
    const int32_t n = bloc.GetSegIndiceVisibles(first, second);
    for (int32_t k = 0; k < n; ++k) {
        XPoint3 p, q;
        bloc.GetPt8(&p, first[k]);
        bloc.GetPt8(&q, second[k]);
        visitor.ActionSeg(p, q);
    }
    return 0;
}

int16_t BatimentServices::DoGreenSegFac34(const Bloc& bloc, ProcAction& visitor,
                                          const XPlan& plane) {
    if (plane.EstVide()) return 0;
    // The cut, less the mouths of the block's T joins.
    constexpr int32_t kPlace = 2 * Section::kNbFacesBloc;
    // A mouth inside a segment splits it in two, hence room beyond one segment per face; once the
    // array is full, such a segment stays whole.
    ElemSec segs[kPlace];
    int32_t n = bloc.CoupePlan(plane.GetOrigine(), plane.GetNormal(), segs);
    n = bloc.OuvrirBouches(segs, n, kPlace);
    for (int32_t k = 0; k < n; ++k)
        visitor.ActionSeg(segs[k].debut, segs[k].fin);
    return 0;
}
