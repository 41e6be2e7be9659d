#pragma once
// The free functions of the geometry: normals, centres and extremes of point sets, distances to
// lines and planes, intersections of lines with planes, of two circles, of a circle and a line
// and of two plane lines, the centre of a circle through three points, angles between three
// points, a local frame from a normal, and the tests the hidden-line engine makes on a
// quadrilateral before it accepts it (nearly coplanar, not self-crossing, convex).
//
// Comparisons are exact unless a tolerance is named. Degenerate input never throws: the function
// answers a neutral value and, where noted, tallies an anomaly under the class "Fonc. Pnt3" (or
// "Fonc. groupe XPnt3").

#include "foundation/TAngle.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class XPlan;

// ---- Normals, frames, distances (3D) ----

// (p2 - p1) ^ (p3 - p1), not rescaled.
XVecteur3 GetNormal(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
XVecteur3 GetNormal3(const XPoint3* points);
// (p3 - p1) ^ (p4 - p2): the cross product of the two diagonals of a quadrilateral.
XVecteur3 GetNormal(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4);
XVecteur3 GetNormal(const XPoint3* points); // 4 points
// The first non-null normal of three consecutive points (wrapping around) of a polygon. The null
// vector, with anomaly 890 when n < 3 or 891 when every triple is collinear.
XVecteur3 GetNormal(const XPoint3* points, int32_t n);
// A frame of unit vectors with z along n and x horizontal; the world axes when n is vertical
// (within 1e-5).
void GetRepere(const XVecteur3& n, XVecteur3& x, XVecteur3& y, XVecteur3& z);
// The plane a x + b y + c z = d through three points: (a, b, c) = (p2 - p1) ^ (p3 - p1), d its
// product with p3.
void EquationPlan(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, double& a, double& b,
                  double& c, double& d);
// Distance from q to the plane through p1, p2, p3. Collinear points find no foot: the answer is
// then the distance from q to the model origin.
double DisPtPlan(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& q);
// Distance from p3 to the line p1 p2; for p1 = p2 the distance from p3 to the model origin.
double DisPtDroite(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);

// ---- Predicates (3D) ----

inline bool EstOrtho(const XVecteur3& u, const XVecteur3& v) {
    return u.EstOrtho(v);
}
inline bool EstParallele(const XVecteur3& u, const XVecteur3& v) {
    return u.EstParallele(v);
}
inline bool EstPresqueOrtho(const XVecteur3& u, const XVecteur3& v) {
    return u.EstPresqueOrtho(v);
}
inline bool EstDeMemeSens(const XVecteur3& u, const XVecteur3& v) {
    return u.EstDeMemeSens(v);
}
// p2 - p1 and p3 - p1 exactly parallel.
bool IsAligne(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
// p2 - p1 and p3 - p1 parallel within 1e-6 radians.
bool IsPresqueAligne(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
// How many of the sides (0, 1), (1, 2), (2, 3), (3, 0) of a quadrilateral join close corners
// (EstProcheDe, with PVX::epsilon).
int32_t GetNombreProche(const XPoint3* points);
// A self-crossing (bow-tie) quadrilateral: each diagonal leaves the two other corners on one side.
bool EstPapillon(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4);
// -1 for a bow-tie (anomaly 893); 1 when p2 and p4 lie strictly on one side of the diagonal
// p1 p3, else 2 when p1 and p3 lie strictly on one side of p2 p4 (concave); 0 for a convex one.
int16_t LigneConcave(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4);
// p1, p2, p3 are collinear, or p4 lies within the plane thickness XPlan::fEcart of their plane.
bool EstPresqueCoplanaire(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3,
                          const XPoint3& p4);
// EstPresqueCoplanaire for the four rotations of the corners.
bool IsPresqueCoplanaire(const XPoint3* points);
// A quadrilateral the engine accepts: at most one pair of close neighbours, convex, nearly
// coplanar.
bool IsCoherent(const XPoint3* points);

// ---- Extremes, centres, planes of point sets (3D) ----

// Component-wise extremes.
inline XPoint3 MaxLasso(const XPoint3& p, const XPoint3& q) {
    return XPoint3(p.x > q.x ? p.x : q.x, p.y > q.y ? p.y : q.y, p.z > q.z ? p.z : q.z);
}
XPoint3 Max(const XPoint3& p, const XPoint3& q);
inline XPoint3 MinLasso(const XPoint3& p, const XPoint3& q) {
    return XPoint3(p.x < q.x ? p.x : q.x, p.y < q.y ? p.y : q.y, p.z < q.z ? p.z : q.z);
}
XPoint3 Min(const XPoint3& p, const XPoint3& q);
XPoint3 MaxLasso(const XPoint3& p, const XPoint3& q, const XPoint3& r);
XPoint3 Max(const XPoint3& p, const XPoint3& q, const XPoint3& r);
XPoint3 Max(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s);
XPoint3 MinLasso(const XPoint3& p, const XPoint3& q, const XPoint3& r);
XPoint3 Min(const XPoint3& p, const XPoint3& q, const XPoint3& r);
XPoint3 Min(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s);
// Extremes of n points; (0, 0, 0) with an anomaly (887, 889, 886, 888) when n <= 0.
XPoint3 Max(const XPoint3* points, int32_t n);
XPoint3 MaxLasso(const XPoint3* points, int32_t n);
XPoint3 Min(const XPoint3* points, int32_t n);
XPoint3 MinLasso(const XPoint3* points, int32_t n);
// p + (q - p) / 2.
inline XPoint3 Milieu(const XPoint3& p, const XPoint3& q) {
    return p + (q - p) / 2;
}
// p + ((q - p) + (r - p)) / 3.
XPoint3 Milieu(const XPoint3& p, const XPoint3& q, const XPoint3& r);
// The middle of the middles of (p, q) and (r, s).
XPoint3 Milieu(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s);
XPoint3 Milieu(const XPoint3* points); // 4 points
// The centroid of n points; (0, 0, 0) with anomaly 885 when n <= 0.
XPoint3 Milieu(const XPoint3* points, int32_t n);
// The plane through the centroid of n points with their polygon normal scaled to 1000.
void GetPlan(XPlan& plan, const XPoint3* points, int32_t n);
// The point at the fixed-point position t (0 to kCoeffMax) from p to q.
XPoint3 Coupe(const XPoint3& p, const XPoint3& q, int32_t t);

// ---- Intersections (3D) ----

// Where the line through a and b meets the plane through p1, p2, p3. 0 when the line is parallel
// (out untouched); otherwise out is written and the answer is 1 when the point is at a or beyond
// it away from b, 2 strictly between a and b, 3 at b or beyond it.
int16_t IntersectionDroitePlan(const XPoint3& a, const XPoint3& b, const XPoint3& p1,
                               const XPoint3& p2, const XPoint3& p3, XPoint3& out);
// The meeting points of two coplanar circles whose plane has the normal n: 0 when they are
// concentric, apart or one inside the other (beyond 1e-5), 1 for an exact tangency, else 2.
// Circles tangent within 1e-5 but not exactly give twice the tangent point.
int16_t IntersectionCercleCercle(const XPoint3& c1, double r1, const XVecteur3& n,
                                 const XPoint3& c2, double r2, XPoint3 out[2]);
// The centre of the circle through three points; false when they are collinear.
bool CentreCercle3Pt(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, XPoint3& out);

// ---- Plane functions (2D) ----

// Signed angle at o from o->p to o->q in (-pi, pi], counter-clockwise positive: 0, or -1 (angle
// untouched) when o coincides with p or q.
int16_t Angle(const XPoint2& p, const XPoint2& o, const XPoint2& q, double& angle);
// The angle at o from o->p to o->q in radians, in [-pi, pi): the difference of the two
// directions (a null vector's direction taken as 0).
double Angle3PtRadian(const XPoint2& p, const XPoint2& o, const XPoint2& q);
// The same as an angle of window [-pi, pi).
TAngle Angle3Pt(const XPoint2& p, const XPoint2& o, const XPoint2& q);
// Distance from p to the line a b (to a when a = b), truncated toward zero to a whole number.
double DisPtDroite(const XPoint2& a, const XPoint2& b, const XPoint2& p);
// The meeting points of the line a b with the circle (o, r), their coordinates truncated toward
// zero; a line that misses the circle by less than a whole unit counts as tangent. Answers 0, 1
// or 2.
int16_t IntersectionCercleDroite(const XPoint2& a, const XPoint2& b, const XPoint2& o, double r,
                                 XPoint2 out[2]);
// The meeting point of the line a b with the line ca x + cb y = cc: 99 when they are (nearly)
// parallel or meet beyond the model's range, else 1 when the point lies on the segment a b
// (within 0.1) and 0 otherwise.
int16_t IntDroit(const XPoint2& a, const XPoint2& b, double ca, double cb, double cc, XPoint2& out);
// The meeting point of the lines a b and e f: 99, or 0 or 1 as above plus 10 when the point lies
// on the segment e f.
int16_t IntDroit(const XPoint2& a, const XPoint2& b, const XPoint2& e, const XPoint2& f,
                 XPoint2& out);

// ---- Angles between 3D points ----

// The angle at o between o->p and o->q in their own plane, in radians: from 0 to pi; pi for
// opposite collinear directions.
double Angle3PtRadian(const XPoint3& p, const XPoint3& o, const XPoint3& q);
// The same, negated when (p - o) ^ (q - o) does not point the way of n.
double Angle3PtRadian(const XPoint3& p, const XPoint3& o, const XPoint3& q, const XVecteur3& n);
// The 3D angle as an angle value: of window [-pi, pi) when the three points make a plane, of
// window [0, 2pi) (0 or pi) when they are collinear.
TAngle Angle3Pt(const XPoint3& p, const XPoint3& o, const XPoint3& q);
// Angle3Pt(p, o, q) negated (a negated angle takes the window [0, 2pi)) when (p - o) ^ (q - o)
// does not point the way of n.
TAngle Angle3Pt(const XPoint3& p, const XPoint3& o, const XPoint3& q, const XVecteur3& n);
