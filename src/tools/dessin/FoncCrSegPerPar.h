#pragma once
// The segment perpendicular (1202) or parallel (1203) to a segment: the first click picks a shown
// segment, the reference; then each pair of clicks makes a segment against it, starting at the
// first click of the pair. 1203 runs parallel to the reference and ends level with the second
// click; 1202 runs across the reference and ends at the second click's projection onto the line
// across it. Each segment keeps its history (the reference, its two clicks), so that it follows
// the reference, and is one undo step. The reference stays until the tool ends.

#include "tools/dessin/FoncCrSeg.h"

class FoncCrSegPerPar : public FoncCrSeg {
public:
    explicit FoncCrSegPerPar(int16_t number);

    // The segment from the pair's first click to the point, drawn after that click.
    void Reticule(XPoint3& point) override;
    // The reference, then a segment for each pair of clicks. -1 (message 5) when no segment is
    // under the first click or the segment cannot be built.
    int16_t Do() override;

    // The segment for the point given as the pair's second click: built with its history,
    // regenerated, still locked in the base and not added; null when it cannot be built.
    Segment3* CalculnewSegment(const PntC& last);

    uint32_t GetReference() const { return fReference.GetId1(); }

private:
    PntC fReference; // the reference segment, at the first click
    bool fAvecReference = false;
};
