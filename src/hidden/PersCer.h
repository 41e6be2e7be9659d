#pragma once
// The perspective circle: a circle or circular arc of the model (PCercle), the render attribute
// of its element, its lit colour and the cut of what is still visible of it, positions running
// round the turn (0 to CoupSeg::kFin for a whole turn, from angle 0 of the circle). It follows
// the perspective segment (PersSeg) wherever nothing else is said: sizes, the cut as last field
// running on into the capacity, the pool for long cuts of a temporary.
//
// Failures record their anomaly (class "PersCer") and skip their effect.

#include "foundation/XPoint3.h"
#include "hidden/CoupSeg.h"
#include "hidden/PCercle.h"
#include "hidden/PersObj.h"

#include <cstdint>

class PersCer : public PersObj {
public:
    // The quarter and half turn.
    static constexpr int32_t kQuart = 262144000;
    static constexpr int32_t kDemi = 524288000;
    // The step of the chords of a flattened circle: 48 chords for a whole turn.
    static constexpr int32_t kPasCorde = CoupSeg::kFin / 48;

    // Init().
    PersCer();

    static uint32_t TailleFixe();
    // The smallest object: the fixed part and a cut of 4 positions.
    static uint32_t EvalueTaille();

    // Default attribute, an all-zero circle, cut '__ND'.
    void Init();
    // Default attribute, the circle through three points (or from a centre, a normal and a
    // radius), cut '__ND': the caller sets the cut.
    void Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
    void Init(const XPoint3& centre, const XVecteur3& normale, double rayon);
    // A copy of the other's attribute and circle with its cut (or the given one).
    void Init(const PersCer& other);
    void Init(const PersCer& other, const CoupSeg& coupe);

    // The cut: a whole code; a copy; the arc from p1 to p3 through p2 (the circle restricted to
    // it and the cut made the arc's interval, or intervals for an arc through angle 0).
    void SetCoupe(int32_t code);
    void SetCoupe(const CoupSeg& coupe);
    void SetCoupe(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);

    const PCercle& GetCercle() const { return fCercle; }
    const CoupSeg& GetCoupe() const { return fCoupe; }
    uint32_t GetCouleur() const { return fCouleur; }

    // Points of position k, of positions 0, a quarter and a half turn; the position of p.
    XPoint3 GetPoint(int32_t k) const { return fCercle.GetPointCoeff(k); }
    XPoint3 GetDebut() const { return GetPoint(0); }
    XPoint3 GetMillieu() const { return GetPoint(kQuart); }
    XPoint3 GetFin() const { return GetPoint(kDemi); }
    int32_t GetPos(const XPoint3& p) const { return fCercle.GetCoeff(p); }
    // Visible arcs: their number, their bounds and middle (position (start + end) / 2).
    int32_t GetNbSousElement() const { return fCoupe.GetNbSousSegment(); }
    XPoint3 GetDebutSousElement(int32_t i) const;
    XPoint3 GetFinSousElement(int32_t i) const;
    XPoint3 GetMillieuSousElement(int32_t i) const;

    // ---- PersObj

    uint32_t GetTailleCopie() const override;
    uint32_t CalculTaille() const override;
    void SetTaille(uint32_t n) override;
    void SetVraieTaille() override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeCer; }
    Envelope GetVolume() const override;
    void MAJVolume(Envelope& boite) const override;
    void Trace(TDessin* dessin) const override;
    void TraceLin(TDessin* dessin) const override { Trace(dessin); }
    // A circle of radius 0 becomes wholly hidden.
    void TestVide() override;
    // The cut '__ND' or wholly hidden (the attribute is not consulted).
    bool EstVide() const override;
    bool EstPlein() const override;
    void Vider() override;
    int32_t VisibleGlobal() const override;
    // The colour at the centre.
    void Colorer(const ColorLight& lumiere) override;
    void LumiereSimple() override;
    // Hides every visible arc of at most 10 positions, whatever the radius.
    void KillPetitSeg() override;
    void CacherTout() override;
    void PartVisible(EqPers& masque) override;
    void PartieVisible(PersGroupe& groupe, EqPers& masque) const override;
    void PartieCache(PersGroupe& groupe, EqPers& masque) const override;
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override;
    // A wholly visible circle: one whole circle element; otherwise one arc element per visible arc
    // (stopping at the first refusal, which the database records).
    void GetBDD(BaseDD* base) const override;
    // Flattened by the projection: one mesh of the chords of the visible arcs, 48 chords to the
    // turn (anomaly 638 when the base gives no mesh, 639 when its record cannot hold an empty
    // mesh).
    void GetBDD(BaseDD* base, Projection* projection) const override;
    // The room of either form.
    uint32_t GetTailleBDD() const override;
    using PersObj::GetBDDSeg;
    // The lines of a result: GetBDDSeg.
    void GetBDDLin(BaseDD* base) const override { GetBDDSeg(base); }
    void GetBDDLin(BaseDD* base, Projection* projection) const override {
        GetBDDSeg(base, projection);
    }

private:
    // What the mask leaves visible of the object (filling a cut), and the appending of a copy
    // carrying a cut to a group.
    auto Couper(const EqPers& masque) const;
    auto Ajouter(PersGroupe& groupe) const;

    uint32_t fCouleur = 0;
    PCercle fCercle;
    CoupSeg fCoupe; // last: its positions run on into the capacity
};
