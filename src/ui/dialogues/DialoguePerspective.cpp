/*
 * Edits the target and observer of a drawing's camera, either in world coordinates or relative to
 * its work plane, along with the perspective settings. The camera's world points fill six values
 * bound to the fields; ActionAbsoluteCoord converts them in place when the 'abso' box changes,
 * reaching them through two file-level pointers that are set just while the dialog is up. On
 * 'okok' the settings are written back, the points are returned to world coordinates if need be
 * and stored in the camera, and the commands that follow are posted.
 */
#include "ui/dialogues/DialoguePerspective.h"

#include "ui/controles/BValeurLiee.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "app/TKorDoc.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "foundation/ELBDD.h"
#include "foundation/PlanProj.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TWindow.h"
#include "tools/vues/FoncPers.h"

EmplacementFenetre gPersEditLocation;

namespace {

using framework::FourChar;

// The drawing of the open dialog (its work plane gives the relative coordinates) and the six
// coordinates its fields show: target x, y, z, then observer x, y, z.
TDessin* gDessinActive = nullptr;
ELBDD* gCoordonnees = nullptr;

const TView::ViewId kChamps[6] = {FourChar("cibx"), FourChar("ciby"), FourChar("cibz"),
                                  FourChar("obsx"), FourChar("obsy"), FourChar("obsz")};

// The work plane's frame: origin and unit axes X, Y and its normal.
struct Repere {
    XPoint3 origine;
    XVecteur3 x, y, z;
};

Repere RepereDe(TDessin& dessin) {
    PlanProj plan;
    dessin.GetPlanTravail(plan);
    Repere r{plan.GetOrigine(), plan.GetX(), plan.GetY(), plan.GetZ()};
    r.x.Normer(1);
    r.y.Normer(1);
    r.z.Normer(1);
    return r;
}

XPoint3 VersMonde(const Repere& r, const XPoint3& p) {
    return r.origine + r.x * p.x + r.y * p.y + r.z * p.z;
}

// Inverse of VersMonde, by dot products; this holds only while the axes are unit length and at
// right angles, hence the Normer calls in RepereDe. With the origin at (100, 0, 0) and axes along
// the world's, (150, 20, 0) becomes (50, 20, 0), and VersMonde gives (150, 20, 0) back.
XPoint3 VersPlan(const Repere& r, const XPoint3& p) {
    const XVecteur3 d = p - r.origine;
    return XPoint3(d * r.x, d * r.y, d * r.z);
}

// The check box 'abso': the six fields change frame with it (set: world coordinates).
void ActionAbsoluteCoord(void* control) {
    auto* boite = static_cast<TControl*>(control);
    TWindow* w = boite->GetWindow();
    if (!w || !gDessinActive || !gCoordonnees) return;
    // What the fields show, into their values, then as two points.
    for (TView::ViewId id : kChamps)
        if (auto* v = dynamic_cast<BValeurLiee*>(w->FindSubView(id))) v->StoreValue();
    ELBDD* valeurs[6];
    for (int i = 0; i < 6; ++i)
        valeurs[i] = &gCoordonnees[i];
    const Repere r = RepereDe(*gDessinActive);
    // The box already has its new state, and the values are taken to be in the other frame.
    // Calling this twice without a change of the box would convert them twice.
    const bool absolu = boite->GetValue() != 0;
    // k = 0 takes values 0 to 2, the target; k = 1 takes 3 to 5, the observer.
    for (int k = 0; k < 2; ++k) {
        const XPoint3 p(valeurs[3 * k]->Get(), valeurs[3 * k + 1]->Get(), valeurs[3 * k + 2]->Get());
        const XPoint3 q = absolu ? VersMonde(r, p) : VersPlan(r, p);
        valeurs[3 * k]->Set(q.x);
        valeurs[3 * k + 1]->Set(q.y);
        valeurs[3 * k + 2]->Set(q.z);
    }
    for (TView::ViewId id : kChamps)
        UpdateValue(w, id);
}

} // namespace

bool DialoguePerspective(TKorDoc* doc, TDessin& dessin) {
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    PersParam* reglages = prefs ? prefs->GetPersParam() : nullptr;
    if (!reglages) return false;
    auto window = cadre::OuvreDialogue(kDialoguePerspective, doc, gPersEditLocation);
    if (!window) return false;
    TWindow& w = *window;
    // The controls work on this copy, so cancelling leaves the document's settings as they were.
    PersParam copie = *reglages;
    Photo camera;
    dessin.GetPhoto(2, &camera);
    ELBDD coordonnees[6];
    const XPoint3 cible = camera.GetCible();
    const XPoint3 obs = camera.GetObs();
    const double valeurs[6] = {cible.x, cible.y, cible.z, obs.x, obs.y, obs.z};
    for (int i = 0; i < 6; ++i) {
        coordonnees[i].Set(valeurs[i]);
        IEdit(&w, kChamps[i], &coordonnees[i], nullptr);
    }
    // The previous pointers are kept and put back after the dialog, whatever its answer:
    // coordonnees is a local array, and gCoordonnees must not point to it once the function
    // returns.
    ELBDD* avantCoord = gCoordonnees;
    TDessin* avantDessin = gDessinActive;
    gCoordonnees = coordonnees;
    gDessinActive = &dessin;
    IBCheckBox(&w, FourChar("selc"), &copie.fSelection, nullptr);
    IBCheckBox(&w, FourChar("cent"), &copie.fAutoCentre, nullptr);
    IBCheckBox(&w, FourChar("ared"), &copie.fVuePersActive, nullptr);
    IBCheckBox(&w, FourChar("abso"), &copie.fDialogue, ActionAbsoluteCoord);
    // The fields were filled with world coordinates. When the settings ask for relative ones, the
    // box is refreshed first, since the action reads its state, and the action is then called by
    // hand to convert the values.
    if (!copie.fDialogue)
        if (TView* abso = w.FindSubView(FourChar("abso"))) {
            UpdateValue(&w, FourChar("abso"));
            ActionAbsoluteCoord(abso);
        }
    const bool ok = cadre::PoseDialogue(w, gPersEditLocation);
    gCoordonnees = avantCoord;
    gDessinActive = avantDessin;
    if (!ok) return false;

    XPoint3 c(coordonnees[0].Get(), coordonnees[1].Get(), coordonnees[2].Get());
    XPoint3 o(coordonnees[3].Get(), coordonnees[4].Get(), coordonnees[5].Get());
    // The display switch runs its own command when the box changed: on with the section or the
    // perspective, or off (31041 section, 31042 perspective, 31057 off).
    if (copie.fVuePersActive != reglages->fVuePersActive)
        doc->DoMenuCommand(copie.fVuePersActive ? (copie.fModeVuePers ? 31041 : 31042) : 31057);
    // The display command may have changed these two fields in the settings, so their present
    // values are taken into the copy before it replaces the whole structure.
    copie.fModeVuePers = reglages->fModeVuePers;
    copie.fVuePersActive = reglages->fVuePersActive;
    *reglages = copie;
    // The camera holds world points, so relative ones are converted back, with the work plane read
    // again at this moment.
    if (!copie.fDialogue) {
        const Repere r = RepereDe(dessin);
        c = VersMonde(r, c);
        o = VersMonde(r, o);
    }
    camera.SetCible(c);
    camera.SetObs(o);
    dessin.SetPhoto(2, camera);
    doc->PosterCommande(32219);
    doc->PosterCommande(32202);
    if (!reglages->fVuePersActive) doc->PosterCommande(27002);
    return true;
}

void LaunchDialoguePerspective() {
    // Makes DialoguePerspective the dialog that FoncPers uses, so FoncPers need not depend on this
    // code.
    FoncPers::InstallDialogue(DialoguePerspective);
}
