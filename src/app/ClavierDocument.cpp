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
#include "tools/Fonction.h"

#include "platform/events/Clock.h"
#include "platform/framework/TEventLoop.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

// Arrow presses since the last arrow release, for all documents.
int16_t gCompteur = 0;
// The two latest Escape presses (ticks).
uint32_t gDernierEscape = 0;
uint32_t gPrecedentEscape = 0;

// The system's double-click time in ticks.
uint32_t TempsDoubleClic() {
    const int ms = qApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 500;
    return uint32_t(ms) * 60 / 1000;
}

bool EstFleche(uint8_t key) {
    return KeyMatches(gKey_FG, key) || KeyMatches(gKey_FD, key) || KeyMatches(gKey_FH, key) ||
           KeyMatches(gKey_FB, key);
}

bool EstSelection(uint32_t numero) {
    return numero == 316 || numero == 9996 || numero == 9997;
}

// A key and the command it runs.
struct Raccourci {
    const KeyString* touche;
    int16_t commande;
};

} // namespace

void ClavierDocument::ResetClavier() {
    gCompteur = 0;
    gDernierEscape = 0;
    gPrecedentEscape = 0;
}

ActionTouche ActionDeTouche(uint8_t key, bool option, bool shift, bool persAffiche,
                            bool persCoupe) {
    using V = ActionTouche::Voie;
    if (KeyMatches(gKey_FG, key)) return {V::kFleche, int16_t(option ? 32231 : 32211)};
    if (KeyMatches(gKey_FD, key)) return {V::kFleche, int16_t(option ? 32232 : 32212)};
    if (KeyMatches(gKey_FH, key))
        return {V::kFleche, int16_t(option ? (shift ? 32215 : 32233) : 32213)};
    if (KeyMatches(gKey_FB, key))
        return {V::kFleche, int16_t(option ? (shift ? 32216 : 32234) : 32214)};
    if (KeyMatches(gKey_Del, key) || KeyMatches(gKey_Sup, key)) return {V::kOutil, 106};
    if (KeyMatches(gKey_Infe, key)) return {V::kEtat, 31018};
    if (KeyMatches(gKey_Supe, key)) return {V::kEtat, 31009};
    if (KeyMatches(gKey_W, key) || KeyMatches(gKey_w, key)) return {V::kEtat, 32230};
    if (KeyMatches(gKey_Pers1, key) || KeyMatches(gKey_Pers2, key)) {
        if (!persAffiche) return {V::kMenu, 31042};
        return {V::kMenu, int16_t(persCoupe ? 31057 : 31041)};
    }
    if (KeyMatches(gKey_Espace, key)) return {V::kZoom, 31008};
    // Keys that run a menu command (the automatic-save check first), then those that run a
    // command choice.
    static const Raccourci kMenus[] = {
        {&gKey_C, 32244},
        {&gKey_c, 32244},
        {&gKey_M, 11021},
        {&gKey_m, 11023},
        {&gKey_E, 319},
        {&gKey_e, 319},
        {&gKey_R, 32228},
        {&gKey_r, 32228},
        {&gKey_Hist1, 31025},
        {&gKey_Hist2, 31025},
        {&gKey_Grid1, 31027},
        {&gKey_Grid2, 31027},
        {&gKey_Snap1, 31026},
        {&gKey_Snap2, 31026},
        {&gKey_SnapExtremite1, 31050},
        {&gKey_SnapExtremite2, 31050},
        {&gKey_SnapGreen11, 31051},
        {&gKey_SnapGreen12, 31051},
        {&gKey_SnapGreen21, 31052},
        {&gKey_SnapGreen22, 31052},
        {&gKey_SnapX, 31046},
        {&gKey_Snapx, 31046},
        {&gKey_SnapO, 31048},
        {&gKey_Snapo, 31048},
        {&gKey_SnapP, 31047},
        {&gKey_Snapp, 31047},
        {&gKey_SnapL, 31049},
        {&gKey_Snapl, 31049},
        {&gKey_SnapZ, 31045},
        {&gKey_Snapz, 31045},
        {&gKey_SnapV, 31056},
        {&gKey_Snapv, 31056},
        {&gKey_T, 32223},
        {&gKey_t, 32238},
        {&gKey_0, 32123},
    };
    static const Raccourci kChoix[] = {
        {&gKey_SaveContexte1, 31030},
        {&gKey_SaveContexte2, 31030},
        {&gKey_RestoreContexte1, 31031},
        {&gKey_RestoreContexte2, 31031},
        {&gKey_1, 32200},
        {&gKey_2, 32204},
        {&gKey_3, 32207},
        {&gKey_4, 32201},
        {&gKey_5, 27000},
        {&gKey_6, 27001},
        {&gKey_7, 32202},
        {&gKey_equal, 32013},
        {&gKey_8, 32345},
    };
    for (const Raccourci& r : kMenus)
        if (KeyMatches(*r.touche, key)) return {V::kMenu, r.commande};
    for (const Raccourci& r : kChoix)
        if (KeyMatches(*r.touche, key)) return {V::kChoix, r.commande};
    if (KeyMatches(gKey_N, key) || KeyMatches(gKey_n, key)) return {V::kDernierClic, 0};
    if (KeyMatches(gKey_A, key)) return {V::kParam1, 0};
    if (KeyMatches(gKey_a, key)) return {V::kParam2, 0};
    if (KeyMatches(gKey_Etoile, key)) return {V::kEnvironnement, 1};
    if (KeyMatches(gKey_Moins, key)) return {V::kEnvironnement, 2};
    if (KeyMatches(gKey_Plus, key)) return {V::kEnvironnement, 3};
    if (KeyMatches(gKey_Esc, key)) return {V::kEscape, 0};
    return {V::kAucune, 0};
}

int16_t ClavierDocument::BDoKeyDown(uint8_t key, const Modifiers& mods) {
    constexpr int16_t kCmdFait = TKorDoc::kCmdFait;
    constexpr int16_t kCmdPasAMoi = TKorDoc::kCmdPasAMoi;
    TKorWin* win = fDoc.Fenetres().GetKorWin();
    TKorView* view = win ? win->GetKorView() : nullptr;
    if (!view) return kCmdPasAMoi;
    // Keys reach the document through its drawing view; they are the document's while the view
    // or the document itself is the target.
    TEventHandler* target = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    if (target != view && target != &fDoc) return kCmdPasAMoi;
    PreferenceDoc* prefs = fDoc.GetPreferences();
    PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
    const ActionTouche action =
        ActionDeTouche(key, IsKorOptionKeyDown(), mods.shift, pers && pers->fVuePersActive,
                       pers && pers->fModeVuePers);
    using V = ActionTouche::Voie;
    switch (action.voie) {
    case V::kFleche: {
        // The move never computes the hidden-line view; the first press of a sequence moves
        // without the view command's own redraw.
        const uint8_t persAvant = pers ? pers->fVuePersActive : 0;
        if (pers) pers->fVuePersActive = 0;
        const bool repetitionAvant = fRepetitionTouche;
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
        if (!liste) return kCmdFait;
        auto* env =
            static_cast<EnvironnementTrv*>(liste->GetElementTrier(uint32_t(action.commande)));
        if (!env) return kCmdFait;
        if (TDessin* dessin = fDoc.GetDessin()) env->Reset(dessin, 1, 1, 1);
        liste->Unlock();
        gPalettesDocument->SelectEnvironnement(&fDoc, int16_t(action.commande + 2));
        fDoc.RedessinerVue(3);
        return kCmdFait;
    }
    case V::kEscape: {
        gPrecedentEscape = gDernierEscape;
        gDernierEscape = platform::events::Ticks();
        Fonction* active = fDoc.Outils().FonctionActive();
        const uint32_t numero = active ? active->GetNumero() : 0;
        if (gDernierEscape - gPrecedentEscape < TempsDoubleClic()) {
            if (EstSelection(numero)) return kCmdPasAMoi;
            return fDoc.DoMenuChoice(9997);
        }
        return fDoc.DoMenuChoice(EstSelection(numero) ? int16_t(318) : int16_t(numero));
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
    if (EstFleche(key)) {
        fDoc.InitFonctionEtat(32228);
        gCompteur = 0;
    }
    return TKorDoc::kCmdPasAMoi;
}
