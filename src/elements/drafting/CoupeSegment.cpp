/*
 * Splits segments where a plane crosses them and applies such cuts along a whole line.
 * CoupePlanLigne turns the line and a normal into a plane, lists the candidate ids, then sends
 * each element to the cut for its type and counts the results. A cut answers 0 when done, -1 when
 * it failed and -2 when the element was not concerned, and only the first two are counted. All
 * cuts of one run share a flag that starts the operation and is cleared after the first success.
 */
#include "elements/drafting/CoupeSegment.h"

#include "elements/building/Bloc.h"
#include "elements/building/CoupeBloc.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/HoteOperation.h"
#include "model/services/Questions.h"
#include "model/settings/ElemParam.h"

#include <new>
#include <vector>

namespace {

// The two finite segments a b and c d pass within the distance of each other.
bool SegmentsProches(const XPoint3& a, const XPoint3& b, const XPoint3& c, const XPoint3& d,
                     double distance) {
    // Finds the closest pair of points a + u*s and c + v*t: s is solved for the infinite lines and
    // clamped to 0..1, t is derived from that s, then s again from the clamped t.
    const XVecteur3 u = b - a, v = d - c, w = a - c;
    const double uu = u * u, uv = u * v, vv = v * v, uw = u * w, vw = v * w;
    const double det = uu * vv - uv * uv;
    auto borne = [](double t) { return t < 0 ? 0.0 : (t > 1 ? 1.0 : t); };
    // The threshold is relative to the lengths, so it measures only the angle. Parallel or
    // zero-length segments start from s = 0, which avoids dividing by a vanishing det.
    double s = det > 1e-12 * uu * vv ? borne((uv * vw - vv * uw) / det) : 0.0;
    double t = vv > 0 ? borne((vw + s * uv) / vv) : 0.0;
    // Without this second pass parallel segments would keep s = 0. For (0,0)-(10,0) and
    // (4,3)-(8,3), t clamps to 0 and s becomes 40/100 = 0.4, giving the true distance 3.
    s = uu > 0 ? borne((t * uv - uw) / uu) : 0.0;
    const XPoint3 p = a + u * s;
    const XPoint3 q = c + v * t;
    return Distance(p, q) <= distance;
}

} // namespace

int16_t CoupeSeg(HoteOperation& hote, uint32_t segment, const XPlan& plane, uint8_t first) {
    BaseDD* base = hote.GetBase();
    if (!base) return -1;
    base->Unlock();
    ElemBase* e = base->GetElem(segment);
    if (!e || e->GetType() != Segment3::kType || e->Is(ElemBase::kMort)) {
        base->Unlock();
        return -1;
    }
    auto* s = static_cast<Segment3*>(e);
    // Everything the halves need is copied out before the unlock, because the source pointer is
    // not used again once elements are added.
    const XPoint3 p1 = s->GetPt1();
    const XPoint3 p2 = s->GetPt2();
    ElemParam settings;
    s->GetElemParam(&settings);
    const int16_t epaisseur = s->GetEpaisseur();
    const int16_t texture = s->GetTexture();
    const uint32_t couleur = s->GetCouleur(1);
    base->Unlock();
    // The crossing must lie strictly between the ends: a plane beside the segment, or through
    // one of its ends, leaves nothing to cut.
    XDroite ligne;
    ligne.InitFini(p1, p2);
    double t = 0;
    if (!ligne.Intersecte(plane, t)) return -1;
    const double longueur = Distance(p1, p2);
    // t is a fraction of the length, so both products are distances to an end. On a segment of
    // length 10, t = 0.04 leaves 0.4 and is refused, while t = 0.3 leaves 3 and 7.
    if (longueur <= 0 || t * longueur < 0.5 || (1 - t) * longueur < 0.5) return -1;
    const XPoint3 x = ligne.GetPoint(t);

    PasseDessinCoupe passe(hote, base);
    passe.Effacer(segment);
    uint32_t ids[2] = {0, 0};
    const XPoint3 bouts[2][2] = {{p1, x}, {x, p2}};
    for (int i = 0; i < 2; ++i) {
        base->Unlock();
        void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
        // From here on a failure goes through Abandonner, which receives the source and the first
        // half's id, still 0 when no half was added.
        if (!place) return passe.Abandonner(segment, ids[0]);
        auto* n = ::new (place) Segment3;
        n->ISegment3(&bouts[i][0], &bouts[i][1], base, &settings);
        n->SetCouleur(couleur);
        n->SetEpaisseur(epaisseur);
        n->SetTexture(texture);
        n->SetTaille(uint32_t(sizeof(Segment3)));
        n->FlagOFF(ElemBase::kHistorique);
        // Both halves belong to the one operation that the first flag starts.
        const uint32_t avant = base->GetNbElem();
        base->AjouterElement(n, i == 0 ? first : 0, 0);
        const uint32_t id = base->GetNbElem();
        base->Unlock();
        // An unchanged element count is how a refused addition is noticed; otherwise the new count
        // is the id of the new half.
        if (id == avant) return passe.Abandonner(segment, ids[0]);
        ids[i] = id;
    }
    uint32_t naissance = 0;
    if (ElemBase* n = base->GetElem(ids[1])) naissance = n->GetNaissance();
    base->Unlock();
    // The source is killed only once both halves exist, with the birth number read from the second
    // half, so that its death and their birth belong to the same operation.
    if (ElemBase* old = base->GetElem(segment)) old->TuerFamille(naissance);
    base->Unlock();
    passe.Tracer(ids[0]);
    passe.Tracer(ids[1]);
    return 0;
}

int16_t CoupeCer(HoteOperation& hote, uint32_t circle) {
    // A circle is left whole.
    if (BaseDD* base = hote.GetBase()) {
        base->GetElem(circle);
        base->Unlock();
    }
    // Being neither 0 nor -1, this counts as neither a cut nor a failure in CoupePlanLigne.
    return -2;
}

int16_t CoupePlanLigne(HoteOperation& hote, const XPoint3& a, const XPoint3& b,
                       const XVecteur3& normale, bool* change) {
    if (change) *change = false;
    BaseDD* base = hote.GetBase();
    if (!base) return -1;
    XPlan plane;
    plane.Init(a, b, normale);
    // The ids are gathered before any cut, since cutting appends elements: the new halves are not
    // visited in the same run.
    std::vector<uint32_t> ids;
    base->Unlock();
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        if (!e->Is(0x87E2)) continue;
        const uint32_t type = e->GetType();
        if (type == Bloc::kType || type == Segment3::kType || type == Cercle::kType)
            ids.push_back(id);
    }
    base->Unlock();
    int32_t faits = 0, echecs = 0;
    {
        PasseCoupes passe(hote);
        uint8_t first = 1;
        for (uint32_t id : ids) {
            ElemBase* e = base->GetElem(id);
            // Tested again because an earlier cut may have killed this element along with its
            // family.
            if (!e || !e->Is(0x87E2)) {
                base->Unlock();
                continue;
            }
            const uint32_t type = e->GetType();
            int16_t r = -2;
            if (type == Bloc::kType) {
                double t[2];
                XPoint3 pa = a, pb = b;
                const int32_t n = e->InterBip(pa, pb, t, 2);
                base->Unlock();
                // A block that the line does not cross twice keeps r at -2 and is passed over
                // without counting as a failure.
                if (n == 2) r = passe.Bloc(id, plane, first, 0);
            } else if (type == Segment3::kType) {
                auto* s = static_cast<Segment3*>(e);
                // Being near the line is not enough to be cut: a segment within 50 units but
                // wholly on one side of the plane gets -1 from CoupeSeg and counts as a failure.
                const bool touche = SegmentsProches(a, b, s->GetPt1(), s->GetPt2(), 50);
                base->Unlock();
                if (touche) r = CoupeSeg(hote, id, plane, first);
            } else {
                base->Unlock();
                r = CoupeCer(hote, id);
            }
            if (r == 0) {
                ++faits;
                // Cleared only after a success, so a failed first attempt leaves the next cut to
                // start the operation.
                first = 0;
            } else if (r == -1) {
                ++echecs;
            }
        }
        if (change) *change = faits != 0 || passe.AChange();
    }
    base->Unlock();
    // One success is enough for 0: two cuts and three failures give no message, while no cut and
    // one failure do.
    if (echecs != 0 && faits == 0) {
        Question1(kMessageRienCoupe, "");
        return -1;
    }
    return 0;
}
