/*
 * Collects clicked vertices in fSommets and, on a repeated click or when another tool takes over,
 * builds one polyline of segments per parallel. Do only gathers vertices and decides when to
 * finish; Construire does the building, taking each parallel from start to end so that a segment
 * can be closed against the one before it. fNbClickMax doubles as the state: 1 while a first
 * vertex is awaited, 2 while a chain is under way. Reticule redraws the chain from the same
 * vertices without adding anything to the base.
 */
#include "tools/dessin/FoncCrSegCh.h"

#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/drafting/Segment3.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/RaccordParam.h"
#include "model/settings/SegParam.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/dessin/FoncRaccordSeg.h"

namespace {

// The indices of the parallels the chain makes for a count: 0 to count - 1, or 1 alone for a
// count of 0.
void IndicesChaine(int32_t count, int32_t* first, int32_t* last) {
    if (count == 0) {
        *first = *last = 1;
    } else {
        *first = 0;
        *last = count - 1;
    }
}

int32_t Nombre(const ReglagesTrace& r) {
    return r.segment ? int32_t(uint32_t(r.segment->fNombre)) : 1;
}

} // namespace

FoncCrSegCh::FoncCrSegCh(int16_t number) : FoncCrSeg(number) {
    fNbClickMax = 1;
    fPointIdem = 1;
    fNbPntCHisto = 2;
    fNbParamHisto = 0;
}

int16_t FoncCrSegCh::Do() {
    if (!fBase) return -1;
    if (fSommets.empty() || fNbClickMax == 1) {
        // The first vertex; from now on each click is compared with the one before it.
        fSommets.clear();
        fSommets.push_back(GetLastClickPntC());
        fNbClickMax = 2;
        return 0;
    }
    // A new place adds a vertex and brings the click count back to one, so that the next click is
    // again the second of a pair for IsSameClick.
    if (!IsSameClick()) {
        fSommets.push_back(GetLastClickPntC());
        fNbClick = 1;
        RetireClick1();
        return 0;
    }
    return Construire();
}

int16_t FoncCrSegCh::Construire() {
    std::vector<PntC> sommets;
    // The vertices are taken out and the click state reset before anything can return, so the tool
    // is ready for a new chain whatever the outcome. A lone vertex is dropped without an error.
    sommets.swap(fSommets);
    fNbClickMax = 1;
    fNbClick = 0;
    if (sommets.size() < 2 || !fBase) return 0;

    ReglagesTrace r = LireReglagesTrace(*this);
    const uint8_t garder = r.raccord ? r.raccord->fSwitch : 1;
    std::vector<XPoint3> points(sommets.size());
    for (size_t k = 0; k < sommets.size(); ++k)
        sommets[k].GetPt(&points[k], fBase);
    int32_t debut = 0, fin = -1;
    IndicesChaine(Nombre(r), &debut, &fin);

    TDessin* dessin = GetDessin();
    if (dessin) dessin->BeginDrawing(0);
    bool premier = true;
    bool construit = false;
    for (int32_t i = debut; i <= fin; ++i) {
        // ID of the segment before the corner on this parallel; 0 at the start of a polyline or
        // after a segment that failed, and then no corner is closed or joined.
        uint32_t precedent = 0;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            XPoint3 a, b;
            SegmentParallele(points[k], points[k + 1], &a, &b, i);
            if (precedent != 0) {
                // The corner: the previous segment's end and this segment's start meet where
                // the line through a along v crosses the plane through the previous end that
                // holds the previous direction u and u ^ v.
                auto* s = dynamic_cast<Segment3*>(fBase->GetElem(precedent));
                XPoint3 x;
                bool croise = false;
                if (s) {
                    const XVecteur3 u = s->GetPt2Stocke() - s->GetPt1Stocke();
                    const XVecteur3 v = b - a;
                    // Example: vertices (0,0), (10,0), (10,10) shifted 1 to the right give
                    // (0,-1)-(10,-1) and (11,0)-(11,10). The normal runs along y, the plane is y =
                    // -1, and the vertical line through (11,0) meets it at (11,-1), the new
                    // corner. Two segments in line give a null normal, so their ends are left as
                    // they are.
                    const XVecteur3 normale = u ^ (u ^ v);
                    XDroite ligne;
                    ligne.Init(a, v);
                    croise = !normale.EstVide() && !v.EstVide() &&
                             ligne.Intersection(XPlan(s->GetPt2Stocke(), normale), x);
                }
                if (croise) {
                    // Erased with its old end and redrawn after the change; the other order would
                    // leave the old line on the view.
                    if (dessin) s->EffaceFamille(dessin);
                    Historique* h = nullptr;
                    if (s->GetHistorique(&h) == 0 && h) {
                        // The corner is written into the history's second point and the history
                        // run again, because an end set directly would be lost the next time the
                        // history runs. A segment without history has its end set directly.
                        h->SetPntC(PointLibre(x), 2);
                        s->ExecuteHistos();
                    } else {
                        s->SetPt2(&x);
                        s->Modified();
                    }
                    if (dessin) s->TraceFamille(dessin);
                    a = x;
                }
                fBase->Unlock();
            }
            const int32_t id = TraiterSegment(PointLibre(a), PointLibre(b), premier ? 1 : 0);
            if (id > 0) {
                premier = false;
                construit = true;
                // Joins the previous segment's second end (1) to this one's first end (0). The
                // last 0 adds the join without a snapshot of its own, which keeps it in the
                // chain's undo step.
                if (precedent != 0)
                    FoncRaccordSeg::FaireRaccordSeg(Action::kRaccordLSeg, fBase, r.raccord,
                                                    precedent, 1, uint32_t(id), 0, garder, 0);
            }
            precedent = id > 0 ? uint32_t(id) : 0;
        }
    }
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    return construit ? 0 : -1;
}

void FoncCrSegCh::DoBeforeDelete(int16_t number) {
    if (number != 0 && fSommets.size() > 1) Construire();
}

void FoncCrSegCh::ApercuTroncon(const XPoint3& a, const XPoint3& b, bool raw) {
    TDessin* dessin = GetDessin();
    ReglagesTrace r = LireReglagesTrace(*this);
    int32_t debut = 0, fin = -1;
    if (raw)
        debut = fin = 0;
    else
        IndicesChaine(Nombre(r), &debut, &fin);
    for (int32_t i = debut; i <= fin; ++i) {
        XPoint3 q1 = a, q2 = b;
        if (!raw) SegmentParallele(a, b, &q1, &q2, i);
        fBase->Unlock();
        TracerApercu(CalculSegment(PointLibre(q1), PointLibre(q2)), dessin);
        fBase->Unlock();
    }
}

void FoncCrSegCh::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fSommets.empty() || !fBase || !GetDessin()) return;
    ReglagesTrace r = LireReglagesTrace(*this);
    // With a count other than 0 the finished stretches are shown as clicked and only the one under
    // the cursor as parallels. With a count of 0 they are shifted here, so ApercuTroncon gets them
    // as raw and does not shift them twice.
    const bool raw = Nombre(r) != 0;
    std::vector<XPoint3> points(fSommets.size());
    for (size_t k = 0; k < fSommets.size(); ++k)
        fSommets[k].GetPt(&points[k], fBase);
    // The chain so far: the clicked polyline, or its parallel 1 when that is what it makes.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        if (raw) {
            ApercuTroncon(points[k], points[k + 1], true);
        } else {
            XPoint3 q1, q2;
            SegmentParallele(points[k], points[k + 1], &q1, &q2, 1);
            ApercuTroncon(q1, q2, true);
        }
    }
    XPoint3 courant;
    GetLastPntC().GetPt(&courant, fBase);
    ApercuTroncon(points.back(), courant, false);
}
