// The list pages of the document preferences and their shared buttons.

#include "ui/preferences/PagesListes.h"

#include "ui/controles/BListElemListe.h"
#include "ui/controles/DocumentControle.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TPictButtons.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/KorMessages.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"
#include "foundation/Liste.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/UniteListe.h"
#include "model/settings/PreferenceApp.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"

using framework::FourChar;

namespace {

// The identifiers that LierListe binds to ActionListe. An identifier added here also needs a
// branch in ActionListe: without one, a press would only scroll to the selection and redraw the
// list.
const uint32_t kBoutons[] = {FourChar("ntri"), FourChar("tric"), FourChar("trid"),
                             FourChar("newi"), FourChar("dele"), FourChar("edit"),
                             FourChar("calc")};

// Goes from a view up to its window and looks for 'LIST' from there, so a button and the window
// itself both lead to the same list. The result is null without a view, without a window, or when
// 'LIST' is of another type; callers must test it.
BListElemListe* ListeDe(TView* view) {
    TWindow* window = view ? view->GetWindow() : nullptr;
    return window ? dynamic_cast<BListElemListe*>(window->FindSubView(FourChar("LIST"))) : nullptr;
}

// The list and the buttons of a page; the use counts refreshed first when asked.
void LierListe(TWindow* fenetre, Liste* liste, bool compter, EValue* valeur = nullptr,
               BCallback rappel = nullptr) {
    if (liste && compter) liste->MAJNbUsed();
    // The list can be null when the document has no database. The view and the buttons are bound
    // all the same, and ActionListe tests the list again before sorting or counting.
    IListElemListe(fenetre, FourChar("LIST"), valeur, liste, rappel);
    for (uint32_t id : kBoutons)
        IPictButton(fenetre, id, TPictButton::kBordure, ActionListe);
}

// The units and their surface formats live in the application's settings, gPref, so the document
// is not used and nothing is bound when gPref is null.
void RemplirUnites(TKorDoc*, TWindow* fenetre) {
    if (!gPref) return;
    // The chosen unit is bound to fUniteCourante, which ActionUnitSelect reads afterwards to set
    // the document's unit.
    LierListe(fenetre, gPref->GetUniteListe(), false, &gPref->fUniteCourante, ActionUnitSelect);
    // The unit in use is chosen in the list's check mark column alone (a press beside it selects
    // the row for Edit or Erase).
    if (BListElemListe* liste = ListeDe(fenetre)) liste->SetColonneCoche(true);
    // The three buttons share one field, which holds the number of the one chosen: 0, 1 or 2. The
    // six format buttons below work the same way with 1 to 6.
    IBRadio(fenetre, FourChar("met2"), &gPref->fUniteSurface, 0, nullptr);
    IBRadio(fenetre, FourChar("foo2"), &gPref->fUniteSurface, 1, nullptr);
    IBRadio(fenetre, FourChar("yar2"), &gPref->fUniteSurface, 2, nullptr);
    // 'pre1' to 'pre6': formats 1 to 6.
    for (int32_t k = 1; k <= 6; ++k)
        IBRadio(fenetre, FourChar("pre0") + uint32_t(k), &gPref->fDecimalesSurface, k, nullptr);
}

void RemplirEnvironnements(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    LierListe(fenetre, base ? base->GetListeEnvTrv() : nullptr, true);
}

void RemplirHachures(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    LierListe(fenetre, base ? base->GetListeHachure() : nullptr, true);
}

void RemplirStylesTexte(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    LierListe(fenetre, base ? base->GetListeStyleTxt() : nullptr, true);
    // Reading and writing styles belong to the text palette, not to this page.
    for (uint32_t id : {FourChar("read"), FourChar("writ"), FourChar("text")})
        if (TView* view = fenetre->FindSubView(id)) view->Show(false);
}

void RemplirStylesCotation(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    LierListe(fenetre, base ? base->GetListeStyleCot() : nullptr, true);
}

void RemplirBibliothequesAcc(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    // The use counts are not refreshed when a library page is filled; the 'calc' button still does
    // it on request.
    LierListe(fenetre, base ? base->GetAcc3Liste() : nullptr, false);
}

void RemplirBibliothequesHui(TKorDoc* doc, TWindow* fenetre) {
    BaseDD* base = ui::BaseDe(doc);
    LierListe(fenetre, base ? base->GetHuiListe() : nullptr, false);
}

} // namespace

void ActionListe(void* button) {
    auto* bouton = static_cast<TPictButton*>(button);
    // The list is looked up from the pressed button's window, so one function serves the buttons
    // of every list page.
    BListElemListe* list = ListeDe(bouton);
    Liste* liste = list ? list->GetListe() : nullptr;
    if (!list) return;
    const bool option = IsKorOptionKeyDown();
    const int32_t id = bouton->GetIdentifier();
    // The sort codes are 0 for the list order, 1 and 2 for names, and 4 and 5 for use counts:
    // Option adds 3 to the name code, so 'trid' with Option sorts by 5. Sorting needs the list
    // itself, whereas adding, erasing and editing go through the view.
    if (id == FourChar("ntri") && liste) {
        liste->Trier(0);
    } else if (id == FourChar("tric") && liste) {
        liste->Trier(option ? 4 : 1);
    } else if (id == FourChar("trid") && liste) {
        liste->Trier(option ? 5 : 2);
    } else if (id == FourChar("newi")) {
        list->Add();
    } else if (id == FourChar("dele")) {
        list->Delete();
    } else if (id == FourChar("edit")) {
        list->Edit();
    } else if (id == FourChar("calc") && liste) {
        liste->MAJNbUsed();
    }
    // Reached after every branch, since sorting, adding or erasing can move the selected row out
    // of sight.
    list->ScrollSelectionIntoView();
    list->Invalidate();
}

void ActionUnitSelect(void* control) {
    auto* list = static_cast<BListElemListe*>(control);
    // The document is taken from the front window and not from the list's own window, because the
    // units list belongs to the application and not to a document.
    TWindow* front = TWindow::FrontWindow();
    auto* doc = front ? dynamic_cast<TKorDoc*>(front->GetDocument()) : nullptr;
    if (!list || !doc || !gPref) return;
    // Only the check-mark column chooses the unit.
    if (list->GetClickPt().h >= BListElemListe::kColonneCoche) return;
    BaseDD* base = doc->GetBase();
    // The former unit is read before the new one is set, so that the last test can tell a real
    // change. Choosing unit 2 when 2 is already in use refreshes the displayed values but does not
    // redraw the drawing.
    const uint32_t avant = base ? base->GetUniteLongeurIndex() : 0;
    if (base) base->SetUniteLongeur(uint32_t(gPref->fUniteCourante));
    gPalettesDocument->UpdateFenetres(doc);
    if (TWindow* window = list->GetWindow()) UpdateValue(window, 0);
    // The dimensions read in the new unit at once: the view is drawn again.
    if (base && base->GetUniteLongeurIndex() != avant) doc->RedessinerVue(0);
}

// Ties each page number to the function that fills it. The number has to be that of the page whose
// controls the function binds.
void EnregistrerPagesListes() {
    pref::EnregistrerPage(32113, RemplirUnites);
    pref::EnregistrerPage(32107, RemplirEnvironnements);
    pref::EnregistrerPage(32105, RemplirHachures);
    pref::EnregistrerPage(32106, RemplirStylesTexte);
    pref::EnregistrerPage(32104, RemplirStylesCotation);
    pref::EnregistrerPage(32112, RemplirBibliothequesAcc);
    pref::EnregistrerPage(32117, RemplirBibliothequesHui);
}
