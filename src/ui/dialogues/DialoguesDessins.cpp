/*
 * Edits a saved drawing through a full or a short dialog, and moves its view, work plane and
 * perspective settings to and from the document. LaunchDialoguesDessins installs both dialogs as
 * ElemD's edit functions. The full one works on a copy inside a DessinEdite on the stack, which
 * the control callbacks reach through gEdite. Radios and the check box are bound to the copy
 * itself, while the two pop-ups have values of their own that callbacks mirror into it. The
 * transfer buttons run the Prendre functions to fill the copy and the Poser functions to fill the
 * document. After OK, EditDessin writes the fields back one by one.
 */
#include "ui/dialogues/DialoguesDessins.h"

#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "app/FenetresDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "foundation/EValue.h"
#include "foundation/FourCC.h"
#include "foundation/Hooks.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemD.h"
#include "model/lists/EnvListe.h"
#include "model/services/Questions.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TWindow.h"

#include <string>

// Shared by EditDessin and EditDessinCourt, so where one of them was left also decides where the
// other opens.
EmplacementFenetre gElemDEditLocation;
EmplacementFenetre gElemCoupeEditLocation;

// ---- The transfers between a drawing and the document

void PrendreProjection(ElemD& dessin, TDessin& device) {
    dessin.fTypeVue = int32_t(device.GetIndexPhoto());
    Photo photo;
    device.GetCurrentPhoto(&photo);
    dessin.fPhoto = photo;
    XPoint3 origine;
    XVecteur3 normale;
    // When the device reports no work plane, the drawing keeps the one it already had.
    if (device.GetPlanTravail(origine, normale)) dessin.SetPlanTravail(origine, normale);
}

void PoserProjection(const ElemD& dessin, TDessin& device, PersParam* reglages) {
    device.SelectPhoto(uint32_t(dessin.fTypeVue), Photo(dessin.fPhoto));
    XPoint3 origine;
    XVecteur3 normale;
    dessin.GetPlanTravail(origine, normale);
    device.SetPlanTravail(origine, normale);
    // Without settings, the view and the work plane have still been applied; just the section
    // switch is skipped.
    if (!reglages) return;
    if (dessin.fMode == ElemD::kPerspective) reglages->fModeVuePers = 0;
    // A plain view matches neither test, so the switch keeps its former value.
    if (dessin.fMode == ElemD::kCoupe) reglages->fModeVuePers = 1;
}

// Unlike PoserPersParam, this does not carry fModeVuePers: a caller that wants fResultatAffiche to
// follow must set it itself, as 'gall' and EditDessin do. A field added here needs its counterpart
// in PoserPersParam, because EditDessin copies the block by running the two in turn.
void PrendrePersParam(ElemD& d, PersParam& r) {
    d.fTypeResultat = r.fTypeResultat;
    d.fSegments = r.fSegments;
    d.fMono = r.fMono;
    d.fCouleur = uint32_t(r.fCouleur);
    d.fCouleur2 = uint32_t(r.fCouleur2);
    d.fFaces = r.fFaces;
    d.fOmbre = r.fOmbre;
    d.fDessin1 = r.fDessin1;
    d.fDessin2 = r.fDessin2;
    d.fJour = int16_t(r.fJour);
    d.fMois = int16_t(r.fMois);
    d.fAn = int16_t(r.fAn);
    d.fHeure = int16_t(r.fHeure);
    d.fMinute = int16_t(r.fMinute);
    d.fLatitude = double(r.fLatitude);
    // The casts keep the 16 bits rather than the value: 40000 becomes -25536 here, and the
    // uint16_t cast in PoserPersParam gives 40000 again.
    d.fAttenuation = int16_t(uint16_t(r.fAttenuation));
    // The names differ on the two sides: the drawing's fPourcentage pairs with the settings'
    // fAmplification, and below fDernier pairs with fOptions[1].
    d.fPourcentage = int16_t(uint16_t(r.fAmplification));
    d.fNord = double(r.fNord);
    d.fVisee = double(r.fVisee);
    d.fDernier = r.fOptions[1];
}

void PoserPersParam(const ElemD& d, PersParam& r) {
    r.fTypeResultat = d.fTypeResultat;
    r.fSegments = d.fSegments;
    r.fMono = d.fMono;
    r.fCouleur.Set(d.fCouleur);
    r.fCouleur2.Set(d.fCouleur2);
    r.fFaces = d.fFaces;
    r.fOmbre = d.fOmbre;
    r.fDessin1 = d.fDessin1;
    r.fDessin2 = d.fDessin2;
    r.fJour.Set(d.fJour);
    r.fMois.Set(d.fMois);
    r.fAn.Set(d.fAn);
    r.fHeure.Set(d.fHeure);
    r.fMinute.Set(d.fMinute);
    r.fLatitude.Set(d.fLatitude);
    r.fAttenuation.Set(uint16_t(d.fAttenuation));
    r.fAmplification.Set(uint16_t(d.fPourcentage));
    r.fNord.Set(d.fNord);
    r.fVisee.Set(d.fVisee);
    r.fOptions[1] = d.fDernier;
    // The drawing's section switch decides which hidden-line view the settings run.
    r.fModeVuePers = d.fResultatAffiche;
}

namespace {

using framework::FourChar;

// The drawing being edited by the open full dialog, and its pop-up values: the controls'
// callbacks reach them here (a callback receives only its control).
struct DessinEdite {
    // Fields edited here reach the document's entry when EditDessin copies them back after OK.
    ElemD dessin;
    // The pop-ups are bound to these two values, not to the drawing; ActionPlanCoupeD and
    // ActionCoupeParamD copy them into dessin after each choice.
    EUShort environnement;
    EUShort coupe;
    TKorDoc* doc = nullptr;
};
// Points to a local of EditDessin, so it is valid just while that dialog runs; callbacks test it
// for null first.
DessinEdite* gEdite = nullptr;

// Gives null when the document, its preferences or the settings are absent, so callers test a
// single pointer.
PersParam* ReglagesDe(TKorDoc* doc) {
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    return prefs ? prefs->GetPersParam() : nullptr;
}

void Montre(TWindow& window, const char (&id)[5], bool shown) {
    if (TView* v = window.FindSubView(FourChar(id))) v->Show(shown);
}

// The section controls are shown for a section drawing only; 'sens' needs an environment too.
void ControlesCoupe(TWindow& window, bool avertir) {
    if (!gEdite) return;
    const bool coupe = gEdite->dessin.fMode == ElemD::kCoupe;
    if (coupe && avertir) {
        BaseDD* base = gEdite->doc ? gEdite->doc->GetBase() : nullptr;
        CoupeListe* coupes = base ? base->GetCoupeListe() : nullptr;
        const uint32_t nb = coupes ? coupes->GetNbElem() : 0;
        // The count is read before the list is unlocked, and the list is not used afterwards.
        if (coupes) coupes->Unlock();
        if (nb == 0) Question1(kMessagePasDeCoupe, {});
    }
    Montre(window, "spln", coupe);
    Montre(window, "mpln", coupe);
    Montre(window, "sctp", coupe);
    Montre(window, "mctp", coupe);
    Montre(window, "sens", coupe && gEdite->dessin.fEnvironnement != 0);
}

void ActionCallPers(void* control) {
    if (TWindow* w = static_cast<TView*>(control)->GetWindow()) ControlesCoupe(*w, true);
}

void ActionPlanCoupeD(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    if (!gEdite) return;
    TWindow* w = popup->GetWindow();
    const int16_t item = popup->GetValue();
    if (item == 1) {
        // The first item stands for no environment, stored as 0, and the direction box has no use
        // without one.
        gEdite->environnement.Set(uint16_t(0));
        if (w) Montre(*w, "sens", false);
    } else if (item == 2) {
        // The second item is a command rather than a value: it adds an environment, then
        // RestoreValue puts the pop-up back on a real choice. Whether 'sens' shows is therefore
        // decided from the value, not from the item.
        popup->Add();
        popup->RestoreValue();
        if (gEdite->doc) gEdite->doc->UpdatePalKor(1019);
        if (w) Montre(*w, "sens", uint16_t(gEdite->environnement) != 0);
    } else if (w) {
        Montre(*w, "sens", true);
    }
    // Done after the branches, since the first two can change the value.
    gEdite->dessin.fEnvironnement = uint16_t(gEdite->environnement);
}

void ActionCoupeParamD(void* control) {
    (void)control;
    if (gEdite) gEdite->dessin.fCoupe = uint16_t(gEdite->coupe);
}

// The transfer buttons act on the document at once: a cancelled dialog does not undo them.
void ActionUpdateD(void* control) {
    auto* bouton = static_cast<TView*>(control);
    TKorDoc* doc = gEdite ? gEdite->doc : nullptr;
    TDessin* device = doc ? doc->GetDessin() : nullptr;
    TWindow* window = bouton->GetWindow();
    // Each button needs the device, even those that move settings alone, so without it none of
    // them acts.
    if (!device || !window) return;
    PersParam* reglages = ReglagesDe(doc);
    ElemD& d = gEdite->dessin;
    const uint32_t id = bouton->GetIdentifier();
    if (id == FourChar("bprj")) {
        PrendreProjection(d, *device);
    } else if (id == FourChar("iprj")) {
        PoserProjection(d, *device, reglages);
        doc->Vues().Tracer(3);
    } else if (id == FourChar("gprs")) {
        if (reglages) PrendrePersParam(d, *reglages);
    } else if (id == FourChar("sprs")) {
        if (reglages) PoserPersParam(d, *reglages);
    } else if (id == FourChar("gall")) {
        PrendreProjection(d, *device);
        if (reglages) {
            // The active hidden-line view decides first: when it is off the drawing is a plain
            // view whatever fModeVuePers holds; when it is on, 0 gives a perspective and any other
            // value a section.
            d.fMode = !reglages->fVuePersActive   ? ElemD::kVue
                      : reglages->fModeVuePers != 0 ? ElemD::kCoupe
                                                    : ElemD::kPerspective;
            PrendrePersParam(d, *reglages);
            // PrendrePersParam leaves this field out, so it is copied separately.
            d.fResultatAffiche = reglages->fModeVuePers;
        }
        // The copy was changed behind the controls' backs, so visibility and shown values have to
        // be brought up to date by hand.
        ControlesCoupe(*window, false);
        UpdateValue(window, FourChar("nono"));
        UpdateValue(window, FourChar("pers"));
        UpdateValue(window, FourChar("cutp"));
        UpdateValue(window, FourChar("sens"));
        window->Invalidate();
    } else if (id == FourChar("sall")) {
        // The order matters: PoserPersParam sets fModeVuePers from fResultatAffiche, then
        // PoserProjection sets it from fMode for a perspective or a section. Swapped, the mode
        // would lose to the stored switch.
        if (reglages) PoserPersParam(d, *reglages);
        PoserProjection(d, *device, reglages);
        // The hidden-line display takes the drawing's state: off for a plain view, else on with
        // the section or the perspective (the display switch's commands, 31057 off, 31041
        // section, 31042 perspective).
        const int16_t commande = d.fMode == ElemD::kVue ? 31057
                                 : d.fResultatAffiche   ? 31041
                                                        : 31042;
        doc->DoMenuCommand(commande);
        // The drawing becomes the only one shown.
        if (BaseDD* base = doc->GetBase()) {
            int32_t numero = int32_t(d.GetID());
            base->DoToAll(&BaseDD::ShowOnlyDrawing, &numero);
            base->SetValeurListeDessins(numero);
            doc->Perspective().SetDessinCourant(numero);
            // The flag is true for a positive drawing number.
            ui::BoutonsDessin(doc, numero > 0);
        }
        doc->Vues().Tracer(3);
    }
}

// The full dialog: every field of the drawing, with the transfer buttons.
bool EditDessin(TKorDoc* doc, ElemD& entree) {
    BaseDD* base = doc ? doc->GetBase() : nullptr;
    if (!base) return false;
    auto window = cadre::OuvreDialogue(kDialogueDessin, doc, gElemDEditLocation);
    if (!window) return false;
    DessinEdite edite;
    edite.dessin = entree;
    edite.environnement.Set(entree.fEnvironnement);
    edite.coupe.Set(entree.fCoupe);
    edite.doc = doc;
    // The former pointer is kept and put back, so a dialog opened while another is running does
    // not leave the outer one without its drawing.
    DessinEdite* avant = gEdite;
    gEdite = &edite;
    std::string nom;
    entree.GetName(nom);
    EVStr texte(nom);
    texte.SetLimits(0, ElemD::kNameSize);
    ElemD& d = edite.dessin;
    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &texte, nullptr);
    IBRadio(w, FourChar("nono"), &d.fMode, ElemD::kVue, ActionCallPers);
    IBRadio(w, FourChar("pers"), &d.fMode, ElemD::kPerspective, ActionCallPers);
    IBRadio(w, FourChar("cutp"), &d.fMode, ElemD::kCoupe, ActionCallPers);
    for (TView::ViewId bouton : {FourChar("bprj"), FourChar("iprj"), FourChar("sprs"),
                                 FourChar("gprs"), FourChar("sall"), FourChar("gall")})
        IButton(w, bouton, ActionUpdateD);
    IBCheckBox(w, FourChar("sens"), &d.fSens, nullptr);
    const std::string aucun = GetKorMessage(kMessageSansEnvironnement);
    IPopMenu(w, FourChar("mpln"), &edite.environnement,
             reinterpret_cast<Liste*>(base->GetListeEnvTrv()), 1, aucun.c_str(), ActionPlanCoupeD,
             nullptr);
    const std::string nouveau = GetKorMessage(kMessageNouvelEnvironnement);
    // ActionPlanCoupeD tests for this same position 2; the two must change together.
    AddItemPopMenu(w, FourChar("mpln"), 2, nouveau.c_str());
    UpdateValue(w, FourChar("mpln"));
    IPopMenu(w, FourChar("mctp"), &edite.coupe, reinterpret_cast<Liste*>(base->GetCoupeListe()),
             0, kNoFirtsItem, ActionCoupeParamD, nullptr);
    // Opening a section drawing when no definition exists shows the message before the dialog
    // runs. A mode outside the range leaves the controls untouched here.
    if (d.fMode >= ElemD::kVue && d.fMode <= ElemD::kCoupe) ControlesCoupe(*w, true);
    const bool ok = cadre::PoseDialogue(*w, gElemDEditLocation);
    // Restored before the result is tested, so Cancel does not leave gEdite pointing to a local
    // that is about to vanish.
    gEdite = avant;
    if (!ok) return false;
    entree.SetName(texte.Text());
    entree.fEnvironnement = d.fEnvironnement;
    entree.fSens = d.fSens;
    entree.fCoupe = d.fCoupe;
    entree.fTypeVue = d.fTypeVue;
    entree.fPhoto = d.fPhoto;
    entree.fMode = d.fMode;
    XPoint3 origine;
    XVecteur3 normale;
    d.GetPlanTravail(origine, normale);
    entree.SetPlanTravail(origine, normale);
    // A temporary block carries the settings from the copy to the entry, so the two transfer
    // functions remain the one list of fields. The display switch is not in PrendrePersParam and
    // follows by itself.
    PersParam bloc;
    PoserPersParam(d, bloc);
    PrendrePersParam(entree, bloc);
    entree.fResultatAffiche = d.fResultatAffiche;
    return true;
}

// The short dialog: the name and the mode.
bool EditDessinCourt(TKorDoc* doc, ElemD& entree) {
    if (!doc || !doc->GetBase()) return false;
    auto window = cadre::OuvreDialogue(kDialogueDessinCourt, doc, gElemDEditLocation);
    if (!window) return false;
    std::string nom;
    entree.GetName(nom);
    EVStr texte(nom);
    texte.SetLimits(0, ElemD::kNameSize);
    // The radios write into a local, so Cancel leaves the entry's mode alone; they need no
    // callback because this dialog has no section controls to show or hide.
    int32_t mode = entree.fMode;
    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &texte, nullptr);
    IBRadio(w, FourChar("nono"), &mode, ElemD::kVue, nullptr);
    IBRadio(w, FourChar("pers"), &mode, ElemD::kPerspective, nullptr);
    IBRadio(w, FourChar("cutp"), &mode, ElemD::kCoupe, nullptr);
    if (!cadre::PoseDialogue(*w, gElemDEditLocation)) return false;
    entree.SetName(texte.Text());
    entree.fMode = mode;
    return true;
}

} // namespace

// Until this has run, ElemD's two dialog pointers do not lead to these functions; each one is also
// marked as installed.
void LaunchDialoguesDessins() {
    ElemD::gEditDialog = EditDessin;
    ElemD::gEditDialog2 = EditDessinCourt;
    MarkHook(Hook::kElemDDialogue, true);
    MarkHook(Hook::kElemDDialogue2, true);
}
