/*
 * Builds the planes behind the masks and equations of both facet kinds, from a corner array and
 * its length. Vue gives the raw plane of an edge and OrienteReste turns it by the corners off that
 * edge; PlanMasque and Equation combine these with the facet plane. MasqueTranche then extends the
 * planes of PlanMasque in the caller's array, which must have room for two more.
 */
#include "hidden/VolFacOutils.h"

#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolPers.h"

namespace volfac {

XPlan Vue(const XPoint3* p, int32_t n, int32_t i, const PVec3& obs) {
    XPlan plan;
    plan.Init(p[i], p[(i + 1) % n], obs);
    return plan;
}

// For a triangle and i = 1, the edge joins corners 1 and 2, and (1 + 2) % 3 gives corner 0. For a
// quadrilateral the same edge leaves corners 3 and 0, applied in that order.
void OrienteReste(XPlan& plan, const XPoint3* p, int32_t n, int32_t i, int32_t code) {
    plan.Orienter(p[(i + 2) % n], code);
    if (n == 4) plan.Orienter(p[(i + 3) % n], code);
}

// A facet lying entirely in the plane gives kVI.
int32_t Voir(const XPoint3* p, int32_t n, const XPlan& plan) {
    bool visible = false;
    bool cache = false;
    for (int32_t j = 0; j < n; ++j) {
        int32_t code = plan.Voir(p[j]);
        visible |= code == kVI;
        cache |= code == kCA;
        if (visible && cache) return kPA;
    }
    return cache ? kCA : kVI;
}

int32_t GetBip(const XPoint3* p, int32_t n, XPoint3* out, const XPlan& plan) {
    int32_t nb = 0;
    // Starting from the last corner lets the closing edge be tested at j = 0. With codes kPA, kVI,
    // kCA the result is corner 0 itself, then the crossing on edge 1-2; a corner on the plane is
    // given once, since leaving it is not a change from kVI to kCA.
    int32_t avant = plan.Voir(p[n - 1]);
    for (int32_t j = 0; j < n && nb < 2; ++j) {
        int32_t code = plan.Voir(p[j]);
        if (code == kPA)
            out[nb++] = p[j];
        else if ((code == kVI && avant == kCA) || (code == kCA && avant == kVI))
            out[nb++] = plan.IntersectionI(p[(j + n - 1) % n], p[j]);
        avant = code;
    }
    return nb;
}

int32_t PlanMasque(const XPoint3* p, int32_t n, XPlan facette, PrmPers& pers, const PVec3& obs,
                   XPlan* plans) {
    int32_t nb = 0;
    for (int32_t i = 0; i < n; ++i) {
        XPlan plan = Vue(p, n, i, obs);
        if (plan.EstVide()) continue;
        OrienteReste(plan, p, n, i, kVI);
        if (pers.IsSBordInt())
            plan.EcarterM();
        else if (pers.IsSBordExt())
            plan.EcarterP();
        // The reversal follows the shift, so the shift is always made with the facet's interior on
        // the visible side, whichever side ends up hidden.
        if (pers.IsCacheInt()) plan.Inverser();
        plans[nb++] = plan;
    }
    if (facette.EstVide()) return nb;
    // The facet plane is likewise turned to the observer before its shift; the final orientation
    // is chosen afterwards.
    facette.MakeVisi(obs);
    if (pers.IsSFaceInt())
        facette.EcarterM();
    else if (pers.IsSFaceExt())
        facette.EcarterP();
    if (pers.IsCacheInt())
        facette.MakeVisi(obs);
    else
        facette.MakeCach(obs);
    plans[nb++] = facette;
    return nb;
}

int32_t Equation(const XPoint3* p, int32_t n, const uint8_t* bord, const PVec3& obs, bool anti,
                 XPlan* plans) {
    XPlan plan0(p[0], p[1], p[2]);
    if (plan0.EstVide()) return 0;
    if (anti)
        plan0.MakeCach(obs);
    else
        plan0.MakeVisi(obs);
    for (int32_t j = 0; j < n; ++j)
        plan0.AjusterVI(p[j]);
    // Slot 0 is kept for the facet plane, written last once its adjustments are done. Flags 1, 0,
    // 1 on a triangle give the facet plane, edge 0 and edge 2, so nb = 3.
    int32_t nb = 1;
    for (int32_t j = 0; j < n; ++j) {
        if (!bord[j]) continue;
        XPlan plan = Vue(p, n, j, obs);
        OrienteReste(plan, p, n, j, anti ? kVI : kCA);
        if (!plan.EstVide()) plans[nb++] = plan;
    }
    if (!anti) plan0.EcarterM();
    plans[0] = plan0;
    return nb;
}

// Only edge planes go in, so the prism is open at both ends along the normal. Edges that give an
// empty plane are left out.
void Prisme(const XPoint3* p, int32_t n, const XVecteur3& normale, Faclip& masque) {
    XPlan plans[4];
    int32_t nb = 0;
    for (int32_t i = 0; i < n; ++i) {
        XPlan plan;
        plan.Init(p[i], p[(i + 1) % n], normale);
        OrienteReste(plan, p, n, i, kVI);
        if (!plan.EstVide()) plans[nb++] = plan;
    }
    masque.InitFaclip(nb, plans, kVI);
}

void MasqueTranche(const XPoint3* p, int32_t n, XPlan* plans, int32_t nb, PrmPers& pers, int32_t k,
                   const PVec3& obs) {
    EqListe* liste = pers.GetMasque();
    if (!liste) return;
    const PrmCoupe& coupe = *pers.GetCoupe();
    // For a slab that is not opaque, the planes are appended as received.
    if (coupe.IsOpaque(k)) {
        int32_t code = coupe.IsInInterPlan(n, p, k);
        if (code == kVI) return; // wholly outside the slab: it hides nothing there
        if (code == kPA) {
            XPlan bornes[2];
            int32_t nbBornes = coupe.GetPlanOpaque(bornes, k);
            for (int32_t b = 0; b < nbBornes; ++b) {
                XPoint3 bip[2];
                // Without two crossing points there is no segment to build a sight plane on, and
                // this bound adds nothing.
                if (GetBip(p, n, bip, bornes[b]) != 2) continue;
                XPlan plan;
                plan.Init(bip[0], bip[1], obs);
                // The facet's corners off the bounding plane keep their side of it.
                for (int32_t j = 0; j < n; ++j) {
                    int32_t cote = bornes[b].Voir(p[j]);
                    if (cote == kPA) continue;
                    plan.Orienter(p[j], cote);
                    break;
                }
                // The reversal condition is the opposite of the one in PlanMasque because this
                // plane takes its sides from the slab bound, not from an interior made visible.
                if (pers.IsCacheExt()) plan.Inverser();
                plans[nb++] = plan;
            }
        }
    }
    liste->AjouteFaclip(plans, nb, pers.GetCacheInt());
}

// The null observer is tested first, so no sight plane is built without one.
void Bords(const XPoint3* p, int32_t n, const VolPers& tout, const PVec3& obs, uint8_t* bord) {
    for (int32_t i = 0; i < n; ++i)
        bord[i] = !obs.IsNul() && tout.Voir(Vue(p, n, i, obs)) != kPA ? 1 : 0;
}

} // namespace volfac
