#pragma once
// The crossings of two drafting elements, for a constrained point at the intersection of two
// elements (PntC, resolved through the intersection services). Segments are taken as infinite
// lines and circles as whole circles, so a crossing need not lie on the drawn part. Where two
// crossings exist the one nearer to the point's last known position wins, so that the point keeps
// following the same crossing when the elements move.
//
// Each function takes the result point holding that last known position; on success it receives
// the crossing and the answer is 0; otherwise the answer is -1 and the point is left alone.

#include <cstdint>

class Cercle;
class ElemBase;
class Segment3;
struct XPoint3;

// Dispatches on the two kinds: two segments, a segment and a circle in either order, two circles;
// -1 for any other pair.
int16_t IntersectionElement(ElemBase* element1, ElemBase* element2, XPoint3* point);
// The crossing of the two lines; for skew lines the point of the first line nearest to the
// second. -1 for parallel lines or a segment of no length.
int16_t IntersectionSegSeg(Segment3* segment1, Segment3* segment2, XPoint3* point);
// The line projected along the circle's normal onto its plane, crossed with the circle (the
// crossings in whole units of the plane). -1 when they do not meet, the circle has no plane or
// the segment projects to a single point.
int16_t IntersectionSegCer(Segment3* segment, Cercle* circle, XPoint3* point);
// The crossings of two circles of one plane. -1 when they do not meet, lie in different planes or
// either has no plane.
int16_t IntersectionCerCer(Cercle* circle1, Cercle* circle2, XPoint3* point);
