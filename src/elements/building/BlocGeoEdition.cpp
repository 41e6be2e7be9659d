// The face operations of the block geometry that the edit actions replay and the opening's edits
// use: a face pushed or pulled, the width set from a face or about the centre, and the ends,
// bottom and top slid by a displacement. Every move lays a face onto a plane (AjusteSurPlan with
// the coherence check); face planes are the outward ones (GetPlan).

#include "elements/building/BlocGeo.h"

#include "foundation/XPlan.h"

namespace {

bool FaceValide(int16_t face) {
    return face >= 0 && face < BlocGeo::kNbFaces;
}

} // namespace

int16_t BlocGeo::Elargir(XPoint3* point, double distance, int16_t face, uint8_t together) {
    if (!FaceValide(face) || (distance == 0 && !point)) return -1;
    XPlan plane;
    GetPlanConst(plane, face);
    if (plane.EstVide()) return -1;
    double s = distance;
    if (distance != 0) {
        plane.Ecarter(distance);
    } else {
        s = plane.DistanceAlgebrique(*point);
        plane.SetOrigine(*point);
    }
    if (together) {
        XPlan oppose;
        GetPlanOppose(oppose, face);
        oppose.Ecarter(-s);
        if (!AjusteSurPlan(&oppose, GetFaceOppose(face), 1)) return -1;
        // The opposite face has moved: whatever follows, the box and display lists are stale.
        Modified();
    }
    bool moved = AjusteSurPlan(&plane, face, 1);
    if (!moved) {
        plane.Ecarter(-100);
        moved = AjusteSurPlan(&plane, face, 1);
    }
    if (!moved) return -1;
    Modified();
    return 0;
}

int16_t BlocGeo::ForceLargeur(double width, int16_t face) {
    if (!(width >= 1) || !FaceValide(face)) return 1;
    XPlan plane;
    GetPlanConst(plane, face);
    XVecteur3 n = plane.GetNormal();
    n.Normer(width);
    const XPlan inside(plane.GetOrigine() - n, n);
    const bool moved = !inside.EstVide() && AjusteSurPlan(&inside, GetFaceOppose(face), 1);
    Modified();
    return moved ? 0 : 1;
}

int16_t BlocGeo::ForceLargeurSym(double width, int16_t face) {
    if (!(width >= 1) || !FaceValide(face)) return 1;
    const int16_t oppose = GetFaceOppose(face);
    XPlan pf, po;
    GetPlanConst(pf, face);
    GetPlanConst(po, oppose);
    XVecteur3 v = pf.GetNormal() - po.GetNormal();
    v.Normer(width / 2);
    XPoint3 k;
    GetPtConst(&k, 26);
    const XPlan first(k + v, v);
    const XPlan second(k - v, v);
    const bool a = !first.EstVide() && AjusteSurPlan(&first, face, 1);
    const bool b = !second.EstVide() && AjusteSurPlan(&second, oppose, 1);
    Modified();
    return a || b ? 0 : 1;
}

int16_t BlocGeo::Dep4Faces(XPoint3* from, XPoint3* to) {
    if (!from || !to) return -1;
    bool anyMoved = false;
    // One face laid on its plane shifted by the displacement's component along its normal.
    auto bouge = [&](int16_t face) {
        XPlan plane;
        GetPlanConst(plane, face);
        if (plane.EstVide()) return false;
        plane.Ecarter(plane.DistanceAlgebrique(*to) - plane.DistanceAlgebrique(*from));
        const bool moved = AjusteSurPlan(&plane, face, 1);
        anyMoved = anyMoved || moved;
        return moved;
    };
    // 1 when the pair's last move succeeded, 0 when it failed, -1 to stop at once.
    auto paire = [&](int16_t a, int16_t b) {
        if (bouge(a)) return bouge(b) ? 1 : 0;
        if (!bouge(b)) return -1;
        return bouge(a) ? 1 : 0;
    };
    int result = paire(1, 3);
    if (result >= 0) {
        const int second = paire(4, 5);
        result = second < 0 ? -1 : result & second;
    }
    if (anyMoved) Modified();
    return result == 1 && IsCoherent() ? 0 : -1;
}
