#pragma once
// The contour-line visitor: collects the segments an element sends into a table of points and a
// table of index pairs, from which the contour-line command builds a mesh. Both ends of every
// segment are appended (points are not merged); paths are drawn on the drawing as the drawing
// visitor draws them, and points, circles, arcs, faces, texts and pens are ignored.

#include "drawing/ProcDessin.h"
#include "foundation/FourCC.h"
#include "foundation/Table.h"

#include <cstdint>

class ProcCourbeNiveau : public ProcDessinMesure {
public:
    // A pair of 1-based indices into `points`.
    struct Paire {
        int32_t debut;
        int32_t fin;
    };

    // A drawing visitor of that mode with both tables empty; `erreur` holds the code of the
    // second table's initialisation.
    ProcCourbeNiveau(TDessin* d, int32_t m);

    void ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) override;
    int16_t ActionPnt(const XPoint3& p) override;
    // Appends a, then b, then the pair of their indices; -1 (no pair) when the points cannot be
    // appended.
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    Table points;   // XPoint3 records (24 bytes)
    Table segments; // Paire records (8 bytes)
    OSErr erreur = 0;
};
