#pragma once
// The quadrilateral facet: an opaque planar quadrilateral, with the operations of the triangle
// facet (VolFac3). Its corners do not always make a clean quadrilateral: every mask and equation
// operation first tries two fallbacks, in this order:
// - two neighbouring corners within the point tolerance: the triangle of the other three corners
//   (IsFac3);
// - corners not in one plane (skew): the two triangles (0, 1, 2) and (2, 3, 0) (IsGauche);
// and only then asks whether the quadrilateral is coherent (EstVide) and treats it whole.
//
// Border flag i belongs to the edge from corner i to corner i + 1 (modulo 4).

#include "foundation/XPoint3.h"
#include "hidden/VolPers.h"

#include <cstdint>

class Faclip;
class PFace4;
class VolFac3;

class VolFac4 : public VolPers {
public:
    // Size and capacity: its own footprint.
    VolFac4();

    static uint32_t EvalueTaille();

    // Copies four corners (of a quadrilateral face); clears the flags.
    void Init(const XPoint3* coins);
    void Init(const PFace4& face);

    const XPoint3* GetCoins() const { return fP; }
    bool IsBord(int32_t i) const { return fBord[i & 3] != 0; }
    // The silhouette test of the triangle facet, for the four edges.
    void SetBord(const VolPers& tout, const PVec3& obs);
    void SetBord(int32_t i, bool bord) { fBord[i % 4] = bord ? 1 : 0; }

    // Two neighbouring corners i and i + 1 near: t = (corner i, corner i + 2, corner i + 3).
    bool IsFac3(VolFac3& t) const;
    // Corners not coplanar: t1 = (0, 1, 2), t2 = (2, 3, 0).
    bool IsGauche(VolFac3& t1, VolFac3& t2) const;

    // The operations of the triangle facet on the quadrilateral taken whole (no fallback).
    int32_t GetBip(XPoint3* out, const XPlan& plan) const;
    int32_t GetPlanMasque(XPlan* plans, PrmPers& pers, const PVec3& obs) const;
    int32_t CalculVEq(XPlan* plans, const PVec3& obs) const;
    // 0, with anomaly 347, when the facet plane is empty.
    int32_t CalculAntiEqS(XPlan* plans, const PVec3& obs) const;
    // The prism along the facet's normal. A degenerate quadrilateral gives its triangle's prism;
    // a skew one the prism of its four edges along its mean normal (the cross product of its
    // diagonals); an incoherent one an empty mask (anomaly 847).
    void CalculEqC(Faclip& masque) const;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    Envelope GetVolume() const override;
    void MAJ(Envelope& boite) const override;
    // The corners fail the coherence test of quadrilaterals (anomaly 344).
    bool EstVide() const override;
    uint32_t GetTailleMasque() const override;
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    void CalculMasque(PrmPers& pers) const override;
    void CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const override;
    int32_t Voir(const XPlan& plan) const override;

private:
    // Runs f on the triangle fallback(s); true when one applied.
    template <class F> bool Triangles(F f) const;

    XPoint3 fP[4];
    uint8_t fBord[4] = {};
};
