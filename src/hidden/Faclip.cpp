#include "hidden/Faclip.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "foundation/XPoint3.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/PCercle.h"
#include "hidden/PersObj.h"

#include <algorithm>
#include <bit>
#include <new>

namespace {

constexpr const char* kClasse = "Faclip";

} // namespace

static_assert(sizeof(FaclipTaille<4>) == PersElem::Aligne(sizeof(Faclip)) + 4 * sizeof(XPlan),
              "the room of FaclipTaille must start where the planes are read");

uint32_t Faclip::Entete() {
    return Aligne(sizeof(Faclip));
}

uint32_t Faclip::EvalueTaille(int32_t n) {
    return Aligne(Entete() + uint32_t(std::max(n, 0)) * uint32_t(sizeof(XPlan)));
}

int32_t Faclip::GetNbPlanMax() const {
    uint32_t capacite = GetTailleMax();
    if (capacite <= Entete()) return 0;
    return int32_t((capacite - Entete()) / sizeof(XPlan));
}

void Faclip::Copier(int32_t debut, int32_t n, const XPlan* plans) {
    OublieTaille();
    n = std::max(n, 0);
    int32_t place = std::max(GetNbPlanMax() - debut, 0);
    if (n > place) {
        // The caller gave the mask less room than its planes need: keep what fits.
        KOR_SET_BUG(0, kClasse);
        n = place;
    }
    XPlan* dest = Plans() + debut;
    for (int32_t i = 0; i < n; ++i)
        new (dest + i) XPlan(plans[i]);
    SetNb(debut + n);
}

void Faclip::SetPlan(int32_t n, const XPlan* plans) {
    Copier(0, n, plans);
}

void Faclip::SetPlan(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4) {
    const XPlan plans[4] = {p1, p2, p3, p4};
    Copier(0, 4, plans);
}

void Faclip::InitClip(int32_t n, const XPlan* plans) {
    InitFaclip(n, plans, kVI);
}

void Faclip::InitFac(int32_t n, const XPlan* plans) {
    InitFaclip(n, plans, kCA);
}

void Faclip::InitFaclip(int32_t n, const XPlan* plans, int32_t code) {
    EqPers::Init();
    if (code == kVI) {
        fFuite = kCA;
        fInterieur = kVI;
    } else {
        fFuite = kVI;
        fInterieur = code;
    }
    SetPlan(n, plans);
}

void Faclip::SetClip() {
    fFuite = kCA;
    fInterieur = kVI;
}

void Faclip::AjouteEq(int32_t n, const XPlan* plans) {
    Copier(GetNb(), n, plans);
}

uint32_t Faclip::CalculTaille() const {
    return StockeTaille(Entete() + uint32_t(GetNb()) * uint32_t(sizeof(XPlan)));
}

uint32_t Faclip::GetTailleMini() const {
    return EvalueTaille(4);
}

EqPers* Faclip::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) Faclip();
    copie->SetTaille(capacite);
    copie->InitFaclip(GetNb(), Plans(), fInterieur);
    return copie;
}

// ---- Tests ----

template <class Cote> int32_t Faclip::Tester(Cote cote) const {
    bool partiel = false;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        int32_t code = cote(plans[i]);
        if (code == fFuite) return fFuite;
        if (code == kPA) partiel = true;
    }
    return partiel ? kPA : fInterieur;
}

int32_t Faclip::Voir(const Envelope& boite) const {
    return boite.VisibleGlobal(Plans(), GetNb(), fFuite, fInterieur);
}

int32_t Faclip::VoirPlans(const Envelope& boite, uint64_t& actifs) const {
    return boite.VoirPlansCachants(Plans(), GetNb(), actifs);
}

int32_t Faclip::VoirP(const XPoint3& p) const {
    return Tester([&](const XPlan& plan) { return plan.Voir(p); });
}

int32_t Faclip::Voir4P(const XPoint3* points) const {
    return Tester([&](const XPlan& plan) { return plan.Voir(points); });
}

int32_t Faclip::VoirNP(int32_t n, const XPoint3* points) const {
    return Tester([&](const XPlan& plan) { return plan.Voir(n, points); });
}

int32_t Faclip::VoirC(const PCercle& cercle) const {
    return Tester([&](const XPlan& plan) { return cercle.Voir(plan); });
}

int32_t Faclip::VoirB(const XPoint3* points) const {
    bool partiel = false;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        int32_t s0 = plans[i].Voir(points[0]);
        int32_t s1 = plans[i].Voir(points[1]);
        // Neither end inside this plane: the segment escapes, even lying on the plane.
        if (s0 != fInterieur && s1 != fInterieur) return fFuite;
        if (s0 == fFuite || s1 == fFuite) partiel = true;
    }
    return partiel ? kPA : fInterieur;
}

int32_t Faclip::VoirPresque(const XPoint3& p) const {
    bool partiel = false;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        if (plans[i].ContientPresqueC(p)) {
            partiel = true;
            continue;
        }
        int32_t code = plans[i].Voir(p);
        if (code == fFuite) return fFuite;
        if (code == kPA) partiel = true;
    }
    return partiel ? kPA : fInterieur;
}

int32_t Faclip::ExactVoir(const Envelope& boite) const {
    return Voir(boite);
}
int32_t Faclip::ExactVoirP(const XPoint3& p) const {
    return VoirP(p);
}
int32_t Faclip::ExactVoir4P(const XPoint3* points) const {
    return Voir4P(points);
}
int32_t Faclip::ExactVoirNP(int32_t n, const XPoint3* points) const {
    return VoirNP(n, points);
}
int32_t Faclip::ExactVoirB(const XPoint3* points) const {
    return VoirB(points);
}
int32_t Faclip::ExactVoirC(const PCercle& cercle) const {
    return VoirC(cercle);
}

// ---- Cuts ----

template <class Temp, class Coup, class Fonction>
void Faclip::CouperPlans(Coup& coupe, Fonction couper) const {
    coupe.Init(fInterieur);
    Temp temp;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        couper(plans[i], temp);
        if (temp.VisibleGlobal() == fInterieur) continue;
        // The parts behind (for a window) or in front of (for a pyramid) this plane escape.
        coupe.AjouterPA(temp, fFuite);
        if (coupe.VisibleGlobal() == fFuite) return;
    }
}

bool Faclip::fCoupesDirectes = true;

void Faclip::Couper(const XPoint3* points, CoupSeg& coupe) const {
    if (fCoupesDirectes) {
        if (GetFaclipCachant()) {
            CouperSegmentCachant(points, coupe, TousLesPlans());
            return;
        }
        if (fFuite == kCA && fInterieur == kVI && CouperSegmentFenetre(points, coupe)) return;
    }
    CouperPlans<CoupSegE>(coupe,
                          [&](const XPlan& plan, CoupSeg& temp) { temp.InitCoup(points, plan); });
}

// A window (escape hidden, inside visible) leaves visible what lies on the visible side of every
// plane: the intersection of the planes' visible parts, each all the segment, none of it, a part
// from the first end to a position t or a part from t to the second end. The plane-by-plane merge
// stops at the first plane that leaves nothing, keeps the first part as that plane's cut gave it
// and writes each later intersection in its normal form; where every part's position lies
// strictly inside the segment those forms coincide with the intersection's normal form, which is
// written here. A part at an end of the segment (where the plane's cut keeps a form that is not
// normal) or a plane value that is not a number is left to the merge (false).
bool Faclip::CouperSegmentFenetre(const XPoint3* points, CoupSeg& coupe) const {
    const XPlan* plans = Plans();
    int32_t debut = 0;            // the largest start of a part running to the second end
    int32_t fin = CoupSeg::kFin;  // the smallest end of a part running from the first end
    for (int32_t i = 0; i < GetNb(); ++i) {
        const double a = plans[i] * points[0];
        const double b = plans[i] * points[1];
        if (a >= 0 && b >= 0) continue;
        if (a <= 0 && b <= 0) {
            coupe.Init(kCA);
            return true;
        }
        if (!((a > 0 && b < 0) || (a < 0 && b > 0))) return false;
        const int32_t t = Coeff(a, a - b);
        if (t <= 0 || t >= CoupSeg::kFin) return false;
        if (a > 0)
            fin = std::min(fin, t);
        else
            debut = std::max(debut, t);
    }
    if (debut >= fin)
        coupe.Init(kCA);
    else if (debut == 0 && fin == CoupSeg::kFin)
        coupe.Init(kVI);
    else if (fin == CoupSeg::kFin)
        coupe.Init(0, 0, debut, CoupSeg::kFin);
    else
        coupe.Init(debut, fin, CoupSeg::kFin);
    return true;
}

// A hiding volume leaves visible what lies on the visible side of one of its planes. Each plane
// leaves visible all the segment, none of it, a part from its first end to a position t (the
// first end on the visible side) or a part from t to its second end; the union of those parts is
// the segment all visible, none of it, or visible before the largest start part's end and after
// the smallest end part's start. The plane-by-plane merge gives that union in its normal form,
// but for a union of one part, which it keeps as the plane's cut gave it: the same cuts are
// written here from the plane values of the ends without building a cut per plane, which the
// hidden-line pass does for every segment a mask meets.
void Faclip::CouperSegmentCachant(const XPoint3* points, CoupSeg& coupe, uint64_t actifs) const {
    const XPlan* plans = Plans();
    int32_t parties = 0;
    int32_t finDebut = 0;             // the largest end of a part from the first end
    int32_t debutFin = CoupSeg::kFin; // the smallest start of a part up to the second end
    int32_t premiere = 0;             // the position of the first part
    bool premiereDebut = false;       // the first part runs from the first end
    for (uint64_t reste = actifs; reste != 0; reste &= reste - 1) {
        const int32_t i = std::countr_zero(reste);
        if (i >= GetNb()) break;
        const double a = plans[i] * points[0];
        const double b = plans[i] * points[1];
        if (a >= 0 && b >= 0) {
            coupe.Init(kVI);
            return;
        }
        if (a <= 0 && b <= 0) continue;
        const int32_t t = Coeff(a, a - b);
        if (a > 0) {
            // A part of no length from the first end is a cut wholly hidden.
            if (t == 0) continue;
            finDebut = std::max(finDebut, t);
        } else {
            debutFin = std::min(debutFin, t);
        }
        if (parties++ == 0) {
            premiere = t;
            premiereDebut = a > 0;
        }
    }
    if (parties == 0) {
        coupe.Init(kCA);
    } else if (parties == 1) {
        if (premiereDebut)
            coupe.Init(0, premiere, CoupSeg::kFin);
        else
            coupe.Init(0, 0, premiere, CoupSeg::kFin);
    } else if (debutFin <= finDebut) {
        coupe.Init(kVI);
    } else if (debutFin >= CoupSeg::kFin) {
        // Nothing visible when no part runs from the first end either (Init(0, 0, kFin)).
        coupe.Init(0, finDebut, CoupSeg::kFin);
    } else {
        // The part from debutFin alone when none runs from the first end (Init(0, 0, s, kFin)).
        coupe.Init(0, finDebut, debutFin, CoupSeg::kFin);
    }
}

void Faclip::Couper(const PCercle& cercle, CoupSeg& coupe) const {
    CouperPlans<CoupSegE>(coupe,
                          [&](const XPlan& plan, CoupSeg& temp) { cercle.Coupe(plan, temp); });
}

void Faclip::Couper(const XPoint3* coins, CoupFac& coupe) const {
    // A facet wholly on one plane's escape side, or wholly inside, is answered by the corners'
    // sides alone, without a plane's cut and merge.
    const int32_t code = fCoupesDirectes ? CodeCoupeFacette(coins) : kPA;
    if (code != kPA) {
        coupe.Init(code);
        return;
    }
    CouperPlans<CoupFac>(coupe,
                         [&](const XPlan& plan, CoupFac& temp) { temp.InitCoup(coins, plan); });
}

void Faclip::PartVisible(PersObj& objet) {
    objet.PartVisible(*this);
}

double Faclip::Eloignement(const XPoint3& oeil) const {
    if (fFuite != kVI) return 0;
    double loin = 0;
    const XPlan* plans = Plans();
    for (int32_t i = 0; i < GetNb(); ++i) {
        const double norme = plans[i].GetNormal().Norme();
        if (norme > 0) loin = std::max(loin, (plans[i] * oeil) / norme);
    }
    return loin;
}
