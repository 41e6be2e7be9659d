#pragma once
// The section of solid elements by the working plane. Every element can draw how the current
// working plane cuts it; blocks and meshes compute it face by face: a Section holds the cutting
// plane and cuts a polygon, a quadrilateral face or the six faces of a block into section
// segments (ElemSec), each remembering the element and the face it comes from so that the section
// can be picked too.
//
// Cuts are made against a plane whose normal has length 1, so the plane's dead band (a plane
// value within +-0.001) is a distance of 0.001 model units: a corner that close to the plane lies
// on it.
//
// Faces of a block: 0 to 3 the sides (side j joins bottom corners j and j + 1 to top corners
// j + 1 and j), 4 the bottom, 5 the top.

#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

// One segment of a section: its two ends, the ID of the element cut and the face of that element
// (-1 when none).
class ElemSec {
public:
    ElemSec() = default;

    // Both ends at the origin, element 0, face -1.
    void Init();
    void Init(const XPoint3& a, const XPoint3& b, uint32_t element, int16_t face);

    XPoint3 debut;
    XPoint3 fin;
    uint32_t element = 0;
    int16_t face = -1;
};

class Section {
public:
    // The number of faces of a block, and so the least capacity a block's cut needs.
    static constexpr int32_t kNbFacesBloc = 6;

    // Both planes empty.
    Section() = default;

    // The plane through point with the direction of normal: the cut plane with the normal scaled
    // to length 1, the reference plane with it scaled to length 1000.
    void Init(const XPoint3& point, const XVecteur3& normal);

    // The section Init(point, normal) makes, kept for the next call with the same point and
    // normal in the same thread: a redraw cuts every block by one working plane.
    static const Section& DuPlan(const XPoint3& point, const XVecteur3& normal);

    const XPlan& GetPlanCoupe() const { return fCoupe; }
    const XPlan& GetPlanReference() const { return fReference; }

    // Cuts the closed polygon of n points: for each vertex in turn, the vertex itself when it
    // lies on the plane, else the crossing of the edge to the next vertex when that one is not on
    // the plane and the edge crosses it strictly. out must have room for n points; answers the
    // number written.
    int32_t Coupe(int32_t n, const XPoint3* polygon, XPoint3* out) const;
    // Cuts a quadrilateral: when the cut has exactly two points, seg becomes the segment between
    // them with the element and the face, and the answer is true; otherwise seg is unchanged.
    bool Coupe(const XPoint3* quad, ElemSec& seg, uint32_t element, int32_t face) const;
    // Cuts the six faces of a block given by its bottom corners and its top corners (four each):
    // the sides 0 to 3, the bottom 4 and the top 5, in that order; each face that gives a segment
    // writes it into the next slot of segs with the element's ID. Answers the number of segments;
    // 0 when capacity is below six.
    int32_t Coupe(const XPoint3* bas, const XPoint3* haut, uint32_t element, ElemSec* segs,
                  int32_t capacity) const;
    // The same for a block element, whose GetPtBas(i) and GetPtHaut(i) give its bottom and top
    // corner i and GetID its ID.
    template <class Bloc> int32_t Coupe(Bloc& block, ElemSec* segs, int32_t capacity) const {
        XPoint3 bas[4];
        XPoint3 haut[4];
        for (int i = 0; i < 4; ++i) {
            bas[i] = block.GetPtBas(i);
            haut[i] = block.GetPtHaut(i);
        }
        return Coupe(bas, haut, block.GetID(), segs, capacity);
    }

private:
    // Coupe(n, polygon, out) with the side of each vertex given (Sens on the cut plane).
    int32_t CoupeSignes(int32_t n, const XPoint3* polygon, const int16_t* sens, XPoint3* out) const;

    XPlan fCoupe;
    XPlan fReference;
};
