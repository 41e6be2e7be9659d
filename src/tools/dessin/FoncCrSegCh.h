#pragma once
// The chain of segments (1201): each click adds a vertex; a second click at the same place (a
// double click) builds the chain: for each parallel of the count setting a polyline of segments
// between the vertices (its ends free points), each corner closed exactly at the crossing of the
// two segments' lines and tied by an L join (FoncRaccordSeg, 1211) that the database keeps when
// the join settings keep joins. A count of 0 builds the chain once, one step aside. The whole
// chain is one undo step. Leaving the tool with a chain of two vertices or more under way builds
// it as a double click would.

#include "tools/dessin/FoncCrSeg.h"

#include <vector>

class FoncCrSegCh : public FoncCrSeg {
public:
    explicit FoncCrSegCh(int16_t number);

    // Another tool replaces this one: a chain of two vertices or more is built (not when the
    // document closes, number 0).
    void DoBeforeDelete(int16_t number) override;
    // The chain so far and the segments from its last vertex to the point.
    void Reticule(XPoint3& point) override;
    // The first vertex, a further vertex, or the double click that builds the chain. 0, or -1
    // (message 5) when a chain of two vertices or more built no segment.
    int16_t Do() override;

    size_t GetNbSommets() const { return fSommets.size(); }
    bool EnCours() const { return !fSommets.empty(); }

private:
    // Builds the chain of the vertices kept and starts again from the first vertex.
    int16_t Construire();
    // The rubber band of one line of the chain: the parallels the chain makes, or the line
    // itself (raw).
    void ApercuTroncon(const XPoint3& a, const XPoint3& b, bool raw);

    std::vector<PntC> fSommets;
};
