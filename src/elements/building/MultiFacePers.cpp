// The mesh in hidden-line runs and sections: its segments become segment objects, its triangles
// and quadrilaterals facet objects, volume facets and hiding masks; where a line crosses its
// faces; its explosion as a face of its block. A mesh counts as concave and not plane.

#include "elements/building/Bloc.h"
#include "elements/building/MasqueCoupe.h"
#include "elements/building/MultiFace.h"
#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersFac.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolConvexe.h"
#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"

#include <algorithm>

namespace {

// Passed to KOR_SET_BUG together with a number that is used at one place only in this file, so the
// number alone tells which check failed.
constexpr const char* kClasse = "MultiFace";

// The face clip of the crossing tests: a prism around one face.
using ClipFace = FaclipTaille<12>;

} // namespace

// Separates meshes with faces from those made of segments alone. A mesh without faces still yields
// segment objects, but it reserves no volume or mask room and answers no crossing.
bool MultiFace::AFaces() const {
    return fNbFacette3 + fNbFacette4 > 0;
}

// The ends are handed over in locals of the loop, so a callback must copy what it wants to keep.
// Segments whose two ends coincide are passed on too; callers that can't use them test a != b
// themselves.
template <class F> void MultiFace::PourChaqueSegment(F f) const {
    for (uint32_t i = 0; i < fNbSegment; ++i) {
        XPoint3 a, b;
        const_cast<MultiFace*>(this)->GetSegment(i, a, b);
        f(a, b);
    }
}

// Triangles come first, then quadrilaterals, each in index order. The callbacks get a pointer to
// three or four corners that live only for that call; the corner count isn't passed, which is why
// there are two callbacks.
template <class F3, class F4> void MultiFace::PourChaqueFace(F3 f3, F4 f4) const {
    for (uint32_t i = 0; i < fNbFacette3; ++i) {
        XPoint3 c[3];
        GetFacette3(i, c[0], c[1], c[2]);
        f3(c);
    }
    for (uint32_t i = 0; i < fNbFacette4; ++i) {
        XPoint3 c[4];
        GetFacette4(i, c[0], c[1], c[2], c[3]);
        f4(c);
    }
}

// ---- First pass

uint32_t MultiFace::GetTailleSeg() const {
    // An upper bound: CreeSeg drops segments of zero length, so it may use less than is reserved
    // here.
    return fNbSegment * PersSeg::EvalueTaille();
}

uint32_t MultiFace::GetTailleFac() const {
    return (fNbFacette3 + fNbFacette4) * PersFac::EvalueTaille();
}

// Room for one volume per facet plus one group header, taken as the larger of the two header kinds
// so that either fits. A mesh of 2 triangles and 3 quadrilaterals asks for 2 VolFac3, 3 VolFac4
// and that header.
uint32_t MultiFace::GetTailleVolume() const {
    if (EstVide() || !AFaces()) return 0;
    return fNbFacette3 * VolFac3::EvalueTaille() + fNbFacette4 * VolFac4::EvalueTaille() +
           std::max(VolConvexe::EvalueTaille(), VolGroupe::EvalueTaille());
}

// One equation list and one clip of size 11 for the whole mesh, then one clip of size 4 per
// triangle and two per quadrilateral. With 2 triangles and 3 quadrilaterals that makes 2 + 2 * 3 =
// 8 small clips.
uint32_t MultiFace::GetTailleMasque() const {
    if (EstVide() || !AFaces()) return 0;
    return EqListe::EvalueTaille() + Faclip::EvalueTaille(11) +
           Faclip::EvalueTaille(4) * (fNbFacette3 + 2 * fNbFacette4);
}

uint32_t MultiFace::GetTailleMasqueCoupe(PrmPers& prm) const {
    uint32_t n = 1;
    if (!prm.IsCacheSansCoupe()) {
        Envelope boite = GetVolume();
        // The count is clamped at 0 before the conversion to unsigned; a negative answer would
        // otherwise become a huge size. With no domain the mesh reserves nothing.
        n = uint32_t(std::max<int32_t>(prm.GetCoupe()->GetNbDomaine3D(boite), 0));
    }
    return n * GetTailleMasque();
}

// ---- Objects

void MultiFace::CreeSeg(PrmPers& prm) const {
    // Segments take their attribute from the overload that also reads the run's parameters,
    // whereas CreeFac uses the one that reads the mesh alone.
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    const Attribut attribut = GetAttributPers(*this, prm);
    PourChaqueSegment([&](const XPoint3& a, const XPoint3& b) {
        if (a != b) groupe->AjouteSeg(a, b, attribut);
    });
}

void MultiFace::CreeFac(PrmPers& prm) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    const Attribut attribut = GetAttributPers(*this);
    PourChaqueFace([&](const XPoint3* c) { groupe->AjouteFac3(c, attribut); },
                   [&](const XPoint3* c) { groupe->AjouteFac(c, attribut); });
}

void MultiFace::CreeObjets(PrmPers& prm) const {
    if (prm.IsSeg()) CreeSeg(prm);
    if (prm.IsFac()) CreeFac(prm);
}

// The objects go into a sub-object that is attached to prm only after it has been filled. When it
// can't be opened, the bug code is set and prm gets nothing from this mesh.
void MultiFace::CreeObjSansCoupe(PrmPers& prm) const {
    if (EstVide() || (!prm.IsSeg() && !prm.IsFac())) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(181, kClasse);
        return;
    }
    CreeObjets(sous);
    prm.AjouteSousObjet();
}

// The sectioned counterpart of CreeObjSansCoupe: one pass over the useful section planes, then one
// over the useful intervals between them, all into a single sub-object. prm must carry a section,
// as it is dereferenced without a test.
void MultiFace::CreeObjCoupe(PrmPers& prm) const {
    if (EstVide() || (!prm.IsSeg() && !prm.IsFac())) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(180, kClasse);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    for (int32_t i = 0; i < coupe.GetNbPlan(); ++i)
        if (coupe.IsUtilePlan(i)) CreeFaceCoupe(sous, i);
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsUtileInterPlan(i)) CreeObjInterCoupe(sous, i);
    prm.AjouteSousObjet();
}

// Collects what the mesh shows in one section plane: segments and facets lying in the plane within
// tolerance, and the line along which the plane cuts each facet. Everything goes into a sub-group
// that counts only once AjouteLeSuivant is called on its parent.
void MultiFace::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    if (EstVide() || (!prm.IsSeg() && !prm.IsFac())) return;
    PersGroupe* groupe = prm.GetObjet();
    PersGroupe* sous = groupe ? groupe->GetSGroupe() : nullptr;
    if (!sous) {
        KOR_SET_BUG(182, kClasse);
        return;
    }
    XPlan plan;
    prm.GetCoupe()->GetPlan(plan, plane);
    const Attribut attributSeg = GetAttributPers(*this, prm);
    // Becomes true once any addition succeeds. In the updates below the adding call stands to the
    // left of ||; with rempli first, short-circuiting would skip every addition after the first
    // success.
    bool rempli = false;
    if (prm.IsSeg()) {
        PourChaqueSegment([&](const XPoint3& a, const XPoint3& b) {
            const XPoint3 bouts[2] = {a, b};
            if (a != b && plan.ContientPresque(2, bouts))
                rempli = sous->AjouteSeg(a, b, attributSeg) || rempli;
        });
    }
    const Attribut attribut = GetAttributPers(*this);
    auto face = [&](const XPoint3* c, int32_t n) {
        if (prm.IsFac() && plan.ContientPresque(n, c))
            rempli = (n == 3 ? sous->AjouteFac3(c, attribut) : sous->AjouteFac(c, attribut)) ||
                     rempli;
        // Tried for each facet, whether or not it was just added as lying in the plane. These
        // contour segments carry the facets' attribute, not attributSeg.
        XPoint3 coupe[2];
        if (prm.IsSeg() && GetBipointContour(plan, coupe, c, n))
            rempli = sous->AjouteSeg(coupe[0], coupe[1], attribut) || rempli;
    };
    PourChaqueFace([&](const XPoint3* c) { face(c, 3); }, [&](const XPoint3* c) { face(c, 4); });
    // Returning here leaves the sub-group unattached, so a plane that misses the mesh adds no
    // empty group.
    if (!rempli || sous->GetNb() == 0) return;
    ModifAttribut modif;
    prm.GetCoupe()->GetAttributPlan(modif, plane);
    // The plane's attribute change is applied to the whole sub-group at once, so it has to come
    // after the last addition.
    sous->Modifier(modif);
    groupe->AjouteLeSuivant();
}

// ---- Volume and masks

void MultiFace::CreeVolume(PrmPers& prm) const {
    VolGroupe* volumes = prm.GetVolume();
    if (EstVide() || !AFaces() || !volumes) return;
    // Room for the group header is checked before the sub-group is requested. The facets then fill
    // the sub-group, and the parent takes it in last.
    if (volumes->IsNotTailleDispo(VolGroupe::EvalueTaille())) return;
    VolGroupe* sous = volumes->GetSGroupe();
    if (!sous) return;
    PourChaqueFace([&](const XPoint3* c) { sous->AjouteFac3(c); },
                   [&](const XPoint3* c) { sous->AjouteFac4(c); });
    volumes->AjouteLeSuivant();
}

// The frame shared by the three mask builders: it opens a sub-mask, puts in the global mask, hands
// each facet to parFace as a temporary volume, then attaches the sub-mask to prm. The two bug
// numbers let each caller report its own failure, a null observer or a sub-mask that can't be
// opened; in both cases nothing is attached.
template <class F>
void MultiFace::SousMasque(PrmPers& prm, int32_t bugObs, int32_t bugSous, F parFace) const {
    const PVec3 obs = prm.GetObs();
    if (obs.IsNul()) {
        KOR_SET_BUG(bugObs, kClasse);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(bugSous, kClasse);
        return;
    }
    CreeMasqueGlobal(sous);
    PourChaqueFace(
        [&](const XPoint3* c) {
            // The volume lives on the stack for this one call, so parFace must not keep a
            // reference to it.
            VolFac3 v;
            v.Init(c);
            parFace(sous, v, obs);
        },
        [&](const XPoint3* c) {
            VolFac4 v;
            v.Init(c);
            parFace(sous, v, obs);
        });
    prm.AjouteSousMasque();
}

void MultiFace::CreeMasque(PrmPers& prm) const {
    if (EstVide() || !AFaces()) return;
    SousMasque(prm, 174, 175, [&](PrmPers& sous, const VolPers& v, const PVec3& obs) {
        EqListe* liste = sous.GetMasque();
        if (!liste) return;
        // The choice is read from the caller's prm, not from the sub-mask's parameters: interior
        // hiding takes the facet's CalculEqV equations, otherwise its CalculAntiEq ones.
        if (prm.IsCacheInt())
            v.CalculEqV(*liste, obs);
        else
            v.CalculAntiEq(*liste, obs);
    });
}

void MultiFace::CreeMasqueSansCoupe(PrmPers& prm) const {
    if (EstVide() || !AFaces()) return;
    SousMasque(prm, 176, 177,
               [](PrmPers& sous, const VolPers& v, const PVec3&) { v.CalculMasque(sous); });
}

void MultiFace::CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const {
    SousMasque(prm, 178, 179, [slab](PrmPers& sous, const VolPers& v, const PVec3&) {
        v.CalculMasqueInterCoupe(sous, slab);
    });
}

void MultiFace::CreeMasqueCoupe(PrmPers& prm) const {
    if (EstVide() || !AFaces()) return;
    CreeMasqueParTranches(*this, prm);
}

bool MultiFace::IsMasqueCoupe(PrmPers& prm) {
    // The section is asked about the bounding box, not the facets, so the answer is coarse: any
    // verdict other than kVI counts as masking.
    return !EstVide() && AFaces() && prm.GetCoupe()->IsOpaque(GetVolume()) != kVI;
}

// Merges the verdicts on all segments and facets into one. An empty mesh, or one where nothing
// gave a verdict, sets a bug code and counts as visible.
int32_t MultiFace::ExactVisibleGlobal(EqListe& masks) {
    if (EstVide()) {
        KOR_SET_BUG(171, kClasse);
        return kVI;
    }
    int32_t code = kND;
    bool fini = false;
    // kND means no verdict yet. The first verdict is kept while the next ones agree; a kPA or a
    // differing one fixes the result at kPA. For example kVI, kVI, kCA ends as kPA at the third.
    // Later mask tests still run, since they are evaluated as arguments before fini is looked at.
    auto noter = [&](int32_t vu) {
        if (fini) return;
        if (vu == kPA || (code != kND && vu != code)) {
            code = kPA;
            fini = true;
            return;
        }
        code = vu;
    };
    PourChaqueSegment([&](const XPoint3& a, const XPoint3& b) {
        const XPoint3 bouts[2] = {a, b};
        if (a != b) noter(masks.ExactVoirB(bouts));
    });
    PourChaqueFace([&](const XPoint3* c) { noter(masks.ExactVoirNP(3, c)); },
                   [&](const XPoint3* c) { noter(masks.ExactVoirNP(4, c)); });
    if (code == kND) {
        KOR_SET_BUG(172, kClasse);
        return kVI;
    }
    return code;
}

// ---- Crossings

int32_t MultiFace::Traversees(const XDroite& ligne, bool bornee, bool presque, double* out,
                              int32_t max) const {
    // Each face gives at most one position: the line is cut by the face's plane, then that point
    // is tested against the face's clip. Positions are stored in face order, triangles first, not
    // along the line, so a small max keeps the first faces found rather than the nearest
    // crossings.
    if (!out || max <= 0 || EstVide() || !AFaces()) return 0;
    int32_t n = 0;
    auto face = [&](const VolPers& volume, const XPlan& plan, auto calculEqC) {
        if (n >= max || plan.EstVide()) return;
        double t = 0;
        // A bounded line must meet the plane through XDroite's own Intersecte; for an unbounded
        // one the cast selects the version of the base class XDroiteInfinie.
        if (bornee) {
            if (!ligne.Intersecte(plan, t)) return;
        } else if (!static_cast<const XDroiteInfinie&>(ligne).Intersecte(plan, t)) {
            return;
        }
        const XPoint3 x = ligne.GetPoint(t);
        if (volume.EstVide()) return;
        ClipFace clip;
        calculEqC(clip);
        // The tolerant test serves InterBip, the strict one the other queries. A kCA verdict
        // rejects the point.
        const int32_t vu = presque ? clip.VoirPresque(x) : clip.VoirP(x);
        if (vu == kCA) return;
        out[n++] = ligne.GetPosition(x);
    };
    PourChaqueFace(
        [&](const XPoint3* c) {
            VolFac3 v;
            v.Init(c);
            XPlan plan;
            plan.Init(c[0], c[1], c[2]);
            face(v, plan, [&](Faclip& clip) { v.CalculEqC(clip); });
        },
        [&](const XPoint3* c) {
            VolFac4 v;
            v.Init(c);
            XPlan plan;
            plan.Init4(c);
            face(v, plan, [&](Faclip& clip) { v.CalculEqC(clip); });
        });
    return n;
}

int32_t MultiFace::InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    XDroite ligne;
    ligne.InitFini(a, b);
    const int32_t n = Traversees(ligne, true, true, out, max);
    return n >= max && n > 0 ? TriSansDouble(n, out) : n;
}

int32_t MultiFace::InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    return InterBip(a, b, out, max);
}

// Bounded to the line's two extremes like InterBip, but with the strict point test. The count
// returned is the one TriSansDouble leaves.
int32_t MultiFace::InterBip2(XDroite& line, double* out, int32_t max) {
    XDroite ligne;
    ligne.InitFini(line.GetExtremG(), line.GetExtremD());
    const int32_t n = Traversees(ligne, true, false, out, max);
    return n > 0 ? TriSansDouble(n, out) : 0;
}

// The line is rebuilt from its point and direction, and the positions in out are measured on this
// copy. InterDroiteCoupe turns them back into points with its own line, so both must keep the same
// origin and scale.
int32_t MultiFace::InterDroite2(XDroite& line, double* out, int32_t max) {
    XDroite ligne;
    ligne.Init(line.GetPoint(), line.GetPoint() + line.GetDir());
    const int32_t n = Traversees(ligne, false, false, out, max);
    return n > 0 ? TriSansDouble(n, out) : 0;
}

int32_t MultiFace::InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    XDroite ligne;
    ligne.Init(a, b);
    return InterDroite2(ligne, out, max);
}

int32_t MultiFace::InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                                   PrmCoupe& section) {
    XDroite ligne;
    ligne.Init(a, b);
    const int32_t n = InterDroite2(ligne, out, max);
    // Filters in place: gardes never exceeds i, so no position is overwritten before it is read.
    // If the second of three is hidden, out[2] moves to out[1] and the answer is 2; slots past the
    // answer keep stale values.
    int32_t gardes = 0;
    for (int32_t i = 0; i < n; ++i)
        if (section.IsAffichable(ligne.GetPointPosition(out[i])) != kCA) out[gardes++] = out[i];
    return gardes;
}

// ---- Explosion with the block

int16_t MultiFace::DoSegFac34(ProcAction& visitor) const {
    bool normaleParFace = true;
    bool sansSegments = false;
    VerrouBase garde(GetBase());
    if (Bloc* bloc = GetBlocPere()) {
        visitor.ActionNormal(bloc->GetNormal(uint32_t(fTypeMF)));
        normaleParFace = false;
        sansSegments = visitor.mode == ProcAction::kModeFaces;
    }
    int16_t code = 0;
    // The last nonzero code wins and none stops the walk: answers 0, 3, 0, 5, 0 give 5.
    auto noter = [&](int16_t r) {
        if (r != 0) code = r;
    };
    if (!sansSegments) PourChaqueSegment([&](const XPoint3& a, const XPoint3& b) {
        noter(visitor.ActionSeg(a, b));
    });
    PourChaqueFace(
        [&](const XPoint3* c) {
            if (normaleParFace) {
                XVecteur3 n = GetNormal3(c);
                n.Normer(1);
                visitor.ActionNormal(n);
            }
            noter(visitor.ActionFac3(c[0], c[1], c[2]));
        },
        [&](const XPoint3* c) {
            if (normaleParFace) {
                XVecteur3 n = ::GetNormal(c);
                n.Normer(1);
                visitor.ActionNormal(n);
            }
            noter(visitor.ActionFac4(c[0], c[1], c[2], c[3]));
        });
    return code;
}
