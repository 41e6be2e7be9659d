#pragma once
// The vertex insert tool (1611): a click picks a contour or a room and its side nearest to the
// click, a second click gives the new vertex, which is inserted in that side (after the last
// vertex for the closing side). The contour is changed in place, one undo step; a contour that
// keeps a construction history is refused (message 157). The tool stays active.

#include "tools/contours/FoncContourSommet.h"

#include <cstdint>

class FoncContourAddPt : public FoncContourSommet {
public:
    explicit FoncContourAddPt(int16_t number);

    // The side picked, numbered from 1 (side s runs from vertex s - 1 to vertex s).
    int16_t GetCote() const { return fPlace; }

protected:
    // The side nearest to p (-1 when there is none).
    int16_t Choisir(Contour& contour, XPoint3& p) override;
    // The vertex inserted in the side.
    int16_t Modifier(uint32_t contour, int16_t side, const XPoint3& p) override;
    // The side's first vertex and its second.
    bool Voisins(uint32_t n, int16_t side, uint32_t& avant, uint32_t& apres) const override;
};
