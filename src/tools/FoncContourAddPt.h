#pragma once
// The vertex insert tool (1611): a click picks a contour or a room and its side nearest to the
// click, a second click gives the new vertex, which is inserted in that side (after the last
// vertex for the closing side). The contour is changed in place, one undo step; a contour that
// keeps a construction history is refused (message 157). The tool stays active.

#include "tools/Fonction.h"

#include <cstdint>

class FoncContourAddPt : public FonctionT {
public:
    explicit FoncContourAddPt(int16_t number);

    // First click: the contour and its side (-1 when there is no contour to edit); second: the
    // vertex inserted, the tool back to its pick.
    int16_t Do() override;
    // Once the side is picked: the path from the side's first vertex through the cursor to its
    // second.
    void Reticule(XPoint3& point) override;

    uint32_t GetContour() const { return fContour; }
    // The side picked, numbered from 1 (side s runs from vertex s - 1 to vertex s).
    int16_t GetCote() const { return fCote; }

private:
    void Recommencer();

    uint32_t fContour = 0;
    int16_t fCote = 0;
};
