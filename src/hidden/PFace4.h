#pragma once
// The quadrilateral of the hidden-line engine: four corners in order (edges P0P1, P1P2, P2P3,
// P3P0; diagonals P0P2, P1P3), from which facets, hiding faces, section faces and text faces are
// built. Corners from element geometry are not always a clean convex planar quadrilateral: this
// class classifies them, repairs a self-crossing outline (a butterfly), finds an inner corner,
// encloses a polygon in a rectangle and cuts a face into strips.
//
// The vertical sides are P0P3 and P1P2, the horizontal sides P0P1 and P3P2.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class XPlan;

class PFace4 {
public:
    PFace4() = default;

    void Init(const XPoint3& p0, const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
    void Init(const XPoint3* points);

    const XPoint3& GetPoint(int32_t i) const { return fP[i & 3]; }
    const XPoint3* GetPoints() const { return fP; }
    // The middle of the middles of P0P1 and P2P3.
    XPoint3 GetCentre() const;
    // Unit normal: (P1 - P0) ^ (P2 - P0), else (P2 - P1) ^ (P3 - P1), else (P3 - P2) ^ (P0 - P2);
    // null when all three are null.
    XVecteur3 GetNormal() const;
    // Through GetCentre() with normal GetNormal() (empty for a null normal).
    void GetSupport(XPlan& plan) const;
    // Orthogonal projection on the support plane.
    XPoint3 Projette(const XPoint3& p) const;
    // Every corner within XPlan::fEcart of the support plane; true when it is empty.
    bool EstPresqueCoplanaire() const;
    // Nearly coplanar and convex (EstPresqueCoplanaire, EstConvexe), the normal made once for
    // both: 0 when it is, 1 when not nearly coplanar, 2 when not convex.
    int32_t DefautPlanConvexe() const;
    // The same answer always worked out the full way (each normal brought to length 1 and 1000);
    // DefautPlanConvexe gives it quickly for the faces that are plainly flat and convex.
    int32_t DefautPlanConvexeComplet() const;
    // Nearly coplanar and without a reflex corner, told where the values stand clear of their
    // thresholds by far more than rounding; false when in doubt (the full tests then answer).
    bool PlaneEtConvexeSansDoute() const;
    // Every corner on the support plane within the side test's dead band; true when it is empty.
    bool EstCoplanaire() const;
    // The four consecutive corner triples all exactly collinear.
    bool IsAplati() const;
    // At least one consecutive corner triple nearly collinear (a repeated corner counts).
    bool ContientAlignement() const;
    // The first pair of corners within the point tolerance: P0P1 0, P1P2 1, P2P3 2, P3P0 3, P0P2
    // 20, P1P3 13; -1 for none.
    int32_t GetPresqueConfondu() const;
    // A self-crossing outline.
    bool EstPapillon() const;
    // Uncrosses a butterfly in place: 0 (not one, unchanged), 1 (P1 and P2 exchanged) or 3 (P2
    // and P3 exchanged).
    int32_t EnlevePapillon();
    // Index of the reflex corner; -1 for none; -2 with anomaly 544 for a butterfly.
    int32_t CoinConcave() const;
    bool EstConvexe() const;
    // No close corners, nearly coplanar, no reflex corner.
    bool IsCoherent() const;
    // Index of a corner lying inside the parallelogram built on the other three; -1 for none.
    int32_t CoinInterne() const;
    // Half the length of (P0 - P2) ^ (P1 - P3).
    double GetAire() const;
    // Distance from p to the support plane times the area, divided by 3.
    double GetMesureVolumePyramide(const XPoint3& p) const;
    // Strips of size x across the vertical (horizontal) sides: (the longer side + x) / x,
    // truncated and saturated at the 32-bit range; 1 for a size that is not positive.
    int32_t GetNbSousFaceV(double x) const;
    int32_t GetNbSousFaceH(double x) const;
    // Strip i of n (n at least 1), keeping the face's orientation; the last strip ends exactly on
    // the face's corners.
    void GetSousFaceV(PFace4& face, int32_t i, int32_t n) const;
    void GetSousFaceH(PFace4& face, int32_t i, int32_t n) const;
    // The rectangle of centre m in the plane of normal n whose half-diagonal is h projected on
    // the plane's two axes.
    void InitCentre(const XPoint3& m, const XVecteur3& n, const XVecteur3& h);
    // The square of centre m in the plane of normal n and half side r.
    void InitCentre(const XPoint3& m, const XVecteur3& n, double r);
    // The parallelogram p, q, r, p + (r - q): false, with four null corners, when the points are
    // nearly collinear; otherwise true unless two of them are within the point tolerance.
    bool Init3Test(const XPoint3& p, const XPoint3& q, const XPoint3& r);
    // The rectangle enclosing a polygon of n points in the plane's own frame: true when it has a
    // width and a height. Three points give Init3Test; fewer give null corners and false (n <= 0
    // also records anomaly 442).
    bool InitFaceEnglobante(const XPlan& plan, const XPoint3* points, int32_t n);
    // The same in the polygon's own plane (centroid and polygon normal).
    bool InitFaceEnglobante(const XPoint3* points, int32_t n);

private:
    // The tests above given the normal (GetNormal()) made once by the caller.
    bool PresqueCoplanaire(const XVecteur3& normale) const;
    int32_t CoinConcave(const XVecteur3& normale) const;
    void Vider();

    XPoint3 fP[4];
};
