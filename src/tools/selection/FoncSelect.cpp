/*
 * Turns a press, a drag and a release into a selection change, a move or an edit, and builds the
 * matrices for the manipulation tools. Do1 records the target under the press, Reticule decides on
 * each move whether the gesture is a drag of the selection or a lasso, and Do acts on that
 * decision at the release. CalculerSelectVolume keeps the selection's box and a few ids, which the
 * drag preview and the turning centre read, so it has to run after a selection change and before
 * the next drag. InitTransformation fills the one shared matrix from the tool's number, and both
 * the preview and Transformer use it.
 */
#include "tools/selection/FoncSelect.h"

#include "tools/commun/Chercher.h"
#include "tools/commun/MasqueLasso.h"

#include "drawing/TDessin.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PlanProj.h"
#include "foundation/TMemo.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/VolBloc.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/services/DialogueServices.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "model/settings/Trame.h"
#include "platform/events/KeyMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// The type codes of a group and of an opening.
constexpr uint32_t kTypeGroupe = 7;
constexpr uint32_t kTypeOuverture = 6;

// Reads the key at the moment of the call. Do and Selectionner each ask for themselves, so what
// counts is the key at the release, not at the press.
bool ShiftEnfonce() {
    return platform::events::IsKeyDown(platform::events::kKeyShift);
}

// A drawing pass opened for the span of a scope.
class PasseDessin {
public:
    // A null drawing makes both ends of the pass do nothing, so callers can open one without
    // testing first.
    PasseDessin(TDessin* dessin, BaseDD* base) : fDessin(dessin), fBase(base) {
        if (fDessin) fDessin->BeginDrawing(0);
    }
    ~PasseDessin() {
        if (fDessin) fDessin->EndDrawing(fBase);
    }
    PasseDessin(const PasseDessin&) = delete;
    PasseDessin& operator=(const PasseDessin&) = delete;

private:
    TDessin* fDessin;
    BaseDD* fBase;
};

// The eight corners of a box, the lower face first, drawn as a box.
void DessineBoite(TDessin* dessin, const XPoint3* bas, const XPoint3* haut) {
    if (!dessin) return;
    XPoint3 coins[8];
    // Corner 4 + i lies opposite corner i on the other face, so both arrays must go round their
    // face in the same order.
    for (int i = 0; i < 4; ++i) {
        coins[i] = bas[i];
        coins[4 + i] = haut[i];
    }
    dessin->DrawOptBlocTrav(coins);
}

// The axis-aligned box min-max transformed and drawn.
void DessineBoiteTransformee(TDessin* dessin, const XPoint3& min, const XPoint3& max,
                             const TMatrice4& m) {
    // Both faces run min-min, max-min, max-max, min-max in x and y, the order DessineBoite pairs
    // up. All eight corners are transformed, not just min and max, because a turned box is no
    // longer aligned with the axes.
    XPoint3 bas[4] = {XPoint3(min.x, min.y, min.z), XPoint3(max.x, min.y, min.z),
                      XPoint3(max.x, max.y, min.z), XPoint3(min.x, max.y, min.z)};
    XPoint3 haut[4] = {XPoint3(min.x, min.y, max.z), XPoint3(max.x, min.y, max.z),
                       XPoint3(max.x, max.y, max.z), XPoint3(min.x, max.y, max.z)};
    m.Transforme(bas, 4);
    m.Transforme(haut, 4);
    DessineBoite(dessin, bas, haut);
}

} // namespace

FoncSelect::FoncSelect(uint32_t number) {
    fNumero = number == kSelectTournant ? kSelectTournant : kSelect;
    fNbClickMax = 2;
    fWantsMouseUp = 1;
    // A click is a press and a release at one place.
    fPointIdem = 1;
}

int16_t FoncSelect::IFonction(FonctionHote* document, uint32_t number) {
    // The list is emptied and sized whatever code the base class answers; that code goes back
    // unchanged to the caller.
    const int16_t err = FonctionT::IFonction(document, number);
    fIdsGardes.clear();
    fIdsGardes.reserve(fNbIdsMax);
    return err;
}

bool FoncSelect::AvecContrainte(XPoint2&) {
    // fDeplacement is set by Reticule, so the constraint starts only once a move has been
    // recognised as a drag of the selection.
    return BoutonEnfonce() && fDeplacement != 0;
}

void FoncSelect::DoBeforeDelete(int16_t number) {
    // These tools work on the current selection, so it has to outlive the change of tool. A new
    // tool that acts on the selection must be added here, or it starts with nothing selected.
    switch (number) {
    case cmd::kOutilSelectionTournant:
    case cmd::kOutilSelectionRepos:
    case cmd::kDeplacer:
    case cmd::kTourner:
    case cmd::kDemiTour:
    case cmd::kMiroir:
    case cmd::kTransporterArc:
    case cmd::kEchelle:
    case cmd::kTranslation:
    case cmd::kTournerAngle:
    case cmd::kTournerCopiesAngle:
    case cmd::kDeplacerCopies:
    case cmd::kTournerCopies:
    case cmd::kCopiesArc:
    case cmd::kDemiTourCopie:
    case cmd::kMiroirCopie:
    case cmd::kEchelleCopies:
    case cmd::kEchelleInverse:
    case cmd::kEchelleInverseCopies:
        return;
    default:
        break;
    }
    if (fBase && fDoc) fBase->DeselectAll(fDoc->GetDoc(), 1);
}

bool FoncSelect::EqualViewPoint(const FonctionViewPoint& a, const FonctionViewPoint& b) {
    if (!BoutonEnfonce()) return Fonction::EqualViewPoint(a, b);
    // The tolerance holds on each axis separately and includes its limit: a shift of (10, 10)
    // still counts as the same point, (11, 0) does not.
    return std::abs(a.h - b.h) <= 10 && std::abs(a.v - b.v) <= 10;
}

XPoint3 FoncSelect::LastClickPt() {
    return fDeplacement ? Fonction::LastClickPt() : FonctionT::LastClickPt();
}

void FoncSelect::DoAfterClear() {
    fLastClickPntC.ForceALaVole();
    fIdCible = 0;
    fIdOuverture = 0;
}

int16_t FoncSelect::Do0() {
    // The box and ids are rebuilt before the click is handled, since the selection may have
    // changed since they were last computed and the drag that follows previews from them.
    CalculerSelectVolume();
    return DoClicCourant();
}

bool FoncSelect::ElemEst(uint32_t id, uint32_t bits) {
    // Ids run from 1 to GetNbElem and 0 stands for no element, so an id kept from an earlier press
    // is checked against the present count before the lookup.
    if (!fBase || id == 0 || id > fBase->GetNbElem()) return false;
    VerrouBase garde(fBase);
    ElemBase* e = fBase->GetElem(id);
    return e && e->Is(bits);
}

void FoncSelect::SonSelection() {
    if (fDoc && gPref && gPref->fSonSelection) fDoc->Son(kSonSelection);
}

int16_t FoncSelect::Do1() {
    const int16_t r = FonctionT::Do1();
    fIdCible = 0;
    const uint32_t id = fLastPntS.pntC.GetId1();
    // The element the click snapped to wins. The search by radius runs only when that id is absent
    // or not pickable.
    if (ElemEst(id, kPrenable)) {
        fIdCible = id;
    } else if (fBase) {
        // Otherwise the nearest pickable element within the snap radius.
        XPoint3 p(0, 0, 0);
        GetPnt3(&p, 1);
        if (ElemBase* e = ChercherUn(*fBase, &p, RayonCalage(), kPrenable, FiltrePick(fFiltre)))
            fIdCible = e->GetID();
        fBase->Unlock();
    }
    // An opening is never picked alone (it goes with its wall), but the opening seen under the
    // cursor names itself for the double click when its wall is the target, or when nothing is:
    // its wall then becomes the target.
    fIdOuverture = 0;
    if (fBase) {
        XPoint3 p(0, 0, 0);
        GetPnt3(&p, 1);
        XPoint3 vu;
        uint32_t id = 0;
        int16_t face = 0, arete = 0;
        uint32_t pere = 0;
        // The parent's id is copied out before Unlock, and only ids are used from there on. The id
        // declared in this block hides the snapped one above it.
        if (GetPtOnOuv(*fBase, &p, GetDessin(), &vu, &id, &face, &arete, RayonCalage(), 0)) {
            ElemBase* o = fBase->GetElem(id);
            if (o && o->GetType() == kTypeOuverture && !o->Is(ElemBase::kMort))
                pere = o->GetIDPere();
        }
        fBase->Unlock();
        // For example, with opening 15 in wall 12, a press that targeted 12 or nothing gives
        // target 12 and opening 15; a press that targeted element 20 keeps 20 and ignores the
        // opening.
        if (pere != 0 && (fIdCible == 0 || fIdCible == pere) && ElemEst(pere, kPrenable)) {
            fIdCible = pere;
            fIdOuverture = id;
        }
        fBase->Unlock();
    }
    return r;
}

double FoncSelect::RayonCalage() const {
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    return select ? select->GetRayonCalage(GetDessin()) : 0.0;
}

void FoncSelect::PlanTravail(XPoint3* origine, XVecteur3* normale) const {
    *origine = XPoint3(0, 0, 0);
    *normale = XVecteur3(0, 0, 1000);
    // The defaults set above stay when there is no drawing. That default normal is 1000 long, so
    // callers must not take the result for a unit vector.
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(*origine, *normale);
}

bool FoncSelect::ProjectionActive() const {
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    // Without selection parameters the projection counts as on.
    return select ? select->fMvwp != 0 : true;
}

XPoint3 FoncSelect::SurPlanTravail(const XPoint3& p) const {
    if (!ProjectionActive()) return p;
    XPoint3 origine;
    XVecteur3 normale;
    PlanTravail(&origine, &normale);
    // An empty normal defines no plane, so the point comes back unprojected.
    if (normale.EstVide()) return p;
    return XPlan(origine, normale).Projette(p);
}

void FoncSelect::Reticule(XPoint3& point) {
    Fonction::Reticule(point);
    // The decision is taken afresh on each call, so the last one before the release is what Do
    // finds. Bringing the cursor back exactly to the press point turns a drag back into no drag.
    fDeplacement = 0;
    if (fNbClick == 0 || !fBase) return;
    XPoint3 p1 = point;
    GetPnt3(&p1, 1);
    TDessin* dessin = GetDessin();
    const bool ailleurs = !(point == p1);
    if (ailleurs && fIdCible != 0 && ElemEst(fIdCible, ElemBase::kSelection)) {
        fDeplacement = 1;
        // Do projects its two points in the same way, so the preview and the final result use the
        // same displacement.
        const XPoint3 a = SurPlanTravail(p1);
        const XPoint3 b = SurPlanTravail(point);
        InitTransformation(&a, &b, nullptr);
        DrawSelection();
    } else if (dessin) {
        XPoint3 bas[4], haut[4];
        for (int i = 0; i < 4; ++i)
            bas[i] = haut[i] = point;
        InitLasso(point, p1, bas, haut);
        DessineBoite(dessin, bas, haut);
    }
    fBase->Unlock();
}

int16_t FoncSelect::Do() {
    // Ends the pair of clicks: BoutonEnfonce is false from here on.
    fNbClick = 0;
    if (!fBase) return 0;
    // Read before anything below changes the selection; the later branches need to know whether
    // the target was selected at the press.
    const bool cibleSelectionnee = ElemEst(fIdCible, kMembre);
    fBase->Unlock();
    fBase->Modified(1);
    XPoint3 p1(0, 0, 0), p2(0, 0, 0);
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    TKorDoc* doc = fDoc ? fDoc->GetDoc() : nullptr;
    TDessin* dessin = GetDessin();

    if (fDeplacement) {
        // The selection was dragged: moved (copied with Option), or a lasso when the press was
        // not on a selected element.
        if (cibleSelectionnee) {
            // Opened before Transformer and held to the end of the block, so the whole move falls
            // within one undo step.
            EtapeAnnulable etape(fBase, NomEtape());
            const XPoint3 a = SurPlanTravail(p1);
            const XPoint3 b = SurPlanTravail(p2);
            const bool copie = fDoc && fDoc->IsOptionDown();
            // For the selection tools, copy on leads Transformer to a count of 2 and copy off to a
            // count of 1.
            Transformer(copie ? 1 : 0, &a, &b, nullptr);
            if (fDoc) fDoc->RedessinerVue(2);
        } else {
            Selectionner(1);
        }
    } else if (ShiftEnfonce()) {
        // With Shift, a release away from the press is an adding or removing lasso, and one at the
        // same place toggles the target. Without a target, nothing changes.
        if (p1.EstLoinDe(p2)) {
            Selectionner(0);
        } else if (fIdCible != 0 && fIdCible <= fBase->GetNbElem()) {
            PasseDessin passe(dessin, fBase);
            ElemBase* e = fBase->GetElem(fIdCible);
            // The family is erased before the flag changes and drawn after it, so the erase still
            // sees the state the element was drawn in.
            if (dessin) e->EffaceFamille(dessin);
            e->FlagONOFF(ElemBase::kSelection);
            SonSelection();
            if (dessin) e->TraceUneFamille(dessin);
            fBase->Unlock();
        }
    } else if (!p1.EstLoinDe(p2)) {
        // A click.
        if (fIdCible == 0 || fIdCible > fBase->GetNbElem()) {
            fBase->DeselectAll(doc, 1);
        } else if (cibleSelectionnee) {
            // A single click on a selected element changes nothing, so a selection of several
            // elements survives the press and can then be dragged.
            if (fDoc && fDoc->IsDoubleClick()) {
                // The dialog takes the undo snapshot when it is confirmed: a cancelled one leaves
                // no undo step behind.
                bool change = false;
                if (fBase->GetNbSelection() <= 1) {
                    // Inside an opening's outline, the opening's dialog.
                    ElemBase* o = fIdOuverture != 0 && fIdOuverture <= fBase->GetNbElem()
                                      ? fBase->GetElem(fIdOuverture)
                                      : nullptr;
                    // The opening's id dates from the press, so its range, type and kMort flag are
                    // checked again; if a check fails, the wall's dialog opens instead.
                    const bool ouverture =
                        o && o->GetType() == kTypeOuverture && !o->Is(ElemBase::kMort);
                    ElemBase* e = fBase->GetElem(ouverture ? fIdOuverture : fIdCible);
                    change = e->Edit(doc) != 0;
                    fBase->Unlock();
                } else {
                    change = fBase->EditAll(doc);
                }
                if (change && fDoc) fDoc->RedessinerVue(2);
            }
        } else {
            fBase->DeselectAll(doc, 0);
            {
                // The inner block ends the drawing pass before the volume is recomputed.
                PasseDessin passe(dessin, fBase);
                ElemBase* e = fBase->GetElem(fIdCible);
                if (dessin) e->EffaceFamille(dessin);
                e->FlagON(ElemBase::kSelection);
                SonSelection();
                if (dessin) e->TraceUneFamille(dessin);
                fBase->Unlock();
            }
            CalculerSelectVolume();
        }
        fBase->Unlock();
        return 0;
    } else {
        Selectionner(1);
    }
    CalculerSelectVolume();
    return 0;
}

// Works in two passes: the first marks the elements inside the lasso and counts them, the second
// sets the flags. They can't be merged, because the state given to one element depends on the
// totals over all of them.
void FoncSelect::Selectionner(uint8_t replace) {
    if (!fBase) return;
    XPoint3 p1(0, 0, 0), p2(0, 0, 0);
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = p1;
        haut[i] = p2;
    }
    InitLasso(p1, p2, bas, haut);
    MasqueLasso masque(bas, haut);
    // An empty mask returns before any flag is touched, so the selection stays as it was.
    if (masque.EstVide()) return;
    EqListe* liste = masque.Liste();

    // Dragged right to left in the view: the box corners decide.
    XPoint2 v1(0, 0), v2(0, 0);
    GetPnt2(&v1, 1);
    GetPnt2(&v2, 2);
    // A press at x = 300 released at x = 120 uses the box corners; equal x values use the
    // element's own test.
    const bool coins = v1.x > v2.x;

    const bool shift = ShiftEnfonce();
    uint32_t nbMarques = 0;
    uint32_t nbNonSelectionnes = 0;
    const uint32_t n = fBase->GetNbElem();
    {
        VerrouBase garde(fBase);
        for (uint32_t id = 1; id <= n; ++id) {
            ElemBase* e = fBase->GetElem(id);
            // Cleared before the candidate test, so that a mark left by an earlier lasso can't
            // reach the second pass, even on an element that is no longer a candidate.
            e->FlagOFF(ElemBase::kZoneSelection);
            if (!e->Is(kCandidatLasso)) continue;
            bool dedans = false;
            if (coins) {
                // An element that gives no box counts as outside in this mode.
                XPoint3 min, max;
                if (e->GetEncombrement(&min, &max))
                    dedans = liste->ExactVoirP(min) != kVI && liste->ExactVoirP(max) != kVI;
            } else {
                dedans = e->IsIn(liste);
            }
            if (!dedans) continue;
            e->FlagON(ElemBase::kZoneSelection);
            ++nbMarques;
            if (!e->Is(ElemBase::kSelection)) ++nbNonSelectionnes;
        }
    }

    TDessin* dessin = GetDessin();
    // The pass is declared before the lock, so on leaving the lock is released first and
    // EndDrawing runs after it.
    PasseDessin passe(dessin, fBase);
    VerrouBase garde(fBase);
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = fBase->GetElem(id);
        const bool selectionne = e->Is(ElemBase::kSelection);
        // f is the state the element should end in. A Shift lasso over three elements, two of them
        // selected, counts one unselected and selects all three; the same lasso again counts none
        // and deselects all three. Outside the lasso, replace clears the element, while a Shift
        // lasso without replace leaves it alone.
        bool f = selectionne && !replace;
        if (e->Is(ElemBase::kZoneSelection)) {
            if (nbNonSelectionnes > 0 || !shift)
                f = nbMarques == 1 ? !f : true;
            else
                f = false;
        } else if (replace && selectionne) {
            f = false;
        } else if (!(nbMarques == 0 && !shift && selectionne)) {
            continue;
        } else {
            f = false;
        }
        // Elements already in the right state are neither erased nor redrawn.
        if (f == selectionne) continue;
        if (dessin) e->EffaceFamille(dessin);
        e->SetFlag(ElemBase::kSelection, f ? 1 : 0);
        if (dessin) e->TraceUneFamille(dessin);
    }
}

void FoncSelect::CalculerSelectVolume() {
    // With nothing selected, the box stays at the origin and the id list stays empty.
    fVolMin = fVolMax = XPoint3(0, 0, 0);
    fIdsGardes.clear();
    if (!fBase) return;
    bool premier = true;
    VerrouBase garde(fBase);
    for (uint32_t id = 1; id <= fBase->GetNbElem(); ++id) {
        ElemBase* e = fBase->GetElem(id);
        if (!e->Is(kMembre)) continue;
        XPoint3 min, max;
        if (!e->GetEncombrement(&min, &max)) continue;
        // The first box is taken as it is. Merging it with the zero start would stretch it to the
        // origin: an element from (100, 100, 0) to (300, 200, 50) would get a minimum of (0, 0,
        // 0).
        if (premier) {
            fVolMin = min;
            fVolMax = max;
            premier = false;
        } else {
            fVolMin = XPoint3(std::min(fVolMin.x, min.x), std::min(fVolMin.y, min.y),
                              std::min(fVolMin.z, min.z));
            fVolMax = XPoint3(std::max(fVolMax.x, max.x), std::max(fVolMax.y, max.y),
                              std::max(fVolMax.z, max.z));
        }
        // Only the id list is capped; the box goes on growing with the remaining members.
        if (fIdsGardes.size() < fNbIdsMax) fIdsGardes.push_back(id);
    }
}

void FoncSelect::DrawSelection() {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase) return;
    bool premierTexte = true;
    for (uint32_t id : fIdsGardes) {
        // The preview transforms copies, so the elements in the base keep their geometry during
        // the drag. The unique_ptr frees each copy, also when an early continue skips it.
        std::unique_ptr<TMemo> copie(fBase->GetCopyElement(id));
        if (!copie) continue;
        ElemBase* e = nullptr;
        if (copie->Lock(&e) != 0 || !e) continue;
        e->SetIndexGL(0);
        e->SetIndexGreenGL(0);
        // A group is shown by its transformed box alone.
        if (e->GetType() == kTypeGroupe) {
            XPoint3 min, max;
            if (e->GetEncombrement(&min, &max))
                DessineBoiteTransformee(dessin, min, max, fTransformation);
        } else {
            e->SetIDFils(0);
            e->FlagON(ElemBase::kApercu);
            e->FlagOFF(ElemBase::kHistorique);
            // A copy that refuses the transformation is not drawn.
            if (e->ModifierElem(&fTransformation, 0)) {
                e->ExecuteHistos();
                e->FlagOFF(ElemBase::kSelection);
                // The first text is drawn in full, the later ones as previews.
                if (premierTexte && (e->GetType() & 0xFF) == 0x0D) {
                    e->FlagOFF(ElemBase::kApercu);
                    premierTexte = false;
                }
                e->TraceUneFamille(dessin);
            }
        }
        copie->Unlock();
        fBase->Unlock();
    }
    // A single element is its own preview. With eight selected, five are drawn in detail and this
    // box stands for all eight.
    if (fIdsGardes.size() != 1) DessineBoiteTransformee(dessin, fVolMin, fVolMax, fTransformation);
}

void FoncSelect::InitRotation(const XPoint3& centre, double angle) {
    XPoint3 origine;
    XVecteur3 normale;
    PlanTravail(&origine, &normale);
    fTransformation.SetRot(centre, normale, angle);
}

void FoncSelect::InitTransformation(const XPoint3* a, const XPoint3* b, const XPoint3* c) {
    XPoint3 origine;
    XVecteur3 normale;
    PlanTravail(&origine, &normale);
    PlanProj plan;
    plan.Init(origine, normale);
    // The drawing's own frame replaces the one just built from origin and normal, which serves
    // only when there is no drawing.
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(plan);
    // The angle from the direction of u to that of v, both taken in the work plane's frame.
    auto angle = [&](const XVecteur3& u, const XVecteur3& v) {
        const XPoint2 pu = plan.Converti(origine + u);
        const XPoint2 pv = plan.Converti(origine + v);
        const XPoint2 o = plan.Converti(origine);
        // The difference is not brought back into one half turn: from 170 to -170 degrees it gives
        // -340, which as a rotation ends in the same place as 20.
        return std::atan2(pv.y - o.y, pv.x - o.x) - std::atan2(pu.y - o.y, pu.x - o.x);
    };
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const double sx = select ? select->fEchelle[0].Get() : 2.0;
    const double sy = select ? select->fEchelle[1].Get() : 2.0;
    const double sz = select ? select->fEchelle[2].Get() : 2.0;
    // Each case returns early when a point it needs is null, and the matrix then keeps its
    // previous content.
    switch (fNumero) {
    case cmd::kOutilSelection:
    case cmd::kOutilSelectionRepos:
    case cmd::kDeplacer:
    case cmd::kDeplacerCopies:
    case cmd::kTranslation:
        if (!a || !b) return;
        fTransformation.InitTranslate(b->x - a->x, b->y - a->y, b->z - a->z);
        break;
    case cmd::kOutilSelectionTournant: {
        if (!a || !b) return;
        // The centre comes from the last CalculerSelectVolume, so the turn is only right if that
        // ran after the last selection change.
        const XPoint3 centre((fVolMin.x + fVolMax.x) / 2, (fVolMin.y + fVolMax.y) / 2,
                             (fVolMin.z + fVolMax.z) / 2);
        double t = angle(*a - centre, *b - centre);
        Trame* trame = prefs ? prefs->GetTrame() : nullptr;
        // The angle is rounded to the step only when the Trame's fCalage is off or there is no
        // Trame. With a step of 5 degrees, 33 gives 6.6 steps, rounded to 7, so 35. A step of zero
        // leaves the angle free.
        if (!trame || !trame->fCalage) {
            const double pas = select ? select->fPasRotation.Get() * 180.0 / kPi : 5.0;
            if (pas > 0) t = std::rint(t * 180.0 / kPi / pas) * pas * kPi / 180.0;
        }
        fTransformation.SetRot(centre, normale, t);
        break;
    }
    case cmd::kTourner:
    case cmd::kTournerCopies:
        if (!a || !b || !c) return;
        fTransformation.SetRot(*c, normale, angle(*a - *c, *b - *c));
        break;
    case cmd::kDemiTour:
    case cmd::kDemiTourCopie:
        if (!a) return;
        fTransformation.SetRot(*a, normale, kPi);
        break;
    case cmd::kMiroir:
    case cmd::kMiroirCopie: {
        if (!a || !b) return;
        // The mirror plane stands on the line from a to b and contains the work-plane normal, so
        // its own normal is perpendicular to both: with the normal along z and b - a along x, it
        // lies along y.
        const XVecteur3 n = normale ^ (*b - *a);
        fTransformation.InitSymetriePlan(a, &n);
        break;
    }
    case cmd::kEchelle:
    case cmd::kEchelleCopies:
    case cmd::kEchelleInverse:
    case cmd::kEchelleInverseCopies: {
        if (!a || !b) return;
        const bool inverse =
            fNumero == cmd::kEchelleInverse || fNumero == cmd::kEchelleInverseCopies;
        // The three steps build up one matrix, read from the last call to the first: a goes to the
        // origin, the scale applies, the result goes to b. With a at x = 10, b at x = 50 and a
        // factor of 2, a point at x = 15 ends at 60.
        fTransformation.InitTranslate(b->x, b->y, b->z);
        if (inverse)
            fTransformation.SetHomothetie(1 / sx, 1 / sy, 1 / sz);
        else
            fTransformation.SetHomothetie(sx, sy, sz);
        fTransformation.SetTranslate(-a->x, -a->y, -a->z);
        break;
    }
    default:
        break;
    }
}

XPoint3 FoncSelect::PointArc(const XPoint3& a, const XPoint3& b, const XPoint3& c, double t) {
    const XVecteur3 v = a - c;
    // u is perpendicular to v, in the plane of the three points and on b's side. It is given the
    // radius as its length, so b sets only the direction of turn. With c at the origin, a = (10,
    // 0, 0) and b = (0, 3, 0), a quarter turn gives (0, 10, 0).
    XVecteur3 u = (v ^ (b - c)) ^ v;
    u.Normer(v.Norme());
    return c + v * std::cos(t) + u * std::sin(t);
}

int16_t FoncSelect::Transformer(uint8_t copy, const XPoint3* a, const XPoint3* b,
                                const XPoint3* c) {
    if (!fBase) return -1;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const uint32_t repetition = select ? uint32_t(select->fRepetition) : 2;
    int16_t r = 0;
    // InitTransformation has no case for these two numbers, so the rotation set here passes
    // through the call below untouched.
    if (fNumero == cmd::kTournerAngle || fNumero == cmd::kTournerCopiesAngle) {
        const double angle = select ? select->fAngle2.Get() : 30.0 * kPi / 180.0;
        if (a) InitRotation(*a, angle);
    }
    if (fNumero != cmd::kTransporterArc && fNumero != cmd::kCopiesArc) {
        InitTransformation(a, b, c);
        uint32_t n = repetition;
        // Numbers not listed keep the repetition from the parameters. With a repetition of 4 and
        // copy on, kTournerCopies passes 4, kMiroirCopie 2 and kDeplacer 1; with copy off, each
        // passes 1.
        switch (fNumero) {
        case cmd::kOutilSelection:
        case cmd::kOutilSelectionTournant:
        case cmd::kOutilSelectionRepos:
        case cmd::kDemiTourCopie:
        case cmd::kMiroirCopie:
            n = 2;
            break;
        case cmd::kDeplacer:
        case cmd::kTourner:
        case cmd::kDemiTour:
        case cmd::kMiroir:
        case cmd::kEchelle:
        case cmd::kTournerAngle:
        case cmd::kEchelleInverse:
            n = 1;
            break;
        default:
            break;
        }
        r = fBase->Transformer(fTransformation, copy ? n : 1);
    } else if (a && b && c) {
        // Along the arc of centre c from a toward b: carried, never turned. Each step is a
        // translation, built with the tool's number reading 11000.
        const double alpha = Angle3PtRadian(*a, *c, *b);
        // Read before the number is swapped, since fNumero reads kDeplacer from the next line to
        // the end of the block. InitTransformation picks its case from fNumero and has none for
        // the arc numbers.
        const bool copies = fNumero == cmd::kCopiesArc;
        NumeroProvisoire translation(fNumero, cmd::kDeplacer);
        if (!copies) {
            const XPoint3 arrivee = PointArc(*a, *b, *c, alpha);
            InitTransformation(a, &arrivee, nullptr);
            r = fBase->Transformer(fTransformation, 1);
        } else {
            XPoint3 precedent = *a;
            // With a repetition of 4 and an angle of 30 degrees, the steps end at 30, 60 and 90
            // degrees. Each arc point is computed from a, so rounding does not build up, while
            // each translation starts from the previous point. The first nonzero code stops the
            // series.
            for (uint32_t i = 1; i < repetition && r == 0; ++i) {
                const XPoint3 suivant = PointArc(*a, *b, *c, double(i) * alpha);
                InitTransformation(&precedent, &suivant, nullptr);
                r = fBase->Transformer(fTransformation, 2);
                precedent = suivant;
            }
        }
    }
    // The transformed elements have new places, so the box and ids are rebuilt, also when r
    // reports an error.
    CalculerSelectVolume();
    return r;
}
