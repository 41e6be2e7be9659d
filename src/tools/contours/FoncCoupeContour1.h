#pragma once
// The contour split tool (1620): a click on a contour or a room splits it at the vertex nearest
// to the click into two contours that share that vertex: the vertices from the first to it, and
// from it to the last. The first and last vertices cannot split. The two pieces are built
// through a construction history that refers to the source contour (function 1621, the source,
// the first and the last vertex index), take its attributes, and replace it: the source is
// killed from the pieces' birth on, so that undo (one step) brings it back alone.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncCoupeContour1 : public FonctionT {
public:
    explicit FoncCoupeContour1(int16_t number);

    int16_t Do() override;

    // The piece of contour id from vertex first to vertex last (running on past the last vertex
    // to vertex 0 when last is not greater than first): a new contour with the source's
    // attributes and flags (its history flag apart), regenerated and added, with an undo
    // snapshot when asked. Its ID; 0 when the history failed, -1 when there is no such contour
    // or no room.
    int32_t ExtraireContour(uint32_t id, uint32_t first, uint32_t last, bool snapshot);

protected:
    // The two pieces of contour id (vertices debut1 to fin1, and debut2 to fin2) made, the
    // source erased and killed, the pieces drawn, as one undo step. -1, nothing changed, when a
    // piece cannot be made.
    int16_t Couper(uint32_t id, uint32_t debut1, uint32_t fin1, uint32_t debut2, uint32_t fin2);
};
