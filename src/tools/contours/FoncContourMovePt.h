#pragma once
// The vertex move tool (1610): a click picks a contour or a room and the vertex nearest to the
// click, a second click gives the vertex its new place. The contour is changed in place, one
// undo step; a contour that keeps a construction history is refused (message 157), its points
// being recomputed from the history. The tool stays active.

#include "tools/contours/FoncContourSommet.h"

#include <cstdint>

class FoncContourMovePt : public FoncContourSommet {
public:
    explicit FoncContourMovePt(int16_t number);

    int16_t GetIndex() const { return fPlace; }

protected:
    // The vertex nearest to p.
    int16_t Choisir(Contour& contour, XPoint3& p) override;
    // The vertex moved to p; -1 when the contour is gone, has lost that vertex or keeps a history.
    int16_t Modifier(uint32_t contour, int16_t vertex, const XPoint3& p) override;
    // The vertices before and after the vertex.
    bool Voisins(uint32_t n, int16_t vertex, uint32_t& avant, uint32_t& apres) const override;
};
