#pragma once
// The segment edits: the first click picks a segment and the end nearest to the click (the
// middle counts as the second end); the second click gives the new position. 1212 lengthens or
// shortens the segment along its own line, its end going to the plane through the point across
// the segment; 1213 puts the end on the point; 1214 does the same and moves every segment end
// of the document that lay at the old end's place. The edit is an edit operation (Action 1212 to
// 1214, child of the segment) kept in the database when the document keeps histories; otherwise
// it runs once. Each edit is one undo step.

#include "tools/commun/Fonction.h"

class Segment3;

class FoncDeformerSeg : public FoncDeformer {
public:
    explicit FoncDeformerSeg(int16_t number);

    // The segment as the edit would leave it at the point, after the first click.
    void Reticule(XPoint3& point) override;
    // The segment (message 158 in the message line when there is none under the click), then
    // the edit; answers the edit's code (-1, message 5, when it failed).
    int16_t Do() override;

    uint32_t GetSegment() const { return fIdElem; }
    int16_t GetBout() const { return fBout; }

private:
    // The segment's end chosen at the first click: 0 the first, 1 the second.
    int16_t fBout = 0;
};
