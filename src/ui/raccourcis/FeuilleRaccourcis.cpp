/*
 * Opens the shortcut sheet and answers its controls. DialShortCut reuses an open sheet or builds
 * one from the template, binds the slider and buttons to ActionPage, then hands the window to an
 * owner before showing it. Both functions size the page view through Dimensionner, and gCadre
 * carries the sheet's frame from one opening to the next.
 */
#include "ui/raccourcis/FeuilleRaccourcis.h"

#include "ui/controles/LiaisonControles.h"
#include "ui/raccourcis/TPdfView.h"

#include "app/FenetresDocument.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"

#include "platform/framework/FrameworkError.h"
#include "platform/framework/TFloatWindow.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <algorithm>
#include <cmath>

using framework::FourChar;

namespace {

LongRect gCadre; // empty when the application starts

bool Vide(const LongRect& r) {
    return r.bottom <= r.top || r.right <= r.left;
}

// The page view sized for its page at its zoom, from its top left corner.
void Dimensionner(TPdfView& vue) {
    // The scale is in tenths: at 15 a page of 595 by 842 points gives a frame 893 wide and 1263
    // high. A page without a size leaves the frame alone.
    const auto taille = TPdfView::GetPageSize(vue.GetPage());
    if (!taille) return;
    const double zoom = double(int32_t(vue.GetScale())) / 10.0;
    const auto largeur = int32_t(std::lround(taille->first * zoom));
    const auto hauteur = int32_t(std::lround(taille->second * zoom));
    vue.SetFrame({0, 0, hauteur, largeur}, true);
}

// The open sheet, when there is one.
TWindow* FeuilleOuverte() {
    for (TWindow* window : TWindow::Windows())
        if (window->GetIdentifier() == kFeuilleRaccourcis) return window;
    return nullptr;
}

} // namespace

namespace ui {

LongRect CadreRaccourcis() {
    return gCadre;
}

void OublierCadreRaccourcis() {
    gCadre = LongRect();
}

} // namespace ui

TWindow* DialShortCut() {
    // The front window is tested first, so with none the answer is null even before an open sheet
    // is looked for.
    TWindow* front = TWindow::FrontWindow();
    if (!front) return nullptr;
    if (TWindow* open = FeuilleOuverte()) {
        open->Select();
        return open;
    }
    // May be null, when the front window has no TKorDoc; the sheet is still made, and the
    // ownership branch below handles that case.
    auto* doc = dynamic_cast<TKorDoc*>(front->GetDocument());
    std::unique_ptr<TWindow> made;
    try {
        made = TViewServer::NewTemplateWindow(kFeuilleRaccourcis, doc);
    } catch (const FrameworkError&) {
        return nullptr;
    }
    made->SetIdentifier(kFeuilleRaccourcis);
    // Only the first opening reads the template's frame; later ones reuse it, and a move or resize
    // of the sheet is not recorded here.
    if (Vide(gCadre)) gCadre = made->GetFrame();
    made->SetFrame(gCadre, false);
    if (TView* picture = made->FindSubView(FourChar("pict"))) picture->Show(false);
    if (auto* vue = dynamic_cast<TPdfView*>(made->FindSubView(FourChar("pdff")))) {
        Dimensionner(*vue);
        // The slider is bound to the view's own scale, so ActionPage finds the new zoom there
        // without reading the control.
        ISlider(made.get(), uint32_t(FourChar("echl")), &vue->GetScale(), ActionPage);
        for (int32_t id : {FourChar("I<<<"), FourChar("<<<<"), FourChar(">>>>"), FourChar(">>>I")})
            IButton(made.get(), uint32_t(id), ActionPage);
    }
    TWindow* sheet = nullptr;
    if (doc) {
        // Ownership moves to the document here and `made` becomes null, so only `sheet` may be
        // used from this point.
        sheet = doc->Fenetres().AdoptWindow(std::move(made));
        if (auto* flottante = dynamic_cast<TFloatWindow*>(sheet))
            flottante->SetOwner(doc->Fenetres().GetKorWin());
    } else {
        // A window of no document: kept for the rest of the run.
        static std::vector<std::unique_ptr<TWindow>> sansDocument;
        sansDocument.push_back(std::move(made));
        sheet = sansDocument.back().get();
    }
    sheet->Open();
    sheet->Show(true);
    return sheet;
}

void ActionPage(void* control) {
    auto* view = static_cast<TView*>(control);
    TWindow* window = view ? view->GetWindow() : nullptr;
    auto* vue = window ? dynamic_cast<TPdfView*>(window->FindSubView(FourChar("pdff"))) : nullptr;
    if (!vue) return;
    const int32_t pages = TPdfView::GetPageCount();
    const int32_t id = view->GetIdentifier();
    int32_t page = vue->GetPage();
    // The slider matches none of these identifiers and keeps the page. With no pages at all,
    // "next" from page 1 gives min(max(1, 0), 2) = 1.
    if (id == FourChar("I<<<"))
        page = 1;
    else if (id == FourChar("<<<<"))
        page = std::max(1, page - 1);
    else if (id == FourChar(">>>>"))
        page = std::min(std::max(1, pages), page + 1);
    else if (id == FourChar(">>>I"))
        page = std::max(1, pages);
    vue->SetPage(page);
    // Must follow SetPage, since the size is that of the view's current page.
    Dimensionner(*vue);
    vue->Invalidate();
}
