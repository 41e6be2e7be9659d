#pragma once
// Cuts of segments, and the cut along a line of the walls and segments it crosses. A segment
// split at a plane becomes two segments without construction history (its settings, colour,
// thickness and line kind), the source dying with its family; a circle is left whole. The cuts
// run for a document (HoteOperation) as the cuts of walls do (elements/building/CoupeBloc.h), and
// take no undo snapshot: the caller opens the undo step.

#include <cstdint>

class HoteOperation;
class XPlan;
struct XPoint3;
struct XVecteur3;

// Message of the general list: some cut along a line failed and none was made.
constexpr int16_t kMessageRienCoupe = 28;

// The segment split where the plane crosses it strictly between its ends (half a unit from
// either end at least). first: the first half starts a new operation. 0 done, -1 not done (the
// model unchanged).
int16_t CoupeSeg(HoteOperation& hote, uint32_t segment, const XPlan& plane, uint8_t first);
// A circle is not cut: -2, nothing changed.
int16_t CoupeCer(HoteOperation& hote, uint32_t circle);
// The cut along a line: the plane through a and b containing the normal; every pickable, shown
// and selectable block that the line a b crosses twice and every such segment within 50 units of
// it are cut (circles are left whole). -1 with message 28 when some cut failed and none was
// made; otherwise 0. *change (when given) says whether the model changed: a cut was made, or a
// block lost the uses histories made of it.
int16_t CoupePlanLigne(HoteOperation& hote, const XPoint3& a, const XPoint3& b,
                       const XVecteur3& normale, bool* change = nullptr);
