// The preference windows and their pages: the page tables of the three windows, the windows made
// or found, the page shown through the page list, and the fill operations registered by page.

#include "ui/preferences/FenetresPreferences.h"
#include "ui/preferences/TKorListPrefView.h"

#include "ui/controles/BListElemListe.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/DocumentControle.h"

#include "app/FenetresDocument.h"
#include "app/KorWindow.h"
#include "app/TApplicationKor.h"
#include "app/TKorDoc.h"
#include "foundation/EValue.h"
#include "foundation/Messages.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TFloatWindow.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <algorithm>
#include <map>

using framework::FourChar;

namespace pref {

namespace {

constexpr int32_t kTemplateFenetre = 1011;
// Message numbers, turned into window titles by GetKorMessage.
constexpr int16_t kTitre1 = 249, kTitre2 = 250, kTitreApp = 270;

constexpr Page kFenetre1[] = {
    {32100, 251}, {32101, 252}, {32102, 253}, {32123, 262},
    {32121, 258}, {32111, 260}, {32110, 261}, {32103, 256},
};
// Holds the pairs of kFenetre1 without 32123 and 32121; a pair changed in one table has to be
// changed in the other.
constexpr Page kFenetre1MiseEnPage[] = {
    {32100, 251}, {32101, 252}, {32102, 253}, {32111, 260}, {32110, 261}, {32103, 256},
};
constexpr Page kFenetre2[] = {
    {32114, 254}, {32108, 255}, {32120, 259}, {32106, 263}, {32104, 264},
    {32105, 265}, {32107, 268}, {32112, 266}, {32117, 267}, {32113, 274},
};
// Also a subset of its full table, but in another order: 32113 comes first here and last in
// kFenetre2.
constexpr Page kFenetre2MiseEnPage[] = {
    {32113, 274}, {32114, 254}, {32106, 263}, {32104, 264}, {32105, 265},
};
constexpr Page kApplication[] = {
    {32119, 273},
    {32116, 275},
    {32122, 272},
    {32115, 271},
};

std::map<int16_t, RemplirPage>& Pages() {
    // Built at the first call, so a page can be registered even from another file's static
    // initialiser, whatever the order in which those run.
    static std::map<int16_t, RemplirPage> pages;
    return pages;
}

// A single side at 0 makes the frame count as not stored. Callers pass an all-zero frame when
// there are no settings, and a new window then keeps its template's frame.
bool CadreValide(const LongRect& f) {
    return f.top != 0 && f.left != 0 && f.bottom != 0 && f.right != 0;
}

// The frame moved so that the whole window lies on the screen that holds most of it.
LongRect SurEcran(const LongRect& frame) {
    const LongRect screen = framework::ScreenRectFor(frame);
    const int32_t height = frame.bottom - frame.top, width = frame.right - frame.left;
    // std::clamp needs its lower bound not above the upper one, hence the max. On a screen from 0
    // to 1000, a window 300 high at 900 moves to 700; one 1200 high goes to 0 and runs off the
    // bottom.
    const int32_t top =
        std::clamp(frame.top, screen.top, std::max(screen.top, screen.bottom - height));
    const int32_t left =
        std::clamp(frame.left, screen.left, std::max(screen.left, screen.right - width));
    return {top, left, top + height, left + width};
}

// A preference window closed by the user is let go: the next page command makes a new one.
TWindow* FenetreOuverte(TWindow* window, TKorDoc* doc) {
    if (!window || window->IsOpen()) return window;
    // With its identifier cleared, the closed window no longer answers a search by identifier. For
    // the application's window, which comes without a document, this is the only step taken.
    window->SetIdentifier(0);
    if (doc) doc->Fenetres().ForgetWindow(window);
    return nullptr;
}

// Number 1 stands for the first window, any other for the second. The table, identifier, title and
// stored frame all have to follow the same number, or one window would show the other's pages.
TWindow* SelectPalPrefDoc(TKorDoc& doc, int16_t page, int numero) {
    const bool layout = doc.IsLayout();
    const std::span<const Page> table = numero == 1 ? PagesFenetre1(layout) : PagesFenetre2(layout);
    const int32_t id = FourChar(numero == 1 ? "PRF1" : "PRF2");
    LongRect frame{};
    if (PreferenceDoc* prefs = doc.GetPreferences())
        if (WindowParam* windows = prefs->GetWindowParam())
            frame = windows->fCadres[numero == 1 ? WindowParam::kCadrePrefDoc1
                                                 : WindowParam::kCadrePrefDoc2];
    // A null window here, never made or just let go, makes SelectPalKorPref build a new one.
    TWindow* window = FenetreOuverte(doc.Fenetres().GetWindowByIdentifier(id), &doc);
    return SelectPalKorPref(window, page, table, id, GetKorMessage(numero == 1 ? kTitre1 : kTitre2),
                            frame, &doc);
}

} // namespace

// The tables are static, so the spans, and the pointer given to the page list, stay valid for the
// whole run.
std::span<const Page> PagesFenetre1(bool miseEnPage) {
    if (miseEnPage) return kFenetre1MiseEnPage;
    return kFenetre1;
}

std::span<const Page> PagesFenetre2(bool miseEnPage) {
    if (miseEnPage) return kFenetre2MiseEnPage;
    return kFenetre2;
}

std::span<const Page> PagesApplication() {
    return kApplication;
}

// There is one fill operation per page number, shared by the three windows; registering a page
// again replaces it.
void EnregistrerPage(int16_t page, RemplirPage remplir) {
    Pages()[page] = remplir;
}

RemplirPage PageEnregistree(int16_t page) {
    // A search rather than operator[], which would add an empty entry for each unknown page asked
    // about.
    const auto it = Pages().find(page);
    return it == Pages().end() ? nullptr : it->second;
}

// Shows a page in the given window, or in a new one when it is null. The identifier, title and
// frame serve only a new window. Returns null when the window cannot be made or has nobody to own
// it.
TWindow* SelectPalKorPref(TWindow* window, int16_t page, std::span<const Page> table,
                          int32_t identifier, const std::string& title, const LongRect& frame,
                          TKorDoc* doc) {
    const bool nouvelle = window == nullptr;
    if (nouvelle) {
        std::unique_ptr<TWindow> made;
        try {
            made = TViewServer::NewTemplateWindow(kTemplateFenetre, doc);
        } catch (const FrameworkError&) {
            return nullptr;
        }
        if (!made) return nullptr;
        made->SetIdentifier(identifier);
        made->SetTitle(title);
        if (doc) {
            // Ownership passes to the document or the application; from here on only the plain
            // pointer is used.
            window = doc->Fenetres().AdoptWindow(std::move(made));
        } else if (gApplicationKor) {
            window = gApplicationKor->AdoptWindow(std::move(made));
        } else {
            // No one can own the window, so it is destroyed with made on return.
            return nullptr;
        }
    }
    // This runs for an existing window too, which is how an open window changes page; a new one
    // has its page list set before it opens.
    if (auto* list = dynamic_cast<TKorListPrefView*>(window->FindSubView(FourChar("LPRF"))))
        list->SetPictList(table.data(), int16_t(table.size()), page, doc);
    // A window already open keeps the place where the user has put it.
    if (nouvelle && CadreValide(frame)) window->SetFrame(SurEcran(frame), false);
    // A document's settings window stays above the document's window, as its palettes do:
    // otherwise the window manager leaves it behind the document window whenever that window
    // takes the activation back (a click in the drawing, a file chooser or a question closed).
    // The application's window stays above the front document's window in the same way (each
    // document window takes it over as it comes to the front).
    if (auto* flottante = dynamic_cast<TFloatWindow*>(window)) {
        TWindow* proprietaire = nullptr;
        if (doc)
            proprietaire = doc->Fenetres().GetKorWin();
        else
            proprietaire = dynamic_cast<TKorWin*>(TWindow::FrontWindow());
        // When no owner is found, the window keeps the one it had.
        if (proprietaire) flottante->SetOwner(proprietaire);
    }
    if (!window->IsOpen()) window->Open();
    window->Show(true);
    window->Select();
    return window;
}

TWindow* SelectPalPref1(TKorDoc& doc, int16_t page) {
    return SelectPalPrefDoc(doc, page, 1);
}

TWindow* SelectPalPref2(TKorDoc& doc, int16_t page) {
    return SelectPalPrefDoc(doc, page, 2);
}

TWindow* SelectPalPrefApp(int16_t page) {
    const int32_t id = FourChar("PRFA");
    // No document is passed, so a closed window only loses its identifier and the application is
    // not told to forget it.
    TWindow* window =
        FenetreOuverte(gApplicationKor ? gApplicationKor->GetWindowByIdentifier(id) : nullptr,
                       nullptr);
    const LongRect frame = gPref ? gPref->fCadreFenetre : LongRect{};
    return SelectPalKorPref(window, page, kApplication, id, GetKorMessage(kTitreApp), frame,
                            nullptr);
}

// Window 0 is the application's, 1 the document's first, any other its second; the last two give
// null without a document.
TWindow* OuvrirPagePreference(TKorDoc* doc, int fenetre, int16_t page) {
    TWindow* window = nullptr;
    if (fenetre == 0)
        window = SelectPalPrefApp(page);
    else if (doc)
        window = fenetre == 1 ? SelectPalPref1(*doc, page) : SelectPalPref2(*doc, page);
    if (!window) return nullptr;
    // The fill operation comes after the page is shown, so that it works on the window in its new
    // state. It receives doc as given, possibly null for the application's window, and must allow
    // for that.
    if (RemplirPage remplir = PageEnregistree(page)) remplir(doc, window);
    return window;
}

// Unlike FenetreOuverte, this does not test whether the window is open, so a caller that needs an
// open one has to check.
TWindow* FenetrePreference(TKorDoc* doc, int32_t identifier) {
    if (doc) return doc->Fenetres().GetWindowByIdentifier(identifier);
    return gApplicationKor ? gApplicationKor->GetWindowByIdentifier(identifier) : nullptr;
}

TView* PageAffichee(const TWindow* fenetre) {
    return fenetre ? fenetre->FindSubView(FourChar("oprf")) : nullptr;
}

// 0 means that no page is shown, because the window or its page list is missing.
int16_t NumeroPageAffichee(const TWindow* fenetre) {
    auto* list = fenetre ? dynamic_cast<TKorListPrefView*>(fenetre->FindSubView(FourChar("LPRF")))
                         : nullptr;
    return list ? int16_t(list->GetPageCourante()) : 0;
}

// The pointer must have been a BPopMenu pointer when it became void: static_cast checks nothing,
// and one converted from a base class could point elsewhere.
void ActionMenuPref(void* popup) {
    auto* menu = static_cast<BPopMenu*>(popup);
    TWindow* window = menu ? menu->GetWindow() : nullptr;
    auto* list = window ? dynamic_cast<TKorListPrefView*>(window->FindSubView(FourChar("LPRF")))
                        : nullptr;
    if (!list) return;
    const int16_t page = list->PageDeLigne(menu->GetValue());
    // The page number serves as the command number, so the page changes when the document handles
    // the command, not inside the menu's action. Row values that give page 0 post nothing.
    if (page != 0) ui::PosterCommande(ui::DocumentDe(menu), page);
}

} // namespace pref
