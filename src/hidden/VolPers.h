#pragma once
// The base of the hiding volumes: the shapes through which an element hides what lies behind it
// (groups of volumes, triangle and quadrilateral facets, convex solids, clip windows, and the
// block and hole volumes of the building elements). From its volume an element derives its
// plane-equation masks: the hiding masks of a computation, the sight equations (what the volume
// hides from an observer) and the anti-equations (the complementary windows).
//
// Volumes are arena objects (PersElem): built in place in the free space of a volume group, of
// the scratch volume group of the engine zone or on the stack, never allocated one by one.
// Observers are PVec3 values: a point (conic view), a direction (parallel view) or nothing.

#include "foundation/Envelope.h"
#include "hidden/PersElem.h"

#include <cstdint>

class EqListe;
class PrmPers;
class PVec3;
class VolGroupe;
class XPlan;

class VolPers : public PersElem {
public:
    // The scratch volume group of the engine zone: an element builds its volume there, derives
    // its masks from it and empties it again. Null before InitAuxil.
    static VolGroupe* fAuxil;
    // Builds an empty group in the area (its start aligned up to 8 first) with the rest as its
    // capacity; an area too small for a group header leaves no scratch group.
    static void InitAuxil(void* area, uint32_t capacite);
    // Forgets the scratch group (for tests; the area belongs to the caller).
    static void ResetAuxil() { fAuxil = nullptr; }

    ~VolPers() override;

    int32_t GetNb() const { return fNb; }
    // The object right after this one (this address plus its size); n bytes after it.
    VolPers* GetSuivantVol() const { return reinterpret_cast<VolPers*>(GetSuivant()); }
    VolPers* GetSuivantVol(uint32_t n) const { return reinterpret_cast<VolPers*>(GetSuite(n)); }

    // The bounding box of the volume.
    virtual Envelope GetVolume() const = 0;
    // Widens the box by the volume.
    virtual void MAJ(Envelope& boite) const = 0;
    // Empty or degenerate.
    virtual bool EstVide() const = 0;
    // Bytes that the volume's masks will take.
    virtual uint32_t GetTailleMasque() const = 0;
    // Appends the sight equations to a mask list.
    virtual void CalculEqV(EqListe& liste, const PVec3& obs) const = 0;
    // Appends the anti-equations to a mask list.
    virtual void CalculAntiEq(EqListe& liste, const PVec3& obs) const = 0;
    // Appends the volume's hiding masks to the computation's mask list; nothing here.
    virtual void CalculMasque(PrmPers& pers) const;
    // The same restricted to section slab k; nothing here.
    virtual void CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const;
    // Side code of the whole volume against a plane.
    virtual int32_t Voir(const XPlan& plan) const = 0;

protected:
    VolPers() = default;

    void SetNb(int32_t n) { fNb = n; }

private:
    int32_t fNb = 0;
};
