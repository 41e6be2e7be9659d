// The document's single-key shortcuts: the keys of the key table (KeyTable.h) typed in the
// drawing view, without Command, become command numbers of the command road, view moves or
// actions on the tools.

#include "app/ClavierDocument.h"

#include "app/FenetresDocument.h"
#include "app/KeyTable.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "foundation/Liste.h"
#include "model/database/BaseDD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"

#include "platform/events/Clock.h"
#include "platform/framework/TEventLoop.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

// Arrow presses since the last arrow release, for all documents.
int16_t gCompteur = 0;
// The two latest Escape presses (ticks).
uint32_t gDernierEscape = 0;
// Both times and the arrow counter are shared by all documents, so two quick presses count as a
// pair even if the active document changed between them.
uint32_t gPrecedentEscape = 0;

// The system's double-click time in ticks.
uint32_t TempsDoubleClic() {
    // Without an application object there are no style hints to ask, so 500 ms stands in.
    const int ms = qApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 500;
    // Sixty ticks to the second, rounded down: 500 ms gives 30 ticks, 410 ms gives 24.
    return uint32_t(ms) * 60 / 1000;
}

// Tests the same four keys that ActionDeTouche turns into kFleche. The two must stay in step,
// since the release of an arrow is what ends the sequence its press began.
bool EstFleche(uint8_t key) {
    return KeyMatches(gKey_FG, key) || KeyMatches(gKey_FD, key) || KeyMatches(gKey_FH, key) ||
           KeyMatches(gKey_FB, key);
}

// The three commands that count as the selection tool for Escape, which deselects or passes the
// key on for these instead of restarting the tool.
bool EstSelection(uint32_t numero) {
    return numero == cmd::kOutilSelection || numero == cmd::kOutilSelectionTournant ||
           numero == cmd::kOutilSelectionRepos;
}

// A key and the command it runs.
struct Raccourci {
    // The address of the key table's entry, not a copy: the entry is read at each key press.
    const KeyString* touche;
    int16_t commande;
};

} // namespace

// Takes the rank that ActionDeTouche gives the environment keys: 2 for '-', 3 for '+'. Any other
// rank, 1 for '*' included, gives 0, which the caller takes as nothing to run.
int16_t ZoomSansEnvironnement(int16_t environnement) {
    if (environnement == 2) return cmd::kZoomArriere2;
    if (environnement == 3) return cmd::kZoomAvantCurseur;
    return 0;
}

// Clears only what the documents share; the repetition flag belongs to each object and keeps its
// value.
void ClavierDocument::ResetClavier() {
    gCompteur = 0;
    gDernierEscape = 0;
    gPrecedentEscape = 0;
}

// Decides without acting: the answer depends only on the arguments and the key table, and
// BDoKeyDown carries it out. The tests run in order and the first match wins, so a key entered
// twice in the key table takes the earlier meaning.
ActionTouche ActionDeTouche(uint8_t key, bool option, bool shift, bool persAffiche,
                            bool persCoupe) {
    using V = ActionTouche::Voie;
    if (KeyMatches(gKey_FG, key))
        return {V::kFleche, int16_t(option ? cmd::kDeplacerGauche : cmd::kTournerGauche)};
    if (KeyMatches(gKey_FD, key))
        return {V::kFleche, int16_t(option ? cmd::kDeplacerDroite : cmd::kTournerDroite)};
    // Shift counts only together with Option: Option+Shift+up gives kAvancer, Option+up
    // kDeplacerHaut, and up with or without Shift kLever. The left and right arrows ignore Shift
    // altogether.
    if (KeyMatches(gKey_FH, key))
        return {V::kFleche,
                int16_t(option ? (shift ? cmd::kAvancer : cmd::kDeplacerHaut) : cmd::kLever)};
    if (KeyMatches(gKey_FB, key))
        return {V::kFleche,
                int16_t(option ? (shift ? cmd::kReculer : cmd::kDeplacerBas) : cmd::kBaisser)};
    if (KeyMatches(gKey_Del, key) || KeyMatches(gKey_Sup, key)) return {V::kOutil, cmd::kEffacer};
    if (KeyMatches(gKey_Infe, key)) return {V::kEtat, cmd::kZoomArriere2};
    if (KeyMatches(gKey_Supe, key)) return {V::kEtat, cmd::kZoomAvantCurseur};
    if (KeyMatches(gKey_W, key) || KeyMatches(gKey_w, key))
        return {V::kEtat, cmd::kPalettePlanTravail};
    // Repeated presses step through three states: not shown goes to kPersAuto, shown without
    // section to kPersAutoCoupe, shown with section to kPersAutoArret. The section switch is
    // ignored while the perspective is not shown.
    if (KeyMatches(gKey_Pers1, key) || KeyMatches(gKey_Pers2, key)) {
        if (!persAffiche) return {V::kMenu, cmd::kPersAuto};
        return {V::kMenu, int16_t(persCoupe ? cmd::kPersAutoArret : cmd::kPersAutoCoupe)};
    }
    if (KeyMatches(gKey_Espace, key)) return {V::kZoom, cmd::kRecentrerCurseur};
    // Keys that run a menu command (the automatic-save check first), then those that run a
    // command choice.
    static const Raccourci kMenus[] = {
        {&gKey_C, cmd::kCentrerDernierPoint},
        {&gKey_c, cmd::kCentrerDernierPoint},
        {&gKey_M, cmd::kDeplacerPreset},
        {&gKey_m, cmd::kReculerPreset},
        {&gKey_E, cmd::kEditerSelection},
        {&gKey_e, cmd::kEditerSelection},
        {&gKey_R, cmd::kRedessiner},
        {&gKey_r, cmd::kRedessiner},
        {&gKey_Hist1, cmd::kInterrupteurHistoire},
        {&gKey_Hist2, cmd::kInterrupteurHistoire},
        {&gKey_Grid1, cmd::kSnapGrille},
        {&gKey_Grid2, cmd::kSnapGrille},
        {&gKey_Snap1, cmd::kSnap},
        {&gKey_Snap2, cmd::kSnap},
        {&gKey_SnapExtremite1, cmd::kSnapExtremites},
        {&gKey_SnapExtremite2, cmd::kSnapExtremites},
        {&gKey_SnapGreen11, cmd::kSnapAretesPlan},
        {&gKey_SnapGreen12, cmd::kSnapAretesPlan},
        {&gKey_SnapGreen21, cmd::kSnapFacesPlan},
        {&gKey_SnapGreen22, cmd::kSnapFacesPlan},
        {&gKey_SnapX, cmd::kSnapIntersections},
        {&gKey_Snapx, cmd::kSnapIntersections},
        {&gKey_SnapO, cmd::kSnapPlusProche},
        {&gKey_Snapo, cmd::kSnapPlusProche},
        {&gKey_SnapP, cmd::kSnapPointsNumerotes},
        {&gKey_Snapp, cmd::kSnapPointsNumerotes},
        {&gKey_SnapL, cmd::kSnapLigneVisee},
        {&gKey_Snapl, cmd::kSnapLigneVisee},
        {&gKey_SnapZ, cmd::kSnapProjectionPlan},
        {&gKey_Snapz, cmd::kSnapProjectionPlan},
        {&gKey_SnapV, cmd::kSnapVerticale},
        {&gKey_Snapv, cmd::kSnapVerticale},
        {&gKey_T, cmd::kPlanAvancer},
        {&gKey_t, cmd::kPlanReculer},
        {&gKey_0, cmd::kPageOpenGL},
    };
    // These go through DoMenuChoice, whose result code BDoKeyDown hands back, whereas the keys of
    // kMenus always report the key as handled.
    static const Raccourci kChoix[] = {
        {&gKey_SaveContexte1, cmd::kPrefsParDefaut},
        {&gKey_SaveContexte2, cmd::kPrefsParDefaut},
        {&gKey_RestoreContexte1, cmd::kRestaurerPrefs},
        {&gKey_RestoreContexte2, cmd::kRestaurerPrefs},
        {&gKey_1, cmd::kVuePlan},
        {&gKey_2, cmd::kVueCoupe},
        {&gKey_3, cmd::kVueCoupePlan},
        {&gKey_4, cmd::kVueAxonometrique},
        {&gKey_5, cmd::kCameraPerspective},
        {&gKey_6, cmd::kPerspectiveTelleQuelle},
        {&gKey_7, cmd::kVuePerspective},
        {&gKey_equal, cmd::kPlanDeFace},
        {&gKey_8, cmd::kPaletteVues},
    };
    for (const Raccourci& r : kMenus)
        if (KeyMatches(*r.touche, key)) return {V::kMenu, r.commande};
    for (const Raccourci& r : kChoix)
        if (KeyMatches(*r.touche, key)) return {V::kChoix, r.commande};
    // The roads from here on carry no command number, except the environment keys, which carry a
    // rank from 1 to 3.
    if (KeyMatches(gKey_N, key) || KeyMatches(gKey_n, key)) return {V::kDernierClic, 0};
    if (KeyMatches(gKey_A, key)) return {V::kParam1, 0};
    if (KeyMatches(gKey_a, key)) return {V::kParam2, 0};
    if (KeyMatches(gKey_Etoile, key)) return {V::kEnvironnement, 1};
    if (KeyMatches(gKey_Moins, key)) return {V::kEnvironnement, 2};
    if (KeyMatches(gKey_Plus, key)) return {V::kEnvironnement, 3};
    if (KeyMatches(gKey_Esc, key)) return {V::kEscape, 0};
    return {V::kAucune, 0};
}

// Works in three steps: checks that the key is this document's, has ActionDeTouche translate it,
// then runs the action by its road. Roads that call a function returning a result code pass that
// code on; the others choose their own.
int16_t ClavierDocument::BDoKeyDown(uint8_t key, const Modifiers& mods) {
    constexpr int16_t kCmdFait = TKorDoc::kCmdFait;
    constexpr int16_t kCmdPasAMoi = TKorDoc::kCmdPasAMoi;
    TKorWin* win = fDoc.Fenetres().GetKorWin();
    TKorView* view = win ? win->GetKorView() : nullptr;
    if (!view) return kCmdPasAMoi;
    // Keys reach the document through its drawing view; they are the document's while the view
    // or the document itself is the target.
    TEventHandler* target = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    // With no dispatcher the target is null, which matches neither, so the key is left to the
    // framework.
    if (target != view && target != &fDoc) return kCmdPasAMoi;
    PreferenceDoc* prefs = fDoc.GetPreferences();
    PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
    // Option comes from the application's own test and only Shift from the event's modifiers.
    // Without preferences both perspective switches read as off, so the perspective key then gives
    // kPersAuto.
    const ActionTouche action =
        ActionDeTouche(key, IsKorOptionKeyDown(), mods.shift, pers && pers->fVuePersActive,
                       pers && pers->fModeVuePers);
    using V = ActionTouche::Voie;
    switch (action.voie) {
    case V::kFleche: {
        // The move never computes the hidden-line view; the first press of a sequence moves
        // without the view command's own redraw.
        const uint8_t persAvant = pers ? pers->fVuePersActive : 0;
        // Switched off only around the call below, then put back to the exact value saved, so the
        // user's setting outlives the move.
        if (pers) pers->fVuePersActive = 0;
        const bool repetitionAvant = fRepetitionTouche;
        // The counter rises at every press, including the repeats of a held key, and returns to 0
        // in BDoKeyUp. Three presses before a release see 0, 1 and 2, so only the first sets the
        // flag.
        if (gCompteur++ == 0) fRepetitionTouche = true;
        const int16_t r = fDoc.InitFonctionEtat(action.commande);
        if (pers) pers->fVuePersActive = persAvant;
        fRepetitionTouche = repetitionAvant;
        return r;
    }
    case V::kOutil:
        return fDoc.InitFonction(action.commande);
    case V::kEtat:
        return fDoc.InitFonctionEtat(action.commande);
    case V::kMenu:
        fDoc.DoMenuCommand(action.commande);
        return kCmdFait;
    case V::kChoix:
        return fDoc.DoMenuChoice(action.commande);
    case V::kZoom:
        fDoc.DoCmdZoom(action.commande);
        return kCmdFait;
    case V::kDernierClic:
        // The new click position must be set before ChangeLastClickPt, which takes no argument and
        // works from the tool's state.
        if (Fonction* tool = fDoc.Outils().FonctionActive()) {
            tool->SetLastClick(tool->LastPt());
            tool->ChangeLastClickPt();
        }
        return kCmdFait;
    case V::kParam1:
    case V::kParam2:
        if (Fonction* main = fDoc.Outils().FonctionPrincipale()) {
            if (action.voie == V::kParam1)
                main->SwapParam1();
            else
                main->SwapParam2();
            // The palette that shows the setting stepped follows it.
            if (const int16_t palette = main->GetPaletteReglages()) fDoc.UpdatePalKor(palette);
            // As a mouse move at the same place: the point input and the rubber band follow.
            view->DoReticule(view->GetLastH(), view->GetLastV());
        }
        // The framework has the key too.
        return kCmdPasAMoi;
    case V::kEnvironnement: {
        EnvListe* liste = fDoc.GetBase() ? fDoc.GetBase()->GetListeEnvTrv() : nullptr;
        // No database, no list and no environment of that rank all end as a null env and fall to
        // the zoom below.
        auto* env =
            liste
                ? static_cast<EnvironnementTrv*>(liste->GetElementTrier(uint32_t(action.commande)))
                : nullptr;
        // '-' and '+' without their saved environment zoom, as '<' and '>' do: the keys a user
        // tries first to zoom.
        if (!env) {
            if (const int16_t zoom = ZoomSansEnvironnement(action.commande))
                return fDoc.InitFonctionEtat(zoom);
            return kCmdFait;
        }
        if (TDessin* dessin = fDoc.GetDessin()) env->Reset(dessin, 1, 1, 1);
        liste->Unlock();
        // The palette's numbers run two above the ranks: '*' selects 3, '-' 4 and '+' 5.
        gPalettesDocument->SelectEnvironnement(&fDoc, int16_t(action.commande + 2));
        fDoc.RedessinerVue(3);
        return kCmdFait;
    }
    case V::kEscape: {
        // The older time must be moved along before the new one is stored. Each press is compared
        // with the one just before it, so a quick third press again counts as a double.
        gPrecedentEscape = gDernierEscape;
        gDernierEscape = platform::events::Ticks();
        Fonction* active = fDoc.Outils().FonctionActive();
        const uint32_t numero = active ? active->GetNumero() : 0;
        // The subtraction is unsigned, so the interval stays right when the tick count wraps
        // round. With a 500 ms setting, 29 ticks make a double press and 30 do not.
        if (gDernierEscape - gPrecedentEscape < TempsDoubleClic()) {
            if (EstSelection(numero)) return kCmdPasAMoi;
            return fDoc.DoMenuChoice(cmd::kOutilSelectionRepos);
        }
        // A single press deselects under a selection tool; under another tool it chooses that
        // tool's own number again, which restarts it.
        return fDoc.DoMenuChoice(EstSelection(numero) ? int16_t(cmd::kDeselectionner)
                                                      : int16_t(numero));
    }
    case V::kAucune:
        break;
    }
    return kCmdPasAMoi;
}

int16_t ClavierDocument::BDoKeyUp(uint8_t key) {
    TKorWin* win = fDoc.Fenetres().GetKorWin();
    TKorView* view = win ? win->GetKorView() : nullptr;
    if (!view) return TKorDoc::kCmdFait;
    // The redraw left out during the arrow moves is made here, once the key is up, and the zeroed
    // counter makes the next press the first of a new sequence.
    if (EstFleche(key)) {
        fDoc.InitFonctionEtat(cmd::kRedessiner);
        gCompteur = 0;
    }
    return TKorDoc::kCmdPasAMoi;
}
