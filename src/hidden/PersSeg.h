#pragma once
// The perspective segment: a straight edge of the model (two ends), the render attribute of the
// element it comes from, the lit colours of its ends and the cut (CoupSeg) of what is still
// visible of it, positions running from 0 at the first end to CoupSeg::kFin at the second.
//
// In the arena the cut is the last field and its positions run on into the object's capacity;
// the object's size is its fixed part and the cut's room, which acceptance shrinks to what the
// cut holds and which then never changes (a group finds its next member at this address plus
// the size). On the stack (the drawing device, the camera, element hooks) it holds four
// positions inline and a longer cut goes to the overflow pool of segment cuts, released by the
// destructor.
//
// Failures record their anomaly (class "PersSeg") and skip their effect.

#include "foundation/XPoint3.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersObj.h"

#include <cstdint>

class Faclip;
class ProcAction;

class PersSeg : public PersObj {
public:
    // Init().
    PersSeg();

    // The bytes before the cut's positions beyond the inline ones.
    static uint32_t TailleFixe();
    // The smallest object: the fixed part and a cut of 4 positions.
    static uint32_t EvalueTaille();

    // Default attribute, both ends at the origin, cut '__ND'.
    void Init();
    // Both ends, cut wholly visible.
    void SetContour(const XPoint3& debut, const XPoint3& fin);
    // Default attribute (or the given one), then SetContour.
    void Init(const XPoint3& debut, const XPoint3& fin);
    void Init(const XPoint3& debut, const XPoint3& fin, const Attribut& attribut);
    // The attribute, SetContour(points[0], points[1]), then a copy of the working cut.
    void Init(const XPoint3* points, const CoupSeg& coupe, const Attribut& attribut);
    // A copy of the other's attribute, ends and cut (or of the given cut).
    void Init(const PersSeg& other);
    void Init(const PersSeg& other, const CoupSeg& coupe);

    const XPoint3& GetDebut() const { return fDebut; }
    const XPoint3& GetFin() const { return fFin; }
    const CoupSeg& GetCoupe() const { return fCoupe; }
    uint32_t GetCouleurDebut() const { return fCouleurDebut; }
    uint32_t GetCouleurFin() const { return fCouleurFin; }

    // Visible sub-segments: their number, the points of their bounds; the point of position k.
    int32_t GetNbSousElement() const { return fCoupe.GetNbSousSegment(); }
    XPoint3 GetDebutSousElement(int32_t i) const;
    XPoint3 GetFinSousElement(int32_t i) const;
    XPoint3 GetPoint(int32_t k) const;
    // |fin - debut|; the distance from the first end to p.
    double GetLongueur() const;
    double GetPosSousElement(const XPoint3& p) const;
    // The same two ends, in either order (exact comparison).
    bool AMemeContour(const PersSeg& other) const;
    // Each visible sub-segment to the visitor's ActionSeg; the last answer, 0 without any.
    int16_t Balayage(ProcAction& visiteur) const;

    // ---- PersObj

    uint32_t GetTailleCopie() const override;
    uint32_t CalculTaille() const override;
    void SetTaille(uint32_t n) override;
    void SetVraieTaille() override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeSeg; }
    Envelope GetVolume() const override;
    void MAJVolume(Envelope& boite) const override;
    void Trace(TDessin* dessin) const override;
    void TraceLin(TDessin* dessin) const override { Trace(dessin); }
    // The cut '__ND' or wholly hidden, or an attribute that is not drawn.
    bool EstVide() const override;
    bool EstPlein() const override;
    void Vider() override;
    int32_t VisibleGlobal() const override;
    void ModifierSeg(const ModifAttribut& modif) override;
    // The override without its colours.
    void ModifierSegFixe(const ModifAttribut& modif) override;
    void Colorer(const ColorLight& lumiere) override;
    void LumiereSimple() override;
    // Hides every visible piece of at most one model unit (and at least 10 positions); a segment
    // without length is emptied.
    void KillPetitSeg() override;
    void CacherTout() override;
    void PartVisible(EqPers& masque) override;
    // PartVisible by a hiding volume on the planes of `actifs` (Faclip::CouperSegmentCachant).
    void PartVisibleCachant(const Faclip& volume, uint64_t actifs);
    void PartieVisible(PersGroupe& groupe, EqPers& masque) const override;
    void PartieCache(PersGroupe& groupe, EqPers& masque) const override;
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override;
    // One visible piece: one segment element; several: one mesh of their lines (anomaly 262,
    // 263 with a projection, when the base gives no mesh; 648, 832, when its record cannot hold
    // an empty mesh). GetTailleBDD is the room either takes.
    uint32_t GetTailleBDD() const override;
    void GetBDD(BaseDD* base) const override;
    void GetBDD(BaseDD* base, Projection* projection) const override;
    // One segment element per visible piece (anomaly 264, 265 with a projection, stops at the
    // first refusal); flattened by the projection, a piece whose ends fall together is skipped.
    uint32_t GetTailleBDDSeg() const override;
    void GetBDDSeg(BaseDD* base) const override;
    void GetBDDSeg(BaseDD* base, Projection* projection) const override;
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
    // GetBDD with or without a projection.
    void ConvertitMultiFace(BaseDD* base, Projection* projection) const;

    uint32_t fCouleurDebut = 0;
    uint32_t fCouleurFin = 0;
    XPoint3 fDebut;
    XPoint3 fFin;
    CoupSeg fCoupe; // last: its positions run on into the capacity
};
