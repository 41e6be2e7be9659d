#pragma once
// What the element root asks of the hidden-line engine and the perspective construction, built
// after the model: the exact verdict of masks on an element, whether it lies in a clip volume or
// in the pick sight and how far, its crossings with a line, and its answers to the perspective
// protocol (sizes, objects, masks, volumes, sections, the family walkers). The root's default
// operations (ElemBase.h) call the installed services; the perspective construction derives from
// PersServices, overrides what it provides and installs the result at launch
// (LaunchPerspective).
//
// Until something is installed the services do the least the callers expect: the mask verdict
// is the element's own exact answer, nothing lies in a clip volume or in sight, no line crosses,
// the root's generic answers create nothing and size 0, and a family is its head alone (the
// family estimates and creation steps are the element's own, its children left out).

#include "foundation/Hooks.h"
#include "foundation/XPoint3.h"

#include <cstdint>

class CreePersK;
class CreePersM;
class ElemBase;
class Element3D;
class ElementPlat;
class ElementTx;
class EqListe;
class EqPers;
class PersFac;
class PrmPers;
class Viseur;
class XDroite;

class PersServices {
public:
    PersServices() = default;
    virtual ~PersServices();
    PersServices(const PersServices&) = delete;
    PersServices& operator=(const PersServices&) = delete;

    // ---- Masks, sight and intersections of the hidden-line engine

    // The exact verdict of a mask list on the element's volume ('__VI', '__CA', '__PA'): by
    // default the element's own exact answer.
    virtual int32_t VisibleGlobal(ElemBase& elem, EqListe& masks);
    // Whether the box of an element lies inside a clip volume (hidden by its first mask).
    virtual bool IsIn(Element3D& elem, EqListe* masks);
    // Crossings of a line with the element, the line first clipped to the element's box.
    virtual int32_t InterDroite2(ElemBase& elem, XDroite& line, double* out, int32_t max);
    virtual bool IsInSight(ElemBase& elem, Viseur& sight);
    virtual XPoint3 GetPointProche(ElemBase& elem, Viseur& sight);
    virtual double DistanceOeil(ElemBase& elem, Viseur& sight);
    virtual double DistanceLat(ElemBase& elem, Viseur& sight);

    // ---- Perspective and section construction: the root's generic answers

    virtual void MAJTailles(ElemBase& elem, PrmPers& prm);
    virtual void MAJTaillesC(ElemBase& elem, PrmPers& prm);
    virtual uint32_t GetTailleObj(ElemBase& elem, PrmPers& prm);
    virtual uint32_t GetTailleObjCoupe(ElemBase& elem, PrmPers& prm);
    virtual void CreeObj(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjOrient(ElemBase& elem, PrmPers& prm);
    virtual void CreeMasque(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueGlobal(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjMasque(ElemBase& elem, PrmPers& prm);
    virtual void CreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm);
    virtual bool IsMasqueCoupe(ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueSansCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual bool IsObjCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjSansCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeFaceCoupe(const ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void CreeFaceCoupeSeule(const ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void CoupeFace(const ElemBase& elem, PersFac& face);
    virtual void CreeObjInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeObj(const ElemBase& elem, PrmPers& prm, uint8_t all);
    virtual void FCreeObjMasque(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjCoupe(const ElemBase& elem, PrmPers& prm);
    // The section objects and the lone cut face of flat elements (segments, circles, contours,
    // dimensions, texts).
    virtual void CreeObjCoupePlat(const ElementPlat& elem, PrmPers& prm);
    virtual void CreeFaceCoupeSeulePlat(const ElementPlat& elem, PrmPers& prm, int32_t plane);
    // The section objects of texts and dimensions: the whole element in a sub-block.
    virtual void CreeObjCoupeTx(const ElementTx& elem, PrmPers& prm);

    // The bytes of one object-group header of the engine (0 until installed).
    virtual uint32_t TailleEnteteObjets();

    // ---- Perspective protocol of the element root

    // The clip mask hides the whole box (min, max). False by default.
    virtual bool ClipCacheBoite(EqPers& clip, const XPoint3& min, const XPoint3& max);
    virtual uint32_t FGetTailleObj(ElemBase& elem, PrmPers& prm);         // 0
    virtual uint32_t FGetTailleObjCoupe(ElemBase& elem, PrmPers& prm);    // 0
    virtual uint32_t FGetTailleVolume(ElemBase& elem);                    // 0
    virtual uint32_t FGetTailleMasque(ElemBase& elem);                    // 0
    virtual uint32_t FGetTailleMasqueCoupe(ElemBase& elem, PrmPers& prm); // 0
    virtual void FMAJTaillesC(ElemBase& elem, PrmPers& prm);              // nothing
    virtual void DoFamillePK(const ElemBase& elem, PrmPers& prm, CreePersK& strategy);
    virtual void DoFamilleP(ElemBase& elem, PrmPers& prm, CreePersM& strategy);
    virtual void FCreeVolume(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasque(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasqueCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjOrient(ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjSansCoupe(ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasqueSansCoupe(ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeFaceCoupe(ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void FCreeMasqueInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeMasqueGlobal(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueGlobalSimple(const ElemBase& elem, PrmPers& prm);
};

extern HookTable<PersServices, Hook::kPersServices> gPersServices;
