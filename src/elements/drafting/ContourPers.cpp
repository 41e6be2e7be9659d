// A contour in a hidden-line run: its outline and hatching as perspective segments, the arcs of
// its arc sub-elements as their chords, and, when it is filled with a solid style, one facet cut
// to its outline and the mask through which it hides what lies behind it.

#include "elements/drafting/Contour.h"

#include "elements/drafting/ContourVisiteurs.h"
#include "foundation/BilanPers.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/ContourSuivi.h"
#include "hidden/EqConcave.h"
#include "hidden/EqFaceC.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PersFac.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "hidden/ProcActionPers.h"
#include "hidden/Viseur.h"
#include "model/database/BaseDD.h"
#include "model/lists/StyleHachure.h"

#include <algorithm>

namespace {

// Answers the perspective run and the pick sight, mostly by sending visitors over the contour's
// outline and filling. For drawing, CreeObj opens a sub-object, lets CreeSeg, CreeCer and CreeFac
// add to it, then commits it with AjouteSousObjet. Masks follow the same order of open, fill and
// commit, with GetSGroupe and AjouteLeSuivant, once CacheVu has found that the contour hides
// something from this observer. The GetTaille functions estimate the bytes these steps need. Pick
// queries share Viser, which supplies the plane, the inside test and the nearest point.
constexpr const char* kClasse = "Contour";

// Caps a size instead of letting it wrap: 2^32 + 10 bytes would otherwise be requested as 10.
uint32_t Sature(uint64_t n) {
    return n > UINT32_MAX ? UINT32_MAX : uint32_t(n);
}

// The view vector at p: the observer's direction, or p minus the observer's point; null without
// an observer.
XVecteur3 VueVers(const PVec3& obs, const XPoint3& p) {
    if (obs.IsVecteur()) return obs.GetVecteur();
    if (obs.IsPoint()) return p - obs.GetPoint();
    return XVecteur3(0, 0, 0);
}

} // namespace

// ---- Contour operations of the perspective

uint8_t Contour::GetGenreHachure() const {
    // Without a style the answer is kHachures, so a filled contour is sent to the hatch route of
    // CreeSeg and gets no facet.
    StyleHachure style;
    return GetStyleHachure(style) ? style.GetKind() : StyleHachure::kHachures;
}

// Uses the same condition as the facet in CreeObj: only a filled contour whose style is kMotif
// hides anything. A missing style counts as not opaque.
bool Contour::IsOpaque() const {
    if (!Is(kRempli)) return false;
    StyleHachure style;
    return GetStyleHachure(style) && style.GetKind() == StyleHachure::kMotif;
}

// The cast is needed because GetPlan is not const. A contour that is not flat, or whose plane
// comes out empty, has no support plane and so no facet.
bool Contour::GetPlanSupport(XPlan& plan) const {
    if (!IsPlan()) return false;
    const_cast<Contour*>(this)->GetPlan(plan, 0);
    return !plan.EstVide();
}

XVecteur3 Contour::GetNormalModele() const {
    XPlan plan;
    const_cast<Contour*>(this)->GetPlan(plan, 0);
    return plan.GetNormal();
}

bool Contour::GetFaceEnglobante(XPoint3* out) const {
    XPlan plan;
    if (!GetPlanSupport(plan)) {
        KOR_SET_BUG(201, kClasse);
        return false;
    }
    FaceEnglobante englobante;
    englobante.Init(plan);
    // This walk takes in the end symbols as well, unlike the one in Converti, so the enclosing
    // face is also large enough for them.
    if (const_cast<Contour*>(this)->DoExplosionContour(englobante) != 0) {
        KOR_SET_BUG(748, kClasse);
        return false;
    }
    return englobante.GetEnglobante(out);
}

void Contour::SetAttributHachure(Attribut& attribut) const {
    attribut.Init();
    // The plain colour fill wins over any hatch style, which is not even looked up. Its facet
    // takes the interior colour, while its segments take the contour's own colour.
    if (Is(kRempliCouleur)) {
        attribut.SetTextureSeg(0);
        attribut.SetEpaisSeg(0);
        attribut.SetBrosseSeg(0);
        attribut.SetLayer(GetCalque());
        attribut.SetCouleurSeg(GetCouleur(0));
        attribut.SetCouleurFac(GetCouleurInt());
        return;
    }
    StyleHachure style;
    if (!GetStyleHachure(style)) {
        // With no style to read, the contour's own attributes stand in, so the caller still
        // receives usable values along with the bug report.
        attribut.Init(GetAttributPers(*this));
        KOR_SET_BUG(747, kClasse);
        return;
    }
    attribut.SetTextureSeg(style.GetTexture());
    attribut.SetEpaisSeg(style.GetEpaisseur());
    attribut.SetBrosseSeg(style.GetBrush());
    attribut.SetLayer(GetCalque());
    attribut.SetCouleur(style.GetCouleur(nullptr, 1));
}

bool Contour::Converti(PersFac& facette) const {
    XPoint3 coins[4];
    if (!GetFaceEnglobante(coins)) return false;
    Attribut attribut;
    SetAttributHachure(attribut);
    // The facet starts as the whole enclosing face, and the outline then cuts it to shape. Termine
    // has to follow the complete walk; when the walk fails, the result is false and CreeFac drops
    // the facet.
    facette.Init(coins, attribut);
    ProcActionConcave concave;
    concave.Init(&facette);
    // The outline alone: an end symbol's strokes would toggle parts of the facet too.
    if (const_cast<Contour*>(this)->DoExplosionContourBase(concave) != 0) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    concave.Termine();
    return true;
}

// A failed walk is reported, but the nearest point held by the visitor at that moment is still
// returned.
XPoint3 Contour::GetProche(const XPoint3& point) const {
    ProcActionPointProche proche(point);
    if (const_cast<Contour*>(this)->DoExplosionContourBase(proche) != 0)
        KOR_SET_BUG(749, kClasse);
    return proche.GetPointProche();
}

template <class Vue>
void Contour::AjouteFacettesBord(EqListe& masques, const Vue& vue, const XVecteur3& balayage,
                                 int line) const {
    EqConcave* concave = masques.GetSEqConcave();
    if (!concave) {
        gBilanPers.SetBug(0, line, KorSourceName(__FILE__), kClasse);
        return;
    }
    concave->SetVue(kCA, kVI);
    const unsigned char* s = nullptr;
    // Only the first sub-element supplies edge faces.
    if (GetSousElem(nullptr, s)) {
        const uint32_t n = NbPtSousElem(s);
        for (uint32_t i = 0; i < n; ++i) {
            XPoint3 a, b;
            // The modulo closes the outline: 4 points give the sides 0-1, 1-2, 2-3 and 3-0. With
            // no points the loop does not run, so there is no division by zero.
            if (GetPnt(s, &a, i) != 0 || GetPnt(s, &b, (i + 1) % n) != 0) break;
            concave->AjouteFaceContour(a, b, vue, balayage);
        }
    }
    masques.AjouteLeSuivant();
}

// The two overloads differ only in passing an eye point or a view direction to the shared
// template; the line number tells a bug report which of them was called.
void Contour::GetFac(EqListe& masques, const XPoint3& obs, const XVecteur3& balayage) const {
    AjouteFacettesBord(masques, obs, balayage, __LINE__);
}

void Contour::GetFac(EqListe& masques, const XVecteur3& vue, const XVecteur3& balayage) const {
    AjouteFacettesBord(masques, vue, balayage, __LINE__);
}

void Contour::CreeMasque(EqListe& masques, const PVec3& obs) const {
    const unsigned char* s = nullptr;
    if (!GetSousElem(nullptr, s)) return;
    XPoint3 p0, p1;
    if (GetPnt(s, &p0, 0) != 0 || GetPnt(s, &p1, 1) != 0) return;
    const XVecteur3 e = p0 - p1;
    const XVecteur3 n = GetNormalModele();
    // Seen exactly edge-on, the plane covers nothing and cannot be turned towards the observer, so
    // no mask is made.
    if (!obs.IsNul() && VueVers(obs, p0).EstOrtho(n)) return;
    XPlan plan(p0, n);
    if (!obs.IsNul()) plan.MakeVisi(obs);
    plan.EcarterM();
    masques.AjouteFaclip(&plan, 1, kCA);
    // Without an observer the edge faces are built along the normal, as if the contour were viewed
    // straight on.
    if (obs.IsNul())
        GetFac(masques, n, e);
    else if (obs.IsVecteur())
        GetFac(masques, obs.GetVecteur(), e);
    else
        GetFac(masques, obs.GetPoint(), e);
}

// ---- Pick sight

// Hands the contour to one of the sight's operations for contours: its plane, its inside test and
// its outline's nearest point.
template <class Operation> auto Contour::Viser(Operation operation) {
    XPlan plan;
    GetPlan(plan, 0);
    // Contient takes a pointer to a point it may modify, so it is given a copy and the sight's own
    // point stays as it was.
    auto contient = [this](const XPoint3& p) {
        XPoint3 q = p;
        return Contient(&q);
    };
    auto proche = [this](const XPoint3& p) { return GetProche(p); };
    return operation(plan, contient, proche);
}

bool Contour::IsInSight(Viseur& sight) {
    return Viser([&](const XPlan& plan, auto contient, auto proche) {
        return sight.IsInSightContour(plan, contient, proche);
    });
}

XPoint3 Contour::GetPointProche(Viseur& sight) {
    return Viser([&](const XPlan& plan, auto contient, auto proche) {
        return sight.GetPointProcheContour(plan, contient, proche);
    });
}

double Contour::DistanceOeil(Viseur& sight) {
    return Viser([&](const XPlan& plan, auto contient, auto proche) {
        return sight.DistanceOeilContour(plan, contient, proche);
    });
}

double Contour::DistanceLat(Viseur& sight) {
    return Viser([&](const XPlan& plan, auto contient, auto proche) {
        return sight.DistanceLatContour(plan, contient, proche);
    });
}

// ---- Perspective protocol

int32_t Contour::ExactVisibleGlobal(EqListe& masques) {
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s)) {
        const uint32_t n = NbPtSousElem(s);
        XPoint3 precedent;
        if (n == 0 || GetPnt(s, &precedent, 0) != 0) continue;
        // Starting at 0 tests the first point against itself, so even a sub-element of one point
        // gets a test. The pairs are then 1-0, 2-1 and so on; the closing side is not tested.
        for (uint32_t i = 0; i < n; ++i) {
            XPoint3 p;
            if (GetPnt(s, &p, i) != 0) break;
            const XPoint3 bipoint[2] = {p, precedent};
            if (masques.ExactVoirB(bipoint) != kND) return kPA;
            precedent = p;
        }
    }
    // Reached only when no pair gave a verdict; the contour is then reported and taken as visible.
    KOR_SET_BUG(527, kClasse);
    return kVI;
}

// Counts with the same walks that CreeSeg collects with, but includes the outline when
// kTraceContour is off and the filling when the style is kMotif. In those cases the estimate is
// higher than what CreeSeg adds.
uint32_t Contour::GetTailleSeg() const {
    auto* self = const_cast<Contour*>(this);
    ProcActionNbSegPers compte;
    compte.RAZ();
    if (self->DoExplosionContour(compte) != 0) KOR_SET_BUG(750, kClasse);
    if (Is(kRempli) && self->DoExplosionRemplissage(compte) != 0) KOR_SET_BUG(751, kClasse);
    return Sature(compte.GetTailleNecessaire());
}

uint32_t Contour::GetTailleFac() const {
    return Sature(uint64_t(GetNbPt()) * PersFac::EvalueTaille());
}

uint32_t Contour::GetTailleCer() const {
    uint64_t n = 0;
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s))
        if (TypeSousElem(s) == kArcs) n += NbPtSousElem(s);
    // One segment per point is slightly generous: CreeCer joins consecutive points, so 5 points
    // give at most 4 chords.
    return Sature(n * PersSeg::EvalueTaille());
}

uint32_t Contour::GetTailleObj(PrmPers& prm) {
    uint64_t n = 0;
    if (prm.IsSeg() || prm.IsCer()) n += GetTailleSeg();
    if (prm.IsFac()) n += GetTailleFac();
    return Sature(n);
}

uint32_t Contour::GetTailleMasque() const {
    // One list, one clip of a single plane, one concave part and an edge face per point: the
    // pieces that CreeMasque puts together. All points are counted, though only the first
    // sub-element gets edge faces.
    return Sature(uint64_t(EqListe::EvalueTaille()) + Faclip::EvalueTaille(1) +
                  EqConcave::EvalueTaille() + uint64_t(GetNbPt()) * EqFaceC::EvalueTaille(3));
}

uint32_t Contour::GetTailleMasqueCoupe(PrmPers& prm) const {
    const int32_t n = prm.GetCoupe()->GetNbDomaine3D(GetVolume());
    // Each domain of the section may need its own mask. The test for a positive count also keeps a
    // negative one from turning into a huge unsigned number.
    return n > 0 ? Sature(uint64_t(n) * GetTailleMasque()) : 0;
}

void Contour::CreeSeg(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) {
        KOR_SET_BUG(681, kClasse);
        return;
    }
    auto* self = const_cast<Contour*>(this);
    ProcActionSegPers collecte;
    collecte.SetBuffer(groupe);
    if (Is(kTraceContour)) {
        collecte.SetAttribut(GetAttributPers(*this, prm));
        if (self->DoExplosionContour(collecte) != 0) {
            KOR_SET_BUG(752, kClasse);
            return;
        }
    }
    if (Is(kRempli) && GetGenreHachure() != StyleHachure::kMotif) {
        Attribut hachure;
        SetAttributHachure(hachure);
        // The collector is shared by both walks, so the hatch attributes must replace the
        // outline's before the filling is walked.
        collecte.SetAttribut(hachure);
        // The hatch lines or the vector pattern; the outline came above when it is drawn.
        if (self->DoExplosionRemplissage(collecte) != 0) KOR_SET_BUG(682, kClasse);
    }
}

void Contour::CreeFac(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    PersFac facette;
    if (Converti(facette)) groupe->Ajoute(facette);
}

void Contour::CreeCer(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) {
        KOR_SET_BUG(203, kClasse);
        return;
    }
    const Attribut attribut = GetAttributPers(*this, prm);
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s)) {
        // Consecutive points become chords: A, M, B give A-M and M-B. Polylines are left out
        // because CreeSeg already collects them.
        if (TypeSousElem(s) != kArcs) continue;
        const uint32_t n = NbPtSousElem(s);
        XPoint3 courant;
        if (n == 0 || GetPnt(s, &courant, 0) != 0) continue;
        for (uint32_t i = 0; i < n; ++i) {
            XPoint3 p;
            if (GetPnt(s, &p, i) != 0) break;
            // The first one has no length: the group drops an empty segment.
            if (!(p == courant)) groupe->AjouteSeg(courant, p, attribut);
            courant = p;
        }
    }
}

void Contour::CreeObj(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(145, kClasse);
        return;
    }
    const uint8_t genre = GetGenreHachure();
    if (prm.IsSeg() || prm.IsCer()) CreeSeg(sous);
    // The arcs of arc sub-elements, which the segment collector does not take.
    if (prm.IsCer()) CreeCer(sous);
    // Complements the test in CreeSeg: a kMotif filling becomes a facet here, and other fillings
    // become segments there, so none is drawn twice.
    if (sous.IsFac() && Is(kRempli) && genre == StyleHachure::kMotif) CreeFac(sous);
    prm.AjouteSousObjet();
}

void Contour::CreeObjOrient(PrmPers& prm) {
    if (IsOpaque()) CreeObj(prm);
}

// Fills obs as well as answering, but callers may rely on it only when the result is true. Without
// an observer the answer is false.
bool Contour::CacheVu(const PrmPers& prm, PVec3& obs) const {
    if (!IsOpaque()) return false;
    obs = prm.GetObs();
    if (obs.IsNul()) return false;
    XPoint3 p0;
    if (const_cast<Contour*>(this)->GetPt(&p0, 0) != 0) return false;
    // A contour seen almost edge-on is treated as hiding nothing, which spares CreeMasque a nearly
    // degenerate mask.
    return !VueVers(obs, p0).EstPresqueOrtho(GetNormalModele());
}

void Contour::CreeMasque(PrmPers& prm) const {
    PVec3 obs;
    if (!CacheVu(prm, obs)) return;
    EqListe* masques = prm.GetMasque();
    EqListe* sous = masques ? masques->GetSGroupe(kVI, kPA) : nullptr;
    if (!sous) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    CreeMasque(*sous, obs);
    masques->AjouteLeSuivant();
}

// CreeObj runs for all contours, while CreeMasque checks for itself whether there is something to
// hide; a hatched contour is therefore drawn without hiding what lies behind it.
void Contour::CreeObjMasque(PrmPers& prm) {
    CreeObj(prm);
    CreeMasque(prm);
}

void Contour::CreeObjMasqueCoupe(PrmPers& prm) {
    CreeObj(prm);
    CreeMasqueCoupe(prm);
}

void Contour::CreeMasqueCoupe(PrmPers& prm) const {
    PVec3 obs;
    if (!CacheVu(prm, obs)) return;
    XPoint3 coins[4];
    if (!GetFaceEnglobante(coins)) return;
    Attribut attribut;
    SetAttributHachure(attribut);
    PersFac facette;
    facette.Init(coins, attribut);

    // The facet's part inside the section domain, through a scratch sub-list of the run's mask
    // list that the lists below overwrite.
    PrmPers domaine;
    if (!domaine.InitSousMasque(prm, kVI)) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    domaine.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->CreeMasqueGlobal(domaine);
    // Must be finished before the GetSGroupe calls below, which reuse the space of this scratch
    // list. If nothing of the facet remains visible in the domain, no mask is added.
    facette.PartVisible(*domaine.GetMasque());
    if (facette.VisibleGlobal() == kCA) return;

    EqListe* masques = prm.GetMasque();
    EqListe* externe = masques ? masques->GetSGroupe(kVI, kPA) : nullptr;
    if (!externe) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    // The outer group holds two parts: the mask of the facet cut to the section, then that of the
    // contour's outline. Each part is committed before the next is opened, and the outer group
    // last, once both are in it.
    EqListe* face = externe->GetSGroupe(kCA, kPA);
    if (!face) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    facette.CreeMasque(*face, obs);
    externe->AjouteLeSuivant();
    EqListe* bord = externe->GetSGroupe(kVI, kPA);
    if (!bord) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    CreeMasque(*bord, obs);
    externe->AjouteLeSuivant();
    masques->AjouteLeSuivant();
}
