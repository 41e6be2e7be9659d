#pragma once
// The segment tool: two clicks make a segment (1200), a segment of the settings' length from the
// first click towards the second (1205), a segment of that length centred between the clicks
// (1206), or the segment one step aside from the clicked line (1207). With a count of parallels
// above 1 the clicked line gives that many parallel segments, the settings' spacing apart, placed
// on the left of the line, centred on it or on its right (the side setting); their ends are free
// points. One segment alone keeps the clicks' constrained points, so it follows what they were
// snapped to. Every segment carries its construction history (1200 for 1207 too, 1205, 1206),
// dropped when the document does not keep histories; the segments of one pair of clicks are one
// undo step.
//
// The chain, tangent and perpendicular tools derive from it for the building of segments.

#include "tools/commun/Fonction.h"
#include "tools/commun/OutilsTrace.h"

#include <cstdint>

class Segment3;

class FoncCrSeg : public FonctionT {
public:
    explicit FoncCrSeg(int16_t number);

    // The two clicks: the segment or its parallels. -1 (message 5) when the last segment could
    // not be built or none was tried (a count of 0), else 0.
    int16_t Do() override;
    // The cross-hair, then the segments the second click would make at the point.
    void Reticule(XPoint3& point) override;
    // The side of the parallels steps left -> centred -> right -> left; the segment palette
    // shows it.
    void SwapParam1() override;
    int16_t GetPaletteReglages() const override { return kPaletteSegments; }

    // The offset of parallel i (from 0) of a line whose across direction is `across` (unit
    // length, to the right of the line): side 1 towards the left, i steps; 3 (and any other
    // value) towards the right, i steps; 2 centred on the line, so that count 3 gives -1, 0, +1
    // steps and count 2 gives -1/2, +1/2 step.
    static XVecteur3 Decalage(const XVecteur3& across, int32_t side, int32_t count, double spacing,
                              int32_t i);
    // Parallel i of the line p1 p2 by the segment settings, in q1 and q2: the across direction
    // is (p2 - p1) ^ the work-plane normal, to the right of p1 -> p2 seen along the normal.
    void SegmentParallele(const XPoint3& p1, const XPoint3& p2, XPoint3* q1, XPoint3* q2,
                          int32_t i);
    // Builds and adds one segment from c1 to c2 with its history (first: it starts a new
    // operation with its undo snapshot), drawn within the caller's drawing pass. Its ID; 0 when
    // its history fails; -1 when the base has no room.
    int32_t TraiterSegment(const PntC& c1, const PntC& c2, uint8_t first);

protected:
    // The segment from c1 to c2 built with its history of the tool's function (1205 and 1206
    // keep theirs, every other tool 1200), regenerated, still locked in the base and not added.
    // Null when it is not built; *noRoom then tells whether the base had no room.
    Segment3* CalculSegment(const PntC& c1, const PntC& c2, bool* noRoom = nullptr);
    // The function number of the segments' histories.
    uint32_t FonctionHistoire() const;
    // The parallels of the line p1 p2 that the tool makes: their indices from first to last.
    void Indices(int32_t* first, int32_t* last) const;
    // The rubber band of the line from a to b (constrained points when the tool makes one
    // segment, otherwise the parallels as free points).
    void ApercuLigne(const PntC& a, const PntC& b);
};
