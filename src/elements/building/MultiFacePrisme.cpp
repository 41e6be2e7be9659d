// The triangular prism the mesh tool builds between two points.

#include "elements/building/MultiFace.h"

#include "elements/building/Bloc.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <cmath>

namespace {

// Constrained point i of the history; a point on a face of a block is kept on that face's
// plane, so that the prism follows the face when the block changes.
bool PointPrisme(const Historique& h, uint32_t i, BaseDD* base, XPoint3* out) {
    PntC pc;
    if (h.GetPntC(&pc, i) != 0) return false;
    if (h.GetPt(out, i, base) != 0) return false;
    if (pc.GetType() != eReference || !base || pc.GetMod1() < 0 || pc.GetMod1() >= 6) return true;
    ElemBase* e = base->GetElem(pc.GetId1());
    if (!e || e->GetType() != Bloc::kType || e->Is(ElemBase::kMort)) return true;
    XPlan plan;
    e->GetPlan(plan, uint32_t(pc.GetMod1()));
    *out = plan.Projette(*out);
    return true;
}

} // namespace

bool MultiFace::CoinsPrisme(const XPoint3& a, const XPoint3& b, double hauteur, XPoint3* coins) {
    if (!(hauteur > 0) || !std::isfinite(hauteur)) return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double longueur = std::hypot(dx, dy);
    if (!(longueur >= 1) || !std::isfinite(longueur)) return false;
    // The apex: from the middle of A B, on its left, at the height of an equilateral triangle.
    const double k = std::sqrt(3.0) / 2;
    const XPoint3 c((a.x + b.x) / 2 - dy * k, (a.y + b.y) / 2 + dx * k, (a.z + b.z) / 2);
    coins[0] = a;
    coins[1] = b;
    coins[2] = c;
    for (int i = 0; i < 3; ++i)
        coins[3 + i] = XPoint3(coins[i].x, coins[i].y, coins[i].z + hauteur);
    return true;
}

int16_t MultiFace::Prisme(Historique* h) {
    if (!h || fNbPoint != kPrismePoints || fNbSegment != kPrismeSegments ||
        fNbFacette3 != kPrismeTriangles || fNbFacette4 != kPrismeQuadrilateres)
        return -1;
    XPoint3 a, b;
    double hauteur = 0;
    if (!PointPrisme(*h, 1, GetBase(), &a) || !PointPrisme(*h, 2, GetBase(), &b)) return -1;
    if (h->GetParam(&hauteur, 1) != 0) return -1;
    XPoint3 coins[6];
    if (!CoinsPrisme(a, b, hauteur, coins)) return -1;
    for (uint32_t i = 0; i < 6; ++i)
        SetPoint(i, coins[i]);
    for (uint32_t i = 0; i < 3; ++i) {
        SetSegment(i, i, (i + 1) % 3);
        SetSegment(3 + i, 3 + i, 3 + (i + 1) % 3);
        SetSegment(6 + i, i, 3 + i);
        SetFacette4(i, i, (i + 1) % 3, 3 + (i + 1) % 3, 3 + i);
    }
    SetFacette3(0, 0, 2, 1);
    SetFacette3(1, 3, 4, 5);
    Modified();
    return 0;
}
