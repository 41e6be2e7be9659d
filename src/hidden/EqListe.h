#pragma once
// The mask list: the container through which masks are used. Its members lie in place right after
// its header, each right after the previous one. The first member is the global entry, a quick
// pre-test for the whole list; the others are the masks proper. A list is empty when it has fewer
// than two members.
//
// The decisive code says how the members combine. With '__CA' (a hiding list, the usual case)
// something is hidden as soon as one member hides it, visible otherwise; with '__VI' (a clip list)
// it is visible as soon as one member lets it through, hidden otherwise. The default code, the
// answer when no member decides, is the opposite of the decisive code ('__ND' for a code that has
// no opposite).
//
// Appending builds the new mask in place at the end of the content, with all the free space as
// its capacity, and accepts it (AjouteLeSuivant); an empty mask is silently dropped. Failures are
// recorded in the anomaly tally and leave the list unchanged.

#include "foundation/Visibilite.h"
#include "hidden/EqPers.h"

#include <cstdint>

class EqConcave;
class XPlan;

class EqListe : public EqPers {
public:
    EqListe() = default;

    // The footprint of an empty list (its header).
    static uint32_t EvalueTaille();

    // Empty hiding list: decisive '__CA', default '__VI'. The capacity is kept.
    void Init();
    // Empty list with the decisive code and its opposite as default.
    void Init(int32_t code);
    void Init(uint32_t capacite, int32_t code);
    // Empty list with other's decisive code, then a copy of each of other's members in order
    // (anomaly 10 when other has none).
    void Init(const EqListe& other);
    // Decisive := code, default := its opposite; the members stay.
    void SetVue(int32_t code);

    int32_t GetDecisif() const { return fDecisif; }
    int32_t GetDefaut() const { return fDefaut; }

    // ---- Filling ----

    // Accepts the mask just built at the end of the content: dropped silently when empty,
    // refused (anomaly 22) when larger than the free space. True when accepted.
    bool AjouteLeSuivant();
    // Appends a copy of a mask (18: empty mask; 19: not enough free space).
    bool Ajoute(const EqPers* masque);
    // Appends a constant mask answering code (16).
    bool AjouteFixe(int32_t code);
    // Appends an alias of the mask (17).
    bool AjouteAlias(EqPers* masque);
    // Opens an empty sub-list with that decisive code and all the free space at the end, without
    // accepting it: the caller fills it and calls AjouteLeSuivant. Null with anomaly 11 when less
    // than a list header is free.
    EqListe* GetSGroupe(int32_t code);
    // The same with a constant global entry code2 (null with 12 when the sub-list cannot be
    // opened, with 13 when the entry was not accepted).
    EqListe* GetSGroupe(int32_t code, int32_t code2);
    // Opens an empty concave mask (decisive '__CA', default '__VI') at the end; null with anomaly
    // 867 when less than its header is free.
    EqConcave* GetSEqConcave();
    // A convex clip window of n planes (14), a convex hiding pyramid of n planes (15).
    bool AjouteClip(int32_t n, const XPlan* plans);
    bool AjouteClip(const XPlan* plans, int32_t n) { return AjouteClip(n, plans); }
    bool AjouteFac(int32_t n, const XPlan* plans);
    bool AjouteFac(const XPlan* plans, int32_t n) { return AjouteFac(n, plans); }
    // The same with four planes (868, 869).
    bool AjouteClip(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4);
    bool AjouteFac(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4);
    // A convex mask of n planes whose inside answers code (anomaly code 0).
    bool AjouteFaclip(const XPlan* plans, int32_t n, int32_t code);
    // The concave mask of the closed outline of n points, with code as its default (627 when it
    // cannot be opened).
    bool AjouteFaclipConcave(int32_t n, const XPoint3* points, int32_t code);
    bool AjouteClipConcave(int32_t n, const XPoint3* points) {
        return AjouteFaclipConcave(n, points, kCA);
    }
    // Removes the last member (569 when there is none); the size is recomputed on next use.
    void EnleveLeDernier();

    // The global entry; null with anomaly 10 when the list has no member.
    EqPers* GetGlobal() const;
    // The member after the global entry; null when the list is empty.
    EqPers* GetFirst() const;
    // Member i (0 for the global entry); null outside the list.
    EqPers* GetMembre(int32_t i) const;
    // Each member after the global entry in order, handed to f (bool f(EqPers&)) until f answers
    // false; false then, true when every member was handed.
    template <class Fonction> bool PourChaqueMasque(Fonction f) const {
        if (EstVide()) return true;
        EqPers* m = Membre0(EvalueTaille());
        for (int32_t i = 1; i < GetNb(); ++i) {
            m = Suivant(m);
            if (!f(*m)) return false;
        }
        return true;
    }

    // ---- Mask operations ----

    // Fewer than two members.
    bool EstVide() const override;
    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    EqPers* Copie(void* place, uint32_t capacite) const override;

    int32_t Voir(const Envelope& boite) const override;
    int32_t VoirP(const XPoint3& p) const override;
    int32_t Voir4P(const XPoint3* points) const override;
    int32_t VoirNP(int32_t n, const XPoint3* points) const override;
    int32_t VoirB(const XPoint3* points) const override;
    int32_t VoirC(const PCercle& cercle) const override;
    int32_t ExactVoir(const Envelope& boite) const override;
    int32_t ExactVoirP(const XPoint3& p) const override;
    int32_t ExactVoir4P(const XPoint3* points) const override;
    int32_t ExactVoirNP(int32_t n, const XPoint3* points) const override;
    int32_t ExactVoirB(const XPoint3* points) const override;
    int32_t ExactVoirC(const PCercle& cercle) const override;

    void Couper(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const PCercle& cercle, CoupSeg& coupe) const override;
    void Couper(const XPoint3* coins, CoupFac& coupe) const override;
    void PartVisible(PersObj& objet) override;
    EqListe* GetListeCachante() override { return fDecisif == kCA ? this : nullptr; }
    // The first entry's, for a list that is not empty and sees a box wholly when that entry does.
    const Faclip* GetTestBoite() const override;
    // A hiding list: its global entry's (which holds what every member hides); 0 otherwise.
    double Eloignement(const XPoint3& oeil) const override;

private:
    // The helpers below record an empty list's anomaly with the caller's source line, so that
    // each operation keeps its own entry in the tally.
    // The quick test of the global entry, or the empty list's default.
    template <class Test> int32_t Rapide(int32_t anomalie, int32_t ligne, Test test) const;
    // The walk of the exact tests over the members after the global entry.
    template <class Test, class Exact>
    int32_t Exacte(int32_t anomalie, int32_t ligne, Test rapide, Exact exact) const;
    // The cut by the members after the global entry, each merged into the result by the
    // decisive code through a temporary of type Temp.
    template <class Temp, class Coup, class Fonction>
    void CouperMembres(Coup& coupe, int32_t anomalie, int32_t ligne, Fonction couper) const;
    // The default code, '__VI' in place of '__ND'.
    int32_t DefautVide() const;

    int32_t fDecisif = 0;
    int32_t fDefaut = 0;
};
