/*
 * Computes normals, distances, extremes, centres, intersections and angles from the points passed
 * in, keeping no geometry between calls. The 3D distances and the circle centre come down to
 * cutting a plane with a line, while the 3D angle is projected along its own normal and handed to
 * the 2D one. The quadrilateral tests build on one another up to IsCoherent. Several overloads
 * only forward to a more basic form, so a change there reaches them too.
 */
#include "foundation/GeoFonctions.h"

#include "foundation/BilanPers.h"
#include "foundation/Helpers.h"
#include "foundation/ProjetteAxo.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XDroiteInfinie.h"
#include "foundation/XPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kFoncPnt3 = "Fonc. Pnt3";
constexpr const char* kFoncGroupe = "Fonc. groupe XPnt3";

// Two circles closer than this to tangency (or to nesting) still meet.
constexpr double kToleranceCercles = 1e-5;
// Below this the line of IntersectionCercleDroite counts as vertical.
constexpr double kToleranceVerticale = 1e-6;
// Bounds of the plane-line intersections of IntDroit.
constexpr double kToleranceParallele = 0.01;
// Bounds how far the distances from a point to both ends of a segment may exceed its length. On
// the line past an end the excess is twice the overshoot, so 0.1 lets the point lie 0.05 beyond.
constexpr double kToleranceSegment = 0.1;
// The two-segment IntDroit otherwise answers 0, 1, 10 or 11, so 99 cannot be taken for a meeting
// point.
constexpr int16_t kParalleles = 99;

// Turns a point into its position vector, whose product with a plane's normal gives the constant d
// of the plane equation.
XVecteur3 EnVecteur(const XPoint3& p) {
    return XVecteur3(p.x, p.y, p.z);
}

// The two diagonal planes of a quadrilateral: each contains one diagonal and the normal of the
// plane through p1, p2, p3.
void Diagonales(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4,
                XPlan& d13, XPlan& d24) {
    // Both planes stand upright on the quadrilateral, so asking on which side of them a corner
    // lies works in 3D without projecting anything.
    XPlan plan(p1, p2, p3);
    d13.Init(p1, p3, plan.GetNormal());
    d24.Init(p2, p4, plan.GetNormal());
}

// The angle of a plane vector from the x axis, 0 for the null vector.
double Direction(const XVecteur2& v) {
    // atan2 of two zeros gives pi or -pi when x is a negative zero, so the null vector is answered
    // here.
    if (v.x == 0 && v.y == 0) return 0;
    return std::atan2(v.y, v.x);
}

double Longueur(const XVecteur2& v) {
    return v.Norme();
}

} // namespace

// ---- Normals, frames, distances ----

XVecteur3 GetNormal(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    return (p2 - p1) ^ (p3 - p1);
}

XVecteur3 GetNormal3(const XPoint3* points) {
    return GetNormal(points[0], points[1], points[2]);
}

// Using the diagonals keeps the normal usable when two neighbours coincide: with p1 = p2 it
// becomes (p3 - p1) ^ (p4 - p1), the normal of the remaining triangle.
XVecteur3 GetNormal(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4) {
    return (p3 - p1) ^ (p4 - p2);
}

XVecteur3 GetNormal(const XPoint3* points) {
    return GetNormal(points[0], points[1], points[2], points[3]);
}

XVecteur3 GetNormal(const XPoint3* points, int32_t n) {
    if (n < 3) {
        KOR_SET_BUG(890, kFoncPnt3);
        return XVecteur3();
    }
    // Collinear corners give a null normal and are skipped; the modulo lets the last triples wrap
    // to the start. The first usable corner decides the direction, and a reentrant corner points
    // the opposite way to a convex one.
    for (int32_t i = 0; i < n; ++i) {
        XVecteur3 normal = GetNormal(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        if (!normal.EstVide()) return normal;
    }
    KOR_SET_BUG(891, kFoncPnt3);
    return XVecteur3();
}

void GetRepere(const XVecteur3& n, XVecteur3& x, XVecteur3& y, XVecteur3& z) {
    XVecteur3 u(n);
    u.Normer(1);
    x.Init(1, 0, 0);
    y.Init(0, 1, 0);
    z.Init(0, 0, 1);
    XVecteur3 d = z ^ u;
    // Both vectors have length 1, so this norm is the sine of the angle between n and the
    // vertical. Below the bound x would have no reliable direction and the world axes set above
    // stay, even for an n pointing straight down.
    if (d.Norme() >= 1e-5) {
        x = d;
        x.Normer(1);
        z = u;
        y = z ^ x;
        y.Normer(1);
    }
}

void EquationPlan(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, double& a, double& b,
                  double& c, double& d) {
    XVecteur3 n = (p2 - p1) ^ (p3 - p1);
    a = n.x;
    b = n.y;
    c = n.z;
    d = n * EnVecteur(p3);
}

// Drops a perpendicular from q along the normal and measures to its foot. The foot starts as a
// default point, which is what gets measured when no intersection is found.
double DisPtPlan(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& q) {
    XVecteur3 normal = (p2 - p1) ^ (p2 - p3);
    XPlan plan(p2, normal);
    XDroiteInfinie droite;
    droite.Init(q, normal);
    XPoint3 pied;
    droite.Intersection(plan, pied);
    return Distance(q, pied);
}

// The plane through p3 perpendicular to p1 p2 cuts the line at the foot of the perpendicular, so
// the distance to that point is the shortest one.
double DisPtDroite(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    XPlan plan(p3, p2 - p1);
    XDroiteInfinie droite;
    droite.Init(p1, p2);
    XPoint3 pied;
    droite.Intersection(plan, pied);
    return Distance(p3, pied);
}

// ---- Predicates ----

bool IsAligne(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    return (p2 - p1).EstParallele(p3 - p1);
}

bool IsPresqueAligne(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    return (p2 - p1).EstPresqueParallele(p3 - p1);
}

int32_t GetNombreProche(const XPoint3* points) {
    int32_t n = 0;
    for (int i = 0; i < 4; ++i)
        if (points[i].EstProcheDe(points[(i + 1) % 4])) ++n;
    return n;
}

bool EstPapillon(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4) {
    XPlan d13, d24;
    Diagonales(p1, p2, p3, p4, d13, d24);
    // Both conditions are needed: in a concave quadrilateral only one diagonal has the other two
    // corners on the same side.
    return d13.Voir(p2) == d13.Voir(p4) && d24.Voir(p1) == d24.Voir(p3);
}

int16_t LigneConcave(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4) {
    // Must come before the tests below, since a bow-tie would satisfy them too and be reported as
    // concave.
    if (EstPapillon(p1, p2, p3, p4)) {
        KOR_SET_BUG(893, kFoncGroupe);
        return -1;
    }
    XPlan d13, d24;
    Diagonales(p1, p2, p3, p4, d13, d24);
    int32_t code = d13.Voir(p2);
    // Equal codes of kPA are not counted as concave; only two corners strictly on one side are.
    if (code == d13.Voir(p4) && code != kPA) return 1;
    code = d24.Voir(p1);
    if (code == d24.Voir(p3) && code != kPA) return 2;
    return 0;
}

bool EstPresqueCoplanaire(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3,
                          const XPoint3& p4) {
    XPlan plan(p1, p2, p3);
    return plan.EstVide() || plan.ContientPresque(p4);
}

bool IsPresqueCoplanaire(const XPoint3* points) {
    // A single rotation is not enough: it accepts any fourth point when its first three are
    // collinear, and the distance measured depends on which corner is left out.
    for (int i = 0; i < 4; ++i)
        if (!EstPresqueCoplanaire(points[i], points[(i + 1) % 4], points[(i + 2) % 4],
                                  points[(i + 3) % 4]))
            return false;
    return true;
}

bool IsCoherent(const XPoint3* points) {
    // One close pair is allowed, which leaves a quadrilateral shaped like a triangle. The nonzero
    // test that follows rejects concave shapes and bow-ties alike, and a bow-tie also tallies its
    // anomaly.
    if (GetNombreProche(points) > 1) return false;
    if (LigneConcave(points[0], points[1], points[2], points[3]) != 0) return false;
    return IsPresqueCoplanaire(points);
}

// ---- Extremes, centres, planes of point sets ----

XPoint3 Max(const XPoint3& p, const XPoint3& q) {
    return MaxLasso(p, q);
}

XPoint3 Min(const XPoint3& p, const XPoint3& q) {
    return MinLasso(p, q);
}

XPoint3 MaxLasso(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    return MaxLasso(MaxLasso(p, q), r);
}

XPoint3 Max(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    return MaxLasso(p, q, r);
}

XPoint3 Max(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s) {
    return MaxLasso(MaxLasso(p, q, r), s);
}

XPoint3 MinLasso(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    return MinLasso(MinLasso(p, q), r);
}

XPoint3 Min(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    return MinLasso(p, q, r);
}

XPoint3 Min(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s) {
    return MinLasso(MinLasso(p, q, r), s);
}

namespace {

// Needs n >= 1, which the callers check. The result is a corner of the bounding box and need not
// be one of the points: the maximum of (1, 9, 0) and (5, 2, 0) is (5, 9, 0).
template <typename Extreme> XPoint3 Extreme3(const XPoint3* points, int32_t n, Extreme extreme) {
    XPoint3 e = points[0];
    for (int32_t i = 1; i < n; ++i)
        e = extreme(e, points[i]);
    return e;
}

// MaxLasso is overloaded, so its bare name could not be deduced as the template argument; this
// wrapper and ExtremeMin have a single signature.
XPoint3 ExtremeMax(const XPoint3& p, const XPoint3& q) {
    return MaxLasso(p, q);
}

XPoint3 ExtremeMin(const XPoint3& p, const XPoint3& q) {
    return MinLasso(p, q);
}

} // namespace

XPoint3 Max(const XPoint3* points, int32_t n) {
    if (n <= 0) {
        KOR_SET_BUG(887, kFoncPnt3);
        return XPoint3();
    }
    return Extreme3(points, n, ExtremeMax);
}

// Gives the same result as the array form of Max; only the anomaly number differs, telling which
// one was called with no points.
XPoint3 MaxLasso(const XPoint3* points, int32_t n) {
    if (n <= 0) {
        KOR_SET_BUG(889, kFoncPnt3);
        return XPoint3();
    }
    return Extreme3(points, n, ExtremeMax);
}

XPoint3 Min(const XPoint3* points, int32_t n) {
    if (n <= 0) {
        KOR_SET_BUG(886, kFoncPnt3);
        return XPoint3();
    }
    return Extreme3(points, n, ExtremeMin);
}

XPoint3 MinLasso(const XPoint3* points, int32_t n) {
    if (n <= 0) {
        KOR_SET_BUG(888, kFoncPnt3);
        return XPoint3();
    }
    return Extreme3(points, n, ExtremeMin);
}

XPoint3 Milieu(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    return p + ((q - p) + (r - p)) / 3;
}

XPoint3 Milieu(const XPoint3& p, const XPoint3& q, const XPoint3& r, const XPoint3& s) {
    return Milieu(Milieu(p, q), Milieu(r, s));
}

XPoint3 Milieu(const XPoint3* points) {
    return Milieu(points[0], points[1], points[2], points[3]);
}

XPoint3 Milieu(const XPoint3* points, int32_t n) {
    if (n <= 0) {
        KOR_SET_BUG(885, kFoncPnt3);
        return XPoint3();
    }
    XVecteur3 somme;
    // Averages the offsets from points[0], whose own offset is null, hence the start at 1. For x
    // values 10, 20 and 60 the offsets give 10/3 + 50/3 = 20, so the centroid is at 30.
    for (int32_t i = 1; i < n; ++i)
        somme += (points[i] - points[0]) / n;
    return points[0] + somme;
}

void GetPlan(XPlan& plan, const XPoint3* points, int32_t n) {
    // With one or two points the normal is null and anomaly 890 is tallied; with none, 885 is
    // tallied as well.
    plan.Init(Milieu(points, n), GetNormal(points, n));
}

XPoint3 Coupe(const XPoint3& p, const XPoint3& q, int32_t t) {
    XVecteur3 v = q - p;
    v.PrdReduit(t);
    return p + v;
}

// ---- Intersections ----

int16_t IntersectionDroitePlan(const XPoint3& a, const XPoint3& b, const XPoint3& p1,
                               const XPoint3& p2, const XPoint3& p3, XPoint3& out) {
    double ca, cb, cc, cd;
    EquationPlan(p1, p2, p3, ca, cb, cc, cd);
    XVecteur3 n(ca, cb, cc);
    XVecteur3 v = a - b;
    double h = n * v;
    // Also catches collinear p1, p2, p3, whose normal is null.
    if (h == 0) return 0;
    // v runs from b to a, so t is 0 at a and -1 at b. With a at z = 10, b at z = 0 and the plane z
    // = 4 of normal (0, 0, 1), t = (4 - 10) / 10 = -0.6, which puts the point at z = 4 and answers
    // 2.
    double t = (cd - n * EnVecteur(a)) / h;
    out = a + v * t;
    if (t >= 0) return 1;
    if (t > -1) return 2;
    return 3;
}

int16_t IntersectionCercleCercle(const XPoint3& c1, double r1, const XVecteur3& n,
                                 const XPoint3& c2, double r2, XPoint3 out[2]) {
    // Ordering the circles by radius makes rg - rp nonnegative, so one nesting test is enough and
    // the tangent point always lies from the larger centre toward the smaller.
    bool premierGrand = r1 >= r2;
    const XPoint3& cg = premierGrand ? c1 : c2;
    const XPoint3& cp = premierGrand ? c2 : c1;
    double rg = premierGrand ? r1 : r2;
    double rp = premierGrand ? r2 : r1;
    if (cg == cp) return 0;
    double d = Distance(cg, cp);
    if (rg - rp - d > kToleranceCercles || d - (rg + rp) > kToleranceCercles) return 0;
    XVecteur3 v = cp - cg;
    v.Normer(rg);
    // v and w are perpendicular radii of the larger circle, spanning its plane; this needs n to be
    // perpendicular to the line of centres.
    XVecteur3 w = n ^ v;
    w.Normer(rg);
    // The law of cosines gives the angle between v and a meeting point. For rg = 5, rp = 3, d = 4
    // the cosine is (25 - 9 + 16) / 2 / 4 / 5 = 0.8, so the points lie 4 along v and 3 to either
    // side.
    if (d != rg + rp && d != rg - rp) {
        // Circles tangent within the tolerance but not exactly can put the cosine just beyond
        // +-1 by rounding: it is held at the bound, which gives the tangent point twice.
        double c = std::clamp((rg * rg - rp * rp + d * d) * 0.5 / d / rg, -1.0, 1.0);
        double a = std::acos(c);
        out[0] = cg + v * std::cos(a) + w * std::sin(a);
        out[1] = cg + v * std::cos(a) - w * std::sin(a);
        return 2;
    }
    // Serves outer and inner tangency alike, because cg is the larger circle.
    out[0] = cg + v;
    return 1;
}

bool CentreCercle3Pt(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, XPoint3& out) {
    // Points equidistant from p1 and p2 fill one plane, those equidistant from p2 and p3 another.
    // The planes meet in the axis of the circle, which crosses the plane of the three points at
    // the centre.
    XPlan mediateur1(Milieu(p1, p2), p2 - p1);
    XPlan mediateur2(Milieu(p2, p3), p3 - p2);
    XDroite axe;
    axe.Init(mediateur1, mediateur2);
    if (axe.EstVide()) return false;
    return axe.Intersection(XPlan(p1, p2, p3), out);
}

// ---- Plane functions ----

int16_t Angle(const XPoint2& p, const XPoint2& o, const XPoint2& q, double& angle) {
    XVecteur2 u = p - o;
    XVecteur2 v = q - o;
    double f = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
    if (f == 0) return -1;
    double c = (u.x * v.x + u.y * v.y) / f;
    double s = (u.x * v.y - u.y * v.x) / f;
    // atan covers only the half turn where the cosine is positive, so for a negative one pi is
    // added or subtracted by the sign of the sine. With c = -0.71 and s = 0.71, atan gives -pi/4
    // and the answer is 3pi/4.
    if (c != 0) {
        double a = std::atan(s / c);
        if (c > 0)
            angle = a;
        else
            angle = s >= 0 ? a + std::numbers::pi : a - std::numbers::pi;
    } else {
        angle = s > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    }
    return 0;
}

double Angle3PtRadian(const XPoint2& p, const XPoint2& o, const XPoint2& q) {
    double a = Direction(q - o) - Direction(p - o);
    // The window [-pi, pi); the difference of two directions is within one turn of it.
    if (a < -std::numbers::pi) a += 2 * std::numbers::pi;
    // A difference of exactly pi becomes -pi, keeping the window open at the top.
    if (a >= std::numbers::pi) a -= 2 * std::numbers::pi;
    return a;
}

double DisPtDroite(const XPoint2& a, const XPoint2& b, const XPoint2& p) {
    XVecteur2 ab = b - a;
    XVecteur2 ap = p - a;
    double l = Longueur(ab);
    // The cross product is the length of ab times the distance. For ab = (1, 1) and ap = (3, 0) it
    // is 3 / 1.41 = 2.12, answered as 2.
    double d = l == 0 ? Longueur(ap) : std::fabs(ab.x * ap.y - ab.y * ap.x) / l;
    return std::trunc(d);
}

int16_t IntersectionCercleDroite(const XPoint2& a, const XPoint2& b, const XPoint2& o, double r,
                                 XPoint2 out[2]) {
    auto pose = [](XPoint2& point, double x, double y) {
        point.Init(std::trunc(x), std::trunc(y));
    };
    // The slope form below would divide by almost zero. Here the half chord comes from Pythagoras:
    // r = 5 with dx = 3 gives points 4 above and below o.y.
    if (std::fabs(b.x - a.x) <= kToleranceVerticale) {
        double dx = std::fabs(o.x - a.x);
        if (r < dx) return 0;
        if (r != dx) {
            double h = std::sqrt(r * r - dx * dx);
            pose(out[0], a.x, o.y + h);
            pose(out[1], a.x, o.y - h);
            return 2;
        }
        pose(out[0], a.x, o.y);
        return 1;
    }
    double m = (b.y - a.y) / (b.x - a.x);
    double q = a.y - a.x * m;
    // Putting y = m x + q into the circle's equation gives s x² + 2 k x + ... = 0. delta is the
    // reduced discriminant and base equals -k, so the roots are (base ± sqrt(delta)) / s.
    double k = m * q - m * o.y - o.x;
    double s = 1 + m * m;
    double delta = k * k - (o.x * o.x + o.y * o.y + q * q - 2 * q * o.y - r * r) * s;
    double base = o.x + m * o.y - m * q;
    if (delta < 0) {
        // A line that misses the circle by less than a whole unit touches it.
        double e = DisPtDroite(a, b, o);
        if (e != r && e != r + 1) return 0;
        delta = 0;
    }
    if (delta > 0) {
        double x1 = (base + std::sqrt(delta)) / s;
        double x2 = (base - std::sqrt(delta)) / s;
        pose(out[0], x1, m * x1 + q);
        pose(out[1], x2, m * x2 + q);
        return 2;
    }
    double x = base / s;
    pose(out[0], x, m * x + q);
    return 1;
}

int16_t IntDroit(const XPoint2& a, const XPoint2& b, double ca, double cb, double cc,
                 XPoint2& out) {
    double dy = b.y - a.y;
    double dx = a.x - b.x;
    double k = dy * a.x + dx * a.y;
    double p = dy * cb;
    double q = ca * dx;
    double t, s;
    // Puts a product that is not near zero in the denominator of the ratio test below; when both
    // are near zero there is no usable direction, as with a = b.
    if (std::fabs(q) >= kToleranceParallele) {
        t = q;
        s = p;
    } else {
        if (std::fabs(p) < kToleranceParallele) return kParalleles;
        t = p;
        s = q;
    }
    if (std::fabs(1 - s / t) <= kToleranceParallele) return kParalleles;
    if (std::fabs(p - q) < kToleranceParallele) return kParalleles;
    // Cramer's rule on dy x + dx y = k and ca x + cb y = cc, with determinant p - q. For a = (0,
    // 0), b = (10, 0) and the line x = 4, p - q is 0 + 10, so x = 40 / 10 = 4 and y = 0.
    double x = (cb * k - cc * dx) / (p - q);
    double y = (dy * cc - k * ca) / (p - q);
    auto dansModele = [](double v) { return v > -XPoint3::kLimite && v < XPoint3::kLimite; };
    if (!dansModele(x) || !dansModele(y)) return kParalleles;
    out.Init(x, y);
    return std::fabs(Distance(out, a) + Distance(out, b) - Distance(a, b)) <= kToleranceSegment ? 1
                                                                                                : 0;
}

int16_t IntDroit(const XPoint2& a, const XPoint2& b, const XPoint2& e, const XPoint2& f,
                 XPoint2& out) {
    double ca = f.y - e.y;
    double cb = e.x - f.x;
    double cc = ca * e.x + cb * e.y;
    int16_t code = IntDroit(a, b, ca, cb, cc, out);
    // out has not been written in this case, so it must not be tested against e and f.
    if (code == kParalleles) return code;
    if (std::fabs(Distance(out, e) + Distance(out, f) - Distance(e, f)) <= kToleranceSegment)
        code += 10;
    return code;
}

// ---- Angles between 3D points ----

double Angle3PtRadian(const XPoint3& p, const XPoint3& o, const XPoint3& q) {
    XVecteur3 u = p - o;
    XVecteur3 v = q - o;
    XVecteur3 n = u ^ v;
    // Collinear directions leave no normal to project along, so the answer is decided by whether
    // they point the same way.
    if (n.EstVide()) return u.EstDeMemeSens(v) ? 0 : std::numbers::pi;
    // Seen along n, from its tip, the turn from u to v is counter-clockwise.
    return Angle3PtRadian(ProjetteAxo(n, o, p), ProjetteAxo(n, o, o), ProjetteAxo(n, o, q));
}

double Angle3PtRadian(const XPoint3& p, const XPoint3& o, const XPoint3& q, const XVecteur3& n) {
    double a = Angle3PtRadian(p, o, q);
    if (!((p - o) ^ (q - o)).EstDeMemeSens(n)) a = -a;
    return a;
}

TAngle Angle3Pt(const XPoint2& p, const XPoint2& o, const XPoint2& q) {
    return TAngle(Angle3PtRadian(p, o, q), -kPi);
}

TAngle Angle3Pt(const XPoint3& p, const XPoint3& o, const XPoint3& q) {
    // The collinear case may give exactly pi, which a window [-pi, pi) excludes, hence the window
    // starting at 0.
    if (((p - o) ^ (q - o)).EstVide()) return TAngle(Angle3PtRadian(p, o, q), 0);
    return TAngle(Angle3PtRadian(p, o, q), -kPi);
}

TAngle Angle3Pt(const XPoint3& p, const XPoint3& o, const XPoint3& q, const XVecteur3& n) {
    TAngle a = Angle3Pt(p, o, q);
    if (!((p - o) ^ (q - o)).EstDeMemeSens(n)) a = -a;
    return a;
}
