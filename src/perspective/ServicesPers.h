#pragma once
// The element root's answers to the perspective protocol, installed as the perspective services
// by LaunchPerspective: whether an element is in a mask list or in the pick sight, its size
// estimates and those of its family, the creation of its objects and masks, the family walkers
// that carry a creation step over an element and its children, and the family entry points,
// each of which builds its creation strategy on the stack and walks.
//
// Estimates cover every byte that the creation hooks build in the arena: a group header for
// each object sub-group an element opens, one more for each family head, a volume-group or
// mask-list header (plus an 11-plane clip mask) per family head for the volumes and masks.

#include "hidden/AttributPers.h"
#include "model/services/PersServices.h"

class ServicesPers : public PersServices {
public:
    bool ClipCacheBoite(EqPers& clip, const XPoint3& min, const XPoint3& max) override;
    int32_t VisibleGlobal(ElemBase& elem, EqListe& masks) override;
    // The lasso test of a 3D element: its box is hidden ('__CA') by the list's first member mask.
    bool IsIn(Element3D& elem, EqListe* masks) override;
    int32_t InterDroite2(ElemBase& elem, XDroite& line, double* out, int32_t max) override;
    bool IsInSight(ElemBase& elem, Viseur& sight) override;
    XPoint3 GetPointProche(ElemBase& elem, Viseur& sight) override;
    double DistanceOeil(ElemBase& elem, Viseur& sight) override;
    double DistanceLat(ElemBase& elem, Viseur& sight) override;

    void MAJTailles(ElemBase& elem, PrmPers& prm) override;
    void MAJTaillesC(ElemBase& elem, PrmPers& prm) override;
    uint32_t GetTailleObj(ElemBase& elem, PrmPers& prm) override;
    uint32_t GetTailleObjCoupe(ElemBase& elem, PrmPers& prm) override;
    uint32_t FGetTailleObj(ElemBase& elem, PrmPers& prm) override;
    uint32_t FGetTailleObjCoupe(ElemBase& elem, PrmPers& prm) override;
    uint32_t FGetTailleVolume(ElemBase& elem) override;
    uint32_t FGetTailleMasque(ElemBase& elem) override;
    uint32_t FGetTailleMasqueCoupe(ElemBase& elem, PrmPers& prm) override;
    void FMAJTaillesC(ElemBase& elem, PrmPers& prm) override;

    void CreeObj(const ElemBase& elem, PrmPers& prm) override;
    void CreeObjOrient(ElemBase& elem, PrmPers& prm) override;
    void CreeMasque(const ElemBase& elem, PrmPers& prm) override;
    void CreeMasqueGlobal(const ElemBase& elem, PrmPers& prm) override;
    void CreeMasqueGlobalSimple(const ElemBase& elem, PrmPers& prm) override;
    void FCreeMasqueGlobal(const ElemBase& elem, PrmPers& prm) override;
    void CreeObjMasque(ElemBase& elem, PrmPers& prm) override;

    // ---- Sections: for each shown plane the face where it cuts the element, for each shown slab
    // the part of the element's objects inside it, each with that plane's or slab's override;
    // masks only within the opaque slabs.
    bool IsMasqueCoupe(ElemBase& elem, PrmPers& prm) override;
    void CreeMasqueCoupe(const ElemBase& elem, PrmPers& prm) override;
    void CreeMasqueSansCoupe(const ElemBase& elem, PrmPers& prm) override;
    void CreeMasqueInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab) override;
    void CreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm) override;
    bool IsObjCoupe(const ElemBase& elem, PrmPers& prm) override;
    void CreeObjCoupe(const ElemBase& elem, PrmPers& prm) override;
    void CreeObjSansCoupe(const ElemBase& elem, PrmPers& prm) override;
    void CreeFaceCoupe(const ElemBase& elem, PrmPers& prm, int32_t plane) override;
    // The cut face of a solid: the box's large cut face by the plane, reduced to the element's
    // own section by its hiding volume (CoupeFace).
    void CreeFaceCoupeSeule(const ElemBase& elem, PrmPers& prm, int32_t plane) override;
    void CoupeFace(const ElemBase& elem, PersFac& face) override;
    void CreeObjInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab) override;
    void CreeObjCoupePlat(const ElementPlat& elem, PrmPers& prm) override;
    void CreeFaceCoupeSeulePlat(const ElementPlat& elem, PrmPers& prm, int32_t plane) override;
    void CreeObjCoupeTx(const ElementTx& elem, PrmPers& prm) override;
    uint32_t TailleEnteteObjets() override;

    void DoFamillePK(const ElemBase& elem, PrmPers& prm, CreePersK& strategy) override;
    void DoFamilleP(ElemBase& elem, PrmPers& prm, CreePersM& strategy) override;

    void FCreeObj(const ElemBase& elem, PrmPers& prm, uint8_t all) override;
    void FCreeObjMasque(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all) override;
    void FCreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all) override;
    void FCreeObjCoupe(const ElemBase& elem, PrmPers& prm) override;
    void FCreeVolume(const ElemBase& elem, PrmPers& prm) override;
    void FCreeMasque(const ElemBase& elem, PrmPers& prm) override;
    void FCreeMasqueCoupe(const ElemBase& elem, PrmPers& prm) override;
    void FCreeObjOrient(ElemBase& elem, PrmPers& prm) override;
    void FCreeObjSansCoupe(ElemBase& elem, PrmPers& prm) override;
    void FCreeMasqueSansCoupe(ElemBase& elem, PrmPers& prm) override;
    void FCreeObjInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab) override;
    void FCreeFaceCoupe(ElemBase& elem, PrmPers& prm, int32_t plane) override;
    void FCreeMasqueInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab) override;
};
