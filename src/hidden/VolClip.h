#pragma once
// The clip window: a window of three or four corners turned into the pyramid of what the
// observer sees through it. The drawing devices restrict their drawing to a view's rectangle or
// a printed page this way, a 2D accessory to its clip outline and a conic perspective to its
// field of view: each builds a VolClip on its stack from the window's corners and appends its
// sight equation to a mask list as a clip window, outside which everything is hidden. As a
// volume it also answers the rest of the volume protocol.
//
// A window that cannot be built hides everything rather than nothing.

#include "foundation/XPoint3.h"
#include "hidden/VolPers.h"

#include <cstdint>

class VolClip : public VolPers {
public:
    static constexpr int32_t kNbCoinMax = 4;

    VolClip() = default;

    static uint32_t EvalueTaille();

    // Size to be recomputed, capacity its own footprint, count min(n, 4), clip mode 1, the
    // corners copied, every edge a border.
    void Init(const XPoint3* coins, int32_t n);
    // Clip mode 1 (an active window).
    void SetClip() { fClip = 1; }
    int16_t GetClip() const { return fClip; }
    // Flag i (0 to 3) set; i negative: the flags of every edge; i above 3: anomaly 361.
    void SetBord(int32_t i);
    bool IsBord(int32_t i) const { return fBord[i & 3] != 0; }
    const XPoint3& GetCoin(int32_t i) const { return fP[i & 3]; }

    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // A window bounds nothing: a full envelope.
    Envelope GetVolume() const override;
    void MAJ(Envelope& boite) const override;
    // Clip mode 0 or fewer than three corners (anomaly 359), fewer than three edges whose ends
    // are not near, or a four-corner window with corners 0 and 2 near (535), corners 1 and 3
    // near (536) or exactly one degenerate edge (537).
    bool EstVide() const override;
    uint32_t GetTailleMasque() const override;
    // The clip window: visible inside the pyramid from the observer through the window. An
    // empty window (363) or a list without room (364) gets a constant '__CA' mask.
    void CalculEqV(EqListe& liste, const PVec3& obs) const override;
    // The complementary hiding pyramid: what is seen through the window is hidden (365, 366).
    void CalculAntiEq(EqListe& liste, const PVec3& obs) const override;
    // The window as a computation mask, with the edge shifts and the exterior code of the
    // computation (368, 369, 370).
    void CalculMasque(PrmPers& pers) const override;
    // The window's mask and, within opaque section slab k, the slab's bounding planes.
    void CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const override;
    int32_t Voir(const XPlan& plan) const override;

private:
    // The sight planes of the border edges, the corners off each edge given the code; empty
    // planes are dropped when sansVides is set. Answers their number.
    int32_t Plans(XPlan* plans, const PVec3& obs, int32_t code, bool sansVides) const;
    void Equation(EqListe& liste, const PVec3& obs, bool anti) const;

    int16_t fClip = 0;
    XPoint3 fP[kNbCoinMax];
    uint8_t fBord[kNbCoinMax] = {};
};
