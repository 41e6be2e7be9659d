/*
 * Turns the edges of an opening into planes and hands these to mask lists as clips or hiding
 * volumes. Init loads the edges, SetTableaux then sets the reveal marks, and the plane builders
 * choose their faces by the useful mark, the reveal mark or both, so the marks must be up to date
 * before masks are asked for. PlanLateral and GetEqTrouBase supply the prism's planes, which
 * several masks share and shift by the tolerance. The sight masks add planes through the outlines
 * on the block's faces, and CalculMasqueInOuv builds pyramids from the observer through the reveal
 * faces.
 */
#include "hidden/VolTrou.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

constexpr const char* kClasse = "VolTrou";

// The four points of lateral face i as a plane quadrilateral: start i, end i, end next, start
// next.
void FacePlane(const BipO& a, const BipO& b, XPoint3* quad) {
    quad[0] = a.GetDeb();
    quad[1] = a.GetFin();
    quad[2] = b.GetFin();
    quad[3] = b.GetDeb();
}

} // namespace

// The capacity starts at the fixed record, so Init keeps at most four edges unless the owner of
// the buffer sets a larger capacity first.
VolTrou::VolTrou() {
    StockeTaille(EvalueTaille());
    SetTaille(EvalueTaille());
}

uint32_t VolTrou::EvalueTaille() {
    return Aligne(sizeof(VolTrou));
}

uint32_t VolTrou::EvalueTaille(int32_t n) {
    // Edges beyond four are the only ones that cost extra: 3 edges add nothing, 6 add two records,
    // and 9 also add two because of the kMaxAretes limit.
    const int32_t plus = std::clamp(n - 4, 0, kMaxAretes - 4);
    return Aligne(sizeof(VolTrou) + uint32_t(plus) * sizeof(BipO));
}

// Edges 0 to 3 are in the record, later ones directly behind it from sizeof(VolTrou). Init writes
// them with the same offset formula, so both must change together. The index is not checked
// against the count.
const BipO& VolTrou::GetArete(int32_t i) const {
    if (i < 4) return fAretes[i];
    return *std::launder(reinterpret_cast<const BipO*>(
        GetSuite(uint32_t(sizeof(VolTrou) + (i - 4) * sizeof(BipO)))));
}

BipO& VolTrou::Arete(int32_t i) {
    return const_cast<BipO&>(GetArete(i));
}

void VolTrou::Init(const BipO* aretes, int32_t n) {
    int32_t count = std::clamp(n, 0, kMaxAretes);
    if (GetTailleMax() >= EvalueTaille()) {
        // Whole edge records that fit behind the fixed one: room for two and a half gives 2, hence
        // up to 6 edges.
        const uint32_t place = (GetTailleMax() - EvalueTaille()) / sizeof(BipO);
        // The place is limited before the conversion to int32_t, so a very large capacity cannot
        // turn into a negative count.
        count = std::min(count, int32_t(4 + std::min<uint32_t>(place, kMaxAretes)));
    } else {
        count = std::min(count, 4);
    }
    fNbArete = count;
    for (int32_t i = 0; i < count; ++i) {
        if (i < 4)
            fAretes[i].Init(aretes[i]);
        else
            new (GetSuite(uint32_t(sizeof(VolTrou) + (i - 4) * sizeof(BipO)))) BipO(aretes[i]);
    }
    // The size depends on the number of edges, so the stored one is dropped once the count has
    // changed.
    OublieTaille();
}

void VolTrou::Init(int32_t areteInutile, const BipO* aretes, int32_t n) {
    Init(aretes, n);
    // Checked against the count actually kept: an index outside it, such as -1, leaves every mark
    // as copied.
    if (areteInutile >= 0 && areteInutile < fNbArete) Arete(areteInutile).UnSet();
}

void VolTrou::GetContourTrou(int32_t i, XPoint3* quad) const {
    // The modulo closes the ring: with 4 edges, face 3 lies between edges 3 and 0. At least one
    // edge is required.
    FacePlane(GetArete(i), GetArete((i + 1) % fNbArete), quad);
}

void VolTrou::SetTableaux(const XPlan* plans) {
    SetTableaux(plans, nullptr);
}

void VolTrou::SetTableaux(const XPlan* plans, const PrmCoupe& coupe) {
    SetTableaux(plans, &coupe);
}

// Every edge gets its reveal mark set or cleared here, so none copied in by Init survives. A null
// coupe skips the section test.
void VolTrou::SetTableaux(const XPlan* plans, const PrmCoupe* coupe) {
    for (int32_t i = 0; i < fNbArete; ++i) {
        BipO& arete = Arete(i);
        if (!arete.EstUtile()) {
            arete.UnSetTableau();
            continue;
        }
        XPoint3 quad[4];
        FacePlane(arete, GetArete((i + 1) % fNbArete), quad);
        if (coupe && coupe->IsOpaque(quad, 4) == kVI)
            arete.UnSetTableau();
        else
            arete.SetTableau(VolBloc::IsTableau(plans, quad) ? 1 : 0);
    }
}

int32_t VolTrou::GetTableaux(XPlan* plans, int32_t code) const {
    int32_t n = 0;
    for (int32_t i = 0; i < fNbArete; ++i) {
        if (!GetArete(i).EstTableau()) continue;
        XPoint3 quad[4];
        FacePlane(GetArete(i), GetArete((i + 1) % fNbArete), quad);
        // Three points of the face define the plane; the start of edge i + 2, which is not on this
        // face, tells which side gets the code.
        plans[n++].Init(quad, GetArete((i + 2) % fNbArete).GetDeb(), code);
    }
    return n;
}

int32_t VolTrou::GetTableaux(XPlan* plans, const VolBloc& bloc) const {
    if (fNbArete < 4) return GetTableaux(plans, kCA);
    // Tested afresh against the block instead of reading the reveal marks, which a section may
    // have cleared. Either path through this method answers at most four planes.
    XPlan tests[6];
    bloc.FaceTestTableaux(tests);
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        if (!GetArete(i).EstUtile()) continue;
        XPoint3 quad[4];
        FacePlane(GetArete(i), GetArete((i + 1) % 4), quad);
        if (!VolBloc::IsTableau(tests, quad)) continue;
        plans[n++].Init(quad, GetArete((i + 2) % 4).GetDeb(), kCA);
    }
    return n;
}

int32_t VolTrou::IsIn(const XPoint3& p) const {
    XPlan plans[kMaxAretes];
    const int32_t n = GetTableaux(plans, kCA);
    // A point on one plane may still be outside another, so kPA is only remembered while the loop
    // goes on. Codes kCA, kPA, kVI give kVI; kCA, kPA, kCA give kPA.
    bool surPlan = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t code = plans[i].Voir(p);
        if (code == kVI) return kVI;
        if (code == kPA) surPlan = true;
    }
    return surPlan ? kPA : kCA;
}

XPlan VolTrou::PlanLateral(int32_t j, int32_t code) const {
    const int32_t n = fNbArete;
    XPlan plan;
    plan.Init(GetArete(j), GetArete((j + 1) % n));
    // Starts at 2 because edges j and j + 1 define the plane itself. With 4 edges and j = 3, edges
    // 1 and 2 orient it.
    for (int32_t k = 2; k < n; ++k)
        plan.Orienter(GetArete((j + k) % n), code);
    // Comes after the orientation, because which side is the visible one must be settled before
    // the plane is moved to keep these edges from being hidden.
    plan.AjusterVI(GetArete(j));
    plan.AjusterVI(GetArete((j + 1) % n));
    return plan;
}

// Chooses by the useful mark alone; the reveal mark plays no part, unlike in GetTableaux.
int32_t VolTrou::GetEqTrouBase2(XPlan* plans, int32_t code) const {
    int32_t count = 0;
    for (int32_t j = 0; j < fNbArete; ++j)
        if (GetArete(j).EstUtile()) plans[count++] = PlanLateral(j, code);
    return count;
}

// The array needs room for kMaxAretes + 2 planes. The two ends are always last, an order CalculEqT
// relies on. Fewer than three edges cannot define the end planes, so only lateral ones are
// answered.
int32_t VolTrou::GetEqTrouBase(XPlan* plans, int32_t code) const {
    int32_t count = GetEqTrouBase2(plans, code);
    if (fNbArete < 3) return count;
    XPlan debut(GetArete(0).GetDeb(), GetArete(1).GetDeb(), GetArete(2).GetDeb());
    XPlan fin(GetArete(0).GetFin(), GetArete(1).GetFin(), GetArete(2).GetFin());
    for (int32_t i = 0; i < fNbArete; ++i) {
        // Each end is oriented by the points of the opposite end, so that both get the same code
        // towards the inside of the prism.
        debut.Orienter(GetArete(i).GetFin(), code);
        fin.Orienter(GetArete(i).GetDeb(), code);
    }
    // A second loop, so that both planes have their final orientation before any point moves them.
    for (int32_t i = 0; i < fNbArete; ++i) {
        debut.AjusterVI(GetArete(i).GetDeb());
        fin.AjusterVI(GetArete(i).GetFin());
    }
    plans[count++] = debut;
    plans[count++] = fin;
    return count;
}

// Without the end planes this clip is open at both ends: it limits the view sideways but not along
// the hole.
void VolTrou::GetEqTrou2(EqListe& liste) const {
    XPlan plans[kMaxAretes];
    const int32_t n = GetEqTrouBase2(plans, kVI);
    liste.AjouteClip(n, plans);
}

void VolTrou::CalculEqCS(EqListe& liste) const {
    XPlan plans[kMaxAretes];
    int32_t count = 0;
    const int32_t n = fNbArete;
    for (int32_t i = 0; i < n; ++i) {
        if (!GetArete(i).EstTableau()) continue;
        XPlan plan;
        plan.Init(GetArete(i), GetArete((i + 1) % n));
        for (int32_t k = 2; k < n; ++k)
            plan.MakeCach(GetArete((i + k) % n));
        // AjusterCA puts the face's own edges on the hidden side, where PlanLateral keeps them
        // visible; this makes the hidden inside slightly larger than the hole.
        plan.AjusterCA(GetArete(i));
        plan.AjusterCA(GetArete((i + 1) % n));
        plans[count++] = plan;
    }
    liste.AjouteFac(count, plans);
}

namespace {

// The prism's planes with the code, each shifted (-1 back, 1 forward, 0 not), appended as a
// clip or a hiding volume.
void Prisme(const VolTrou& trou, EqListe& liste, int32_t code, int decalage, bool clip) {
    // The effect of a shift depends on the code. With the inside visible (kVI), a shift back
    // enlarges the prism; with the inside hidden (kCA), a shift forward enlarges it and a shift
    // back shrinks it.
    XPlan plans[VolTrou::kMaxAretes + 2];
    const int32_t n = trou.GetEqTrouBase(plans, code);
    for (int32_t i = 0; i < n; ++i) {
        if (decalage > 0) plans[i].EcarterP();
        if (decalage < 0) plans[i].EcarterM();
    }
    if (clip)
        liste.AjouteClip(n, plans);
    else
        liste.AjouteFac(n, plans);
}

} // namespace

void VolTrou::GetEqTrou(EqListe& liste) const {
    Prisme(*this, liste, kVI, 0, true);
}

void VolTrou::GetEqTrouLarge(EqListe& liste) const {
    Prisme(*this, liste, kVI, -1, true);
}

void VolTrou::GetAntiEqTrou(EqListe& liste) const {
    Prisme(*this, liste, kCA, 0, false);
}

void VolTrou::GetAntiEqTrouEtroite(EqListe& liste) const {
    Prisme(*this, liste, kCA, 1, false);
}

void VolTrou::CalculEqT(EqListe& liste) const {
    if (EstVide()) return;
    XPlan plans[kMaxAretes + 2];
    const int32_t n = GetEqTrouBase(plans, kCA);
    // Six planes mean four lateral ones followed by the two ends, at places 4 and 5; moving these
    // forward lengthens the hidden prism. With three useful edges n is 5 and nothing is moved.
    if (n == 6) {
        plans[4].EcarterP();
        plans[5].EcarterP();
    }
    liste.AjouteFac(n, plans);
}

void VolTrou::CalculCacheExt(EqListe& liste) const {
    XPlan plans[kMaxAretes];
    int32_t count = 0;
    const int32_t n = fNbArete;
    for (int32_t i = 0; i < n; ++i) {
        if (!GetArete(i).EstUtile() || !GetArete(i).EstTableau()) continue;
        XPlan plan;
        plan.Init(GetArete(i), GetArete((i + 1) % n));
        for (int32_t k = 2; k < n; ++k)
            plan.Orienter(GetArete((i + k) % n), kCA);
        plan.AjusterVI(GetArete(i));
        plan.AjusterVI(GetArete((i + 1) % n));
        // With the inside hidden, a shift back makes the hidden part smaller, the opposite of what
        // AjusterCA does in CalculEqCS.
        plan.EcarterM();
        plans[count++] = plan;
    }
    liste.AjouteFac(count, plans);
}

// Shifted the opposite way from GetAntiEqTrouEtroite, so this hidden prism is the smaller of the
// two.
void VolTrou::GetAntiEqTrouLarge(EqListe& liste) const {
    Prisme(*this, liste, kCA, -1, false);
}

int32_t VolTrou::GetPlanEqContour(const XPlan& planFace, XPlan* plans, int32_t code,
                                  const PVec3& obs) const {
    const XVecteur3 v = planFace.GetNormal();
    int32_t count = 0;
    for (int32_t i = 0; i < fNbArete && count < kMaxAretes; ++i) {
        if (!GetArete(i).EstUtile()) continue;
        XPoint3 quad[4];
        GetContourTrou(i, quad);
        XPoint3 ab[2];
        // A lateral face that does not meet the face plane has no outline segment there and gives
        // no sight plane.
        if (!GetBipointContour(planFace, ab, quad, 4)) continue;
        const XPoint3& a = ab[0];
        const XPoint3& b = ab[1];
        XPlan plan;
        plan.Init(a, b, obs);
        // No plane is defined when the observer is in line with the segment; that side is left out
        // and the others are kept.
        if (plan.EstVide()) continue;
        // The hole's inward direction at face i: the lateral plane's normal, the inside visible.
        const XVecteur3 dedans = PlanLateral(i, kVI).GetNormal();
        // This helper plane goes through the same segment and along the normal of the block's
        // face. Once turned by the inward direction, its normal orients the sight plane, so the
        // observer's position does not have to decide the side.
        XPlan q;
        q.Init(a, b, v);
        q.MakeVisi(dedans);
        plan.Orienter(q.GetNormal(), code);
        plan.AjusterVI(a);
        plan.AjusterVI(b);
        plans[count++] = plan;
    }
    return count;
}

namespace {

// The contour mask of a hole through a face plane: a clip (inside the outline visible) or a
// hiding volume, grown by the tolerance when wide.
void Contour(const VolTrou& trou, const XPlan& planFace, EqListe& liste, const PVec3& obs,
             bool clip) {
    XPlan plans[VolTrou::kMaxAretes];
    const int32_t n = trou.GetPlanEqContour(planFace, plans, clip ? kVI : kCA, obs);
    // Clips and hiding volumes get the same shift back; they differ in the code and in the kind of
    // record appended.
    for (int32_t i = 0; i < n; ++i)
        plans[i].EcarterM();
    if (clip)
        liste.AjouteClip(n, plans);
    else
        liste.AjouteFac(n, plans);
}

} // namespace

void VolTrou::CalculEqLarge(EqListe& liste, const PVec3& obs, const VolBloc& bloc) const {
    EqListe* g = liste.GetSGroupe(kCA, kPA);
    if (!g) {
        KOR_SET_BUG(423, kClasse);
        return;
    }
    EqListe* g1 = g->GetSGroupe(kVI, kPA);
    if (!g1) {
        KOR_SET_BUG(424, kClasse);
        return;
    }
    XPlan faces[6];
    bloc.CalculAntiFace(faces);
    // The side of the observer is worked out once per face and used by both passes. A face whose
    // plane contains the observer (kPA) enters neither.
    int32_t c[6];
    for (int32_t f = 0; f < 6; ++f)
        c[f] = faces[f].Voir(obs);
    for (int32_t f = 0; f < 6; ++f)
        if (c[f] == kCA) Contour(*this, faces[f], *g1, obs, true);
    if (g1->GetNb() <= 1) return;
    g->AjouteLeSuivant();
    EqListe* g2 = g->GetSGroupe(kVI, kPA);
    if (!g2) {
        KOR_SET_BUG(425, kClasse);
        return;
    }
    for (int32_t f = 0; f < 6; ++f)
        if (c[f] == kVI) Contour(*this, faces[f], *g2, obs, true);
    GetEqTrouLarge(*g2);
    // Inner lists are accepted before outer ones: g1 and g2 into g, then g into liste. A return
    // before the last step leaves liste without this hole's share.
    g->AjouteLeSuivant();
    liste.AjouteLeSuivant();
}

// The mirror of CalculEqLarge: the list codes are swapped, CalculFace replaces CalculAntiFace, the
// kVI faces come before the kCA ones, and hiding volumes replace clips. The prism is added without
// a shift.
void VolTrou::CalculAntiEqu(EqListe& liste, const PVec3& obs, const VolBloc& bloc) const {
    EqListe* g = liste.GetSGroupe(kVI, kPA);
    if (!g) {
        KOR_SET_BUG(429, kClasse);
        return;
    }
    EqListe* g1 = g->GetSGroupe(kCA, kPA);
    if (!g1) {
        KOR_SET_BUG(430, kClasse);
        return;
    }
    XPlan faces[6];
    bloc.CalculFace(faces);
    int32_t c[6];
    for (int32_t f = 0; f < 6; ++f)
        c[f] = faces[f].Voir(obs);
    for (int32_t f = 0; f < 6; ++f)
        if (c[f] == kVI) Contour(*this, faces[f], *g1, obs, false);
    g->AjouteLeSuivant();
    EqListe* g2 = g->GetSGroupe(kCA, kPA);
    if (!g2) {
        KOR_SET_BUG(431, kClasse);
        return;
    }
    for (int32_t f = 0; f < 6; ++f)
        if (c[f] == kCA) Contour(*this, faces[f], *g2, obs, false);
    GetAntiEqTrou(*g2);
    g->AjouteLeSuivant();
    liste.AjouteLeSuivant();
}

void VolTrou::CalculAntiEqLarge(EqListe& liste) const {
    EqListe* g = liste.GetSGroupe(kVI, kPA);
    if (!g) {
        KOR_SET_BUG(432, kClasse);
        return;
    }
    // Same nesting as the first half of CalculAntiEqu, but with the prism alone, since outlines
    // would need an observer.
    EqListe* g1 = g->GetSGroupe(kCA, kPA);
    if (!g1) {
        KOR_SET_BUG(433, kClasse);
        return;
    }
    GetAntiEqTrouLarge(*g1);
    g->AjouteLeSuivant();
    liste.AjouteLeSuivant();
}

void VolTrou::CalculMasqueInOuv(PrmPers& pers, EqListe& liste, const XPoint3& obs,
                                int32_t tranche) const {
    // The planes that clip the reveal faces: the principal plane, or the slab's bounding
    // planes, each reversed.
    XPlan coupes[2];
    // Stays 0 without a hiding section or when the slab is not in use; the reveal faces are then
    // taken whole.
    int32_t nbCoupes = 0;
    if (pers.IsCacheCoupe()) {
        if (tranche < 0) {
            pers.GetCoupe()->GetPlanPrincipal(coupes[0]);
            nbCoupes = 1;
        } else if (pers.GetCoupe()->IsUtileInterPlan(tranche)) {
            // Clamped to the two places of coupes.
            nbCoupes = std::clamp(pers.GetCoupe()->GetPlanOpaque(coupes, tranche), 0, 2);
        }
        for (int32_t k = 0; k < nbCoupes; ++k)
            coupes[k].Inverser();
    }
    PVec3 oeil;
    oeil.Init(obs);
    const int32_t n = std::min(fNbArete, int32_t(4));
    for (int32_t i = 0; i < n; ++i) {
        if (!GetArete(i).EstTableau()) continue;
        XPoint3 quad[4];
        GetContourTrou(i, quad);
        std::vector<XPoint3> points(quad, quad + 4);
        for (int32_t k = 0; k < nbCoupes; ++k)
            points = coupes[k].Cacher(points);
        const auto count = int32_t(points.size());
        // A face cut by two planes gives up to 6 points; beyond what a mask of this kind holds,
        // nothing is built.
        if (count < 3 || count > 9) continue;
        // One plane for each side of the polygon, at most 9, plus the plane of the face itself.
        // Raising the limit on count above means enlarging this array too.
        XPlan plans[10];
        int32_t m = 0;
        for (int32_t k = 0; k < count; ++k) {
            const XPoint3& a = points[size_t(k)];
            const XPoint3& b = points[size_t((k + 1) % count)];
            XPlan plan;
            plan.Init(a, b, oeil);
            // A side in line with the observer defines no plane, so m can end up smaller than
            // count + 1.
            if (plan.EstVide()) continue;
            // The next corner of the face tells which side to hide. With 4 points and k = 3, the
            // side runs from point 3 to point 0 and point 1 decides.
            plan.MakeCach(points[size_t((k + 2) % count)]);
            plan.AjusterVI(a);
            plan.AjusterVI(b);
            // The face lies on the hidden side, so the shift back narrows the pyramid and leaves
            // the rim of the face itself unhidden.
            plan.EcarterM();
            plans[m++] = plan;
        }
        XPlan fond;
        // Oriented with the observer on the visible side, so that only what lies behind the reveal
        // face is hidden, not the space in front of it.
        fond.InitVI(points.data(), count, obs);
        for (const XPoint3& p : points)
            fond.AjusterVI(p);
        fond.EcarterM();
        plans[m++] = fond;
        liste.AjouteFac(m, plans);
    }
}

uint32_t VolTrou::CalculTaille() const {
    // Up to four edges this is the fixed record; a fifth and a sixth add their own records.
    return StockeTaille(EvalueTaille(fNbArete));
}

uint32_t VolTrou::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolTrou::GetVolume() const {
    Envelope e;
    e.Init();
    // Takes in every edge, whatever its marks. Without edges, the box stays as Init leaves it.
    for (int32_t i = 0; i < fNbArete; ++i) {
        const XPoint3 points[2] = {GetArete(i).GetDeb(), GetArete(i).GetFin()};
        e.Ajoute(2, points);
    }
    return e;
}

void VolTrou::MAJ(Envelope&) const {}

bool VolTrou::EstVide() const {
    // Two edges or fewer enclose no prism; CalculEqT relies on this test before it asks for the
    // planes.
    if (fNbArete <= 2) return true;
    for (int32_t i = 0; i < fNbArete; ++i)
        if (GetArete(i).EstUtile() && GetArete(i).EstTableau()) return false;
    return true;
}

void VolTrou::CalculEqV(EqListe&, const PVec3&) const {}

void VolTrou::CalculAntiEq(EqListe&, const PVec3&) const {}

int32_t VolTrou::Voir(const XPlan& plan) const {
    XPoint3 points[8];
    // At most four edges, two points each, fill the eight places; three edges pass on only 6
    // points.
    const int32_t n = std::min(fNbArete, int32_t(4));
    for (int32_t i = 0; i < n; ++i) {
        points[2 * i] = GetArete(i).GetDeb();
        points[2 * i + 1] = GetArete(i).GetFin();
    }
    return VolBloc::VoirPoints(plan, points, 2 * n);
}
