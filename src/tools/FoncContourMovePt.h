#pragma once
// The vertex move tool (1610): a click picks a contour or a room and the vertex nearest to the
// click, a second click gives the vertex its new place. The contour is changed in place, one
// undo step; a contour that keeps a construction history is refused (message 157), its points
// being recomputed from the history. The tool stays active.

#include "tools/Fonction.h"

#include <cstdint>

class FoncContourMovePt : public FonctionT {
public:
    explicit FoncContourMovePt(int16_t number);

    // First click: the contour and its vertex (-1 when there is no contour to edit); second: the
    // vertex moved, the tool back to its pick.
    int16_t Do() override;
    // Once the vertex is picked: the path from the vertex before it through the cursor to the
    // vertex after it.
    void Reticule(XPoint3& point) override;

    uint32_t GetContour() const { return fContour; }
    int16_t GetIndex() const { return fIndex; }

private:
    void Recommencer();

    uint32_t fContour = 0;
    int16_t fIndex = 0;
};
