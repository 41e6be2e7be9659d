#pragma once
// The segment joins. 1210, the T join: the end of a segment nearest the click goes onto the line
// of a second segment, onto a circle or onto a block; 1211, the L join: the clicked ends of two
// segments both go to the crossing of their lines. Each click picks one element: the segment to
// change, then the element it is joined to. With Shift held the second element of a T join stays
// chosen, so that each further click joins another segment to it.
//
// A join is an edit operation (Action, 1210 or 1211) whose father is the segment and whose mother
// the second element: kept in the database as their child when the document keeps histories, so
// that it is applied again whenever they are regenerated; otherwise it runs once and only its
// effect remains. Each join is one undo step.
//
// End codes (Segment3::CoinProche): 0 the first end, 1 the second, 2 the middle, which the joins
// take as the second end.

#include "tools/commun/Fonction.h"

#include <cstdint>

class RaccordParam;

class FoncRaccordSeg : public FonctionT {
public:
    explicit FoncRaccordSeg(int16_t number);

    // The click is the raw point: no Shift constraint (Shift keeps the T join's target).
    bool AvecContrainte(XPoint2&) override { return false; }
    // Each click: the segment, then the second element and the join. -1 (message 5) when no
    // element was found under the click or the join failed.
    int16_t Do() override;

    // The join edit `command` (1210 or 1211) of segment1's end end1 with element2 (end2: its end
    // for 1211): an Action with the join settings as its element settings, father segment1 and
    // mother element2, run at once. When it ran and keep is on, it is added to the base and both
    // elements' families rebuilt; first: it is the first element the operation adds, after the
    // undo snapshot the caller took (the function counter moves on, no second snapshot is taken).
    // Answers the run's code, -1 when no record could be had. The base is unlocked.
    static int16_t FaireRaccordSeg(uint32_t command, BaseDD* base, RaccordParam* param,
                                   uint32_t segment1, int16_t end1, uint32_t element2, int16_t end2,
                                   uint8_t keep, uint8_t first);

    uint32_t GetSegment1() const { return fSeg1; }
    uint32_t GetElement2() const { return fElem2; }

private:
    uint32_t fSeg1 = 0;
    uint32_t fElem2 = 0;
    int16_t fCoin1 = 0;
    int16_t fCoin2 = 0;
};
