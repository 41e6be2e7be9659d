/*
 * Makes a group behave as the sum of its children: box, distance and visibility come from walking
 * the child chain under the base's lock. The walks are bounded by GetPasMax, so a chain that loops
 * still ends. In the perspective passes a group produces no objects of its own, hence the empty
 * bodies at the end.
 */
#include "model/elements/Groupe.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "model/database/BaseDD.h"
#include "model/services/PersServices.h"
#include "model/services/TraceServices.h"

#include <cmath>

void Groupe::Trace(TDessin* drawing) {
    // Beyond this test, a group that is neither selected nor in preview draws nothing.
    if (!Is(kTrace)) return;
    if (Is(kSelection)) {
        gTraceServices->SelectPen(drawing, 2, 0, CouleurSelection());
        TraceEncombrement(drawing);
    } else if (Is(kApercu)) {
        TraceEncombrement(drawing);
    }
}

int16_t Groupe::CalculEncombrement() {
    VerrouBase garde(GetBase());
    bool found = false;
    XPoint3 min, max;
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps) {
        XPoint3 a, b;
        // A child without a box is skipped, so that its unset corners do not stretch the union.
        if (!e->GetEncombrement(&a, &b)) continue;
        if (!found) {
            min = a;
            max = b;
            found = true;
        } else {
            // Boxes (0,0,0)-(2,1,1) and (1,-1,0)-(3,0,1) give (0,-1,0)-(3,1,1).
            min.Init(std::fmin(min.x, a.x), std::fmin(min.y, a.y), std::fmin(min.z, a.z));
            max.Init(std::fmax(max.x, b.x), std::fmax(max.y, b.y), std::fmax(max.z, b.z));
        }
    }
    // Must come before the flag is raised below, because SetEncombrement clears it.
    SetEncombrement(min, max);
    // A group without any box stays stale: it is asked again, and answers 0 again, next time.
    if (!found) FlagON(kBoitePerimee);
    return found ? 1 : 0;
}

double Groupe::DistPtElem(XPoint3* p) {
    VerrouBase garde(GetBase());
    // An empty group answers kLoin, the starting value.
    double best = kLoin;
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        best = std::fmin(best, e->DistPtElem(p));
    return best;
}

bool Groupe::IsChefDeFamille() const {
    VerrouBase garde(GetBase());
    ElemBase* first = GetFirstEnfant();
    // True from two children on; a single child is not enough.
    return first && GetNextEnfant(first);
}

// ---- Perspective passes

uint32_t Groupe::GetTailleSeg() const {
    return gPersServices->TailleEnteteObjets();
}

uint32_t Groupe::GetTailleFac() const {
    return gPersServices->TailleEnteteObjets();
}

uint32_t Groupe::GetTailleCer() const {
    return gPersServices->TailleEnteteObjets();
}

uint32_t Groupe::GetTailleObj(PrmPers&) {
    return 0;
}

int32_t Groupe::ExactVisibleGlobal(EqListe& masks) {
    VerrouBase garde(GetBase());
    // Groups can nest, so the depth of the recursion is limited too; a group nested too deep skips
    // its children and ends in the report below.
    Descente descente;
    if (!descente.TropProfond()) {
        uint32_t steps = GetPasMax();
        // The first child that is not kND settles the answer.
        for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
            if (e->ExactVisibleGlobal(masks) != kND) return kPA;
    }
    // Reached when the group has no children, when each child visited is kND, or when the nesting
    // is too deep.
    gBilanPers.SetBug(528, __LINE__, KorSourceName(__FILE__), "Groupe");
    return kVI;
}

// Consistent with GetTailleObj, which asks for no room.
void Groupe::CreeObj(PrmPers&) const {}
void Groupe::CreeObjOrient(PrmPers&) {}
void Groupe::CreeVolume(PrmPers&) const {}
void Groupe::CreeMasque(PrmPers&) const {}
void Groupe::CreeObjMasque(PrmPers&) {}
void Groupe::CreeObjMasqueCoupe(PrmPers&) {}
void Groupe::CreeMasqueCoupe(PrmPers&) const {}
void Groupe::CreeMasqueSansCoupe(PrmPers&) const {}
void Groupe::CreeMasqueInterCoupe(PrmPers&, int32_t) const {}
void Groupe::CreeObjCoupe(PrmPers&) const {}
void Groupe::CreeObjSansCoupe(PrmPers&) const {}
void Groupe::CreeFaceCoupe(PrmPers&, int32_t) const {}
void Groupe::CreeObjInterCoupe(PrmPers&, int32_t) const {}
