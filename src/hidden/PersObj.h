#pragma once
// The base of the perspective objects packed in the arena (segments, circles, surfaces and
// facets, points, groups). Every object carries its render attribute (Attribut). A group
// (PersGroupe) keeps its members in place after its header; the masks cut objects through
// PartVisible, the shading splits them into lit and shaded copies (PartieVisibleCache) and
// recolours them (Colorer, LumiereSimple), and a result becomes model elements through GetBDD.
// Tracing comes with the drawing devices.

#include "foundation/Envelope.h"
#include "hidden/Attribut.h"
#include "hidden/PersElem.h"

#include <cstdint>

class BaseDD;
class ColorLight;
class EqPers;
class ModifAttribut;
class PersGroupe;
class Projection;
class TDessin;
class XPlan;

class PersObj : public PersElem {
public:
    // Type codes (GetType): the only run-time type test of the engine.
    static constexpr int32_t kTypeObjet = 0;
    static constexpr int32_t kTypeSeg = 1;
    static constexpr int32_t kTypeCer = 2;
    static constexpr int32_t kTypePnt = 3;
    static constexpr int32_t kTypeFac = 4;
    static constexpr int32_t kTypeFace = 5;
    static constexpr int32_t kTypeGroupe = 6;

    // The scratch object group of the engine zone: the element hooks build temporary objects
    // there. Null before InitAuxil.
    static PersGroupe* fAuxil;
    // Builds an empty group in the area (its start aligned up to 8 first) with the rest as its
    // capacity; an area too small for a group header leaves no scratch group.
    static void InitAuxil(void* area, uint32_t capacite);
    // Forgets the scratch group (for tests; the area belongs to the caller).
    static void ResetAuxil() { fAuxil = nullptr; }

    ~PersObj() override;

    // The attribute reset (Attribut::Init), a copy of one, or another object's.
    void SetAttribut() { fAttribut.Init(); }
    void SetAttribut(const Attribut& attribut) { fAttribut.Init(attribut); }
    void SetAttribut(const PersObj& other) { fAttribut.Init(other.fAttribut); }
    const Attribut& GetAttribut() const { return fAttribut; }
    Attribut& GetAttribut() { return fAttribut; }

    virtual int32_t GetType() const { return kTypeObjet; }
    // Builds a copy of the object at place with that capacity; answers it.
    virtual PersObj* Copie(void* place, uint32_t capacite) const = 0;
    // The object's bounding box.
    virtual Envelope GetVolume() const = 0;
    // Widens the box by the object (by its bounding box here).
    virtual void MAJVolume(Envelope& boite) const;
    // Recomputes what is left visible (groups); nothing here.
    virtual void TestVide() {}
    // Nothing visible is left: true here.
    virtual bool EstVide() const { return true; }
    // The object becomes wholly hidden: its cut is set to '__CA' and its cached size to 0.
    virtual void CacherTout() = 0;
    // The mask cuts the object's geometry and the hidden parts are merged into the object's cut
    // (a group hands each of its members to the mask instead).
    virtual void PartVisible(EqPers& masque) = 0;
    // Hides the tiny visible pieces (segments); nothing here.
    virtual void KillPetitSeg() {}
    // Copies the parts the mask shows into the first group and the parts it hides into the
    // second.
    virtual void PartieVisibleCache(PersGroupe& visible, PersGroupe& cache,
                                    EqPers& masque) const = 0;
    // Applies an attribute override to the attribute (a group: to every member).
    virtual void Modifier(const ModifAttribut& modif);
    // Recolours the object by a light rule; nothing here.
    virtual void Colorer(const ColorLight& lumiere);
    // The object's colour without a light; nothing here.
    virtual void LumiereSimple() {}
    // Adds what is visible of the object to a database as elements; nothing here.
    virtual void GetBDD(BaseDD* base) const;
    // The line elements of what is visible (segments and arcs): GetBDD here.
    virtual void GetBDDSeg(BaseDD* base) const { GetBDD(base); }
    // The database room GetBDD (GetBDDSeg) needs: 0 here.
    virtual uint32_t GetTailleBDD() const { return 0; }
    virtual uint32_t GetTailleBDDSeg() const { return GetTailleBDD(); }
    // The elements of a result traced with or without light (lit faces become meshes in the
    // colour of their lit corner): GetBDDSeg here.
    virtual void GetBDDLum(BaseDD* base, uint8_t eclaire) const {
        (void)eclaire;
        GetBDDSeg(base);
    }
    // The elements of what TraceLin draws (lines, true hatchings, texts and dimensions of their
    // supports), and of what TraceSur draws (faces, bitmap section faces): nothing here.
    virtual void GetBDDLin(BaseDD* base) const;
    virtual void GetBDDSur(BaseDD* base) const;
    // The same families flattened by the projection onto its plane at height 0: nothing here for
    // GetBDD, GetBDDLin and GetBDDSur; GetBDDSeg is GetBDD, GetBDDLum is GetBDDSeg.
    virtual void GetBDD(BaseDD* base, Projection* projection) const;
    virtual void GetBDDSeg(BaseDD* base, Projection* projection) const {
        GetBDD(base, projection);
    }
    virtual void GetBDDLum(BaseDD* base, Projection* projection, uint8_t eclaire) const {
        (void)eclaire;
        GetBDDSeg(base, projection);
    }
    virtual void GetBDDLin(BaseDD* base, Projection* projection) const;
    virtual void GetBDDSur(BaseDD* base, Projection* projection) const;

    // Nothing is hidden of the object: false here.
    virtual bool EstPlein() const { return false; }
    // Empties the object; the base has nothing to empty (anomaly 257).
    virtual void Vider();
    // The object's overall code ('__VI', '__CA', '__PA'): '__CA' when empty here.
    virtual int32_t VisibleGlobal() const;
    // The override applied to the attribute of the segments and arcs only: nothing here.
    virtual void ModifierSeg(const ModifAttribut& modif);
    // The override applied to the attribute whatever the object (segments and arcs keep their
    // colours).
    virtual void ModifierSegFixe(const ModifAttribut& modif);
    // Copies the part the mask shows (hides) into the group; nothing here.
    virtual void PartieVisible(PersGroupe& groupe, EqPers& masque) const;
    virtual void PartieCache(PersGroupe& groupe, EqPers& masque) const;
    // Copies into the group what of the object lies on the plane (points within their force of
    // it); nothing here, nor for segments and circles.
    virtual void Intersection(PersGroupe& groupe, const XPlan& plan) const;

    // Draws the object on the device; nothing here. TraceLin draws the lines of the object,
    // TraceSur its surfaces (with the shading flag); TraceOrdre surfaces first, then lines.
    virtual void Trace(TDessin* dessin) const;
    virtual void TraceLin(TDessin* dessin) const;
    virtual void TraceSur(TDessin* dessin, uint8_t ombre) const;
    void TraceOrdre(TDessin* dessin, uint8_t ombre) const {
        TraceSur(dessin, ombre);
        TraceLin(dessin);
    }

protected:
    Attribut fAttribut;
};
