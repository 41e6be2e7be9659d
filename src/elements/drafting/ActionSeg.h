#pragma once
// The segment edits of the edit operations (elements/building/Action.h): a segment joined to
// another in an L (1211) or stopped on a segment in a T (1210), an end lengthened to a point's
// plane (1212), an end placed on a point (1213), and an end shared by several segments moved
// (1214). The building library, built before this one, reaches them through the hook that
// LaunchDrafting installs (SetActionSegment).
//
// The T join stops the segment's moving end on the line of a segment, on a circle lying in the
// segment's plane, or on a block: at the crossing of the segment's line with the block's faces
// (the block's family included) nearest to the segment's fixed end.

#include "foundation/XPoint3.h"

#include <cstdint>

class Action;
class Historique;
class Segment3;

// The hook: dispatches on the history's function number; -1 for any other number.
int16_t ActionSurSegment(Action& action, Historique* history);

// The shared-end move: gNewPt replaces every segment end within the point tolerance of gOldPt
// (the first end when it matches, else the second), except where the other end lies at gNewPt:
// that segment would shrink to a point and keeps its end; every segment is marked modified.
extern XPoint3 gNewPt;
extern XPoint3 gOldPt;
void ActionSurSeg(Segment3* segment);
// Tests: both points back to the origin.
void ResetActionSurSeg();
