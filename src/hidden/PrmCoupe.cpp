/*
 * Describes how a model is divided by up to kNbPlanMax ordered planes into slabs, one more than
 * there are planes, each plane and slab having its own attributes. The position tests go through
 * DansTranche, where kCA means inside the slab, kVI outside and kPA across its limit. On top of
 * it, fMode selects the behaviour: 0 ignores the planes, 1 uses the principal plane alone, and
 * other values examine the slabs. The last methods turn slabs into planes of a mask list, so that
 * whole slabs can be hidden.
 */
#include "hidden/PrmCoupe.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/PrmPers.h"

#include <algorithm>

namespace {

constexpr const char* kClasse = "PrmCoupe";

// '__VI' and '__CA' exchanged.
int32_t Echange(int32_t code) {
    if (code == kVI) return kCA;
    if (code == kCA) return kVI;
    return code;
}

} // namespace

// Every parameter set of a run (several per element) starts from the same default section, whose
// planes cost roots and divisions: it is made once, and each set's section is a copy of it, made
// as it is constructed (not laid out member by member and then copied over).
const PrmCoupe& PrmCoupe::Modele() {
    // The static must be made by the tagged constructor: the plain default constructor copies
    // Modele() and would enter this function again while the object is still being built.
    static const PrmCoupe defaut(Defaut{});
    return defaut;
}

PrmCoupe::PrmCoupe() : PrmCoupe(Modele()) {}

PrmCoupe::PrmCoupe(Defaut) {
    Init(XPoint3(0, 0, 0), 18000, 50000);
    // Set after Init, which leaves mode 2. The default thus has its three planes ready but
    // inactive until a mode is chosen.
    fMode = 0;
}

void PrmCoupe::Init() {
    *this = Modele();
}

void PrmCoupe::Init(const XPoint3& point, double dessous, double dessus) {
    Init(XPlan(point, XVecteur3(0, 0, 1)), dessous, dessus);
}

void PrmCoupe::Init(const XPlan& plan, double dessous, double dessus) {
    SetPlan(plan, dessous, dessus);
    SetAttributPlan();
    SetAttributInter();
    fReference.Init();
    fAttrPlan[0].SetTextureFixe(-1);
    fAttrPlan[1].SetTextureFixe(-1);
    fAttrPlan[2].SetTextureFixe(0);
    for (int32_t i = 0; i < 3; ++i)
        fAttrInter[i].SetTextureFixe(-1);
    fAttrInter[3].SetTextureFixe(0);
    fMode = 2;
    for (int32_t i = 0; i < 3; ++i)
        fOpaque[i] = 0;
    // Three planes make four slabs, and the last one alone starts opaque.
    fOpaque[3] = 1;
}

void PrmCoupe::Init(const PrmCoupe& other) {
    if (&other == this) return;
    fMode = other.fMode;
    // The count is clamped before it serves as a loop bound and index. Entries beyond those in use
    // keep their former values, unlike in a plain assignment.
    fNbPlan = std::clamp(other.fNbPlan, 0, kNbPlanMax);
    fPrincipal = other.fPrincipal;
    fReference = other.fReference;
    for (int32_t i = 0; i < fNbPlan; ++i) {
        fPlans[i] = other.fPlans[i];
        fAttrPlan[i] = other.fAttrPlan[i];
        fAttrInter[i] = other.fAttrInter[i];
        fOpaque[i] = other.fOpaque[i];
    }
    // There is one slab more than planes, so with 3 planes the loop copies slabs 0 to 2 and this
    // copies slab 3.
    fAttrInter[fNbPlan] = other.fAttrInter[fNbPlan];
    fOpaque[fNbPlan] = other.fOpaque[fNbPlan];
}

void PrmCoupe::SetPlan(const XPlan* plans, int32_t n, int32_t principal) {
    // Surplus planes are dropped, and the principal index is brought into range: with 3 planes, 5
    // becomes 2 and -1 becomes 0.
    fNbPlan = std::clamp(n, 0, kNbPlanMax);
    if (fNbPlan == 0)
        fPrincipal = 0;
    else
        fPrincipal = principal >= fNbPlan ? fNbPlan - 1 : std::max(principal, 0);
    for (int32_t i = 0; i < fNbPlan; ++i)
        fPlans[i] = plans[i];
}

void PrmCoupe::SetPlan(const XPlan& plan) {
    SetPlan(&plan, 1, 0);
}

void PrmCoupe::SetPlan(const XPlan& plan, double dessous, double dessus) {
    XPlan plans[3] = {plan, plan, plan};
    // The order of the planes fixes the numbering of the slabs. With the default distances the
    // offsets are 50000, 0 and -18000, and the given plane in the middle is the principal one.
    plans[0].Ecarter(dessus);
    plans[2].Ecarter(-dessous);
    SetPlan(plans, 3, 1);
}

void PrmCoupe::SetAttributPlan() {
    for (ModifAttribut& a : fAttrPlan) {
        a.Init();
        a.LayerVariable();
    }
}

void PrmCoupe::SetAttributInter() {
    for (ModifAttribut& a : fAttrInter) {
        a.Init();
        a.LayerVariable();
    }
}

void PrmCoupe::SetAttributPlan(int32_t i, const ModifAttribut& attribut) {
    if (i >= 0 && i < kNbPlanMax) fAttrPlan[i] = attribut;
}

void PrmCoupe::SetAttributInter(int32_t i, const ModifAttribut& attribut) {
    // The bound is inclusive, unlike that of SetAttributPlan, because of the extra slab. An index
    // out of range is ignored silently, whereas the IsUtile queries raise an anomaly.
    if (i >= 0 && i <= kNbPlanMax) fAttrInter[i] = attribut;
}

void PrmCoupe::SetOpaque(int32_t i, bool opaque) {
    if (i >= 0 && i <= kNbPlanMax) fOpaque[i] = opaque ? 1 : 0;
}

void PrmCoupe::GetAttributInter(ModifAttribut& attribut, int32_t i) const {
    attribut = fAttrInter[std::clamp(i, 0, kNbPlanMax)];
}

bool PrmCoupe::IsUtilePlan(int32_t i) const {
    if (i < 0 || i >= fNbPlan) {
        KOR_SET_BUG(92, kClasse);
        return false;
    }
    return !fAttrPlan[i].CacheTout();
}

bool PrmCoupe::IsUtileInterPlan(int32_t i) const {
    if (i < 0 || i > fNbPlan) {
        KOR_SET_BUG(93, kClasse);
        return false;
    }
    return !fAttrInter[i].CacheTout();
}

bool PrmCoupe::IsOpaque(int32_t i) const {
    if (i < 0 || i > fNbPlan) {
        KOR_SET_BUG(94, kClasse);
        return false;
    }
    return !fAttrInter[i].CacheTout() && fOpaque[i] != 0;
}

int32_t PrmCoupe::GetContourIP(XPlan* out, int32_t i) const {
    if (i < 0 || i > fNbPlan) {
        KOR_SET_BUG(788, kClasse);
        return 0;
    }
    if (i == 0) {
        out[0] = fPlans[0];
        return 1;
    }
    // The slab lies on the hidden side of its far plane but on the visible side of the previous
    // one. Reversing the latter puts the slab on the same side of each plane returned. The caller
    // provides room for two planes.
    out[0] = fPlans[i - 1];
    out[0].Inverser();
    if (i < fNbPlan) {
        out[1] = fPlans[i];
        return 2;
    }
    return 1;
}

int32_t PrmCoupe::GetPlanOpaque(XPlan* out, int32_t i) const {
    if (i < 0 || i > fNbPlan) {
        KOR_SET_BUG(96, kClasse);
        return 0;
    }
    // The flag alone decides here, while IsOpaque(i) also requires that the slab's attribute does
    // not hide it.
    if (!fOpaque[i]) return 0;
    return GetContourIP(out, i);
}

// The caller supplies the test against one plane, for a point, a set of points or a box. A middle
// slab i is reached on the kVI side of plane i - 1 and the kCA side of plane i. The last slab has
// just the former condition, so its code is exchanged. Without planes the single slab holds
// everything.
template <class Cote> int32_t PrmCoupe::DansTranche(int32_t i, Cote cote) const {
    if (fNbPlan == 0) return kCA;
    if (i < 0 || i > fNbPlan) return kVI; // no such slab: nothing lies in it
    if (i == 0) return cote(fPlans[0]);
    if (i == fNbPlan) return Echange(cote(fPlans[fNbPlan - 1]));
    int32_t v = cote(fPlans[i - 1]);
    if (v == kCA) return kVI;
    if (v == kPA) return kPA;
    return cote(fPlans[i]);
}

int32_t PrmCoupe::IsInInterPlan(const XPoint3& p, int32_t i) const {
    return DansTranche(i, [&](const XPlan& plan) { return plan.Voir(p); });
}

int32_t PrmCoupe::IsOnPlan(int32_t n, const XPoint3* points, int32_t i) const {
    const XPlan& plan = fPlans[i & 3];
    bool visible = false;
    bool cache = false;
    for (int32_t k = 0; k < n; ++k) {
        int32_t code = plan.Voir(points[k]);
        visible |= code == kVI;
        cache |= code == kCA;
    }
    // Points lying on the plane count for neither side: kVI with kPA gives kVI, but kPA alone
    // gives kCA, as does an empty set.
    if (!visible) return kCA;
    return cache ? kPA : kVI;
}

int32_t PrmCoupe::IsInInterPlan(int32_t n, const XPoint3* points, int32_t i) const {
    return DansTranche(i, [&](const XPlan& plan) {
        // The index is recovered from the plane's address, so DansTranche must pass elements of
        // fPlans by reference; a copy would give a meaningless index.
        int32_t k = int32_t(&plan - fPlans);
        return IsOnPlan(n, points, k);
    });
}

int32_t PrmCoupe::IsInInterPlan(const Envelope& boite, int32_t i) const {
    return DansTranche(i, [&](const XPlan& plan) { return boite.VisibleGlobal(plan); });
}

int32_t PrmCoupe::GetNbDomaine3D(const Envelope& boite) const {
    if (fMode == 0) return 1;
    if (fMode == 1) {
        int32_t code = boite.VisibleGlobal(fPlans[fPrincipal & 3]);
        if (code == kPA) return 2;
        return code == kVI ? 1 : 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i <= fNbPlan; ++i)
        if (IsInInterPlan(boite, i) != kVI) ++n;
    return n;
}

void PrmCoupe::InitSection(const XPlan& plan) {
    // The attribute resets must come before the textures set below, which they would erase.
    SetPlan(plan);
    SetAttributPlan();
    SetAttributInter();
    fReference.Init();
    fAttrPlan[0].SetTextureFixe(0);
    fAttrInter[0].SetTextureFixe(-1);
    fAttrInter[1].SetTextureFixe(-1);
    fMode = 2;
    fOpaque[0] = 0;
    fOpaque[1] = 1;
}

void PrmCoupe::InitCoupe(const XPlan& plan) {
    InitSection(plan);
    fAttrInter[1].TextureVariable();
}

int32_t PrmCoupe::GetNbDomaine(const Envelope& boite) const {
    if (fMode == 0) return 1;
    if (fMode == 1) {
        int32_t code = boite.VisibleGlobal(fPlans[fPrincipal & 3]);
        // Both sides of the plane and the section itself make 3, where GetNbDomaine3D counts 2 for
        // the sides alone.
        if (code == kPA) return 3;
        return code == kVI ? 1 : 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < fNbPlan; ++i)
        if (!fAttrPlan[i].CacheTout() && boite.VisibleGlobal(fPlans[i]) == kPA) ++n;
    for (int32_t i = 0; i <= fNbPlan; ++i)
        if (IsInInterPlan(boite, i) != kVI) ++n;
    return n;
}

int32_t PrmCoupe::IsAffichable(const XPoint3& p) const {
    if (fMode == 0) return kVI;
    if (fMode == 1) return fPlans[fPrincipal & 3].Voir(p);
    // Planes are examined before slabs, so a point on a shown plane answers kPA even if a shown
    // slab holds it. The codes change meaning here: kVI from IsInInterPlan is outside the slab,
    // kVI returned is displayable.
    for (int32_t i = 0; i < fNbPlan; ++i)
        if (!fAttrPlan[i].CacheTout() && fPlans[i].Voir(p) == kPA) return kPA;
    for (int32_t i = 0; i <= fNbPlan; ++i)
        if (!fAttrInter[i].CacheTout() && IsInInterPlan(p, i) != kVI) return kVI;
    return kCA;
}

int32_t PrmCoupe::IsAffichable(const Envelope& boite) const {
    if (fMode == 0) return kVI;
    if (fMode == 1) return boite.VisibleGlobal(fPlans[fPrincipal & 3]);
    for (int32_t i = 0; i < fNbPlan; ++i)
        if (!fAttrPlan[i].CacheTout() && boite.VisibleGlobal(fPlans[i]) == kPA) return kPA;
    for (int32_t i = 0; i <= fNbPlan; ++i)
        if (!fAttrInter[i].CacheTout() && IsInInterPlan(boite, i) != kVI) return kVI;
    return kCA;
}

int32_t PrmCoupe::IsOpaque(const XPoint3& p) const {
    if (fMode == 0) return kCA;
    if (fMode == 1) return fPlans[fPrincipal & 3].Voir(p);
    for (int32_t i = 0; i <= fNbPlan; ++i) {
        if (!fOpaque[i] || fAttrInter[i].CacheTout()) continue;
        int32_t code = IsInInterPlan(p, i);
        if (code != kVI) return code;
    }
    return kVI;
}

int32_t PrmCoupe::IsOpaque(const Envelope& boite) const {
    if (fMode == 0) return kCA;
    if (fMode == 1) return boite.VisibleGlobal(fPlans[fPrincipal & 3]);
    for (int32_t i = 0; i <= fNbPlan; ++i) {
        if (!fOpaque[i] || fAttrInter[i].CacheTout()) continue;
        int32_t code = IsInInterPlan(boite, i);
        // The first shown opaque slab that is touched decides, so a box spread over two
        // neighbouring opaque slabs answers kPA, not kCA. kVI means that none was touched.
        if (code != kVI) return code;
    }
    return kVI;
}

int32_t PrmCoupe::IsOpaque(const XPoint3* points, int32_t n) const {
    bool cache = true;
    bool visible = true;
    for (int32_t k = 0; k < n; ++k) {
        int32_t code = IsOpaque(points[k]);
        cache = cache && code == kCA;
        visible = visible && code == kVI;
    }
    // An empty set leaves both flags true and answers kCA. A single kPA point clears both and
    // gives kPA.
    if (cache) return kCA;
    return visible ? kVI : kPA;
}

void PrmCoupe::CreeMasqueInterPlan(PrmPers& pers, int32_t i) const {
    // Tested first because GetContourIP would hand out plane 0 for slab 0 without looking at the
    // count.
    if (fNbPlan == 0) {
        KOR_SET_BUG(97, kClasse);
        return;
    }
    XPlan plans[2];
    int32_t n = GetContourIP(plans, i);
    if (n == 0) {
        KOR_SET_BUG(789, kClasse);
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        // EcarterP is applied to the plane already reversed; the two steps should keep this order,
        // as a shift may depend on the plane's orientation.
        plans[k].Inverser();
        plans[k].EcarterP();
    }
    if (EqListe* liste = pers.GetMasque()) liste->AjouteClip(n, plans);
}

void PrmCoupe::CreeAntiMasqueInterPlan(PrmPers& pers, int32_t i) const {
    if (fNbPlan == 0) {
        KOR_SET_BUG(98, kClasse);
        return;
    }
    XPlan plans[2];
    int32_t n = GetContourIP(plans, i);
    // No second anomaly is raised, since GetContourIP has already reported the bad index. The
    // planes go in as they come, neither reversed nor shifted.
    if (n == 0) return;
    if (EqListe* liste = pers.GetMasque()) liste->AjouteFac(n, plans);
}

void PrmCoupe::CreeMasqueGlobal(PrmPers& pers) const {
    PrmPers sous;
    if (!sous.InitSousMasque(pers, kCA)) return;
    sous.GetMasque()->AjouteFixe(kPA);
    // Each slab hidden by its attribute adds its bounding planes to the sub-mask, which is
    // attached to pers once it is complete.
    for (int32_t i = 0; i <= fNbPlan; ++i)
        if (!IsUtileInterPlan(i)) CreeAntiMasqueInterPlan(sous, i);
    pers.AjouteSousMasque();
}
