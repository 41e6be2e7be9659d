#pragma once
// The circle or circular arc of the hidden-line engine. Positions on the circle use the scale of
// the segment cuts: a whole turn is CoupSeg::kFin (1048576000), position 0 being angle 0, so that
// a circle is cut exactly like a segment. An arc is the circle plus an interval of that scale.
//
// The point at angle t is centre + cos t H + sin t V: angle 0 lies along H and angles grow towards
// V, clockwise when seen from the side the normal points to (H ^ V points against the normal).

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class CoupSeg;
class Envelope;
class XPlan;

class PCercle {
public:
    // Arc kinds.
    static constexpr int32_t kEntier = 0;    // whole circle
    static constexpr int32_t kInterieur = 1; // the interval [start, end]
    static constexpr int32_t kExterieur = 2; // the rest of the turn, outside [start, end]

    PCercle() = default;

    // Centre, radius, normal, V and H zero; whole circle.
    void Init();
    void Init(const PCercle& c) { *this = c; }
    // V = GetOrtho of the normal, H = normal ^ V, both of length r; the normal is kept as given.
    // Whole circle.
    void Init(const XPoint3& centre, const XVecteur3& normal, double rayon);
    // The circle through three points; collinear or repeated points give an empty circle (radius
    // 0) at p1.
    void Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
    // The circle through a, b and m, restricted to the arc from a to b through m.
    void InitArc(const XPoint3& a, const XPoint3& b, const XPoint3& m);
    // The arc from a to b through m; ends at the same position record anomaly 784 and leave a
    // whole circle.
    void SetCoupe(const XPoint3& a, const XPoint3& m, const XPoint3& b);
    void SetEntier() { fType = kEntier; }

    bool EstVide() const { return fRayon == 0; }
    double GetRayon() const { return fRayon; }
    const XPoint3& GetCentre() const { return fCentre; }
    const XVecteur3& GetNormal() const { return fNormal; }
    const XVecteur3& GetHoriz() const { return fHoriz; }
    const XVecteur3& GetVertic() const { return fVertic; }
    int32_t GetDebut() const { return fDebut; }
    int32_t GetFin() const { return fFin; }
    int32_t GetType() const { return fType; }

    // Through the centre with the circle's normal (scaled to 1000 by the plane).
    void GetPlan(XPlan& plan) const;
    // The box from centre - (r, r, r) to centre + (r, r, r).
    Envelope GetVolume() const;
    // The point of the whole circle nearest to p (the centre for a point on the axis).
    XPoint3 Projette(const XPoint3& p) const;
    // Angle of p around the circle, in [0, 2 pi).
    double GetAngle(const XPoint3& p) const;
    // Position of p: its angle on the scale of a turn, truncated (at most kFin - 1).
    int32_t GetCoeff(const XPoint3& p) const;
    XPoint3 GetPoint(double angle) const;
    XPoint3 GetPointCoeff(int32_t position) const;
    // The middle point of the arc (the point at position 0 for a whole circle).
    XPoint3 GetMilieuArc() const;
    // The point of the circle or arc nearest to p.
    XPoint3 GetProche(const XPoint3& p) const;
    // The crossings of the whole circle with a plane, in points[0] and points[1]: 0, 1 (tangent)
    // or 2.
    int32_t CoupeEntier(const XPlan& plan, XPoint3* points) const;
    // The whole turn's division by a plane: visible on the plane's visible side.
    void Coupe(const XPlan& plan, CoupSeg& cut) const;
    // The arc itself as a cut of the turn.
    void GetCoupInterne(CoupSeg& cut) const;
    // Side code of the circle or arc against a plane.
    int32_t Voir(const XPlan& plan) const;

    // The position of an angle in [0, 2 pi), truncated and kept below kFin.
    static int32_t CoeffAngle(double angle);

private:
    XPoint3 fCentre;
    double fRayon = 0;
    XVecteur3 fNormal;
    XVecteur3 fVertic;
    XVecteur3 fHoriz;
    int32_t fDebut = 0;
    int32_t fFin = 0;
    int32_t fType = kEntier;
};
