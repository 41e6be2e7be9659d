// What a block creates in a section computation: on each shown section plane its cut face
// (hatched or plain, holed where its openings pass, outlined by segments that do not run along
// the joins with other blocks), and in each shown slab its ordinary objects clipped to the slab.

#include "elements/building/Bloc.h"
#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/AttributPers.h"
#include "hidden/EqListe.h"
#include "hidden/FonctionsPlan.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PFace4.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolBloc.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"

#include <array>
#include <new>

namespace {

constexpr const char* kClasseBloc = "Bloc (2)";
// Room of the stone mask of a cut face and of the join filter of its outline.
constexpr uint32_t kTailleListe = 8192;

// The list is built in place inside octets, so nothing is taken from the heap. The pointer Cree
// returns stays valid only while this object lives, which is why each caller declares its
// ListeCoupe in the same scope as the list it uses.
struct ListeCoupe {
    alignas(8) std::array<unsigned char, kTailleListe> octets{};
    EqListe* Cree() {
        auto* liste = new (octets.data()) EqListe();
        liste->Init(kTailleListe, kCA);
        liste->AjouteFixe(kPA);
        return liste;
    }
};

// Where the plane crosses the twelve edges, for corner i = 0 to 3 its bottom edge, its vertical
// edge and its top edge in that order; answers the number of points (at most 12).
int32_t Traversees(const Bloc& bloc, const XPlan& plan, XPoint3* points) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    // n counts crossed edges, not distinct places: a plane through a corner can meet several edges
    // there and record the same point more than once. Callers have to allow for such duplicates.
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // The modulo closes the ring of corners: for i = 3, j is 0, so the last bottom edge runs
        // from bas[3] back to bas[0].
        const int32_t j = (i + 1) % 4;
        const XPoint3 aretes[3][2] = {{bas[i], bas[j]}, {bas[i], haut[i]}, {haut[i], haut[j]}};
        for (const auto& a : aretes)
            if (plan.IntersecS(a[0], a[1], points[n])) ++n;
    }
    return n;
}

} // namespace

// Quick rejection: true only when all eight corners lie strictly on one side of the plane. An
// empty plane, or one corner lying in the plane, answers false and leaves the decision to the
// fuller tests.
bool Bloc::HorsDuPlan(const XPlan& plan) const {
    if (plan.EstVide()) return false;
    XPoint3 coins[8];
    GetPtBasHaut(coins, coins + 4);
    bool devant = false, derriere = false;
    for (const XPoint3& c : coins) {
        // As the tests below take it: within the plane's thickness, or on no side (IntersecS).
        if (plan.ContientPresque(c)) return false;
        const double v = plan * c;
        if (v > 0)
            devant = true;
        else if (v < 0)
            derriere = true;
        else
            return false;
    }
    // Each corner that got this far set one of the flags, so they differ exactly when a single
    // side is occupied. Eight values of +3 give true and false, hence outside; seven of +3 and one
    // of -1 set both, hence crossed.
    return devant != derriere;
}

// Handles a block that has one of its six faces lying in the plane. All four corners of the face
// must be within the plane's thickness, and the first face that qualifies is taken.
bool Bloc::FacePose(PersSur& face, const XPlan& plan) const {
    for (int32_t v = 0; v < 6; ++v) {
        PFace4 quad;
        Contour1Face(quad, v);
        if (!plan.ContientPresque(4, quad.GetPoints())) continue;
        face.InitRectangle(quad);
        return true;
    }
    return false;
}

// Gives a four-point face built around the crossing points, not the exact section: a plane that
// cuts off one corner yields a triangle, which a quad can only enclose. The caller then trims it
// with CoupeFaceBis or CoupeFace.
bool Bloc::GrandeFaceCoupe(PersSur& face, const XPlan& plan) const {
    if (GetVolume().VisibleGlobal(plan) != kPA) return false;
    XPoint3 points[12];
    // The count alone does not prove a real section. A plane touching along one edge also meets
    // the neighbouring edges at its two ends, so n can exceed 2 with only two distinct places,
    // hence the test on positions as well.
    const int32_t n = Traversees(*this, plan, points);
    // A plane touching the block along an edge or at a corner cuts no face.
    if (n <= 2 || PositionsAuPlusDeux(points, n)) return false;
    XPoint3 quad[4];
    if (!GetFaceEnglobante(plan, quad, points, n)) return false;
    face.InitRectangle(quad);
    return true;
}

bool Bloc::AretePose(PersSeg& seg, const XPlan& plan) const {
    XPoint3 bas[4];
    XPoint3 haut[4];
    GetPtBasHaut(bas, haut);
    // Slots 0 to 3 hold the vertical edges, 4 to 7 the bottom ones and 8 to 11 the top ones. The
    // search below stops at the first edge with both ends in the plane, so a vertical edge wins
    // over a horizontal one.
    XPoint3 aretes[12][2];
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        aretes[i][0] = bas[i];
        aretes[i][1] = haut[i];
        aretes[4 + i][0] = bas[i];
        aretes[4 + i][1] = bas[j];
        aretes[8 + i][0] = haut[i];
        aretes[8 + i][1] = haut[j];
    }
    for (const auto& a : aretes) {
        if (!plan.ContientPresque(a[0]) || !plan.ContientPresque(a[1])) continue;
        seg.Init(a[0], a[1]);
        return true;
    }
    return false;
}

bool Bloc::AreteCoupe(PersSeg& seg, const XPlan& plan) const {
    XPoint3 points[12];
    const int32_t n = Traversees(*this, plan, points);
    // A segment needs two ends, so a single crossing is refused before the points are reduced to a
    // pair.
    if (n <= 1) return false;
    XPoint3 bouts[2];
    if (!GetFaceAplatie(bouts, points, n)) return false;
    seg.Init(bouts[0], bouts[1]);
    return true;
}

// Trims the face by a mask computed from the volumes that CreeVolumeBis produces for this clip and
// selection. The volume group is a shared static work area; when it is absent the face is left
// whole.
void Bloc::CoupeFaceBis(PersSur& face, EqPers* clip, uint8_t all) const {
    VolGroupe* volumes = VolPers::fAuxil;
    if (!volumes) return;
    ListeCoupe zone;
    EqListe* liste = zone.Cree();
    PrmPers p;
    p.InitSp6(volumes, liste);
    CreeVolumeBis(p, clip, all);
    p.CalculMasque();
    // The mask is already in liste, so the shared group can be reset here for its next user;
    // PartVisible needs only the list.
    volumes->Init();
    face.PartVisible(*liste);
}

namespace {

// The segment override of a plane, with the run's imposed colour when there is one.
ModifAttribut OverrideSeg(const PrmPers& prm, const ModifAttribut& modif) {
    // Works on a copy because the caller keeps using its own override, without the imposed colour.
    ModifAttribut o = modif;
    if (prm.IsCouleurSegFixe()) o.SetCouleurFixe(prm.GetCouleurSegFixe());
    return o;
}

} // namespace

// Tries the cases from largest to smallest: a face lying in the plane or a true section first, and
// only if neither exists an edge lying in the plane or a section flattened to a line. The
// attributes of the plane are applied to whatever is found.
void Bloc::CreeFaceCoupeSeuleBis(PrmPers& prm, int32_t plane, EqPers* clip, uint8_t all) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    XPlan plan;
    prm.GetCoupe()->GetPlan(plan, plane);
    if (HorsDuPlan(plan)) return;
    ModifAttribut modif;
    prm.GetCoupe()->GetAttributPlan(modif, plane);
    const Attribut segment = GetAttributPers(*this, prm);
    PersFace face;
    if (FacePose(face, plan) || GrandeFaceCoupe(face, plan)) {
        // The trimming comes before any output because the filled face and its outline are both
        // taken from this same face.
        CoupeFaceBis(face, clip, all);
        const bool hachure = modif.GetHachure() != 0;
        auto hachurer = [&] {
            PHachure h;
            h.Init(modif.GetHachure(), modif.GetBaseHachure());
            face.SetHachure(h);
        };
        // Faces and segments can both be asked for in one run. The first branch then makes the
        // face and the later IsSeg block adds its outline; the else branch serves runs that make
        // segments without faces.
        if (prm.IsFac()) {
            if (hachure) hachurer();
            face.SetTypeFace(hachure ? PersFace::kFaceCoupe : PersFace::kFaceSimple);
            face.SetAttribut(GetAttributPers(*this));
            face.Modifier(modif);
            groupe->Ajoute(face);
        } else if (prm.IsSeg() && hachure) {
            // A hatched cut stays a face even when only segments are made.
            hachurer();
            face.SetTypeFace(PersFace::kFaceCoupe);
            face.SetAttribut(GetAttributPers(*this));
            ModifAttribut o = modif;
            if (prm.IsCouleurSegFixe()) o.SetCouleurSegFixe(prm.GetCouleurSegFixe());
            face.Modifier(o);
            groupe->Ajoute(face);
        }
        if (prm.IsSeg()) {
            face.SetAttribut(segment);
            face.Modifier(OverrideSeg(prm, modif));
            // The outline does not run along the joins with other blocks.
            ListeCoupe zone;
            EqListe* filtre = zone.Cree();
            // An empty filter after this call means that no join restricts the outline, so the
            // unfiltered form of GetSegContour is used.
            CalculFiltreContour(*filtre);
            if (filtre->EstVide())
                face.GetSegContour(*groupe);
            else
                face.GetSegContour(*groupe, *filtre);
        }
        // Once a face has been found the edge cases are skipped, otherwise its border could be
        // drawn again as separate segments.
        return;
    }
    if (!prm.IsSeg()) return;
    PersSeg seg;
    if (AretePose(seg, plan)) {
        seg.SetAttribut(segment);
        seg.Modifier(OverrideSeg(prm, modif));
        ListeCoupe zone;
        EqListe* filtre = zone.Cree();
        CalculFiltreContour(*filtre);
        // The filter may remove the whole segment, hence the emptiness test before it is added.
        if (!filtre->EstVide()) seg.PartVisible(*filtre);
        if (!seg.EstVide()) groupe->AjouteSeg(seg);
    }
    PersSeg plat;
    if (AreteCoupe(plat, plan)) {
        plat.SetAttribut(segment);
        plat.Modifier(OverrideSeg(prm, modif));
        groupe->AjouteSeg(plat);
    }
}

// Takes no clip and handles only a plane that truly crosses the block: a face or an edge merely
// lying in the plane gives nothing here. The outline filter comes from the block's own volume.
void Bloc::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    XPlan plan;
    prm.GetCoupe()->GetPlan(plan, plane);
    PersFac face;
    if (!GrandeFaceCoupe(face, plan)) return;
    CoupeFace(face);
    ModifAttribut modif;
    prm.GetCoupe()->GetAttributPlan(modif, plane);
    if (prm.IsFac()) {
        face.SetAttribut(GetAttributPers(*this));
        face.Modifier(modif);
        groupe->Ajoute(face);
    }
    if (prm.IsSeg()) {
        face.SetAttribut(GetAttributPers(*this, prm));
        face.Modifier(modif);
        ListeCoupe zone;
        EqListe* filtre = zone.Cree();
        VolBloc volume;
        CreeVol(volume);
        volume.MasqueFiltreRaccord(filtre);
        if (filtre->EstVide())
            face.GetSegContour(*groupe);
        else
            face.GetSegContour(*groupe, *filtre);
    }
}

// The section is removed from a copy, so prm still carries it when the caller goes on to use it
// for the slab mask.
void Bloc::CreeObjSansCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) const {
    PrmPers copie;
    copie.Init(prm);
    copie.UnSetCoupe();
    CreeObjBis(copie, clip, all);
}

// Builds the block's objects in a sub-object, masks them to the slab, applies the slab's
// attributes, then attaches the result to prm. An early return attaches nothing.
void Bloc::CreeObjInterCoupeBis(PrmPers& prm, int32_t slab, EqPers* clip, uint8_t all) const {
    PrmCoupe& coupe = *prm.GetCoupe();
    if (!coupe.IsUtileInterPlan(slab)) {
        KOR_SET_BUG(576, kClasseBloc);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(577, kClasseBloc);
        return;
    }
    // A slab that is not opaque shows only the block's lines.
    if (!coupe.IsOpaque(slab)) sous.UnSetFac();
    CreeObjSansCoupeBis(sous, clip, all);
    if (EqListe* auxil = EqPers::fAuxil) {
        // The shared auxiliary list stands in as the mask just for this computation. The former
        // mask is put back afterwards so that sous does not keep pointing at a list other code
        // reuses. Without the auxiliary list the objects stay unclipped.
        EqListe* avant = sous.GetMasque();
        auxil->Init(kCA);
        auxil->AjouteFixe(kPA);
        sous.SetMasque(auxil);
        coupe.CreeMasqueInterPlan(sous, slab);
        sous.CalculVisible();
        auxil->Init();
        sous.SetMasque(avant);
    }
    ModifAttribut modif;
    coupe.GetAttributInter(modif, slab);
    sous.ModifierObjet(modif);
    if (prm.IsCouleurSegFixe()) {
        // The colour is added only after ModifierObjet has run, so it reaches the segments alone
        // and overrides the slab's colour there.
        modif.SetCouleurFixe(prm.GetCouleurSegFixe());
        sous.ModifierSeg(modif);
    }
    prm.AjouteSousObjet();
}

// Cut faces and slab objects are gathered in one sub-object, planes first, and attached to prm
// once at the end.
void Bloc::CreeObjCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) const {
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(574, kClasseBloc);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    for (int32_t i = 0; i < coupe.GetNbPlan(); ++i)
        if (coupe.IsUtilePlan(i)) CreeFaceCoupeSeuleBis(sous, i, clip, all);
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsUtileInterPlan(i)) CreeObjInterCoupeBis(sous, i, clip, all);
    prm.AjouteSousObjet();
}

void Bloc::FCreeObjCoupe(PrmPers& prm) const {
    EqPers* clip = prm.GetClip();
    const uint8_t all = prm.IsOnlySelect() ? 0 : 1;
    auto famille = [&](PrmPers& p) {
        CreeObjCoupeBis(p, clip, all);
        // The guard lives until the lambda returns, so it covers the whole walk over the children,
        // including the calls made on them.
        VerrouBase garde(GetBase());
        // The step budget ends the walk even if the chain of children loops back on itself.
        uint32_t steps = GetPasMax();
        for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
            if (e->IsChildForPers(clip, all)) e->FCreeObjCoupe(p);
    };
    // A block that is not head of its family writes straight into the caller's parameters; a head
    // gets a sub-object holding itself and its children.
    if (!IsChefDeFamille()) {
        famille(prm);
        return;
    }
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(881, kClasseBloc);
        return;
    }
    famille(sous);
    prm.AjouteSousObjet();
    prm.SetObsInStone(sous);
}
