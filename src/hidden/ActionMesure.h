#pragma once
// Visitors that measure what a perspective surface's walk gives: ActionAire adds up the areas of
// the quadrilateral faces it receives (the visible area of a surface, PersSur::GetAire). Built
// with the engine because the engine's surfaces measure themselves through them; faces with two
// equal corners count as their triangle. ActionPerimetre adds up the lengths of the segments it
// receives (the visible outline of a surface, PersSur::GetPerimetre). ActionTrace fills each
// quadrilateral face it receives on a drawing device (the visible sub-facets of a surface,
// PersSur::TraceFaceSimple and TraceFaceEclairee).

#include "model/elements/ProcAction.h"

#include <cstdint>

class Attribut;
class TDessin;

class ActionMesure : public ProcAction {
public:
    // Both accumulators 0.
    void Init() {
        fLongueur = 0;
        fSurface = 0;
    }
    double GetMesureL() const { return fLongueur; }
    double GetMesureS() const { return fSurface; }

protected:
    double fLongueur = 0;
    double fSurface = 0;
};

class ActionAire : public ActionMesure {
public:
    // Adds half the norm of the cross product of the diagonals; answers 0 (the walk goes on).
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
};

class ActionPerimetre : public ActionMesure {
public:
    // Adds the segment's length; answers 0 (the walk goes on).
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
};

class ActionTrace : public ProcAction {
public:
    // Keeps the device and selects the attribute's fill brush on it; faces are filled in the
    // attribute's facet colour.
    void Init(TDessin* dessin, const Attribut& attribut);
    // Fills the face a, b, c, d, not clipped by the view's section clip (a face partly hidden by
    // it was cut into its shown sub-facets already). 0.
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;

private:
    TDessin* fDessin = nullptr;
    uint32_t fCouleur = 0;
};
