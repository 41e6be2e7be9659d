// The edge operations of the block: a face turned about its far edge by an angle or through a
// point, an edge moved through a point by turning both its faces, and a face given a slope.
// Face planes are the outward ones (GetPlan); the far edge of a face at an edge, its hinge, is the
// edge opposite to it in that face (GetSegLateral).

#include "elements/building/Bloc.h"

#include "foundation/GeoFonctions.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"

#include <cmath>

namespace {

// Checked before any cast to uint32_t, where an edge of -1 would become a huge index.
bool AreteValide(int16_t edge) {
    return edge >= 0 && edge < BlocGeo::kNbAretes;
}

// The faces at the edge and the position of face among them (0 or 1), or -1.
int IndexFace(int16_t edge, int16_t face, int16_t faces[2]) {
    // The position returned serves twice: it selects the matching hinge in the pair from
    // GetSegLateral, and 1 - k gives the other face at the edge.
    if (!AreteValide(edge) || BlocGeo::GetFaceLateralSeg(edge, faces) != 2) return -1;
    if (face == faces[0]) return 0;
    if (face == faces[1]) return 1;
    return -1;
}

XPoint3 Milieu2(const XPoint3& a, const XPoint3& b) {
    return a + (b - a) * 0.5;
}

} // namespace

// Builds the plane through the point and the hinge of the face. A point on the hinge line defines
// no plane, and the answer is then false.
bool Bloc::PlanCharniere(int16_t edge, int16_t face, const XPoint3& point, XPlan& plane) {
    int16_t faces[2];
    const int k = IndexFace(edge, face, faces);
    if (k < 0) return false;
    int16_t far[2];
    GetSegLateral(edge, far);
    XPoint3 a, b;
    GetSegment(uint32_t(far[k]), a, b);
    plane.Init(point, a, b);
    return !plane.EstVide();
}

// Moves only the two corners of the edge: the new edge is the line common to both planes, cut off
// by the faces at its ends. Answers 0 when done and -1 when refused.
int16_t Bloc::PoseArete(int16_t edge, const XPlan& plane1, const XPlan& plane2) {
    int16_t ends[2];
    if (!AreteValide(edge) || GetFaceExtremiteSeg(edge, ends) != 2) return -1;
    // Parallel planes share no single line, so there would be no edge to place.
    if (plane1.EstVide() || plane2.EstVide() || plane1.EstParallele(plane2)) return -1;
    XDroite line;
    line.Init(plane1, plane2);
    if (line.EstVide()) return -1;
    XPlan start, end;
    GetPlanConst(start, ends[0]);
    GetPlanConst(end, ends[1]);
    XPoint3 debut, fin;
    if (start.EstVide() || end.EstVide() || !line.Intersection(start, debut) ||
        !line.Intersection(end, fin))
        return -1;
    XPoint3* a = nullptr;
    XPoint3* b = nullptr;
    GetSegPt(&a, &b, uint32_t(edge));
    // Kept because coherence can only be judged with the new corners in place; if the test fails,
    // these positions are written back.
    const XPoint3 oldA = *a;
    const XPoint3 oldB = *b;
    *a = debut;
    *b = fin;
    Modified();
    if (IsCoherent()) return 0;
    *a = oldA;
    *b = oldB;
    return -1;
}

// Turns the face about its hinge by an angle in radians, positive towards the outside. The other
// face keeps its plane, so the edge slides along it.
int16_t Bloc::RotFace(double* angle, int16_t edge, int16_t face) {
    int16_t faces[2];
    const int k = angle ? IndexFace(edge, face, faces) : -1;
    if (k < 0) return -1;
    int16_t far[2];
    GetSegLateral(edge, far);
    XPoint3 a, b, h1, h2;
    GetSegment(uint32_t(edge), a, b);
    GetSegment(uint32_t(far[k]), h1, h2);
    const XPoint3 t = Milieu2(a, b);
    XDroite hinge;
    hinge.Init(h1, h2);
    const XPoint3 o = hinge.PlusProche(t);
    const XVecteur3 w = t - o;
    XPlan own;
    GetPlanConst(own, face);
    XVecteur3 n = own.GetNormal();
    // The normal is given the length of w so that the sum below traces a circle about the hinge.
    // With a length of 4 and an angle of pi/6, the point lies about 3.46 along w and 2 outwards;
    // an angle of 0 gives back t.
    n.Normer(w.Norme());
    const XPoint3 turned = o + w * std::cos(*angle) + n * std::sin(*angle);
    XPlan turnedPlane;
    turnedPlane.Init(turned, h1, h2);
    XPlan other;
    GetPlanConst(other, faces[1 - k]);
    return PoseArete(edge, turnedPlane, other);
}

int16_t Bloc::RotFace(XPoint3* point, int16_t edge, int16_t face) {
    int16_t faces[2];
    const int k = point ? IndexFace(edge, face, faces) : -1;
    if (k < 0) return -1;
    XPlan turnedPlane;
    if (!PlanCharniere(edge, face, *point, turnedPlane)) return -1;
    XPlan other;
    GetPlanConst(other, faces[1 - k]);
    return PoseArete(edge, turnedPlane, other);
}

// Both planes contain the point, so their common line, the new edge, passes through it. They are
// computed before PoseArete moves any corner.
int16_t Bloc::ChangeCoin(XPoint3* point, int16_t edge) {
    int16_t faces[2];
    if (!point || !AreteValide(edge) || GetFaceLateralSeg(edge, faces) != 2) return -1;
    XPlan first, second;
    if (!PlanCharniere(edge, faces[0], *point, first) ||
        !PlanCharniere(edge, faces[1], *point, second))
        return -1;
    return PoseArete(edge, first, second);
}

int16_t Bloc::ForceFaceAng(double* angle, int16_t edge, int16_t face, uint8_t both) {
    int16_t faces[2];
    const int k = angle ? IndexFace(edge, face, faces) : -1;
    if (k < 0) return -1;
    // All the work is done on a copy, so a refusal at any step leaves this block as it was.
    Bloc copie(*this);
    XPoint3 a, b;
    copie.GetSegment(uint32_t(edge), a, b);
    const XPoint3 m = Milieu2(a, b);
    XPoint3 fa, fb;
    copie.GetSegment(uint32_t(GetSegOpposeFace(edge, face)), fa, fb);
    const XPoint3 f = Milieu2(fa, fb);
    const XVecteur3 z(0, 0, 1);
    XVecteur3 h = z ^ (b - a);
    h.Normer(1);
    // h is horizontal and square to the edge; it is flipped if needed to point away from the
    // face's far edge.
    if (XPlan(m, h).Sens(f) > 0) h = -h;
    // The angle is measured from the horizontal: 0 gives the normal z, a level face, and pi/2
    // gives h, an upright one. At pi/6 the normal is 0.5 h + 0.866 z, so the face rises from the
    // edge towards its far edge.
    const XVecteur3 normal = h * std::sin(*angle) + z * std::cos(*angle);
    const XPlan slope(m, normal);
    bool moved = copie.AjusteSurPlan(&slope, face, 0);
    if (moved && both) {
        const int16_t other = faces[1 - k];
        XPoint3 oa, ob;
        copie.GetSegment(uint32_t(GetSegOpposeFace(edge, other)), oa, ob);
        // The opposite face receives the same normal, through the middle of the edge facing this
        // one in the other lateral face, so the two faces end up parallel.
        const XPlan parallel(Milieu2(oa, ob), normal);
        moved = copie.AjusteSurPlan(&parallel, GetFaceOppose(face), 0);
    }
    if (!moved || !copie.IsCoherent()) return -1;
    SetPtBasHaut(copie.ptBas, copie.ptHaut);
    paramBloc = copie.paramBloc;
    visibilite = copie.visibilite;
    Modified();
    return 0;
}
