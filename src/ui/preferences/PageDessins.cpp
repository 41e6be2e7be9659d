// The drawings page of the document preferences.

#include "ui/preferences/PageDessins.h"

#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorDrawingFlagList.h"
#include "ui/controles/TPictButtons.h"
#include "ui/preferences/FenetresPreferences.h"
#include "ui/preferences/PageCalques.h"

#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"
#include "foundation/DFlag.h"
#include "foundation/FourCC.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TriParam.h"

#include "platform/framework/TWindow.h"

using framework::FourChar;

namespace {

// Fills the drawings page and carries out its buttons. RemplirDessins refreshes the drawing list
// and ties the buttons to ActionTrierDrawing, except the look-up, which goes to the callback
// shared with the layers page. ActionTrierDrawing finds 'LIST' through the button's window and
// acts by identifier. Showing every drawing takes a path of its own, ending in a redraw of the
// document; the other buttons end by storing the sort order and refreshing a palette.
constexpr int16_t kMessageEffacer = 235;
constexpr int16_t kPaletteCriteres = 1065;

void RemplirDessins(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    PreferenceDoc* prefs = ui::PreferencesDe(doc);
    if (!base || !prefs) return;
    // Must precede the list's set-up, which shows the values computed here.
    base->MAJListeElemD();
    IDrawingFlagList0(fenetre, FourChar("LIST"), base->GetDrawingFlags(), base->GetDrawingListe(),
                      nullptr);
    for (uint32_t id : {FourChar("newi"), FourChar("dele"), FourChar("ntri"), FourChar("tric"),
                        FourChar("trid"), FourChar("calc"), FourChar("shal")})
        IPictButton(fenetre, id, TPictButton::kBordure, ActionTrierDrawing);
    IPictButton(fenetre, FourChar("gogo"), TPictButton::kBordure, ActionSearchInListe);
    // No callback, unlike on the layers page: the text does not filter the list and is used when
    // 'gogo' is clicked.
    IEdit(fenetre, FourChar("golt"), &prefs->fCalqueRecherche, nullptr);
    IBCheckBox(fenetre, FourChar("auto"), &prefs->fDessinAuto, nullptr);
}

} // namespace

void ActionTrierDrawing(void* button) {
    auto* bouton = static_cast<TView*>(button);
    TKorDoc* doc = ui::DocumentDe(bouton);
    BaseDD* base = ui::BaseDe(doc);
    TWindow* window = bouton ? bouton->GetWindow() : nullptr;
    auto* list = window ? dynamic_cast<TKorDrawingFlagList0*>(window->FindSubView(FourChar("LIST")))
                        : nullptr;
    Liste* dessins = list ? list->GetListe() : nullptr;
    if (!doc || !base || !list || !dessins) return;
    const uint32_t id = uint32_t(bouton->GetIdentifier());
    if (id == FourChar("shal")) {
        // The flags, the current drawing's number and the elements are three separate records of
        // what is shown, so each is changed before the redraw.
        base->GetDrawingFlags()->SetON(DFlag::kAllFlags);
        list->Invalidate();
        // A positive number shows the current drawing alone; negative, its magnitude is kept.
        const int32_t courant = base->GetValeurListeDessins();
        // Drawing 7 becomes -7, which ends its display alone but keeps the number. Zero or a
        // negative value is left as it is, so a second click does not turn -7 back into 7.
        if (courant > 0) base->SetValeurListeDessins(-courant);
        base->DoToAll(&BaseDD::ShowAllDrawing, nullptr);
        ui::RedessinerVue(doc, 3);
        // The number is read again after the change of sign, so the button's state follows the new
        // value and not courant.
        gPalettesDocument->UpdatePictButtonState(doc, FourCC("DRWG"),
                                                 base->GetValeurListeDessins() > 0);
        // Leaves before the sort settings and the palette refresh, since neither the order nor the
        // content of the list has changed.
        return;
    }
    if (id == FourChar("calc")) {
        base->MAJListeElemD();
    } else if (id == FourChar("dele")) {
        if (Question2(kMessageEffacer, "") == kQuestionOK) list->Delete();
    } else if (id == FourChar("newi")) {
        list->Add();
    } else if (id == FourChar("ntri")) {
        dessins->Trier(0);
    } else if (id == FourChar("tric")) {
        dessins->Trier(1);
    } else if (id == FourChar("trid")) {
        dessins->Trier(2);
    }
    // Takes the order from the list after the action; it is stored whichever button led here, even
    // when the erasure was refused.
    if (PreferenceDoc* prefs = ui::PreferencesDe(doc))
        if (TriParam* tri = prefs->GetTriParam()) tri->fTriDessins = dessins->GetOrdre();
    gPalettesDocument->UpdatePalKor(doc, kPaletteCriteres, FourChar("DRAF"));
    list->Invalidate();
}

void EnregistrerPageDessins() {
    pref::EnregistrerPage(32108, RemplirDessins);
}
