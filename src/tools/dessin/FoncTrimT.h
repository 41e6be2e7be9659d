#pragma once
// The trim between two segments (1215): two clicks on the ends of two segments that meet a third
// one (two jambs standing on a wall line), each snapped to an end of its segment. The segment
// nearest to the middle of the two clicks, other than the two clicked, is cut: the part between
// the two clicks goes, the two remaining pieces (new segments with the cut segment's settings,
// line type, thickness and colour, without history) each end level with its click, and each is
// cornered with its clicked segment by an L join (FoncRaccordSeg, 1211), kept when the document
// keeps histories. The whole trim is one undo step.

#include "tools/commun/Fonction.h"

class FoncTrimT : public FonctionT {
public:
    explicit FoncTrimT(int16_t number);

    // The clicks snap to the numbered points of elements only (snap switches 1 and 6).
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The two clicks: the trim. -1 (message 5) when the clicks do not name two segments, no
    // third segment lies near their middle or a click's plane does not cross it; otherwise the
    // code of the second join.
    int16_t Do() override;

    // The pick of the segment to cut: everything but segments, and the two segments clicked.
    static bool SegmentSeulSauf(ElemBase* e);
};
