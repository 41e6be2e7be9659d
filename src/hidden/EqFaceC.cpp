/*
 * Holds one wedge as a reference point followed in memory by its planes, and tests or cuts targets
 * against them. Plane 0 is the sight plane and gives the answer; the planes after it bound the
 * wedge sideways and decide whether that answer applies. A target outside the sides gets '__ND',
 * which EqConcave leaves out of its count. The capacity must be set before Init, which keeps no
 * more planes than fit.
 */
#include "hidden/EqFaceC.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/PCercle.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kClasse = "EqFaceC";

} // namespace

uint32_t EqFaceC::Entete() {
    return Aligne(sizeof(EqFaceC));
}

uint32_t EqFaceC::EvalueTaille(int32_t n) {
    // A negative count is brought to 0 before the unsigned conversion, which would otherwise make
    // it huge.
    return Aligne(Entete() + uint32_t(std::max(n, 0)) * uint32_t(sizeof(XPlan)));
}

int32_t EqFaceC::GetNbPlanMax() const {
    uint32_t capacite = GetTailleMax();
    // Also keeps the unsigned subtraction below from wrapping round. The division rounds down:
    // room for 3.9 planes counts as 3.
    if (capacite <= Entete()) return 0;
    return int32_t((capacite - Entete()) / sizeof(XPlan));
}

void EqFaceC::Init(const XPoint3& reference, int32_t n, const XPlan* plans) {
    EqPers::Init();
    fReference = reference;
    n = std::max(n, 0);
    if (n > GetNbPlanMax()) {
        // The caller gave the wedge less room than its planes need: keep what fits.
        KOR_SET_BUG(0, kClasse);
        n = GetNbPlanMax();
    }
    XPlan* dest = Plans();
    // The planes are constructed in raw storage, and the count is set only once they exist.
    for (int32_t i = 0; i < n; ++i)
        new (dest + i) XPlan(plans[i]);
    SetNb(n);
}

uint32_t EqFaceC::CalculTaille() const {
    return StockeTaille(Entete() + uint32_t(GetNb()) * uint32_t(sizeof(XPlan)));
}

uint32_t EqFaceC::GetTailleMini() const {
    return EvalueTaille(5);
}

EqPers* EqFaceC::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) EqFaceC();
    copie->SetTaille(capacite);
    // If the capacity given is smaller than this wedge needs, Init records its anomaly and the
    // copy keeps the first planes only.
    copie->Init(fReference, GetNb(), Plans());
    return copie;
}

// ---- Tests ----

template <class Cote> int32_t EqFaceC::Tester(int32_t anomalie, int32_t ligne, Cote cote) const {
    // The line number comes from the calling test, so the report points to that test and not to
    // this shared code.
    if (GetNb() == 0) {
        gBilanPers.SetBug(anomalie, ligne, KorSourceName(__FILE__), kClasse);
        return kND;
    }
    const XPlan* plans = Plans();
    // Sides come first: for an edge from y = 0 to 10, a point at y = 12 is hidden by the end plane
    // and gets '__ND' whatever the sight plane says, while at y = 5 the sight plane decides. Only
    // '__CA' excludes; a target cut by a side goes on.
    for (int32_t i = 1; i < GetNb(); ++i)
        if (cote(plans[i]) == kCA) return kND;
    return cote(plans[0]);
}

int32_t EqFaceC::VoirP(const XPoint3& p) const {
    return Tester(86, __LINE__, [&](const XPlan& plan) { return plan.Voir(p); });
}

int32_t EqFaceC::Voir4P(const XPoint3* points) const {
    return Tester(87, __LINE__, [&](const XPlan& plan) { return plan.Voir(points); });
}

int32_t EqFaceC::VoirNP(int32_t n, const XPoint3* points) const {
    return Tester(525, __LINE__, [&](const XPlan& plan) { return plan.Voir(n, points); });
}

int32_t EqFaceC::VoirC(const PCercle& cercle) const {
    return Tester(88, __LINE__, [&](const XPlan& plan) { return cercle.Voir(plan); });
}

int32_t EqFaceC::Voir(const Envelope& boite) const {
    if (GetNb() == 0) return kND;
    const XPlan* plans = Plans();
    for (int32_t i = 1; i < GetNb(); ++i) {
        int32_t centre = boite.VisibleCentral(plans[i]);
        if (centre == kPA) return kPA;
        if (centre == kCA) {
            // The centre is outside this side. A box wholly outside does not concern the wedge;
            // one that straddles the side is undecided only if the sight plane hides or cuts it,
            // for in front of that plane neither part would count as a crossing.
            if (boite.VisibleGlobal(plans[i]) == kCA) return kND;
            int32_t code = boite.VisibleGlobal(plans[0]);
            return code == kPA || code == kCA ? kPA : kND;
        }
    }
    return boite.VisibleGlobal(plans[0]);
}

int32_t EqFaceC::VoirB(const XPoint3* points) const {
    if (GetNb() == 0) return kND; // no sight plane to read
    const XPlan* plans = Plans();
    const XPlan& vue = plans[0];
    XVecteur3 d = points[1] - points[0];
    double dn = vue * d;
    // A segment parallel to the sight plane has no crossing point, and the division below needs a
    // non-zero dn.
    if (dn == 0) return kND;
    double v0 = vue * points[0];
    // With plane values -2 and 6 at the two ends, dn is 8 and s is 0.25: the crossing lies a
    // quarter of the way along, so the answer is '__PA' if the sides accept that point. With 2 and
    // 6, s is -0.5 and the first end decides.
    double s = -v0 / dn;
    // Where the segment's line crosses the sight plane.
    XPoint3 x = points[0] + d * s;
    for (int32_t i = 1; i < GetNb(); ++i)
        if (plans[i].Voir(x) == kCA) return kND;
    if (s > 0 && s < 1) return kPA;
    // A first end lying on the sight plane has no side of its own, so the other end answers.
    return v0 == 0 ? vue.Voir(points[1]) : vue.Voir(points[0]);
}

int32_t EqFaceC::ExactVoir(const Envelope& boite) const {
    return Voir(boite);
}
int32_t EqFaceC::ExactVoirP(const XPoint3& p) const {
    return VoirP(p);
}
int32_t EqFaceC::ExactVoir4P(const XPoint3* points) const {
    return Voir4P(points);
}
int32_t EqFaceC::ExactVoirNP(int32_t n, const XPoint3* points) const {
    return VoirNP(n, points);
}
int32_t EqFaceC::ExactVoirB(const XPoint3* points) const {
    return VoirB(points);
}
int32_t EqFaceC::ExactVoirC(const PCercle& cercle) const {
    return VoirC(cercle);
}

// ---- Cuts ----

int32_t EqFaceC::Coupe(const XPoint3*, CoupSeg&) const {
    // The cut is left as it was received.
    return kCA;
}

template <class Temp, class Coup, class Fonction>
void EqFaceC::CouperPlans(Coup& coupe, Fonction couper) const {
    // Unlike the tests, the cuts treat all planes alike: what a side plane hides is marked '__CA'
    // just as for the sight plane. Planes that hide nothing are skipped, and the loop stops once
    // the whole target is hidden.
    coupe.Init(kVI);
    Temp temp;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        couper(plans[i], temp);
        if (temp.VisibleGlobal() == kVI) continue;
        coupe.AjouterPA(temp, kCA);
        if (coupe.VisibleGlobal() == kCA) return;
    }
}

void EqFaceC::Couper(const XPoint3* points, CoupSeg& coupe) const {
    CouperPlans<CoupSegE>(coupe,
                          [&](const XPlan& plan, CoupSeg& temp) { temp.InitCoup(points, plan); });
}

void EqFaceC::Couper(const PCercle& cercle, CoupSeg& coupe) const {
    CouperPlans<CoupSegE>(coupe,
                          [&](const XPlan& plan, CoupSeg& temp) { cercle.Coupe(plan, temp); });
}

void EqFaceC::Couper(const XPoint3* coins, CoupFac& coupe) const {
    CouperPlans<CoupFac>(coupe,
                         [&](const XPlan& plan, CoupFac& temp) { temp.InitCoup(coins, plan); });
}

// A wedge does not cut an object by itself; EqConcave::PartVisible gives the object the complete
// outline.
void EqFaceC::PartVisible(PersObj&) {}
