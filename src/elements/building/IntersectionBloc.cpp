#include "elements/building/IntersectionBloc.h"

#include "elements/building/Bloc.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"

#include <cmath>

namespace {

// The side face in the high byte of a join code, the end face in its low byte.
int16_t Cote(int16_t code) {
    return int16_t(uint16_t(code) >> 8);
}

int16_t Extremite(int16_t code) {
    return int16_t(code & 0xFF);
}

int16_t Code(int16_t side, int16_t end) {
    return int16_t(uint16_t(side) << 8 | uint16_t(end));
}

// The mitre plane through two corner lines: the first line's points at parameters 0 and 1000 and
// a point of the second line. False when either line is empty (its two planes are parallel).
// Parallel lines (upright faces) share one plane and the second line's base point gives it. Lines
// that are not parallel (a battered face) are skew: no plane holds both, and the plane depends on
// the point taken. The base point of a line depends on the corners the face plane was built from,
// which the cut itself moves, so each regeneration of a block without history would cut on
// another plane; the point where the second line meets the first block's bottom plane (which an
// end cut does not move) gives the same plane every time.
bool Onglet(const XDroite& a, const XDroite& b, const XPlan& assise, XPlan& mitre) {
    if (a.EstVide() || b.EstVide()) return false;
    XPoint3 point = b.GetPoint();
    XVecteur3 da = a.GetDir();
    XVecteur3 db = b.GetDir();
    da.Normer(1);
    db.Normer(1);
    const XVecteur3& n = assise.GetNormal();
    const double pente = std::fabs(n * db) / n.Norme();
    if ((da ^ db).Norme() > 1e-9 && pente > 1e-6) point = assise.IntersectionC(point, db);
    mitre.Init(a.GetPoint(0), a.GetPoint(1000), point);
    return true;
}

// The line where plane p of the first block meets plane q of the second; empty when the planes
// are parallel. Planes within a millionth of a radian of parallel (two walls on one line, running
// the same way or doubling back) meet, if at all, a million wall widths away, at a point that the
// last bits of their corners place: the mitre through it would cut the blocks anywhere along
// their sides, somewhere else at each regeneration. They count as parallel, as exactly parallel
// planes do, and the blocks keep their ends: square ends meeting are the mitre of walls running
// on along one line, and walls doubling back have none.
XDroite Rencontre(const XPlan& p, const XPlan& q) {
    XDroite line;
    XVecteur3 np = p.GetNormal();
    XVecteur3 nq = q.GetNormal();
    np.Normer(1);
    nq.Normer(1);
    if ((np ^ nq).Norme() < 1e-6)
        line.Init();
    else
        line.Init(p, q);
    return line;
}

// A point at the far end of a block: the first corner of the face opposite its end face.
XPoint3 Lointain(const Bloc& block, int16_t end) {
    XPoint3 point;
    XVecteur3 normal;
    block.GetPlanCN(BlocGeo::GetFaceOppose(end), &point, &normal);
    return point;
}

} // namespace

bool IntersectionBlocL(Bloc* first, Bloc* second, int16_t* firstCode, int16_t* secondCode) {
    if (!first || !second || !firstCode || !secondCode) return false;
    int16_t s1 = Cote(*firstCode);
    const int16_t e1 = Extremite(*firstCode);
    const int16_t s2 = Cote(*secondCode);
    const int16_t e2 = Extremite(*secondCode);

    XPlan side1, opposite1, side2, opposite2;
    first->GetPlanConst(side1, s1);
    first->GetPlanOppose(opposite1, s1);
    second->GetPlanConst(side2, s2);
    second->GetPlanOppose(opposite2, s2);

    XPlan assise;
    first->GetPlanConst(assise, 4);
    XPlan mitre;
    if (!Onglet(Rencontre(side1, side2), Rencontre(opposite1, opposite2), assise, mitre))
        return false;
    // Both far ends on one side of the plane (or on it): the sides were paired crosswise. The
    // plane of the other pairing is built the way a run given the code written back builds it
    // (the face opposite s1 is that run's side, s1 its opposite), so that such a run on the same
    // corners lands on the same plane to the last bit. The side is changed only when that pairing
    // parts the far ends: when neither does, the code stays and every run takes this same
    // plane, instead of the two pairings taking turns from one run to the next.
    const XPoint3 far1 = Lointain(*first, e1);
    const XPoint3 far2 = Lointain(*second, e2);
    if (mitre.Sens(far1) == mitre.Sens(far2)) {
        if (!Onglet(Rencontre(opposite1, side2), Rencontre(side1, opposite2), assise, mitre))
            return false;
        if (mitre.Sens(far1) != mitre.Sens(far2)) s1 = BlocGeo::GetFaceOppose(s1);
    }

    if (!first->AjusteSurPlan(&mitre, e1, 1)) return false;
    if (!second->AjusteSurPlan(&mitre, e2, 1)) return false;
    *firstCode = Code(s1, e1);
    *secondCode = Code(s2, e2);
    return true;
}

bool IntersectionBlocT(Bloc* first, Bloc* second, int16_t firstEnd, int16_t secondFace) {
    if (!first || !second) return false;
    XPlan face;
    second->GetPlanConst(face, secondFace);
    return first->AjusteSurPlan(&face, firstEnd, 1);
}
