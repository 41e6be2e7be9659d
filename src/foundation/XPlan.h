#pragma once
// The oriented plane: an origin and a normal. The side the normal points to is the visible side.
// The value of a point P is (P - origin) . normal; with the usual normal of length 1000 it is
// 1000 times the signed distance. Side tests use the 0.001 dead band of Signe on that value; the
// class-wide thickness fEcart only widens ContientPresque and the shifts EcarterP and EcarterM.
// A null normal marks an empty plane.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <span>
#include <vector>

class BipO;
class PVec3;

class XPlan {
public:
    static constexpr double kEcartInitial = 0.0;

    // Plane thickness in model units: 0 until the hidden-line engine's set-up makes it 0.1.
    static double fEcart;
    // Stores d, or 1.0 when d is negative.
    static void InitEcart(double d);
    // Back to the value before any set-up (for tests).
    static void ResetEcart() { fEcart = kEcartInitial; }

    XPlan() = default;
    XPlan(const XPoint3& p, const XVecteur3& n) { Init(p, n); }
    XPlan(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) { Init(p1, p2, p3); }

    // Every initialiser that builds the normal scales it to length 1000; degenerate input gives
    // a null normal without a report.
    void Init(const XPoint3& p, const XVecteur3& n);
    // Normal (p2 - p1) ^ (p3 - p1).
    void Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
    // Through p, spanned by u and v: normal u ^ v.
    void Init(const XPoint3& p, const XVecteur3& u, const XVecteur3& v);
    // Through p1, containing v and the direction to p2: normal v ^ (p2 - p1).
    void Init(const XPoint3& p1, const XPoint3& p2, const XVecteur3& v);
    // Through p1, containing the direction to p2 and the view vector of the observer w at p1:
    // normal (p2 - p1) ^ w.GetVecteur(p1) (null when there is no observer).
    void Init(const XPoint3& p1, const XPoint3& p2, const PVec3& w);
    // Through the start of b1: normal (end of b1 - start of b1) ^ (start of b2 - start of b1).
    void Init(const BipO& b1, const BipO& b2);
    // Through the centroid of the n points with their polygon normal, not rescaled (null, with
    // the polygon normal's anomaly, when n < 3 or every triple is collinear).
    void Init(const XPoint3* points, int32_t n);
    // Through points 0, 1 and 2.
    void Init(const XPoint3* points) { Init(points[0], points[1], points[2]); }
    // The first non-empty plane among the corner triples (0, 1, 2), (1, 2, 3), (2, 3, 0).
    void Init4(const XPoint3* points) { Init4(points[0], points[1], points[2], points[3]); }
    void Init4(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4);
    // Through p1, p2, p3 (p4 unused); tallies anomaly 438 at every call.
    void Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4);
    // Through points 0, 1, 2, reversed unless ref has the side code, then moved so that none of
    // points 0 to 3 is hidden.
    void Init(const XPoint3* points, const XPoint3& ref, int32_t code);
    // Through points 0, 1, 2 with ref not hidden, then moved so that none of the n points is.
    void InitVI(const XPoint3* points, int32_t n, const XPoint3& ref);
    // Init(p1, p2, w), oriented so that r1 then r2 get the side code, then moved onto p1 and
    // then onto p2 where they are hidden.
    void Init(const XPoint3& p1, const XPoint3& p2, const PVec3& w, const XPoint3& r1,
              const XPoint3& r2, int32_t code);
    void Init(const XPlan& plan) { *this = plan; }
    // Empties the plane: the normal becomes null, the origin stays.
    void Init() { fNormal.Init(); }

    void SetOrigine(const XPoint3& p) { fOrigine = p; }
    const XPoint3& GetOrigine() const { return fOrigine; }
    const XVecteur3& GetNormal() const { return fNormal; }

    // Plane value of a point, of a vector.
    double operator*(const XPoint3& p) const { return (p - fOrigine) * fNormal; }
    double operator*(const XVecteur3& v) const { return fNormal * v; }
    // d times the sum of the absolute normal components: a bound on the change of the plane
    // value within distance d of a point.
    double operator*(double d) const { return d * fNormal.SomXYZPlus(); }
    // The largest change of the plane value over an axis-aligned box of half-diagonal v.
    double GetPosDelta(const XVecteur3& v) const;
    // Signed distance; 0 with anomaly 865 for an empty plane.
    double DistanceAlgebrique(const XPoint3& p) const;
    // Distance; 0 with anomaly 864 for an empty plane.
    double Distance(const XPoint3& p) const;
    bool ContientPresque(const XPoint3& p) const { return Distance(p) <= fEcart; }
    bool ContientPresqueC(const XPoint3& p) const { return Distance(p) <= 2 * fEcart; }
    // Every one of the n points within fEcart (true for n = 0).
    bool ContientPresque(int32_t n, const XPoint3* points) const;
    bool Contient(const XPoint3& p) const { return Sens(p) == 0; }
    // 1 visible, -1 hidden, 0 on the plane (plane value within +-0.001).
    int16_t Sens(const XPoint3& p) const;
    int16_t Sens(const XVecteur3& v) const;
    // Sens of the observer point or direction; 0 when there is no observer.
    int16_t Sens(const PVec3& w) const;
    // kVI, kCA or kPA by Sens.
    int32_t Voir(const XPoint3& p) const;
    int32_t Voir(const XVecteur3& v) const;
    int32_t Voir(const PVec3& w) const;
    // kVI when some points are visible and none hidden, kCA when some are hidden and none
    // visible, else kPA (points on the plane do not count).
    int32_t Voir(int32_t n, const XPoint3* points) const;
    int32_t Voir(const XPoint3* points) const; // 4 points
    // a and b strictly on opposite sides.
    bool IntersecteS(const XPoint3& a, const XPoint3& b) const;
    bool EstVide() const { return fNormal.EstVide(); }
    bool EstParallele(const XPlan& plan) const { return fNormal.EstParallele(plan.fNormal); }
    // The plane is perpendicular to v.
    bool EstOrtho(const XVecteur3& v) const { return fNormal.EstParallele(v); }

    void Inverser() { fNormal = -fNormal; }
    // Scales the normal to length 1.
    void Normer() { fNormal.Normer(1); }
    // Reverses the normal when sens > 0 and code is kCA, or sens < 0 and code is kVI.
    void Orienter(int sens, int32_t code);
    void Orienter(const XVecteur3& v, int32_t code) { Orienter(Sens(v), code); }
    void Orienter(const XPoint3& p, int32_t code) { Orienter(Sens(p), code); }
    // For the start, then for the end (which decides when they disagree).
    void Orienter(const BipO& b, int32_t code);
    // Reverses the normal when p (v) is hidden.
    void MakeVisi(const XPoint3& p);
    void MakeVisi(const XVecteur3& v);
    void MakeVisi(const PVec3& w);
    // For the start, then for the end.
    void MakeVisi(const BipO& b);
    // Reverses the normal when p is visible.
    void MakeCach(const XPoint3& p);
    void MakeCach(const PVec3& w);
    void MakeCach(const BipO& b);
    // When p is hidden the origin moves onto it.
    void AjusterVI(const XPoint3& p);
    // For the start, then for the end, each tested against the plane as it then lies.
    void AjusterVI(const BipO& b);
    // When p is not hidden the origin moves onto it and then 0.01 along the normal.
    void AjusterCA(const XPoint3& p);
    void AjusterCA(const BipO& b);
    // Moves the origin by the normal scaled to length d.
    void Ecarter(double d);
    void EcarterP() { Ecarter(fEcart); }
    void EcarterM() { Ecarter(-fEcart); }

    // Orthogonal projection.
    XPoint3 Projette(const XPoint3& p) const;
    // Where the line through p along v meets the plane; v must not be parallel to the plane.
    XPoint3 IntersectionC(const XPoint3& p, const XVecteur3& v) const;
    // As IntersectionC; when v is exactly parallel, the origin, with anomaly 440.
    XPoint3 Intersection(const XPoint3& p, const XVecteur3& v) const;
    XPoint3 Intersection(const XPoint3& a, const XPoint3& b) const {
        return Intersection(a, b - a);
    }
    XPoint3 IntersectionI(const XPoint3& a, const XPoint3& b) const {
        return IntersectionC(a, b - a);
    }
    // Crossing of the segment a b (exact signs): false when both ends lie strictly on one side
    // or both on the plane; an end on the plane is the crossing.
    bool IntersecS(const XPoint3& a, const XPoint3& b, XPoint3& out) const;
    // Crossing of the infinite line through a and b; false only when it is parallel.
    bool Intersec(const XPoint3& a, const XPoint3& b, XPoint3& out) const;
    // The polygon clipped to the visible side: points on the plane are kept, hidden ones
    // dropped, and each edge going from visible to hidden or back adds its crossing.
    std::vector<XPoint3> Cacher(std::span<const XPoint3> points) const;
    // Two in-plane directions of length 1 (see the source for the choice).
    void GetVecDir(XVecteur3& u, XVecteur3& v) const;
    void GetVecDir(XVecteur3& u, XVecteur3& v, XVecteur3& n) const {
        GetVecDir(u, v);
        n = fNormal;
    }
    // In-plane directions u, v and w = u ^ v turned so that w points up where it can.
    void GetVecDirH(XVecteur3& u, XVecteur3& v, XVecteur3& w) const;

private:
    XPoint3 fOrigine;
    XVecteur3 fNormal;
};
