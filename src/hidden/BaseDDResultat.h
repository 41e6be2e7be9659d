#pragma once
// A hidden-line result turned into plain elements of a database, and the automatic room
// detection. The perspective objects add themselves to a database through these operations
// (segments, construction points, arcs, closed contours, meshes), each made from points and a
// render attribute: the database gives a record, the kind is built in it (GenresResultat.h), the
// element takes the attribute (layer, colour, texture, thickness, brush; drawing flags cleared) and
// is added without an undo snapshot and without a new function number.
//
// A failure records its anomaly (class "BaseDD") and answers 0 (null); the caller goes on with
// the next object and the result simply lacks the element.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class Attribut;
class BaseDD;
class ElemBase;
class ElemParam;

// A segment from p to q; nothing, and 1, when the ends are near each other. Anomaly 129.
int16_t AjouteSeg(BaseDD& base, const XPoint3* p, const XPoint3* q, const Attribut& attribut,
                  ElemParam* param);
// A construction point with its force. Anomaly 128.
int16_t AjoutePntB(BaseDD& base, const XPoint3& p, double force, const Attribut& attribut,
                   ElemParam& param);
// An arc from points[0] through points[1] to points[2]; a full circle through them when full is
// 1. Anomaly 127.
int16_t AjouteCercle(BaseDD& base, const XPoint3* points, uint8_t full, const Attribut& attribut,
                     ElemParam& param);
// A closed contour of the n points (one polyline, normal (0, 0, 1)) with the given brush.
// Anomaly 694.
int16_t AjouterContourN(BaseDD& base, const XPoint3* points, int32_t n, const Attribut& attribut,
                        uint32_t brosse);
// The distinct points of a closed outline of four: point 0, then each of points 1 to 3 not near
// the last one kept, the last one kept dropped when it is near point 0. Answers how many were
// kept (a sub-facet narrowed to a triangle keeps 3).
int32_t PointsDistincts4(const XPoint3* points, XPoint3* gardes);
// A closed contour of four points of which 3 or 4 are distinct (PointsDistincts4). Fewer than 3
// kept: anomaly 675 and 0.
int16_t AjouterContour34(BaseDD& base, const XPoint3* points, const Attribut& attribut,
                         uint32_t brosse);
// An empty mesh in a record of the given size, with the attribute as facet attribute, not added:
// the caller fills it and adds it (the base's element list stays locked for it). Anomaly 126.
ElemBase* GetMultiFace(BaseDD& base, uint32_t taille, const Attribut& attribut);

// A mesh of result lines (the visible pieces of a segment, the chords of a circle): a record of
// the given size from the base (GetMultiFace), flagged as a result (0x80000000) with its counts
// reset; the lines are added to it, then it takes the attribute as a line element and is
// registered (Termine). A mesh opened and never registered gives its record back.
class MultiFaceLignes {
public:
    enum { kOuvert = 0, kSansMultiFace = 1, kTropPetit = 2 };
    MultiFaceLignes() = default;
    ~MultiFaceLignes();
    MultiFaceLignes(const MultiFaceLignes&) = delete;
    MultiFaceLignes& operator=(const MultiFaceLignes&) = delete;

    // kOuvert; kSansMultiFace when the base gives no mesh; kTropPetit when the record cannot
    // hold even an empty mesh (the record is given back).
    int Ouvre(BaseDD& base, uint32_t taille, const Attribut& attribut);
    // A line from p to q; false when the mesh did not take it (no room left).
    bool Ajoute(const XPoint3& p, const XPoint3& q);
    void Termine();

private:
    void Abandonne();

    BaseDD* fBase = nullptr;
    ElemBase* fMesh = nullptr;
    const Attribut* fAttribut = nullptr;
};

// The automatic room around a point: the rectangle of the centre, the normal and the
// half-diagonal (the square of half-side |half| when that rectangle is flat) is made a surface,
// every live block of the base that takes part in room detection and stands on the rectangle's
// plane or crosses it (not the slab the walls stand on, nor the walls of another storey) cuts its
// footprint out of it, and the part around the centre is kept. count receives its outline (at most
// max points, the last repeating the first for a closed outline), area its area. Answers 0.
int16_t GenererSurface(BaseDD& base, const XPoint3& centre, const XVecteur3& normal,
                       const XVecteur3& demi, int32_t max, XPoint3* out, int32_t& count,
                       double& area);
