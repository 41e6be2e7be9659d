#pragma once
// The preference windows: two floating windows of a document ('PRF1', 'PRF2') and one of the
// application ('PRFA'), all made from template 1011. Each shows one page at a time; its page list
// 'LPRF' (and the pop-up 'MPRF') names the window's pages, and choosing one posts the page's
// command number. The command road opens the page (OuvrirPagePreference): the window is made or
// found, the page's views are built from the template numbered as the page at the placeholder
// 'pref' and named 'oprf', then the page's fill operation, registered under its command number,
// binds the page's controls to the settings. A page without a fill operation shows its views
// unbound; a page without a template leaves the page area empty.
//
// Adding a page: a template resources/templates/<command>.vt ("views <command>") and, in the
// family's own file, a fill operation registered from the interface library's launch:
//     void RemplirPageBoite(TKorDoc* doc, TWindow* fenetre) {
//         IBCheckBox(fenetre, FourChar("bvis"), &ui::PreferencesDe(doc)->...->fVisible, nullptr);
//     }
//     pref::EnregistrerPage(32110, RemplirPageBoite);

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <span>
#include <string>

class TKorDoc;
class TView;
class TWindow;

namespace pref {

// A row of a window's page list: the page's command number and the message naming it.
struct Page {
    int16_t commande;
    int16_t message;
};

// The pages of document window 1 and 2 (drawing or page-layout document) and of the application
// window, in display order.
std::span<const Page> PagesFenetre1(bool miseEnPage);
std::span<const Page> PagesFenetre2(bool miseEnPage);
std::span<const Page> PagesApplication();

// Fills the controls of the page shown in the window from the settings they are bound to. doc is
// null for the application's pages. Called each time the page is shown, so that its controls
// always show the present values.
using RemplirPage = void (*)(TKorDoc* doc, TWindow* fenetre);
// Registers (or replaces) the fill operation of a page.
void EnregistrerPage(int16_t page, RemplirPage remplir);
RemplirPage PageEnregistree(int16_t page);

// The window of that identifier shown on the page: made from template 1011 when window is null
// (titled, identified and, when every coordinate of frame is non-zero, placed at frame and moved
// onto the screen), the page list set to the table, the window shown and brought forward.
// Answers the window (null when template 1011 cannot be made).
TWindow* SelectPalKorPref(TWindow* window, int16_t page, std::span<const Page> table,
                          int32_t identifier, const std::string& title, const LongRect& frame,
                          TKorDoc* doc);
// Document window 1 or 2 ('PRF1', 'PRF2', with the document's remembered frames), and the
// application window ('PRFA', at the frame kept in the application preferences), on the page.
TWindow* SelectPalPref1(TKorDoc& doc, int16_t page);
TWindow* SelectPalPref2(TKorDoc& doc, int16_t page);
TWindow* SelectPalPrefApp(int16_t page);

// A page of a document window (1 or 2) or, with a null document and window 0, of the
// application window, shown and then filled by its registered operation. Answers the window.
TWindow* OuvrirPagePreference(TKorDoc* doc, int fenetre, int16_t page);

// The window of the document (or of the application, doc null) with that identifier, open or
// not; null when there is none.
TWindow* FenetrePreference(TKorDoc* doc, int32_t identifier);
// The page view currently shown in the window ('oprf'); null when none.
TView* PageAffichee(const TWindow* fenetre);
// The command number of the page the window shows (0 when none).
int16_t NumeroPageAffichee(const TWindow* fenetre);

// The pop-up 'MPRF''s callback: the command of the page of the pop-up's current item is posted.
void ActionMenuPref(void* popup);

} // namespace pref
