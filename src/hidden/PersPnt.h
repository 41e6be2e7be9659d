#pragma once
// The point object of a perspective: a point with a force (the value handed to the construction
// point element it becomes), its colour after lighting and whether it is shown ('__VI') or
// hidden ('__CA'). Its size is fixed.

#include "foundation/XPoint3.h"
#include "hidden/PersObj.h"

#include <cstdint>

class PersPnt : public PersObj {
public:
    // Init().
    PersPnt();

    // Attribute reset, point at the origin (or p), force 0, shown.
    void Init();
    void Init(const XPoint3& p);
    // Copies the attribute, the point, the force and the visibility (not the colour).
    void Init(const PersPnt& other);

    const XPoint3& GetPoint() const { return fPoint; }
    double GetForce() const { return fForce; }
    void SetForce(double force) { fForce = force; }
    uint32_t GetCouleur() const { return fCouleur; }
    int32_t GetVisibilite() const { return fVisibilite; }

    static uint32_t EvalueTaille() { return Aligne(sizeof(PersPnt)); }

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    uint32_t GetTailleCopie() const override { return EvalueTaille(); }
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypePnt; }
    Envelope GetVolume() const override;
    void MAJVolume(Envelope& boite) const override;
    // Hidden.
    bool EstVide() const override;
    void CacherTout() override;
    // Unless hidden, hidden when the mask's point test answers '__CA'.
    void PartVisible(EqPers& masque) override;
    // To the first group when the mask's point test answers '__VI', else to the second (a point
    // on a mask plane counts as hidden).
    void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const override;
    // The colour becomes the light's colour at the point, from the current colour and the
    // attribute's segment colour.
    // Unless hidden, copied to the group when the mask's point test answers '__VI' ('__CA').
    void PartieVisible(PersGroupe& groupe, EqPers& masque) const override;
    void PartieCache(PersGroupe& groupe, EqPers& masque) const override;
    // Copied to the group when its distance to the plane does not exceed its force.
    void Intersection(PersGroupe& groupe, const XPlan& plan) const override;
    bool EstPlein() const override;
    void Vider() override { CacherTout(); }
    int32_t VisibleGlobal() const override { return fVisibilite; }
    void Colorer(const ColorLight& lumiere) override;
    // The colour becomes the attribute's segment colour.
    void LumiereSimple() override;
    // Unless hidden, a construction point element at the point with the force (AjoutePntB),
    // flattened by the projection when one is given; GetTailleBDD is its room (0 when hidden).
    void GetBDD(BaseDD* base) const override;
    void GetBDD(BaseDD* base, Projection* projection) const override;
    uint32_t GetTailleBDD() const override;
    using PersObj::GetBDDSeg;
    // The lines of a result: GetBDDSeg.
    void GetBDDLin(BaseDD* base) const override { GetBDDSeg(base); }
    void GetBDDLin(BaseDD* base, Projection* projection) const override {
        GetBDDSeg(base, projection);
    }
    // Unless hidden, the device's mark of a construction point at the point with the force, in
    // the attribute's pen; an attribute that is not drawn records anomaly 591 and draws nothing.
    void Trace(TDessin* dessin) const override;
    void TraceLin(TDessin* dessin) const override { Trace(dessin); }

private:
    uint32_t fCouleur = 0;
    XPoint3 fPoint;
    double fForce = 0;
    int32_t fVisibilite = 0;
};
