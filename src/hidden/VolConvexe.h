#pragma once
// The convex volume: the facets of one convex solid kept in place after a small header, triangle
// (VolFac3) and quadrilateral (VolFac4) facets back to back in the order they were added, each
// stored and read as its own kind. Instead of one mask per facet, the solid gives one convex mask:
// each facet that faces the observer contributes its facet plane and the sight planes of its
// silhouette edges (an edge being a silhouette edge when the whole solid lies on one side of its
// sight plane). Facets turned away from the observer add nothing: the region behind the solid is
// behind every face towards the observer and inside the silhouette. A quadrilateral facet takes
// part whole, or as the triangles of its fallbacks when it is degenerate or skew (VolFac4).
//
// A builder constructs it at the free position of a volume group with the group's free space as
// capacity, calls Init, adds the facets and lets the group accept it.

#include "hidden/VolPers.h"

#include <cstdint>

class Faclip;
struct XPoint3;

class VolConvexe : public VolPers {
public:
    VolConvexe() = default;

    // The footprint of an empty convex volume (its header).
    static uint32_t EvalueTaille();

    // Size of the header, count 0, mode 0.
    void Init();
    int32_t GetMode() const { return fMode; }

    // Appends a triangle (quadrilateral) facet, border flags cleared: anomalies 351 and 352
    // (353 and 354) when it does not fit.
    void AjouteFac3(const XPoint3* coins);
    void AjouteFac4(const XPoint3* coins);
    // The first facet (right after the header); meaningful when the count is not 0.
    VolPers* GetFirst() const { return GetSuivantVol(EvalueTaille()); }

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    Envelope GetVolume() const override;
    void MAJ(Envelope& boite) const override;
    bool EstVide() const override { return GetNb() == 0; }
    // A mask list header and room for four planes per triangle, eight per quadrilateral (its
    // two triangles when it is skew).
    uint32_t GetTailleMasque() const override;
    // One convex mask: a hiding pyramid for the sight equation (anomalies 355, 356), a clip
    // window for the anti-equation (357, 358).
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    int32_t Voir(const XPlan& plan) const override;

private:
    uint32_t Libre() const;
    void Equations(EqListe& liste, const PVec3& obs, bool anti) const;
    // The side of the solid's corners (those on the plane do not count): '__VI' or '__CA' when
    // they lie on one side, '__PA' when on both or all on the plane.
    int32_t CoteCoins(const XPlan& plan) const;
    // The planes of one triangle or whole quadrilateral of n corners into the mask, when it
    // faces the observer.
    template <class Facette>
    void Contribue(Facette& f, int32_t n, const PVec3& obs, bool anti, Faclip& masque) const;

    int32_t fMode = 0;
};
