#pragma once
// The concave outline mask: an outline (a contour, a room, the outline of a surface) described as
// seen from the observer by crossing parity. Every edge of the outline has its wedge (EqFaceC),
// swept from the edge in one direction lying in the outline's plane; a point seen inside the
// outline lies in an odd number of wedges. The mask holds the wedges in place after its header
// (no global entry) and combines their answers: by parity for boxes and points, by agreement for
// the other tests, by exclusive or for cuts, starting from the default code, so that what lies
// inside the outline gets the opposite of the default code.
//
// The decisive code only serves to rebuild the default code (its opposite) when the mask is
// copied.

#include "hidden/EqPers.h"

#include <cstdint>

class PVec3;
class XPlan;
struct XVecteur3;

class EqConcave : public EqPers {
public:
    EqConcave() = default;

    // The footprint of an empty mask (its header).
    static uint32_t EvalueTaille();
    // The footprint of one wedge of three planes.
    static uint32_t EvalueTailleFace();

    void SetVue(int32_t decisif, int32_t defaut);
    int32_t GetDecisif() const { return fDecisif; }
    int32_t GetDefaut() const { return fDefaut; }

    // The wedges of the closed outline of n points, seen along the outline's normal (no
    // observer), from a direction or from a point; code is the default code. Less free space than
    // one wedge per edge, or a null outline normal, leave the mask empty (anomaly code 0).
    void Init(int32_t n, const XPoint3* points, int32_t code);
    void Init(int32_t n, const XPoint3* points, const PVec3& observateur, int32_t code);
    // Empty mask with other's decisive code, then a copy of each of its wedges.
    void Init(const EqConcave& other);

    // The wedge of the edge p1 p2 seen along the direction u, or from the point e, swept along v.
    // Nothing is appended when the edge's ends coincide or when v lies in the sight plane.
    void AjouteFaceContour(const XPoint3& p1, const XPoint3& p2, const XVecteur3& u,
                           const XVecteur3& v);
    void AjouteFaceContour(const XPoint3& p1, const XPoint3& p2, const XPoint3& e,
                           const XVecteur3& v);
    // Builds a wedge at the end and accepts it; false with anomaly 628 when its footprint is not
    // free.
    bool AjouteEqFaceC(const XPoint3& reference, int32_t n, const XPlan* plans);
    // Accepts the object built at the end (54: larger than the free space; 55: empty).
    bool AjouteLeSuivant();
    // Appends a copy of a mask, its capacity its own size (52: larger than the free space; 53:
    // empty).
    bool Ajoute(const EqPers* masque);
    // The first wedge; null with anomaly 51 when there is none.
    EqPers* GetFirst() const;
    // Wedge i; null outside the mask.
    EqPers* GetMembre(int32_t i) const;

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
    // The object cuts itself by the mask.
    void PartVisible(PersObj& objet) override;

private:
    template <class Test> int32_t Parite(Test test) const;
    template <class Test> int32_t Accord(Test test) const;
    template <class Temp, class Coup, class Fonction>
    void CouperFaces(Coup& coupe, Fonction couper) const;
    // Appends the wedge of planes sight, start, end (628 when there is no room for it).
    void AjouteFace(const XPoint3& p1, const XPoint3& p2, const XPlan* plans);

    int32_t fDecisif = 0;
    int32_t fDefaut = 0;
};
