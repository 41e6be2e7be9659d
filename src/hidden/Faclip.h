#pragma once
// The convex mask: the intersection of half-spaces given by oriented planes, with two codes that
// say what inside and outside mean. The escape code is the answer as soon as the tested
// thing lies wholly on that side of one plane; the inside code the answer when it lies inside all
// planes. Two roles:
// - a clip window (escape '__CA', inside '__VI'): visible inside, on the visible side of every
//   plane; hidden as soon as it is behind one plane;
// - a hiding pyramid or prism (escape '__VI', inside '__CA'): hidden inside, on the hidden side of
//   every plane; visible as soon as it is in front of one plane.
//
// The planes lie in place after the header, one XPlan each, within the mask's capacity: built in
// a list, the mask has the list's free space; FaclipTaille gives a mask its own room for use on
// its own. Planes beyond the room are not stored (anomaly code 0).

#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqPers.h"

#include <cstdint>

class Faclip : public EqPers {
public:
    Faclip() = default;

    // Footprint with n planes; with four.
    static uint32_t EvalueTaille(int32_t n);
    static uint32_t EvalueTaille() { return EvalueTaille(4); }

    // Size to be recomputed, count := max(n, 0), the n planes copied.
    void SetPlan(int32_t n, const XPlan* plans);
    void SetPlan(const XPlan& p1, const XPlan& p2, const XPlan& p3, const XPlan& p4);
    // Count 0, the codes of the role, then the planes.
    void InitClip(int32_t n, const XPlan* plans);
    void InitFac(int32_t n, const XPlan* plans);
    // Code '__VI': a clip window; any other code: escape '__VI' and that code inside.
    void InitFaclip(int32_t n, const XPlan* plans, int32_t code);
    // The clip window's codes; the planes stay.
    void SetClip();
    // n more planes behind the present ones.
    void AjouteEq(int32_t n, const XPlan* plans);

    int32_t GetCodeFuite() const { return fFuite; }
    int32_t GetCodeInterieur() const { return fInterieur; }
    const XPlan& GetPlan(int32_t i) const { return Plans()[i]; }
    // How many planes the capacity holds.
    int32_t GetNbPlanMax() const;

    // The largest plane count of a hiding volume whose tests may be limited to some planes.
    static constexpr int32_t kMaxPlansActifs = 64;
    // Every plane of the volume, as the set of planes of the limited tests (plane i, bit i).
    uint64_t TousLesPlans() const {
        return GetNb() >= kMaxPlansActifs ? ~uint64_t(0) : (uint64_t(1) << GetNb()) - 1;
    }
    // For a hiding volume (GetFaclipCachant): the box test of Voir on the planes of `actifs`,
    // which loses the planes the box lies wholly behind (Envelope::VoirPlansCachants): '__VI'
    // exactly when Voir answers it, as long as the planes left out are those a box holding this
    // one lay wholly behind; else '__PA'. A box only.
    int32_t VoirPlans(const Envelope& boite, uint64_t& actifs) const;
    // Couper of a segment by a hiding volume on the planes of `actifs` only: the same cut as
    // Couper as long as the segment lies in a box that the planes left out lie wholly behind.
    void CouperSegmentCachant(const XPoint3* points, CoupSeg& coupe, uint64_t actifs) const;
    // Couper of a segment by a window (escape hidden, inside visible) written straight from the
    // plane values of its ends: the cut the plane-by-plane merge gives. False, the cut untouched,
    // where a plane's part ends at an end of the segment or a plane value is not a number.
    bool CouperSegmentFenetre(const XPoint3* points, CoupSeg& coupe) const;
    // Segment cuts of hiding volumes and windows written straight from their ends' plane values,
    // and facet cuts of masks and lists answered from the corners' sides where they are whole
    // (true); or merged plane by plane and member by member (false, for tests comparing the two).
    static bool fCoupesDirectes;

    // The tolerant point test: within twice the plane thickness of a plane counts as on it.
    int32_t VoirPresque(const XPoint3& p) const;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // A Faclip with the same planes and codes.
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
    // The facet test on the planes (Voir4P): a plane that has no corner on one side cuts the
    // facet wholly to the other side, as its cut would (corners in the plane's dead band count
    // on neither side).
    int32_t CodeCoupeFacette(const XPoint3* coins) const override { return Voir4P(coins); }
    // The object cuts itself by the mask.
    void PartVisible(PersObj& objet) override;
    const Faclip* GetFaclipCachant() const override {
        return fFuite == kVI && fInterieur == kCA && GetNb() <= kMaxPlansActifs ? this : nullptr;
    }
    // A hiding mask: the eye's greatest distance beyond one of its planes (whatever the mask
    // hides lies beyond every plane); 0 for a clip window.
    double Eloignement(const XPoint3& oeil) const override;

protected:
    static uint32_t Entete();

private:
    XPlan* Plans() const { return reinterpret_cast<XPlan*>(GetSuite(Entete())); }
    // Copies n planes after the first `debut`, within the room; count := what was stored.
    void Copier(int32_t debut, int32_t n, const XPlan* plans);
    // The test of every plane's side code of the tested thing (Algorithms of the point tests).
    template <class Cote> int32_t Tester(Cote cote) const;
    template <class Temp, class Coup, class Fonction>
    void CouperPlans(Coup& coupe, Fonction couper) const;

    int32_t fFuite = 0;
    int32_t fInterieur = 0;
};

// A Faclip with its own room for N planes, for use on its own.
template <int32_t N> class FaclipTaille : public Faclip {
public:
    FaclipTaille() { SetTaille(EvalueTaille(N)); }

private:
    alignas(8) char fPlans[N * sizeof(XPlan)] = {};
};
