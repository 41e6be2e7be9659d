// The masks of a bounding box (Envelope's engine members): the box seen as a block volume
// (VolBloc) gives its sight equations, its anti-equations, its silhouette mask and its face
// planes. A box is the quick pre-test of what it bounds, so it is first made a little larger: a
// flat axis gets a thickness (Gonfle) and every side moves out by a margin wider than the plane
// shifts of the masks inside it, so that the pre-test never settles a point that one of those
// masks would decide otherwise.

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/PCercle.h"
#include "hidden/PersSur.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"

#include <cstdint>

namespace {

constexpr const char* kClasse = "Envelope";

// How far every side of a box moves out before its masks are built (model units).
constexpr double kMarge = 10.0;

// The box, widened, as a block volume of the fixed record size (no hole).
void Volume(const Envelope& boite, VolBloc& volume) {
    Envelope e(boite);
    e.Gonfle();
    XPoint3 min = e.GetMin() - kMarge;
    XPoint3 max = e.GetMax() + kMarge;
    e.InitMinMax(min, max);
    XPoint3 bas[4];
    XPoint3 haut[4];
    e.GetBasHaut(bas, haut);
    volume.SetTailleMini();
    volume.Init(bas, haut);
}

// The box's sight equation (anti false) or anti-equation appended to the list; a neutral '__PA'
// entry when the box gives no plane (an observer inside it), so that the list keeps a first
// entry that sends everything on to the members.
void Equation(const Envelope& boite, EqListe& liste, const PVec3& obs, bool anti) {
    VolBloc volume;
    Volume(boite, volume);
    const int32_t avant = liste.GetNb();
    if (anti)
        volume.CalculAntiEqS(liste, obs);
    else
        volume.CalculVEq(liste, obs);
    if (liste.GetNb() == avant) liste.AjouteFixe(kPA);
}

} // namespace

void Envelope::CreeEquation(EqListe& liste, const PVec3& obs) const {
    if (EstVide() || EstNouvelle()) {
        liste.AjouteFixe(kVI);
        return;
    }
    if (EstPleine()) {
        liste.AjouteFixe(kCA);
        return;
    }
    Equation(*this, liste, obs, false);
}

void Envelope::CreeAntiEquation(EqListe& liste, const PVec3& obs) const {
    if (EstVide() || EstNouvelle()) {
        liste.AjouteFixe(kCA);
        return;
    }
    if (EstPleine()) {
        liste.AjouteFixe(kVI);
        return;
    }
    Equation(*this, liste, obs, true);
}

void Envelope::CalculMasque(PrmPers& pers) const {
    EqListe* liste = pers.GetMasque();
    if (!liste) {
        KOR_SET_BUG(248, kClasse);
        return;
    }
    if (EstVide()) {
        KOR_SET_BUG(249, kClasse);
        liste->AjouteFixe(pers.GetCacheExt());
        return;
    }
    if (EstNouvelle()) {
        KOR_SET_BUG(534, kClasse);
        liste->AjouteFixe(pers.GetCacheExt());
        return;
    }
    if (EstPleine()) {
        KOR_SET_BUG(251, kClasse);
        liste->AjouteFixe(pers.GetCacheInt());
        return;
    }
    if (!EstBoite()) return;
    if (GetRayon() == 0) {
        KOR_SET_BUG(250, kClasse);
        liste->AjouteFixe(pers.GetCacheExt());
        return;
    }
    VolBloc volume;
    Volume(*this, volume);
    XPlan plans[VolBloc::kMaxPlansVue];
    const int32_t n = volume.MasqueBlocSeulEnv(pers, plans);
    if (n <= 0) {
        KOR_SET_BUG(252, kClasse);
        liste->AjouteFixe(pers.GetCacheInt());
        return;
    }
    liste->AjouteFaclip(plans, n, pers.GetCacheInt());
}

int32_t Envelope::CreeAntiEq(XPlan* plans) const {
    if (EstVide() || EstNouvelle()) return kCA;
    if (EstPleine()) return kVI;
    // The planes a block volume of the box gives inside visible, written directly so that a
    // flat box keeps its six planes.
    plans[0].Init(GetMin(), XVecteur3(1, 0, 0));
    plans[1].Init(GetMin(), XVecteur3(0, 1, 0));
    plans[2].Init(GetMin(), XVecteur3(0, 0, 1));
    plans[3].Init(GetMax(), XVecteur3(-1, 0, 0));
    plans[4].Init(GetMax(), XVecteur3(0, -1, 0));
    plans[5].Init(GetMax(), XVecteur3(0, 0, -1));
    return kPA;
}

int32_t Envelope::GrandeFaceCoupe(PersSur& face, const XPlan& plan) const {
    const XPoint3 rien[4] = {};
    face.InitRectangle(rien);
    face.SetCoupe(kCA);
    if (EstVide() || EstNouvelle() || EstPleine() || VisibleGlobal(plan) != kPA) return 0;
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetBasHaut(bas, haut);
    XPoint3 points[12];
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        const XPoint3* aretes[3][2] = {
            {&bas[i], &bas[j]}, {&bas[i], &haut[i]}, {&haut[i], &haut[j]}};
        for (const auto& a : aretes)
            if (plan.IntersecS(*a[0], *a[1], points[n])) ++n;
    }
    if (n <= 2) return 0;
    XPoint3 coins[4];
    if (!GetFaceEnglobante(plan, coins, points, n)) return 0;
    face.InitRectangle(coins);
    return 1;
}

void Envelope::Ajoute(const PCercle& cercle) {
    Ajoute(cercle.GetVolume());
}
