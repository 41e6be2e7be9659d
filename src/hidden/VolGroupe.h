#pragma once
// The group of volumes: a header followed in place by its members, volumes of any kind (facets,
// sub-groups, convex volumes, clip windows, block volumes), each found from the previous one by
// its byte size. It answers for its members as one volume; its bounding envelope, widened as
// members are accepted, is the quick pre-test of everything it answers: the sub-lists of its
// masks open with the envelope's own equation, and a plane or a slab that misses the envelope
// settles the whole group without visiting the members.
//
// A caller that builds a member itself constructs it at GetSuivant() with the group's free space
// as capacity, fills it and calls AjouteLeSuivant; a member never accepted is overwritten by the
// next one. Failures are recorded in the anomaly tally; the group keeps what fitted.

#include "foundation/Envelope.h"
#include "hidden/VolPers.h"

#include <cstdint>

struct XPoint3;

class VolGroupe : public VolPers {
public:
    VolGroupe() = default;

    // The footprint of an empty group (its header).
    static uint32_t EvalueTaille();

    // Size of the header, count 0, envelope new; Init(capacite) then gives the capacity.
    void Init();
    void Init(uint32_t capacite);

    // The first member (right after the header); meaningful when the count is not 0.
    VolPers* GetFirst() const { return GetSuivantVol(EvalueTaille()); }
    // Opens an empty sub-group with all the free space after the content, not accepted yet; null
    // with anomaly 328 when less than a group header is free.
    VolGroupe* GetSGroupe();
    // Appends a triangle (quadrilateral) facet of those corners, border flags cleared (anomaly
    // 330, 332 when less than its size is free).
    void AjouteFac3(const XPoint3* coins);
    void AjouteFac4(const XPoint3* coins);
    // Accepts the volume built right after the content: refused with anomaly 329 when it does
    // not fit in the free space. Its capacity shrinks to its size.
    bool AjouteLeSuivant();

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;

    Envelope GetVolume() const override { return fEnveloppe; }
    void MAJ(Envelope& boite) const override;
    bool EstVide() const override { return GetNb() == 0; }
    uint32_t GetTailleMasque() const override;
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    void CalculMasque(PrmPers& pers) const override;
    void CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const override;
    int32_t Voir(const XPlan& plan) const override;

private:
    // The free space after the content (0 when the content could not be measured).
    uint32_t Libre() const;
    // Counts in a member whose size (n bytes) fits.
    void Accepte(VolPers* membre, uint32_t n);
    template <class Fonction> void PourChaque(Fonction f) const;

    Envelope fEnveloppe;
};
