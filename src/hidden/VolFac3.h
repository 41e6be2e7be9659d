#pragma once
// The triangle facet: an opaque planar triangle, the elementary hiding volume. From it and the
// observer the engine derives the hiding mask of a computation (the pyramid behind the facet as
// seen from the observer, with the computation's tolerance shifts), the same restricted to one
// section slab, the sight equation (the hiding pyramid) and the anti-equation (the window of what
// is seen through the facet), and the prism of the facet along its normal.
//
// Border flag i belongs to the edge from corner i to corner i + 1 (modulo 3): the edge's sight
// plane (through the edge and the observer) takes part in the equations.

#include "foundation/XPoint3.h"
#include "hidden/VolPers.h"

#include <cstdint>

class Faclip;

class VolFac3 : public VolPers {
public:
    // Size and capacity: its own footprint.
    VolFac3();

    static uint32_t EvalueTaille();

    // Copies three consecutive corners (three points); clears the flags.
    void Init(const XPoint3* coins);
    void Init(const XPoint3& a, const XPoint3& b, const XPoint3& c);

    const XPoint3* GetCoins() const { return fP; }
    bool IsBord(int32_t i) const { return fBord[i % 3] != 0; }
    // Flag i is set when the whole volume lies on one side of the sight plane of edge i (a
    // silhouette edge of that volume); all cleared with a null observer.
    void SetBord(const VolPers& tout, const PVec3& obs);
    void SetBord(int32_t i, bool bord) { fBord[i % 3] = bord ? 1 : 0; }

    // The crossing points of the outline with a plane (at most 2); answers their number.
    int32_t GetBip(XPoint3* out, const XPlan& plan) const;
    // The planes of the facet's hiding mask in a computation: the sight planes of the edges
    // (remaining corner visible, shifted by the sub-edge mode, reversed when the interior is
    // hidden), then the facet plane (shifted by the sub-face mode, the observer on its visible
    // side when the interior is hidden, else on its hidden side). Answers their number.
    int32_t GetPlanMasque(XPlan* plans, PrmPers& pers, const PVec3& obs) const;
    // The planes of the sight equation and of the anti-equation with the present border flags
    // (0, with anomaly 338 or 339, when the facet plane is empty).
    int32_t CalculVEq(XPlan* plans, const PVec3& obs) const;
    int32_t CalculAntiEqS(XPlan* plans, const PVec3& obs) const;
    // The prism of the facet along its normal: a clip window, visible inside (empty with anomaly
    // 341 for an empty facet).
    void CalculEqC(Faclip& masque) const;

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    Envelope GetVolume() const override;
    void MAJ(Envelope& boite) const override;
    // Two neighbouring corners exactly equal (anomaly 337).
    bool EstVide() const override;
    uint32_t GetTailleMasque() const override;
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    void CalculMasque(PrmPers& pers) const override;
    void CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const override;
    int32_t Voir(const XPlan& plan) const override;

private:
    XPoint3 fP[3];
    uint8_t fBord[3] = {};
};
