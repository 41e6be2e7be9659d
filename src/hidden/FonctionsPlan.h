#pragma once
// Small geometric helpers on polygons and planes shared by the section and face builders: the two
// points where a plane cuts the outline of a small polygon, the segment to which a flat face
// reduces, and the quadrilateral that encloses a polygon lying in a plane. Anomalies are tallied
// under the class "Fonc. Plan". (The equality of two working planes is PlanProj::IsEgal.)

#include <cstdint>

class XPlan;
struct XPoint3;

// The first two points met walking the closed outline of the n points: a point on the plane is
// taken as it is, an edge from one strict side to the other gives its crossing with the plane.
// True with them in out[0] and out[1]; false when every point lies on the plane or fewer than two
// points are found.
bool GetBipointContour(const XPlan& plan, XPoint3* out, const XPoint3* points, int32_t n);

// The segment to which n points reduce when they lie on one line (within 1e-6 radians): true with
// its two extreme points in out[0] and out[1]. False when the points span an area, when they all
// coincide (within the point tolerance), or (anomaly 860) when there are fewer than two.
bool GetFaceAplatie(XPoint3* out, const XPoint3* points, int32_t n);

// Four corners in outline order enclosing the n points, in out[0..3]; answers whether they make a
// usable quadrilateral. Three points give their parallelogram, four points the parallelogram
// spanned at the corner opposite an inner corner (or the four corners themselves when there is
// none), more points the rectangle of the plane's own frame; the plane is used only then. Fewer
// than three points (anomaly 442 for none) and degenerate corners give the origin four times.
bool GetFaceEnglobante(const XPlan& plan, XPoint3* out, const XPoint3* points, int32_t n);
// The n points lie at two positions or fewer (each within the point tolerance of one of them): a
// plane that only touches a block along one of its edges or at a corner (a section through a
// wall's corner) meets its edges there, once for each edge through that edge's ends or corner.
bool PositionsAuPlusDeux(const XPoint3* points, int32_t n);
