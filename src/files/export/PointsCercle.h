#pragma once
// The polylines by which the vector exports write circles and arcs that the elements send as
// three points each.

#include "foundation/XPoint3.h"

#include <vector>

namespace points_cercle {

// An arc from start to end through the intermediate point: the points centre + cos a u + sin a v
// of the circle's polyline parameters, for a = first angle + i step, i = 0 to the number of
// steps (so its first point, not always the start point, begins the list).
std::vector<XPoint3> Arc(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter);
// A full circle through the three points: 37 points every 10 degrees from the first direction
// of the circle's plane, the last one back at the first.
std::vector<XPoint3> Cercle(const XPoint3& a, const XPoint3& b, const XPoint3& c);

} // namespace points_cercle
