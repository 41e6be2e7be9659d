#pragma once
// The segment tangent to a circle (1204): the first click picks a shown circle, the second gives
// the segment's end; the segment runs from the circle's tangent point (of the two, the one nearer
// to the first click) to the second click, with its history 1204 (the circle, the second click),
// so that it follows the circle. Each segment is one undo step; the tool then waits for a circle
// again.

#include "tools/dessin/FoncCrSeg.h"

class FoncCrSegTang : public FoncCrSeg {
public:
    explicit FoncCrSegTang(int16_t number);

    // The segment from the circle to the point, drawn after the first click.
    void Reticule(XPoint3& point) override;
    // The circle, then the segment. -1 (message 5) when no circle is under the first click or
    // no tangent reaches the point (a point inside the circle).
    int16_t Do() override;

    // The segment for the point given as the last click: built with its history, regenerated,
    // still locked in the base and not added; null when it cannot be built.
    Segment3* CalculnewSegment(const PntC& last);

    uint32_t GetCercle() const { return fReference.GetId1(); }

private:
    PntC fReference; // the circle picked, at the first click
    bool fAvecReference = false;
};
