/*
 * Turns a closed outline into a row of edge wedges and answers visibility questions by combining
 * what the wedges say. Init chooses one sweep direction, and each edge goes through
 * AjouteFaceContour, which computes three planes, then AjouteEqFaceC, which builds the wedge in
 * the free space at the end, then AjouteLeSuivant, which checks and accepts it. Tests and cuts
 * later walk the same row from Membre0 with Suivant. The capacity must be set before Init, since
 * every append is measured against Libre.
 */
#include "hidden/EqConcave.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqFaceC.h"
#include "hidden/PCercle.h"
#include "hidden/PersObj.h"

#include <new>

namespace {

constexpr const char* kClasse = "EqConcave";
constexpr int32_t kPlansFace = 3; // sight, start and end planes of a wedge

} // namespace

uint32_t EqConcave::EvalueTaille() {
    return Aligne(sizeof(EqConcave));
}

uint32_t EqConcave::EvalueTailleFace() {
    return EqFaceC::EvalueTaille(kPlansFace);
}

// Keep the two codes opposite: Init from another mask copies only the decisive one and deduces the
// default from it.
void EqConcave::SetVue(int32_t decisif, int32_t defaut) {
    fDecisif = decisif;
    fDefaut = defaut;
}

// ---- Building ----

void EqConcave::Init(int32_t n, const XPoint3* points, int32_t code) {
    PVec3 aucun;
    Init(n, points, aucun, code);
}

void EqConcave::Init(int32_t n, const XPoint3* points, const PVec3& observateur, int32_t code) {
    // Both codes are set before the early returns below, so a mask left empty still has its
    // default code to answer with.
    fDefaut = code;
    fDecisif = Oppose(code);
    EqPers::Init();
    // All or nothing: an outline with an edge missing would give wrong parities. The product is
    // made in 64 bits so that a large n cannot wrap round and pass the check.
    if (n > 0 && uint64_t(Libre()) < uint64_t(n) * EvalueTailleFace()) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    XVecteur3 normale = GetNormal(points, n);
    if (normale.EstVide()) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    // The sweep direction, in the outline's plane.
    XVecteur3 balayage = normale.GetOrtho();
    // All edges share one sweep direction, which is what makes counting valid. Take a square from
    // 0 to 10 in x and y, swept along x: a point at (5, 5) is hidden by just one of the edges x =
    // 0 and x = 10, while points at (-5, 5) and (15, 5) are hidden by both or by neither.
    for (int32_t i = 0; i < n; ++i) {
        const XPoint3& p1 = points[i];
        // The modulo closes the outline: after the last point comes point 0.
        const XPoint3& p2 = points[(i + 1) % n];
        if (observateur.IsVecteur())
            AjouteFaceContour(p1, p2, observateur.GetXVecteur(), balayage);
        else if (observateur.IsPoint())
            AjouteFaceContour(p1, p2, observateur.GetXPoint(), balayage);
        else
            AjouteFaceContour(p1, p2, normale, balayage);
    }
}

void EqConcave::Init(const EqConcave& other) {
    // Emptying the mask below would destroy the very wedges to be copied.
    if (&other == this) return;
    fDecisif = other.fDecisif;
    fDefaut = Oppose(fDecisif);
    EqPers::Init();
    const EqPers* m = other.Membre0(EvalueTaille());
    for (int32_t i = 0; i < other.GetNb(); ++i, m = Suivant(m))
        Ajoute(m);
}

void EqConcave::AjouteFaceContour(const XPoint3& p1, const XPoint3& p2, const XVecteur3& u,
                                  const XVecteur3& v) {
    if (p1 == p2) return;
    XPlan plans[kPlansFace];
    plans[0].Init(p1, p2, u); // normal u ^ (p2 - p1)
    // An edge parallel to the sweep bounds nothing across it, and the neighbouring edges carry the
    // count. Past this check p2 lies off the plane through p1 and p1 off the one through p2, so
    // each MakeVisi has a side to choose.
    if (plans[0].Voir(v) == kPA) return;
    plans[0].MakeVisi(v);
    // The start and end planes contain both the sight and the sweep directions. With p1 (0,0,0),
    // p2 (0,10,0), u (0,0,1) and v (1,0,0), v ^ u is (0,-1,0): the planes are y = 0 and y = 10,
    // turned towards each other to keep the band between them.
    plans[1].Init(p1, v ^ u);
    plans[1].MakeVisi(p2);
    plans[2].Init(p2, v ^ u);
    plans[2].MakeVisi(p1);
    AjouteFace(p1, p2, plans);
}

void EqConcave::AjouteFaceContour(const XPoint3& p1, const XPoint3& p2, const XPoint3& e,
                                  const XVecteur3& v) {
    if (p1 == p2) return;
    XPlan plans[kPlansFace];
    plans[0].Init(p1, p2, e);
    if (plans[0].Voir(v) == kPA) return;
    plans[0].MakeVisi(v);
    // Seen from a point, the sight line differs at each end, so each side plane takes its own and
    // both pass through e.
    plans[1].Init(p1, v ^ (e - p1));
    plans[1].MakeVisi(p2);
    plans[2].Init(p2, v ^ (e - p2));
    plans[2].MakeVisi(p1);
    AjouteFace(p1, p2, plans);
}

void EqConcave::AjouteFace(const XPoint3& p1, const XPoint3& p2, const XPlan* plans) {
    AjouteEqFaceC(Milieu(p1, p2), kPlansFace, plans);
}

bool EqConcave::AjouteEqFaceC(const XPoint3& reference, int32_t n, const XPlan* plans) {
    uint32_t libre = Libre();
    if (libre < EqFaceC::EvalueTaille(n)) {
        KOR_SET_BUG(628, kClasse);
        return false;
    }
    auto* face = new (Fin()) EqFaceC();
    // The wedge is lent the whole free space before its Init, because that Init limits the number
    // of planes by the capacity it finds.
    face->SetTaille(libre);
    face->Init(reference, n, plans);
    return AjouteLeSuivant();
}

bool EqConcave::AjouteLeSuivant() {
    uint32_t libre = Libre();
    // Checked before the object is read, so that its header is not looked for beyond the free
    // space. The caller must already have built an object at Fin().
    if (libre < sizeof(EqPers)) {
        KOR_SET_BUG(54, kClasse);
        return false;
    }
    auto* m = reinterpret_cast<EqPers*>(Fin());
    uint32_t t = m->GetTaille();
    if (t == 0 || t > libre) {
        KOR_SET_BUG(54, kClasse);
        return false;
    }
    if (m->EstVide()) {
        KOR_SET_BUG(55, kClasse);
        return false;
    }
    Accepte(m);
    return true;
}

bool EqConcave::Ajoute(const EqPers* masque) {
    // Both refusals come before the copy, so a rejected mask writes nothing at the end of this
    // one.
    uint32_t t = masque->GetTaille();
    if (t == 0 || t > Libre()) {
        KOR_SET_BUG(52, kClasse);
        return false;
    }
    if (masque->EstVide()) {
        KOR_SET_BUG(53, kClasse);
        return false;
    }
    Accepte(masque->Copie(Fin(), t));
    return true;
}

EqPers* EqConcave::GetFirst() const {
    if (GetNb() <= 0) {
        KOR_SET_BUG(51, kClasse);
        return nullptr;
    }
    return Membre0(EvalueTaille());
}

EqPers* EqConcave::GetMembre(int32_t i) const {
    if (i < 0 || i >= GetNb()) return nullptr;
    EqPers* m = Membre0(EvalueTaille());
    // Members are reached by stepping from one to the next, so the cost grows with i; loops over
    // all of them advance with Suivant instead.
    while (i-- > 0)
        m = Suivant(m);
    return m;
}

uint32_t EqConcave::CalculTaille() const {
    uint32_t total = 0;
    if (!SommeMembres(EvalueTaille(), total)) {
        KOR_SET_BUG(870, kClasse);
        OublieTaille();
        return 0;
    }
    return StockeTaille(total);
}

uint32_t EqConcave::GetTailleMini() const {
    return EvalueTaille();
}

EqPers* EqConcave::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) EqConcave();
    // The capacity comes first: the wedges appended by Init are measured against it.
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

// ---- Tests ----

template <class Test> int32_t EqConcave::Parite(Test test) const {
    // With default '__VI', one hidden answer gives '__CA' and a second returns to '__VI'; '__ND'
    // and '__VI' change nothing. A single '__PA' ends the test, since the count can no longer be
    // settled.
    int32_t reponse = fDefaut;
    const EqPers* m = Membre0(EvalueTaille());
    for (int32_t i = 0; i < GetNb(); ++i, m = Suivant(m)) {
        int32_t code = test(*m);
        if (code == kPA) return kPA;
        // Seen on the hidden side of a wedge's sight plane: one more crossing.
        if (code == kCA) reponse = reponse == kCA ? kVI : kCA;
    }
    return reponse;
}

template <class Test> int32_t EqConcave::Accord(Test test) const {
    bool cache = false, autre = false;
    const EqPers* m = Membre0(EvalueTaille());
    for (int32_t i = 0; i < GetNb(); ++i, m = Suivant(m)) {
        int32_t code = test(*m);
        if (code == kPA) return kPA;
        // A wedge that does not concern the target has no say. So '__ND', '__CA', '__ND' gives
        // '__CA', '__CA' with '__VI' gives '__PA', and no opinion at all gives '__VI'; the default
        // code plays no part.
        if (code == kND) continue;
        if (code == kCA)
            cache = true;
        else
            autre = true;
        if (cache && autre) return kPA;
    }
    return cache ? kCA : kVI;
}

int32_t EqConcave::Voir(const Envelope& boite) const {
    return Parite([&](const EqPers& m) { return m.Voir(boite); });
}

int32_t EqConcave::VoirP(const XPoint3& p) const {
    return Parite([&](const EqPers& m) { return m.VoirP(p); });
}

int32_t EqConcave::Voir4P(const XPoint3* points) const {
    return Accord([&](const EqPers& m) { return m.Voir4P(points); });
}

int32_t EqConcave::VoirNP(int32_t n, const XPoint3* points) const {
    return Accord([&](const EqPers& m) { return m.VoirNP(n, points); });
}

int32_t EqConcave::VoirB(const XPoint3* points) const {
    return Accord([&](const EqPers& m) { return m.VoirB(points); });
}

int32_t EqConcave::VoirC(const PCercle& cercle) const {
    return Accord([&](const EqPers& m) { return m.VoirC(cercle); });
}

// The wedges offer nothing finer, so the six exact tests reuse the plain ones.
int32_t EqConcave::ExactVoir(const Envelope& boite) const {
    return Voir(boite);
}
int32_t EqConcave::ExactVoirP(const XPoint3& p) const {
    return VoirP(p);
}
int32_t EqConcave::ExactVoir4P(const XPoint3* points) const {
    return Voir4P(points);
}
int32_t EqConcave::ExactVoirNP(int32_t n, const XPoint3* points) const {
    return VoirNP(n, points);
}
int32_t EqConcave::ExactVoirB(const XPoint3* points) const {
    return VoirB(points);
}
int32_t EqConcave::ExactVoirC(const PCercle& cercle) const {
    return VoirC(cercle);
}

// ---- Cuts ----

template <class Temp, class Coup, class Fonction>
void EqConcave::CouperFaces(Coup& coupe, Fonction couper) const {
    // There is no early exit, because a later wedge can change a part back. If one wedge covers a
    // segment from 0 to 0.6 and another from 0 to 0.2, only the stretch from 0.2 to 0.6 ends with
    // the opposite of the default code.
    coupe.Init(fDefaut);
    Temp temp;
    const EqPers* m = Membre0(EvalueTaille());
    // Every wedge counts: a part covered by an odd number of them changes its code.
    for (int32_t i = 0; i < GetNb(); ++i, m = Suivant(m)) {
        couper(*m, temp);
        coupe.AjouterConcave(temp);
    }
}

void EqConcave::Couper(const XPoint3* points, CoupSeg& coupe) const {
    CouperFaces<CoupSegE>(coupe, [&](const EqPers& m, CoupSeg& temp) { m.Couper(points, temp); });
}

void EqConcave::Couper(const PCercle& cercle, CoupSeg& coupe) const {
    CouperFaces<CoupSegE>(coupe, [&](const EqPers& m, CoupSeg& temp) { m.Couper(cercle, temp); });
}

void EqConcave::Couper(const XPoint3* coins, CoupFac& coupe) const {
    CouperFaces<CoupFac>(coupe, [&](const EqPers& m, CoupFac& temp) { m.Couper(coins, temp); });
}

void EqConcave::PartVisible(PersObj& objet) {
    // The whole mask is passed, not its wedges one by one, since a wedge alone does not tell
    // inside from outside.
    objet.PartVisible(*this);
}
