/*
 * Packs volumes of mixed kinds one after another behind a header and lets them answer as a single
 * volume. A new member is always built at the end of the content, measured, and only then counted
 * in by Accepte, which also widens the shared envelope. Queries go through the members by byte
 * size, so each stored size must stay exact for the next member to be found. The mask builders
 * pass a lone member straight through; for two or more they open a sub-list, write the envelope's
 * equation first, then the members, and accept the sub-list last.
 */
#include "hidden/VolGroupe.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PrmPers.h"
#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"

#include <new>

namespace {

constexpr const char* kClasse = "VolGroupe";

} // namespace

// Aligned because the first member starts exactly this many bytes after the group's own address.
uint32_t VolGroupe::EvalueTaille() {
    return Aligne(sizeof(VolGroupe));
}

void VolGroupe::Init() {
    SetNb(0);
    fEnveloppe.Init();
    StockeTaille(EvalueTaille());
}

// The capacity counts from the group's own start, header included, which is why GetSGroupe can
// pass the parent's whole free space.
void VolGroupe::Init(uint32_t capacite) {
    Init();
    SetTaille(capacite);
}

// Steps from member to member by stored size and stops on the count, so nothing marks the end of
// the chain. The function must not change a member's size.
template <class Fonction> void VolGroupe::PourChaque(Fonction f) const {
    const VolPers* m = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i) {
        f(*m);
        m = m->GetSuivantVol();
    }
}

uint32_t VolGroupe::CalculTaille() const {
    uint32_t total = EvalueTaille();
    const VolPers* m = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i) {
        uint32_t t = m->GetTaille();
        // The test on t comes first so that the subtraction cannot wrap below zero. With a
        // capacity of 1000, a total of 600 and a member of 500, 600 > 1000 - 500 and the group is
        // declared full.
        if (t == 0 || t > GetTailleMax() || total > GetTailleMax() - t) {
            // Content that cannot be measured: the group is full, so that nothing is ever built
            // over what it holds.
            return StockeTaille(GetTailleMax());
        }
        total += t;
        m = m->GetSuivantVol();
    }
    return StockeTaille(total);
}

uint32_t VolGroupe::GetTailleMini() const {
    return EvalueTaille();
}

uint32_t VolGroupe::Libre() const {
    // GetTaille is asked first: a size of 0 means there is no known end of content, so no free
    // space is offered.
    return GetTaille() == 0 ? 0 : GetTailleDispo();
}

void VolGroupe::Accepte(VolPers* membre, uint32_t n) {
    // Read before the count goes up, so that a size measured afresh cannot already include the new
    // member and count it twice.
    uint32_t taille = GetTaille();
    membre->SetVraieTaille();
    SetNb(GetNb() + 1);
    StockeTaille(taille + n);
    membre->MAJ(fEnveloppe);
}

VolGroupe* VolGroupe::GetSGroupe() {
    uint32_t libre = Libre();
    if (libre < EvalueTaille()) {
        KOR_SET_BUG(328, kClasse);
        return nullptr;
    }
    // The parent's count and size do not change here, so a second call before AjouteLeSuivant
    // builds over this sub-group.
    auto* sous = new (GetSuivant()) VolGroupe();
    sous->Init(libre);
    return sous;
}

void VolGroupe::AjouteFac3(const XPoint3* coins) {
    uint32_t libre = Libre();
    if (libre < VolFac3::EvalueTaille()) {
        KOR_SET_BUG(330, kClasse);
        return;
    }
    auto* f = new (GetSuivant()) VolFac3();
    f->Init(coins);
    uint32_t n = f->GetTaille();
    // The first test covered the fixed size, before anything was written; this one covers the size
    // measured after Init. A refused facet stays outside the count, and the next member is built
    // over it.
    if (n == 0 || n > libre) {
        KOR_SET_BUG(331, kClasse);
        return;
    }
    Accepte(f, n);
}

void VolGroupe::AjouteFac4(const XPoint3* coins) {
    uint32_t libre = Libre();
    if (libre < VolFac4::EvalueTaille()) {
        KOR_SET_BUG(332, kClasse);
        return;
    }
    auto* f = new (GetSuivant()) VolFac4();
    f->Init(coins);
    uint32_t n = f->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(333, kClasse);
        return;
    }
    Accepte(f, n);
}

bool VolGroupe::AjouteLeSuivant() {
    uint32_t libre = Libre();
    auto* candidat = reinterpret_cast<VolPers*>(GetSuivant());
    // The candidate is asked for its size only when at least a VolPers fits in the free space;
    // otherwise n stays 0 and the refusal below applies.
    uint32_t n = libre < sizeof(VolPers) ? 0 : candidat->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(329, kClasse);
        return false;
    }
    Accepte(candidat, n);
    return true;
}

void VolGroupe::MAJ(Envelope& boite) const {
    boite.Ajoute(fEnveloppe);
}

uint32_t VolGroupe::GetTailleMasque() const {
    // The sub-list and its envelope entry are counted for every group, even one with a single
    // member, for which CalculEqV opens no sub-list.
    uint32_t n = EqListe::EvalueTaille() + Faclip::EvalueTaille(11);
    PourChaque([&](const VolPers& m) { n += m.GetTailleMasque(); });
    return n;
}

void VolGroupe::CalculEqV(EqListe& liste, const PVec3& obs) const {
    if (GetNb() == 0) return;
    if (GetNb() == 1) {
        GetFirst()->CalculEqV(liste, obs);
        return;
    }
    // Hidden as soon as one member hides.
    EqListe* sous = liste.GetSGroupe(kCA);
    if (!sous) {
        KOR_SET_BUG(334, kClasse);
        return;
    }
    fEnveloppe.CreeEquation(*sous, obs);
    PourChaque([&](const VolPers& m) { m.CalculEqV(*sous, obs); });
    // Accepted only once filled, since its size depends on what the envelope and the members
    // appended.
    liste.AjouteLeSuivant();
}

void VolGroupe::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    if (GetNb() == 0) return;
    if (GetNb() == 1) {
        GetFirst()->CalculAntiEq(liste, obs);
        return;
    }
    // Visible as soon as one member shows it.
    EqListe* sous = liste.GetSGroupe(kVI);
    if (!sous) {
        KOR_SET_BUG(335, kClasse);
        return;
    }
    fEnveloppe.CreeAntiEquation(*sous, obs);
    PourChaque([&](const VolPers& m) { m.CalculAntiEq(*sous, obs); });
    liste.AjouteLeSuivant();
}

void VolGroupe::CalculMasque(PrmPers& pers) const {
    if (GetNb() == 0) return;
    if (GetNb() == 1) {
        GetFirst()->CalculMasque(pers);
        return;
    }
    // The envelope and the members write into a sub-mask of pers through these local parameters;
    // pers takes it in only after the last member.
    PrmPers local;
    if (!local.InitSousMasque(pers, pers.GetCacheInt(), 0)) {
        KOR_SET_BUG(336, kClasse);
        return;
    }
    fEnveloppe.CalculMasque(local);
    PourChaque([&](const VolPers& m) { m.CalculMasque(local); });
    pers.AjouteSousMasque();
    pers.SetObsInStone(local);
}

void VolGroupe::CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const {
    if (pers.GetCoupe()->IsInInterPlan(fEnveloppe, k) == kVI) return;
    PourChaque([&](const VolPers& m) { m.CalculMasqueInterCoupe(pers, k); });
}

int32_t VolGroupe::Voir(const XPlan& plan) const {
    int32_t code = fEnveloppe.VisibleGlobal(plan);
    // Only an envelope cut by the plane needs the members: when the whole box is on one side, so
    // are they.
    if (code != kPA) return code;
    bool visible = false;
    bool cache = false;
    const VolPers* m = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i) {
        int32_t c = m->Voir(plan);
        if (c == kPA) return kPA;
        visible |= c == kVI;
        cache |= c == kCA;
        // Members on opposite sides mean that the plane passes through the group, even if it cuts
        // none of them: kVI then kCA gives kPA.
        if (visible && cache) return kPA;
        m = m->GetSuivantVol();
    }
    return cache ? kCA : kVI;
}
