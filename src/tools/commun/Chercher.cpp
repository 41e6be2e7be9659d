/*
 * Answers what lies near the cursor by walking candidate elements and scoring them by distance.
 * The searches in space measure elements with DistPtElem; ChercherUn and ChercherTous share one
 * walk, PourChaqueProche, and differ in what their callback keeps. The view searches hold a
 * VerrouBase for their whole run. They either pass numbered points through TrouvePt, which carries
 * the best distance from one element to the next, or cross a sight line with the elements.
 * Searches that return pointers can end with the base locked, since the caller still needs the
 * elements; those that return ids and points have no such need.
 */
#include "tools/commun/Chercher.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Texte.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/PrmPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/database/IndexSpatial.h"
#include "model/elements/ElemBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sum of the two offsets, not the straight distance: points 3 apart in x and 4 in y score 7,
// so a radius of 6 refuses them although they are 5 apart.
double DistanceVue(const XPoint2& a, const XPoint2& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

// Bounds count: a box from 0 to 10 with a radius of 2 accepts x = 12 and refuses 12.1. An element
// that reports no box is refused, so a search that must weigh such elements, as ChercherDeuxSegCer
// does, cannot use this test.
bool DansBoiteElargie(ElemBase* e, const XPoint3& p, double radius) {
    XPoint3 min;
    XPoint3 max;
    if (e->GetEncombrement(&min, &max) == 0) return false;
    return p.x >= min.x - radius && p.x <= max.x + radius && p.y >= min.y - radius &&
           p.y <= max.y + radius && p.z >= min.z - radius && p.z <= max.z + radius;
}

// Where the line a b crosses an opening: an opening has no crossings of its own, so a wall of
// the opening's eight corners (without holes) answers for it. An element of another shape
// answers its own.
int32_t CroisementsOuverture(ElemBase& o, XPoint3& a, XPoint3& b, double* out, int32_t max,
                             PrmCoupe* coupe) {
    if (auto* forme = dynamic_cast<BlocGeo*>(&o)) {
        Bloc mur;
        // The cast limits the assignment to the BlocGeo part, so the copy's other members stay as
        // constructed and the opening itself is not altered. The box is computed last, from the
        // copied shape.
        static_cast<BlocGeo&>(mur) = *forme;
        mur.SetIDFils(0);
        mur.CalculEncombrement();
        return coupe ? mur.InterDroiteCoupe(a, b, out, max, *coupe)
                     : mur.InterDroite(a, b, out, max);
    }
    return coupe ? o.InterDroiteCoupe(a, b, out, max, *coupe) : o.InterDroite(a, b, out, max);
}

// The section the drawing's perspective parameters hide, when they hide one.
PrmCoupe* CoupeCachee(TDessin* dessin) {
    // A null answer, whether for want of a drawing, of parameters or of a hidden section, makes
    // the callers use the plain crossing calls instead of the Coupe ones.
    PrmPers* prm = dessin ? dessin->GetPrmPers() : nullptr;
    if (prm && prm->IsCacheCoupe()) return prm->GetCoupe();
    return nullptr;
}

// A zero vector comes back unchanged, which avoids a division by zero; (0, 3, 4) becomes (0, 0.6,
// 0.8). The sight picks need the unit length because they multiply the direction by a crossing's
// distance along the line.
XVecteur3 Unitaire(const XVecteur3& v) {
    const double n = v.Norme();
    return n > 0 ? v * (1.0 / n) : v;
}

// Calls f(element, distance) for each element of the kinds in flags, not excluded by the filter,
// within radius of the point, in ID order.
template <class F>
void PourChaqueProche(BaseDD& base, XPoint3* point, double radius, uint32_t flags,
                      FiltrePick filtre, F&& f) {
    // The elements whose box widened by the radius can hold the point, in ID order.
    static std::vector<uint32_t> ids; // kept from one mouse move to the next
    // The list is static, so f must not start another walk with the same callback type: that would
    // change the list under the loop below.
    base.GetIndexSpatial().Point(*point, radius, ids);
    for (const uint32_t id : ids) {
        ElemBase* e = base.GetElem(id);
        if (filtre && filtre.Exclut(e)) continue;
        if (!e->Is(flags)) continue;
        if (!DansBoiteElargie(e, *point, radius)) continue;
        // The box is only a first sieve. With a box corner at (10, 10), a radius of 2 and the
        // point at (12, 12) on the same level, the box test passes but the corner is about 2.83
        // away, so the element can still be dropped here.
        const double d = e->DistPtElem(point);
        if (d <= radius) f(e, d);
    }
}

} // namespace

ElemBase* ChercherUn(BaseDD& base, XPoint3* point, double radius, uint32_t flags,
                     FiltrePick filtre) {
    // Read before the walk, because the element accesses may lock the base, and a lock the caller
    // already held must survive a search that finds nothing.
    const bool verrouillee = base.IsLocked();
    double best = radius;
    ElemBase* pris = nullptr;
    // The nearest; of two as near, the later.
    PourChaqueProche(base, point, radius, flags, filtre, [&](ElemBase* e, double d) {
        // With a radius of 5 and distances 4, 3, 3 in ID order, the third element wins. A strict
        // test would keep the second, and would refuse an element at exactly 5.
        if (d <= best) {
            best = d;
            pris = e;
        }
    });
    if (!pris && !verrouillee) base.Unlock();
    return pris;
}

void ChercherTous(BaseDD& base, XPoint3* point, double radius, uint32_t flags,
                  std::vector<ElemProche>& out, FiltrePick filtre) {
    // Emptied first, so that the emptiness test after the walk speaks for this search alone.
    out.clear();
    const bool verrouillee = base.IsLocked();
    PourChaqueProche(base, point, radius, flags, filtre,
                     [&](ElemBase* e, double d) { out.push_back({e, d}); });
    if (out.empty() && !verrouillee) base.Unlock();
}

void ChercherDeuxSegCer(BaseDD& base, XPoint3* point, ElemBase** nearest, ElemBase** second,
                        double radius, uint32_t flags) {
    *nearest = nullptr;
    *second = nullptr;
    // Both bounds start at the radius. With a radius of 10 and distances 6, 4, 5, the first
    // element is nearest, the second pushes it down to second place, and the third then replaces
    // it there.
    double best = radius;
    double secondBest = radius;
    // The segments whose box widened by the radius holds the point (the distance to a segment
    // is within its box), the segments without a box, and every circle (its distance is the
    // full circle's, which the box of an arc does not hold), in ID order.
    IndexSpatial& index = base.GetIndexSpatial();
    static std::vector<uint32_t> ids; // kept from one mouse move to the next
    index.Point(*point, radius, ids);
    const std::vector<uint32_t>& cercles = index.DuType(BaseDD::kTypeCercle);
    const std::vector<uint32_t>& sansBoite = index.SansBoite();
    ids.insert(ids.end(), cercles.begin(), cercles.end());
    ids.insert(ids.end(), sansBoite.begin(), sansBoite.end());
    // A circle can come from both the point query and the list of circles. Left in twice, it could
    // be taken as nearest on its first pass and as second on the next, and so be paired with
    // itself. Sorting puts equal IDs side by side, as std::unique needs, and restores the ID order
    // that decides ties.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const uint32_t id : ids) {
        ElemBase* e = base.GetElem(id);
        const uint32_t type = e->GetType();
        if (type != BaseDD::kTypeSegment && type != BaseDD::kTypeCercle) continue;
        if (!e->Is(flags)) continue;
        const double d = e->DistPtElem(point);
        if (d < best) {
            *second = *nearest;
            secondBest = best;
            *nearest = e;
            best = d;
        } else if (d < secondBest) {
            *second = e;
            secondBest = d;
        }
    }
}

// A null parent counts as a search that finds nothing and goes through the same unlocking. The
// type is given to both child calls, so the walk stays among children of that type.
ElemBase* ChercherEnfant(BaseDD& base, ElemBase* parent, XPoint3* point, uint32_t type,
                         double radius) {
    const bool verrouillee = base.IsLocked();
    double best = radius;
    ElemBase* pris = nullptr;
    if (parent) {
        for (ElemBase* c = parent->GetFirstEnfant(type); c; c = parent->GetNextEnfant(c, type)) {
            const double d = c->DistPtElem(point);
            if (d < best) {
                best = d;
                pris = c;
            }
        }
    }
    if (!pris && !verrouillee) base.Unlock();
    return pris;
}

// *best is read as well as written: the caller sets it to the radius once and passes it from
// element to element, so a later element must beat the earlier ones. When no point improves it,
// the outputs are left untouched.
uint8_t TrouvePt(ElemBase* e, XPoint2* projected, TDessin* dessin, double* best, XPoint3* found,
                 uint32_t* id, int16_t* number) {
    uint8_t trouve = 0;
    XPoint3 p;
    // Numbers start at 0 and must have no gaps, since the first nonzero return of GetPt ends the
    // walk.
    for (uint32_t k = 0; e->GetPt(&p, k) == 0; ++k) {
        const double d = DistanceVue(dessin->Projette(p), *projected);
        if (d < *best) {
            *best = d;
            *found = p;
            *id = e->GetID();
            *number = int16_t(k);
            trouve = 1;
        }
    }
    return trouve;
}

uint8_t ChercherPt(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* number, double radius) {
    *found = *point;
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    // Without a projection there is no view to compare in. *found already holds the input point,
    // while *id and *number keep what the caller put there.
    if (!proj) return 0;
    // Held until the function returns, because the parent and child pointers below are used across
    // many calls to the base.
    VerrouBase garde(&base);
    XDroite visee;
    const PVec3 obs = proj->GetObs();
    // In an axonometric view the observer's vector is a direction, and the line of sight follows
    // it through the point. Otherwise it is the eye's position, and the line joins the eye to the
    // point.
    if (proj->EstDeTypeAxo())
        visee.Init(*point, obs.GetXVecteur());
    else
        visee.Init(XPoint3(obs.GetXVecteur().x, obs.GetXVecteur().y, obs.GetXVecteur().z), *point);
    XPoint2 projete = dessin->Projette(*point);
    double best = radius;
    uint8_t trouve = 0;
    // The elements whose bounding sphere the line of sight can cross, in ID order.
    const XVecteur3 direction = proj->EstDeTypeAxo()
                                    ? obs.GetXVecteur()
                                    : *point - XPoint3(obs.GetXVecteur().x, obs.GetXVecteur().y,
                                                       obs.GetXVecteur().z);
    static std::vector<uint32_t> ids; // kept from one mouse move to the next
    base.GetIndexSpatial().Droite(*point, direction, 0, ids);
    for (const uint32_t k : ids) {
        ElemBase* e = base.GetElem(k);
        // Only roots pass here. Children are taken up from their root further down, once its
        // sphere has been accepted, and without a display test of their own.
        if (!e->Is(chercher::kTrace) || e->GetIDPere() != 0 || e->GetIDMere() != 0) continue;
        XPoint3 centre;
        double r = 0;
        if (e->GetCentreRayonEncombrement(&centre, &r) == 0) continue;
        // The strict comparison refuses a sphere the line merely grazes; written as a negation, it
        // also refuses a distance that is not a number.
        if (!(visee.Distance(centre) < r)) continue;
        if (TrouvePt(e, &projete, dessin, &best, found, id, number)) trouve = 1;
        for (ElemBase* c = e->GetFirstEnfant(); c; c = e->GetNextEnfant(c)) {
            if (c->Is(chercher::kSansPoints)) continue;
            if (TrouvePt(c, &projete, dessin, &best, found, id, number)) trouve = 1;
        }
    }
    return trouve;
}

// Unlike ChercherPt, this leaves *found untouched when no point is near enough, so the caller
// should read it only after a 1.
uint8_t GetPtOuv(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                 int16_t* number, double radius) {
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (!proj) return 0;
    VerrouBase garde(&base);
    XPoint2 projete = proj->Projette(*point);
    double best = radius;
    uint8_t trouve = 0;
    const uint32_t n = base.GetNbElem();
    // IDs run from 1 to the count, both included. The spatial index is not used here, so the walk
    // covers the whole base.
    for (uint32_t k = 1; k <= n; ++k) {
        ElemBase* mur = base.GetElem(k);
        if (mur->GetType() != BaseDD::kTypeBloc || !mur->Is(chercher::kClip)) continue;
        for (ElemBase* o = mur->GetFirstEnfant(6); o; o = mur->GetNextEnfant(o, 6)) {
            if (!o->Is(chercher::kSelectionnable)) continue;
            if (TrouvePt(o, &projete, dessin, &best, found, id, number)) trouve = 1;
        }
    }
    return trouve;
}

uint8_t GetPtOnOuv(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* face, int16_t* edge, double /*radius*/, uint8_t option) {
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (!proj) return 0;
    VerrouBase garde(&base);
    const bool conique = proj->EstDeTypeConique();
    const XPoint3 porte = proj->Trav3ToProj3(*point);
    const PVec3 obs = proj->GetObs();
    XPoint3 depart;
    // A conic view starts the sight line at the eye. The others have no such point, so the start
    // is put 5e19 away along the observer's direction; that length is below the 2e20 at which best
    // starts, so crossings near the cursor can still be accepted.
    if (conique)
        depart = XPoint3(obs.GetXVecteur().x, obs.GetXVecteur().y, obs.GetXVecteur().z);
    else
        depart = porte + Unitaire(obs.GetXVecteur()) * 5e19;
    XPoint3 arrivee = porte;
    const XVecteur3 dir = Unitaire(arrivee - depart);
    PrmCoupe* coupe = CoupeCachee(dessin);
    double best = chercher::kLoin;
    uint8_t trouve = 0;
    bool fin = false;
    const uint32_t n = base.GetNbElem();
    // fin ends the walk over the elements, not the loop over the crossings of the current one.
    for (uint32_t k = 1; k <= n && !fin; ++k) {
        ElemBase* o = base.GetElem(k);
        if (o->GetType() != 6 || !o->Is(chercher::kTrace | chercher::kSelectionnable)) continue;
        ElemBase* pere = o->GetPere();
        if (!pere || !pere->Is(chercher::kTrace)) continue;
        double t[chercher::kMaxInter];
        const int32_t nb =
            CroisementsOuverture(*o, depart, arrivee, t, chercher::kMaxInter, coupe);
        // The count is checked against the table's size as well, so no more than its 32 places are
        // read. In a conic view a negative parameter lies behind the eye and is passed over.
        for (int32_t i = 0; i < nb && i < chercher::kMaxInter; ++i) {
            if (conique && t[i] < 0) continue;
            if (option) {
                // The cursor's point on the work plane inside the opening's volume: this opening
                // answers, and no later one is looked at.
                XPoint3 surPlan = proj->DeplaceTravail(*point);
                if (o->DistPtElem(&surPlan) == 0) {
                    best = t[i] + 1;
                    fin = true;
                }
            }
            if (t[i] < best) {
                *found = depart + dir * t[i];
                *face = int16_t(o->FaceProche(found, nullptr, 0));
                *edge = int16_t(o->SegProche(found, nullptr));
                *id = o->GetID();
                best = t[i];
                trouve = 1;
            }
        }
    }
    return trouve;
}

uint8_t GetPtOnObj(BaseDD& base, XPoint3* point, TDessin* dessin, XPoint3* found, uint32_t* id,
                   int16_t* face, int16_t* edge, double radius, FiltrePick filtre) {
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (!proj) return 0;
    VerrouBase garde(&base);
    XPoint3 min;
    XPoint3 max;
    base.GetEncombrement(&min, &max);
    Viseur viseur = proj->GetViseurProj(*point, radius, min, max);
    // The mask is computed before the viewer is handed to any element for its sight test.
    viseur.CalculMasque();
    XPoint3 oeil = viseur.GetObs();
    XPoint3 cible = viseur.GetCible();
    const XVecteur3 dir = Unitaire(cible - oeil);
    const bool conique = proj->EstDeTypeConique();
    PrmCoupe* coupe = CoupeCachee(dessin);
    // Two scores run side by side. Walls and texts compete by distance from the eye, contours and
    // linear elements by ratio, but the latter also write bestOeil when they win. So after a
    // segment 50 from the eye, a wall at 60 is refused and one at 40 is taken, whereas a segment
    // coming after a wall is not compared with the wall's distance at all.
    double bestOeil = chercher::kLoin;
    double bestRatio = 1;
    uint8_t trouve = 0;
    // Writes the outputs only; each branch updates its own scores, since the kinds do not compete
    // by the same one.
    auto prendre = [&](ElemBase* e, const XPoint3& p, int16_t f, int16_t s) {
        *found = p;
        *id = e->GetID();
        *face = f;
        *edge = s;
        trouve = 1;
    };
    const uint32_t n = base.GetNbElem();
    for (uint32_t k = 1; k <= n; ++k) {
        ElemBase* e = base.GetElem(k);
        if (filtre && filtre.Exclut(e)) continue;
        if (!e->Is(chercher::kTrace)) continue;
        const uint32_t type = e->GetType();
        if (type == BaseDD::kTypeBloc) {
            double t[chercher::kMaxInter];
            const int32_t nb =
                coupe ? e->FInterDroiteCoupe(oeil, cible, t, chercher::kMaxInter, *coupe)
                      : e->FInterDroite(oeil, cible, t, chercher::kMaxInter);
            for (int32_t i = 0; i < nb && i < chercher::kMaxInter; ++i) {
                if (conique && t[i] < 0) continue;
                if (t[i] < bestOeil) {
                    XPoint3 p = oeil + dir * t[i];
                    const int16_t f = int16_t(e->FaceProche(&p, nullptr, 0));
                    const int16_t s = int16_t(e->SegProche(&p, nullptr));
                    prendre(e, p, f, s);
                    bestOeil = t[i];
                }
            }
        } else if (type == BaseDD::kTypeTexte) {
            XPlan plan;
            e->GetPlan(plan, 0);
            XDroite visee;
            visee.InitFiniInfini(oeil, cible);
            XPoint3 p;
            auto* texte = dynamic_cast<Texte*>(e);
            // The cast is tested first, so an element of this type but another class is passed
            // over. The sight line must then cross the text's plane at a point the text contains;
            // being inside the plane's extent is not judged by the radius.
            if (texte && visee.Intersection(plan, p) && texte->Contient(p)) {
                const double d = viseur.DistanceOeil(p);
                if (d < bestOeil) {
                    prendre(e, p, 0, 0);
                    bestOeil = d;
                }
            }
        } else if (type == BaseDD::kTypeContour || type == BaseDD::kTypeCotationL ||
                   type == BaseDD::kTypeCotationA || type == BaseDD::kTypeSegment ||
                   type == BaseDD::kTypeCercle) {
            if (!e->IsInSight(viseur)) continue;
            const XPoint3 p = e->GetPointProche(viseur);
            const double oe = e->DistanceOeil(viseur);
            const double lat = e->DistanceLat(viseur);
            // A zero eye distance gives 1, which avoids the division and cannot win, because
            // bestRatio starts at 1 and the test is strict. A lateral distance of 2 seen from 100
            // gives 0.02 and beats 1 seen from 40, which gives 0.025.
            const double ratio = oe == 0 ? 1 : lat / oe;
            if (ratio < bestRatio && lat < radius) {
                prendre(e, p, 0, 0);
                bestOeil = oe;
                // A contour competes by the angle but leaves the best angle to the linear
                // elements: a segment within the radius after it replaces its point.
                if (type != BaseDD::kTypeContour) bestRatio = ratio;
            }
        }
    }
    return trouve;
}
