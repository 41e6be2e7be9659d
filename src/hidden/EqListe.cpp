/*
 * Builds lists of masks in one block of memory and combines their answers and cuts into one. A new
 * mask is constructed at the end of the content and becomes a member only when Accepte is called,
 * so a failed build leaves the count as it was. Tests ask the first member first and go on to the
 * others only when its answer leaves the matter open. Cuts start from the default code and merge
 * in the members one after another. PartVisible applies the masks to an object, choosing between
 * the whole list, a tree, a sorted walk and a plain walk.
 */
#include "hidden/EqListe.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/XPlan.h"
#include "hidden/ArbreObjets.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqAlias.h"
#include "hidden/EqConcave.h"
#include "hidden/EqFixe.h"
#include "hidden/Faclip.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersObj.h"

#include <new>
#include <vector>

namespace {

constexpr const char* kClasse = "EqListe";

// Records an anomaly at the given source line of this file.
void Signale(int32_t code, int32_t ligne) {
    gBilanPers.SetBug(code, ligne, KorSourceName(__FILE__), kClasse);
}

} // namespace

uint32_t EqListe::EvalueTaille() {
    return Aligne(sizeof(EqListe));
}

// ---- Construction ----

void EqListe::Init() {
    Init(kCA);
}

void EqListe::Init(int32_t code) {
    EqPers::Init();
    SetVue(code);
}

void EqListe::Init(uint32_t capacite, int32_t code) {
    Init(code);
    SetTaille(capacite);
}

void EqListe::Init(const EqListe& other) {
    // Init below empties this list before copying, so a list copied from itself would lose its
    // members.
    if (&other == this) return;
    Init(other.fDecisif);
    if (!other.GetGlobal()) return; // anomaly 10 recorded
    // The first member lies at the aligned header size, and Suivant steps from there. A member
    // that Ajoute refuses is left out and the walk goes on with the next one.
    const EqPers* m = other.Membre0(EvalueTaille());
    for (int32_t i = 0; i < other.GetNb(); ++i, m = Suivant(m))
        Ajoute(m);
}

void EqListe::SetVue(int32_t code) {
    // Both codes must change together, since the tests compare the members' answers with each of
    // them.
    fDecisif = code;
    fDefaut = Oppose(code);
}

// ---- Filling ----

bool EqListe::AjouteLeSuivant() {
    uint32_t libre = Libre();
    if (libre < sizeof(EqPers)) {
        KOR_SET_BUG(20, kClasse);
        return false;
    }
    // A mask must already have been constructed at Fin(), because the calls below are virtual.
    auto* m = reinterpret_cast<EqPers*>(Fin());
    // An empty mask is dropped: the next build overwrites it.
    if (m->EstVide()) return false;
    // Zero is refused along with sizes that are too large: a sub-list answers 0 from CalculTaille
    // when its members cannot be summed.
    uint32_t t = m->GetTaille();
    if (t == 0 || t > libre) {
        KOR_SET_BUG(22, kClasse);
        return false;
    }
    Accepte(m);
    return true;
}

bool EqListe::Ajoute(const EqPers* masque) {
    if (masque->EstVide()) {
        KOR_SET_BUG(18, kClasse);
        return false;
    }
    uint32_t libre = Libre();
    uint32_t t = masque->GetTaille();
    if (t == 0 || t > libre) {
        KOR_SET_BUG(19, kClasse);
        return false;
    }
    // The copy is written into the free space but is not yet a member. Its own size is checked
    // again before Accepte, since the source's size does not prove that the copy came out whole.
    EqPers* copie = masque->Copie(Fin(), libre);
    uint32_t tc = copie->GetTaille();
    if (tc == 0 || tc > libre) {
        KOR_SET_BUG(19, kClasse);
        return false;
    }
    Accepte(copie);
    return true;
}

bool EqListe::AjouteFixe(int32_t code) {
    uint32_t libre = Libre();
    if (libre < EqFixe::EvalueTaille()) {
        KOR_SET_BUG(16, kClasse);
        return false;
    }
    // The space is checked before this construction, which writes at the end of the list. The mask
    // then gets all the free space as capacity, is filled, and is accepted last; the other
    // appending methods that build in place keep the same order.
    auto* fixe = new (Fin()) EqFixe();
    fixe->SetTaille(libre);
    fixe->Init(code);
    return AjouteLeSuivant();
}

bool EqListe::AjouteAlias(EqPers* masque) {
    uint32_t libre = Libre();
    if (libre < EqAlias::EvalueTaille()) {
        KOR_SET_BUG(17, kClasse);
        return false;
    }
    auto* alias = new (Fin()) EqAlias();
    alias->SetTaille(libre);
    alias->Init(masque);
    return AjouteLeSuivant();
}

EqListe* EqListe::GetSGroupe(int32_t code) {
    uint32_t libre = Libre();
    if (libre < EvalueTaille()) {
        KOR_SET_BUG(11, kClasse);
        return nullptr;
    }
    // The sub-list occupies the very place where this list would build its next member, so nothing
    // else may be appended here until the caller has filled and accepted it.
    auto* sous = new (Fin()) EqListe();
    sous->Init(libre, code);
    return sous;
}

EqListe* EqListe::GetSGroupe(int32_t code, int32_t code2) {
    EqListe* sous = GetSGroupe(code);
    if (!sous) {
        KOR_SET_BUG(12, kClasse);
        return nullptr;
    }
    // The count shows whether the entry went in. With the constant entry alone the sub-list still
    // counts as empty, so AjouteLeSuivant on the parent drops it unless the caller adds at least
    // one mask.
    sous->AjouteFixe(code2);
    if (sous->GetNb() == 0) {
        KOR_SET_BUG(13, kClasse);
        return nullptr;
    }
    return sous;
}

EqConcave* EqListe::GetSEqConcave() {
    uint32_t libre = Libre();
    if (libre < EqConcave::EvalueTaille()) {
        KOR_SET_BUG(867, kClasse);
        return nullptr;
    }
    // The mask is not a member yet: the caller still has to call AjouteLeSuivant on this list.
    auto* concave = new (Fin()) EqConcave();
    concave->SetTaille(libre);
    concave->SetVue(kCA, kVI);
    return concave;
}

namespace {

// Builds a Faclip at the end of a list when the footprint of n planes is free (null otherwise:
// the caller records its own anomaly).
Faclip* OuvreFaclip(char* fin, uint32_t libre, int32_t n) {
    if (libre < Faclip::EvalueTaille(n)) return nullptr;
    auto* f = new (fin) Faclip();
    // The capacity is all the free space, not just the footprint that was checked.
    f->SetTaille(libre);
    return f;
}

} // namespace

bool EqListe::AjouteClip(int32_t n, const XPlan* plans) {
    Faclip* f = OuvreFaclip(Fin(), Libre(), n);
    if (!f) {
        KOR_SET_BUG(14, kClasse);
        return false;
    }
    f->InitClip(n, plans);
    return AjouteLeSuivant();
}

bool EqListe::AjouteFac(int32_t n, const XPlan* plans) {
    Faclip* f = OuvreFaclip(Fin(), Libre(), n);
    if (!f) {
        KOR_SET_BUG(15, kClasse);
        return false;
    }
    f->InitFac(n, plans);
    return AjouteLeSuivant();
}

bool EqListe::AjouteClip(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4) {
    Faclip* f = OuvreFaclip(Fin(), Libre(), 4);
    if (!f) {
        KOR_SET_BUG(868, kClasse);
        return false;
    }
    // The four planes may lie anywhere in memory, so they are gathered into the contiguous array
    // that the initialisation takes.
    const XPlan plans[4] = {p1, p2, p3, p4};
    f->InitClip(4, plans);
    return AjouteLeSuivant();
}

bool EqListe::AjouteFac(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4) {
    Faclip* f = OuvreFaclip(Fin(), Libre(), 4);
    if (!f) {
        KOR_SET_BUG(869, kClasse);
        return false;
    }
    const XPlan plans[4] = {p1, p2, p3, p4};
    f->InitFac(4, plans);
    return AjouteLeSuivant();
}

bool EqListe::AjouteFaclip(const XPlan* plans, int32_t n, int32_t code) {
    Faclip* f = OuvreFaclip(Fin(), Libre(), n);
    if (!f) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    f->InitFaclip(n, plans, code);
    return AjouteLeSuivant();
}

bool EqListe::AjouteFaclipConcave(int32_t n, const XPoint3* points, int32_t code) {
    uint32_t libre = Libre();
    // Only the header is checked here, as the room the outline takes is not known yet;
    // AjouteLeSuivant checks the finished size.
    if (libre < EqConcave::EvalueTaille()) {
        KOR_SET_BUG(627, kClasse);
        return false;
    }
    auto* concave = new (Fin()) EqConcave();
    concave->SetTaille(libre);
    concave->Init(n, points, code);
    return AjouteLeSuivant();
}

void EqListe::EnleveLeDernier() {
    if (GetNb() <= 0) {
        KOR_SET_BUG(569, kClasse);
        return;
    }
    // The last member is not destroyed, only left out of the count. The stored size still includes
    // it and must be forgotten with it.
    SetNb(GetNb() - 1);
    OublieTaille();
}

EqPers* EqListe::GetGlobal() const {
    // This asks for one member, not two: a list holding only its global entry is empty for the
    // tests but still has an entry to return.
    if (GetNb() <= 0) {
        KOR_SET_BUG(10, kClasse);
        return nullptr;
    }
    return Membre0(EvalueTaille());
}

EqPers* EqListe::GetFirst() const {
    if (EstVide()) return nullptr;
    return Suivant(Membre0(EvalueTaille()));
}

EqPers* EqListe::GetMembre(int32_t i) const {
    if (i < 0 || i >= GetNb()) return nullptr;
    EqPers* m = Membre0(EvalueTaille());
    // Members differ in size, so there is no direct access: member 2 takes two steps from the
    // global entry. Loops over the whole list should step with Suivant rather than call this for
    // each index.
    while (i-- > 0)
        m = Suivant(m);
    return m;
}

// ---- Mask operations ----

bool EqListe::EstVide() const {
    return GetNb() < 2;
}

uint32_t EqListe::CalculTaille() const {
    uint32_t total = 0;
    if (!SommeMembres(EvalueTaille(), total)) {
        KOR_SET_BUG(866, kClasse);
        // Forgetting the size keeps an earlier total from being used after the failure.
        OublieTaille();
        return 0;
    }
    return StockeTaille(total);
}

uint32_t EqListe::GetTailleMini() const {
    return EvalueTaille();
}

EqPers* EqListe::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) EqListe();
    // The capacity must be set before Init, which appends the members through Ajoute and so
    // depends on the free space.
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

int32_t EqListe::DefautVide() const {
    // An empty hiding list answers kVI and an empty clip list kCA; kVI also stands in when the
    // decisive code has no opposite, so the caller gets a definite answer.
    return fDefaut == kND ? kVI : fDefaut;
}

template <class Test> int32_t EqListe::Rapide(int32_t anomalie, int32_t ligne, Test test) const {
    if (EstVide()) {
        Signale(anomalie, ligne);
        return DefautVide();
    }
    // The global entry holds what all the masks hide, so seeing something wholly through it
    // settles the matter, while being hidden by it does not. In a hiding list kVI is returned as
    // it is, and kCA, kPA or kND all become kPA.
    int32_t code = test(*Membre0(EvalueTaille()));
    return code == fDefaut ? code : kPA;
}

template <class Test, class Exact>
int32_t EqListe::Exacte(int32_t anomalie, int32_t ligne, Test rapide, Exact exact) const {
    if (EstVide()) {
        Signale(anomalie, ligne);
        return DefautVide();
    }
    const EqPers* m = Membre0(EvalueTaille());
    // The quick test of the global entry can spare the whole walk, but only with the default code.
    // After that a decisive member ends the walk, even behind a partial one: in a hiding list,
    // kVI, kPA, kCA gives kCA, while kVI, kPA gives kPA. A member answering kND counts for
    // nothing, so kVI, kND gives kVI.
    if (rapide(*m) == fDefaut) return fDefaut;
    bool partiel = false;
    for (int32_t i = 1; i < GetNb(); ++i) {
        m = Suivant(m);
        int32_t code = exact(*m);
        if (code == fDecisif) return code;
        if (code == kPA) partiel = true;
    }
    return partiel ? kPA : fDefaut;
}

const Faclip* EqListe::GetTestBoite() const {
    // Only with kVI as default does the global entry's sight of a whole box become the list's own
    // answer, as in Rapide.
    if (EstVide() || fDefaut != kVI) return nullptr;
    return Membre0(EvalueTaille())->GetTestBoite();
}

int32_t EqListe::Voir(const Envelope& boite) const {
    return Rapide(23, __LINE__, [&](const EqPers& m) { return m.Voir(boite); });
}

int32_t EqListe::VoirP(const XPoint3& p) const {
    return Rapide(24, __LINE__, [&](const EqPers& m) { return m.VoirP(p); });
}

int32_t EqListe::Voir4P(const XPoint3* points) const {
    return Rapide(25, __LINE__, [&](const EqPers& m) { return m.Voir4P(points); });
}

int32_t EqListe::VoirB(const XPoint3* points) const {
    return Rapide(26, __LINE__, [&](const EqPers& m) { return m.VoirB(points); });
}

int32_t EqListe::VoirC(const PCercle& cercle) const {
    return Rapide(27, __LINE__, [&](const EqPers& m) { return m.VoirC(cercle); });
}

int32_t EqListe::VoirNP(int32_t n, const XPoint3* points) const {
    return Rapide(519, __LINE__, [&](const EqPers& m) { return m.VoirNP(n, points); });
}

int32_t EqListe::ExactVoir(const Envelope& boite) const {
    // Each exact test pairs two calls: the quick one for the global entry and the exact one for
    // the masks after it.
    return Exacte(
        28, __LINE__, [&](const EqPers& m) { return m.Voir(boite); },
        [&](const EqPers& m) { return m.ExactVoir(boite); });
}

int32_t EqListe::ExactVoirP(const XPoint3& p) const {
    return Exacte(
        29, __LINE__, [&](const EqPers& m) { return m.VoirP(p); },
        [&](const EqPers& m) { return m.ExactVoirP(p); });
}

int32_t EqListe::ExactVoir4P(const XPoint3* points) const {
    return Exacte(
        30, __LINE__, [&](const EqPers& m) { return m.Voir4P(points); },
        [&](const EqPers& m) { return m.ExactVoir4P(points); });
}

int32_t EqListe::ExactVoirB(const XPoint3* points) const {
    return Exacte(
        31, __LINE__, [&](const EqPers& m) { return m.VoirB(points); },
        [&](const EqPers& m) { return m.ExactVoirB(points); });
}

int32_t EqListe::ExactVoirC(const PCercle& cercle) const {
    return Exacte(
        32, __LINE__, [&](const EqPers& m) { return m.VoirC(cercle); },
        [&](const EqPers& m) { return m.ExactVoirC(cercle); });
}

int32_t EqListe::ExactVoirNP(int32_t n, const XPoint3* points) const {
    return Exacte(
        520, __LINE__, [&](const EqPers& m) { return m.VoirNP(n, points); },
        [&](const EqPers& m) { return m.ExactVoirNP(n, points); });
}

// ---- Cuts ----

template <class Temp, class Coup, class Fonction>
void EqListe::CouperMembres(Coup& coupe, int32_t anomalie, int32_t ligne, Fonction couper) const {
    // The default is set before the empty check, so even an empty list hands back an initialised
    // cut.
    coupe.Init(fDefaut);
    if (EstVide()) {
        Signale(anomalie, ligne);
        return;
    }
    // One temporary serves all the members, so each member's Couper must set it completely, as
    // EqFixe does through Init; otherwise parts of the previous cut would be merged again.
    Temp temp;
    const EqPers* m = Membre0(EvalueTaille());
    for (int32_t i = 1; i < GetNb(); ++i) {
        m = Suivant(m);
        couper(*m, temp);
        // The parts the member gives the decisive code keep it.
        coupe.AjouterPA(temp, fDecisif);
        // Later members can only add parts with the decisive code, so nothing can change once the
        // whole cut has it.
        if (coupe.VisibleGlobal() == fDecisif) return;
    }
}

void EqListe::Couper(const XPoint3* points, CoupSeg& coupe) const {
    CouperMembres<CoupSegE>(coupe, 33, __LINE__,
                            [&](const EqPers& m, CoupSeg& temp) { m.Couper(points, temp); });
}

void EqListe::Couper(const PCercle& cercle, CoupSeg& coupe) const {
    CouperMembres<CoupSegE>(coupe, 34, __LINE__,
                            [&](const EqPers& m, CoupSeg& temp) { m.Couper(cercle, temp); });
}

void EqListe::Couper(const XPoint3* coins, CoupFac& coupe) const {
    if (Faclip::fCoupesDirectes && !EstVide()) {
        // A member whose whole cut is the decisive code decides the list's cut, whichever
        // members come before it; members whose whole cuts are the default leave the default.
        // Both are found from the members' corner tests before any member is cut.
        bool defaut = true;
        const EqPers* m = Membre0(EvalueTaille());
        for (int32_t i = 1; i < GetNb(); ++i) {
            m = Suivant(m);
            // A code that is neither decisive nor default does not end the loop, because a later
            // member may still decide. In a hiding list, kVI, kPA, kCA gives kCA without any
            // cutting; kVI, kVI gives kVI; kVI, kPA goes on to the full cut below.
            const int32_t code = m->CodeCoupeFacette(coins);
            if (code == fDecisif) {
                coupe.Init(fDecisif);
                return;
            }
            if (code != fDefaut) defaut = false;
        }
        if (defaut) {
            coupe.Init(fDefaut);
            return;
        }
    }
    CouperMembres<CoupFac>(coupe, 35, __LINE__,
                           [&](const EqPers& m, CoupFac& temp) { m.Couper(coins, temp); });
}

void EqListe::PartVisible(PersObj& objet) {
    if (KbArret()) return;
    // A clip list shows what at least one member shows. Applying its members one by one would keep
    // only what all of them show, so the list is handed over whole.
    if (fDecisif == kVI) {
        // A clip list: the object cuts itself by the whole list.
        objet.PartVisible(*this);
        return;
    }
    EqPers* global = GetGlobal();
    if (!global) return;
    // An object seen wholly through the global entry is touched by no mask, so the walks below are
    // spared.
    if (global->Voir(objet.GetVolume()) == kVI) return;
    // GetNb() counts the global entry. If fSeuil were 8, a list would need 9 members, that is 8
    // masks, and the group at least 8 members. The type test comes first because the cast below
    // relies on it.
    if (objet.GetType() == PersObj::kTypeGroupe && ArbreObjets::fActif &&
        GetNb() > ArbreObjets::fSeuil) {
        auto& groupe = static_cast<PersGroupe&>(objet);
        if (groupe.GetNb() >= ArbreObjets::fSeuil) {
            // A group of many members and many masks: mask after mask through a tree of the
            // members' boxes, the group marked hidden when nothing of it is left.
            if (groupe.EstVide() || !ArbreObjets::Cacher(groupe, *this)) return;
            groupe.MarquerSiVide();
            return;
        }
    }
    XPoint3 oeil;
    // More than two members means at least two masks, the fewest for which an order matters.
    // OeilPour comes last and fills the eye point used by the sort.
    if (objet.GetType() == PersObj::kTypeGroupe && GetNb() > 2 && ArbreObjets::fActif &&
        ArbreObjets::OeilPour(objet.GetVolume(), oeil)) {
        // A group meeting a few masks (the storeys' lists of a building grouped by storeys): the
        // masks nearest the eye first, as the tree walk takes a long list, so that what they hide
        // is hidden before the masks behind them cut it (the plain walk, without the tree, keeps
        // the list's order).
        ++ArbreObjets::fNbListesTriees;
        // Only these pointers are sorted; the masks stay in place in the list, which must not
        // change during the walk.
        std::vector<EqPers*> masques;
        masques.reserve(size_t(GetNb() - 1));
        EqPers* m = global;
        for (int32_t i = 1; i < GetNb(); ++i) {
            m = Suivant(m);
            masques.push_back(m);
        }
        ArbreObjets::PlusProchesDabord(masques, oeil);
        for (EqPers* masque : masques) {
            if (KbArret()) return;
            objet.PartVisible(*masque);
            if (objet.EstVide()) return;
        }
        return;
    }
    // This walk serves objects that are not groups, groups facing a single mask, and groups for
    // which the tree is off or OeilPour gives no eye. If KbArret() answers true, the object keeps
    // the cuts already made.
    EqPers* m = global;
    for (int32_t i = 1; i < GetNb(); ++i) {
        if (KbArret()) return;
        m = Suivant(m);
        objet.PartVisible(*m);
        // A group marked wholly hidden has nothing left for the other members to hide.
        if (objet.GetType() == PersObj::kTypeGroupe && objet.EstVide()) return;
    }
}

double EqListe::Eloignement(const XPoint3& oeil) const {
    // The count is tested directly, so a list without members answers 0 without recording an
    // anomaly, and one holding only its global entry still gives that entry's value.
    if (fDecisif != kCA || GetNb() <= 0) return 0;
    return Membre0(EvalueTaille())->Eloignement(oeil);
}
