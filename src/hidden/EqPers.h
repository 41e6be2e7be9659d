#pragma once
// The base of the masks: regions of space, described by oriented planes combined by a fixed rule,
// that hide or let through what lies in them. A mask answers how it sees a box, a point, four
// points, n points, a segment or a circle (a visibility code), cuts a segment, a circle or a
// facet into its visible and hidden parts, and hides in a perspective object what it hides.
//
// Masks are arena objects (PersElem): built in place in free space, their byte size part of their
// state. The count is the number of members of a container or of planes of a plane mask.
//
// The quick tests (Voir...) may answer '__PA' where a closer look would decide; the exact tests
// (ExactVoir...) look closer where the kind of mask can. Cutting overwrites the given cut.

#include "foundation/Visibilite.h"
#include "hidden/PersElem.h"

#include <cstdint>

class CoupFac;
class CoupSeg;
class Envelope;
class EqListe;
class Faclip;
class PCercle;
class PersObj;
struct XPoint3;

class EqPers : public PersElem {
public:
    // The opposite code: '__CA' for '__VI', '__VI' for '__CA', '__ND' for any other.
    static int32_t Oppose(int32_t code);

    // The scratch mask list of the engine zone (construction code fills it, uses it and empties
    // it again); null before InitAuxil.
    static EqListe* fAuxil;
    // Builds an empty hiding list ('__CA', '__VI') with the area as capacity (its start aligned up
    // to 8 first); an area too small for a list's header leaves no scratch list.
    static void InitAuxil(void* area, uint32_t bytes);
    // Forgets the scratch list (for tests; the area belongs to the caller).
    static void ResetAuxil() { fAuxil = nullptr; }

    ~EqPers() override;

    // Size to be recomputed, count 0; then the capacity.
    void Init();
    void Init(uint32_t capacite);

    int32_t GetNb() const { return fNb; }

    // No member or no plane.
    virtual bool EstVide() const;
    // Builds a copy of this mask at place, with that capacity; answers it.
    virtual EqPers* Copie(void* place, uint32_t capacite) const = 0;

    // Quick tests: a box, a point, four points (a quadrilateral), n points, two points (a
    // segment), a circle.
    virtual int32_t Voir(const Envelope& boite) const = 0;
    virtual int32_t VoirP(const XPoint3& p) const = 0;
    virtual int32_t Voir4P(const XPoint3* points) const = 0;
    virtual int32_t VoirNP(int32_t n, const XPoint3* points) const = 0;
    virtual int32_t VoirB(const XPoint3* points) const = 0;
    virtual int32_t VoirC(const PCercle& cercle) const = 0;
    // Exact tests, same arguments.
    virtual int32_t ExactVoir(const Envelope& boite) const = 0;
    virtual int32_t ExactVoirP(const XPoint3& p) const = 0;
    virtual int32_t ExactVoir4P(const XPoint3* points) const = 0;
    virtual int32_t ExactVoirNP(int32_t n, const XPoint3* points) const = 0;
    virtual int32_t ExactVoirB(const XPoint3* points) const = 0;
    virtual int32_t ExactVoirC(const PCercle& cercle) const = 0;

    // A fixed answer that touches nothing: '__ND' here.
    virtual int32_t Coupe(const XPoint3* points, CoupSeg& coupe) const;
    // The segment from points[0] to points[1] cut into a segment cut.
    virtual void Couper(const XPoint3* points, CoupSeg& coupe) const = 0;
    // A circle's turn cut into a segment cut.
    virtual void Couper(const PCercle& cercle, CoupSeg& coupe) const = 0;
    // The facet of four corners (in the order of the parameter square) cut into a facet cut.
    virtual void Couper(const XPoint3* coins, CoupFac& coupe) const = 0;
    // The code the whole facet's cut takes, found without cutting; '__PA' when the kind cannot
    // tell cheaply or the cut is partial. Never another code than the cut's own.
    virtual int32_t CodeCoupeFacette(const XPoint3*) const { return kPA; }
    // Hides in the object what the mask hides.
    virtual void PartVisible(PersObj& objet) = 0;
    // The mask as a hiding list (decisive code '__CA'), whose members a group may meet through
    // its tree of boxes (ArbreObjets.h); null for every other mask.
    virtual EqListe* GetListeCachante() { return nullptr; }
    // The mask as a hiding volume of at most 64 planes (escape '__VI', inside '__CA'), whose box
    // tests and segment cuts may be limited to the planes a box does not lie wholly behind; null
    // for every other mask.
    virtual const Faclip* GetFaclipCachant() const { return nullptr; }
    // The hiding volume whose box test answers '__VI' exactly when this mask's quick box test
    // (Voir) does: the mask itself as a hiding volume, a hiding list's first entry; null when the
    // kind cannot tell.
    virtual const Faclip* GetTestBoite() const { return GetFaclipCachant(); }
    // A lower bound of the distance from the eye to the region the mask hides, 0 when the kind
    // cannot tell. A tree walk meets the masks nearest the eye first (they hide most, and a
    // member wholly hidden meets no further mask); the order does not change what is hidden.
    virtual double Eloignement(const XPoint3& oeil) const;

protected:
    EqPers() = default;

    void SetNb(int32_t n) { fNb = n; }

    // Container helpers (lists and concave masks keep their members in place after a header of
    // entete bytes).
    EqPers* Membre0(uint32_t entete) const { return reinterpret_cast<EqPers*>(GetSuite(entete)); }
    static EqPers* Suivant(const EqPers* membre) {
        return reinterpret_cast<EqPers*>(membre->GetSuivant());
    }
    // The free space of a container: 0 when its size could not be computed (members overflowing
    // the capacity), so that nothing is ever built over its header.
    uint32_t Libre() const { return GetTaille() == 0 ? 0 : GetTailleDispo(); }
    // Where the next member is built: the end of the content.
    char* Fin() const { return GetSuivant(); }
    // Sums the header and the count members' sizes; false when a running total exceeds the
    // capacity (or a member has no size), total being then meaningless.
    bool SommeMembres(uint32_t entete, uint32_t& total) const;
    // Accepts a member whose size is known and fits: its capacity shrinks to its size (so that it
    // cannot grow over the next member), count and size grow.
    void Accepte(EqPers* membre);

private:
    int32_t fNb = 0;
};
