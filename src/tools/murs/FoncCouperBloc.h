#pragma once
// The cut tool: splits a wall (block) into two walls along a plane, or a segment into two
// segments at a plane (CoupeBloc, CoupeSeg). Four ways of choosing the plane, by the command
// that made the tool:
//   23000  one click: through the click, square to the nearest face of the block and to the work
//          plane (for a segment, square to the segment); the nearest block, segment or circle
//          (a circle is left whole);
//   23001  one click: the nearest face of the block moved by the cut distance of the join
//          settings towards the click (a slice of that thickness off the face);
//   23002  one click: the work plane; the nearest block;
//   23010  two clicks: through both clicks, containing the work-plane normal; every block the
//          line between the clicks crosses and every segment it meets.
// Each cut is one undo step; the tool starts again after each.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncCouperBloc : public FonctionT {
public:
    explicit FoncCouperBloc(int16_t command);

    // The cross-hair; between the two clicks of 23010 a line from the first click.
    void Reticule(XPoint3& point) override;
    // The cut: 0, or -1 when nothing was picked or nothing could be cut.
    int16_t Do() override;
};
