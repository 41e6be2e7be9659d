/*
 * Receives the pieces of a contour one by one and turns them into ordered segments, an enclosing
 * rectangle or concave cuts of a facet. By default a piece is broken down into its points, and a
 * non-zero answer stops the breakdown and goes back to the caller. ContourSuivi gathers segments
 * in the caller's arrays; Trier has to run before EnleveAligne and ExtraitContourSimple, which
 * look only at neighbouring segments. FaceEnglobante works in the coordinates of its plane and
 * converts back to space at the end.
 */
#include "hidden/ContourSuivi.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupFac.h"
#include "hidden/PCercle.h"
#include "hidden/PersFac.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kClasse = "ContourSuivi";

} // namespace

int16_t ActionContour::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (int16_t r = ActionPoint(a)) return r;
    return ActionPoint(b);
}

int16_t ActionContour::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    if (int16_t r = ActionPoint(a)) return r;
    if (int16_t r = ActionPoint(b)) return r;
    return ActionPoint(c);
}

int16_t ActionContour::ActionArc(const XPoint3& debut, const XPoint3& fin, const XPoint3& milieu) {
    if (int16_t r = ActionPoint(debut)) return r;
    if (int16_t r = ActionPoint(fin)) return r;
    return ActionPoint(milieu);
}

void ContourSuivi::Init(XPoint3* debuts, XPoint3* fins, int32_t capacite) {
    fDebuts = debuts;
    fFins = fins;
    // A missing array gives a capacity of 0, so ActionSeg then records its anomaly instead of
    // writing.
    fCapacite = (debuts && fins && capacite > 0) ? capacite : 0;
    fNb = 0;
}

int16_t ContourSuivi::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (fNb >= fCapacite) {
        KOR_SET_BUG(0, kClasse);
        // Answering 0 lets the walk go on; the segment is simply not kept.
        return 0;
    }
    // A segment without length would give Trier a false link, as both its ends match the same
    // point.
    if (a == b) return 0;
    fDebuts[fNb] = a;
    fFins[fNb] = b;
    ++fNb;
    return 0;
}

void ContourSuivi::Echange(int32_t i, int32_t j) {
    std::swap(fDebuts[i], fDebuts[j]);
    std::swap(fFins[i], fFins[j]);
}

// Chains the segments end to end in place. Segment 0 keeps its direction and sets that of its
// chain; where no follower is found, the next segment starts another chain.
void ContourSuivi::Trier() {
    if (fNb <= 1) return;
    for (int32_t i = 0; i < fNb - 1;) {
        const int32_t k = i + 1;
        const XPoint3 bout = fFins[i];
        for (int32_t j = k; j < fNb; ++j) {
            if (fDebuts[j] == bout) {
                if (j != k) Echange(j, k);
                break;
            }
            if (fFins[j] == bout) {
                if (j == k) {
                    std::swap(fDebuts[k], fFins[k]);
                } else {
                    const XPoint3 debutK = fDebuts[k], finK = fFins[k];
                    // Segment j is reversed into place k, and the old k goes to j, reversed too,
                    // which is harmless as its direction is still open. From A-B, C-D, C-B this
                    // makes A-B, B-C, D-C, and the next turn flips the last to C-D.
                    fDebuts[k] = fFins[j];
                    fFins[k] = fDebuts[j];
                    fDebuts[j] = finK;
                    fFins[j] = debutK;
                }
                break;
            }
        }
        i = k;
    }
    if (fFins[fNb - 2] == fFins[fNb - 1]) std::swap(fDebuts[fNb - 1], fFins[fNb - 1]);
}

void ContourSuivi::EnleveAligne() {
    if (fNb <= 1) return;
    // m is the last segment kept; it stays behind j, so compacting never overwrites an unread
    // segment.
    int32_t m = 0;
    for (int32_t j = 1; j < fNb; ++j) {
        if (fFins[m].EstProcheDe(fDebuts[j]) && IsPresqueAligne(fDebuts[m], fFins[m], fFins[j])) {
            fFins[m] = fFins[j];
        } else {
            ++m;
            fDebuts[m] = fDebuts[j];
            fFins[m] = fFins[j];
        }
    }
    // A closed contour may start in the middle of a side: the last segment is then merged into the
    // first by moving the first one's start back. Without m > 0, a lone segment could be merged
    // with itself and vanish.
    if (m > 0 && fFins[m].EstProcheDe(fDebuts[0]) &&
        IsPresqueAligne(fDebuts[m], fFins[m], fFins[0])) {
        fDebuts[0] = fDebuts[m];
        --m;
    }
    fNb = m + 1;
}

// Only the first chain is extracted. A closed one of 4 segments needs room for 5 points, as the
// start comes back at the end.
int32_t ContourSuivi::ExtraitContourSimple(XPoint3* out, int32_t max) const {
    const int32_t n = std::min(fNb, max);
    int32_t i = 0;
    for (int32_t j = 0; j < n; ++j) {
        if (i == 0) {
            out[0] = fDebuts[j];
            if (max <= 1) return 1;
            i = 1;
        } else if (!(out[i - 1] == fDebuts[j])) {
            break;
        }
        out[i] = fFins[j];
        ++i;
        if (i >= max) break;
    }
    return i;
}

// ---- Enclosing rectangle

void FaceEnglobante::Init(const XPlan& plan) {
    fPlan.Init(plan);
    fVide = true;
}

int16_t FaceEnglobante::ActionPoint(const XPoint3& p) {
    const XPoint2 q = fPlan.Converti(p);
    // The first point seeds both corners, so no arbitrary starting value enters the rectangle.
    if (fVide) {
        fMin = q;
        fMax = q;
        fVide = false;
    } else {
        q.MAJLasso(fMin, fMax);
    }
    return 0;
}

int16_t FaceEnglobante::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    PCercle cercle;
    cercle.Init(a, b, c);
    const XPoint3& o = cercle.GetCentre();
    const XVecteur3& h = cercle.GetHoriz();
    const XVecteur3& v = cercle.GetVertic();
    // The corners around the centre are used because the three given points could leave part of
    // the circle outside.
    if (int16_t r = ActionPoint(o + h + v)) return r;
    if (int16_t r = ActionPoint(o + h - v)) return r;
    if (int16_t r = ActionPoint(o - h + v)) return r;
    return ActionPoint(o - h - v);
}

int16_t FaceEnglobante::ActionArc(const XPoint3& debut, const XPoint3& fin,
                                  const XPoint3& milieu) {
    PCercle cercle;
    cercle.InitArc(debut, fin, milieu);
    const XPoint3 m = cercle.GetMilieuArc();
    const XPoint3 k = debut + (fin - debut) * 0.5;
    const double r = cercle.GetRayon();
    XVecteur3 v = debut - k;
    // An arc higher than its radius exceeds a half circle and is wider than its chord, so the
    // half-width becomes the radius. With radius 5 and half-chord 3, the long arc is 9 high and
    // takes 5; the short one is 1 high and keeps 3.
    if (Distance(m, k) > r) v.Normer(r);
    if (int16_t c = ActionPoint(m + v)) return c;
    if (int16_t c = ActionPoint(m - v)) return c;
    if (int16_t c = ActionPoint(k + v)) return c;
    return ActionPoint(k - v);
}

bool FaceEnglobante::GetEnglobante(XPoint3* out) const {
    if (fVide) return false;
    out[0] = fPlan.Converti(fMin.x, fMin.y);
    out[1] = fPlan.Converti(fMin.x, fMax.y);
    out[2] = fPlan.Converti(fMax.x, fMax.y);
    out[3] = fPlan.Converti(fMax.x, fMin.y);
    // A flat rectangle answers false although its corners are written; with no point received, out
    // is untouched.
    return fMin.x != fMax.x && fMin.y != fMax.y;
}

// ---- Concave cut

void ProcActionConcave::Init(PersFac* facette) {
    fFacette = facette;
    // The facet's cut mode is set once here, before any edge arrives. The facet is held by pointer
    // and has to outlive the walk.
    if (fFacette) fFacette->SetCoupe(kCA);
}

int16_t ProcActionConcave::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (!fFacette) return 0;
    CoupFac coupe;
    // The facet both derives the cut from the edge and receives it, so each edge acts on the facet
    // as earlier edges left it.
    fFacette->GetCoupEltContour(coupe, a, b);
    fFacette->AjouteCoupeConcave(coupe);
    return 0;
}
