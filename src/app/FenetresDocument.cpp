// The windows of a document: its document windows and their drawing views, its palettes and
// their picture buttons, the message line's colour and the palette places in the preferences.

#include "app/FenetresDocument.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"

#include "drawing/TDessin.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"

#include "platform/framework/Controls.h"
#include "platform/framework/FrameworkError.h"
#include "platform/framework/TFloatWindow.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/ViewTemplate.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <string>

FenetresDocument::FenetresDocument(TKorDoc& document) : fDoc(document) {}

FenetresDocument::~FenetresDocument() {
    Liberer();
}

void FenetresDocument::Liberer() {
    fKorWin = nullptr;
    fWindows.clear();
    fClosedWindows.clear();
}

// ---- Document windows

TWindow* FenetresDocument::MakeKorWin() {
    std::unique_ptr<TWindow> window;
    try {
        window = TViewServer::NewTemplateWindow(1000, &fDoc);
    } catch (const FrameworkError& e) {
        throw FrameworkError{-108, e.param};
    }
    if (auto* view = dynamic_cast<TKorView*>(window->FindSubView(framework::FourChar("VKOR")))) {
        // The view paints the database's background colour, read at each redraw.
        BaseDD* base = fDoc.GetBase();
        view->GetDessin()->couleurFond = base ? base->GetCouleurFondRef() : nullptr;
        view->SetDrawArea(true);
        fDoc.Vues().SetVue(view->GetDessin());
    }
    fKorWin = dynamic_cast<TKorWin*>(window.get());
    if (fKorWin) {
        fKorWin->AdaptToScreen();
        // A new window opens down and right of the document windows already open.
        int32_t open = 0;
        for (TWindow* other : TWindow::Windows())
            if (other->GetKind() == WindowKind::kDocument) ++open;
        if (open > 0) fKorWin->SimpleStagger(kStaggerOffset, kStaggerOffset, open % kStaggerCycle);
    }
    fWindows.push_back(std::move(window));
    return fWindows.back().get();
}

void FenetresDocument::SuivreCouleurFond() {
    BaseDD* base = fDoc.GetBase();
    for (TKorView* view : GetKorViews())
        if (TDessin* dessin = view->GetDessin())
            dessin->couleurFond = base ? base->GetCouleurFondRef() : nullptr;
}

void FenetresDocument::FermerTout() {
    for (const auto& window : fWindows)
        window->Close();
}

size_t FenetresDocument::GetNbKorWin() const {
    size_t count = 0;
    for (const auto& window : fWindows)
        if (window->IsOpen() && dynamic_cast<TKorWin*>(window.get())) ++count;
    return count;
}

void FenetresDocument::ForgetWindow(TWindow* window) {
    for (auto it = fWindows.begin(); it != fWindows.end(); ++it) {
        if (it->get() != window) continue;
        fClosedWindows.push_back(std::move(*it));
        fWindows.erase(it);
        break;
    }
    if (window == fKorWin) {
        fKorWin = nullptr;
        for (const auto& w : fWindows)
            if (auto* k = dynamic_cast<TKorWin*>(w.get())) fKorWin = k;
        fARetracer = fKorWin != nullptr;
    }
    // The document's drawing was the forgotten window's: it becomes the current window's.
    if (auto* k = dynamic_cast<TKorWin*>(window);
        k && k->GetKorView() && fDoc.Vues().GetDessinDevice() == k->GetKorView()->GetDessin())
        fDoc.Vues().SetVue(fKorWin && fKorWin->GetKorView() ? fKorWin->GetKorView()->GetDessin()
                                                            : nullptr);
}

// SetPalPrefsKor, SaveGlobalsPrefsKor, RestoreGlobalsPrefsKor and RouvrirPalettes:
// FenetresDocumentPalettes.cpp.

// ---- Views

TKorView* FenetresDocument::GetKorView() const {
    return fKorWin && fKorWin->IsOpen() ? fKorWin->GetKorView() : nullptr;
}

std::vector<TKorView*> FenetresDocument::GetKorViews() const {
    std::vector<TKorView*> views;
    for (const auto& window : fWindows)
        if (auto* k = dynamic_cast<TKorWin*>(window.get()))
            if (TKorView* view = k->GetKorView()) views.push_back(view);
    return views;
}

// ---- Message line

void FenetresDocument::SetCouleurMessage(bool warning) {
    if (fKorWin) fKorWin->SetCouleurMessage(warning);
}

// ---- Palettes

namespace {

// The document's palettes that are shown (or hidden), at most FenetresDocument::kMaxPalettes.
std::vector<TWindow*> Palettes(const TKorDoc* document, bool shown) {
    std::vector<TWindow*> found;
    for (TWindow* window : TWindow::AllWindows()) {
        if (found.size() >= FenetresDocument::kMaxPalettes) break;
        if (window->GetKind() != WindowKind::kFloating || window->GetDocument() != document)
            continue;
        if (!window->IsOpen() || window->IsShown() != shown) continue;
        found.push_back(window);
    }
    return found;
}

} // namespace

TWindow* FenetresDocument::GetPal(int32_t id) const {
    for (TWindow* window : TWindow::AllWindows())
        if (window->GetKind() != WindowKind::kDocument && window->GetDocument() == &fDoc &&
            window->GetIdentifier() == id && window->IsOpen())
            return window;
    return nullptr;
}

TWindow* FenetresDocument::AdoptWindow(std::unique_ptr<TWindow> window) {
    if (!window) return nullptr;
    window->SetDocument(&fDoc);
    fWindows.push_back(std::move(window));
    return fWindows.back().get();
}

void FenetresDocument::ActivateFloatWindow(TWindow* window) {
    bool autreFenetre = false;
    if (auto* k = dynamic_cast<TKorWin*>(window)) {
        autreFenetre = (fKorWin && fKorWin != k) || fARetracer;
        fARetracer = false;
        fKorWin = k;
        if (TKorView* view = k->GetKorView()) fDoc.Vues().SetVue(view->GetDessin());
    }
    // The tools draw in the window in front only: a window of this document brought back to the
    // front shows the model again as it is now (a hidden-line result it shows is left as it is).
    if (autreFenetre && !fDoc.Perspective().MontreResultat()) fDoc.Vues().Retracer();
    // The palettes stay above the window activated, which the system is told before they show.
    // So do the application's own floating windows (its preference window), which serve
    // whichever document is in front: left with no owner, or with the window of a document now
    // behind, they would fall behind this window at its first click.
    for (TWindow* w : TWindow::AllWindows())
        if (auto* palette = dynamic_cast<TFloatWindow*>(w);
            palette && palette->IsOpen() && fKorWin &&
            (palette->GetDocument() == &fDoc || palette->GetDocument() == nullptr))
            palette->SetOwner(fKorWin);
    for (TWindow* palette : Palettes(&fDoc, false))
        palette->Show(true);
    // Lengths are shown and read in one unit shared by every document: the document brought to
    // the front makes its own unit that unit (a document opened keeps the unit it was saved
    // with, and two documents in different units each show theirs), and its windows show their
    // values again in it.
    BaseDD* base = fDoc.GetBase();
    if (base && gPref && uint32_t(gPref->fUniteCourante) != base->GetUniteLongeurIndex()) {
        base->SetUniteLongeur(0);
        gPalettesDocument->UpdateFenetres(&fDoc);
    }
}

TWindow* FenetresDocument::CreatePalWin(int16_t id, const LongRect* savedFrame, bool keepSize) {
    if (TWindow* palette = GetPal(id)) {
        palette->Show(true);
        palette->Select();
        return palette;
    }
    std::unique_ptr<TWindow> window;
    try {
        window = gPalettesDocument->NouvellePalette(&fDoc, id);
    } catch (const FrameworkError& e) {
        throw FrameworkError{-108, e.param};
    }
    if (!window) throw FrameworkError{-108, "palette " + std::to_string(id)};
    window->SetIdentifier(id);
    const LongRect& f = savedFrame ? *savedFrame : LongRect{};
    const bool placed = savedFrame && f.top != 0 && f.left != 0 && f.bottom != 0 && f.right != 0;
    if (placed) {
        // A stored frame may hold any four numbers: its size is taken in 64 bits, and one that
        // is not a size a window can have gives way to the palette's own.
        int64_t height = int64_t(f.bottom) - f.top, width = int64_t(f.right) - f.left;
        if (keepSize || height <= 0 || width <= 0 || height > INT16_MAX || width > INT16_MAX) {
            height = window->Height();
            width = window->Width();
        }
        // Off the screen: moved back onto it.
        window->SetFrame(framework::PlaceOnScreen(f.top, f.left, int32_t(height), int32_t(width)),
                         false);
    }
    gPalettesDocument->PalettePlacee(window.get(), placed);
    if (placed) {
        // The palette takes its own size as it is placed, which may not be the stored one: it is
        // kept wholly on the screen with the size it has.
        const LongRect g = window->GetFrame();
        const LongRect onScreen =
            framework::PlaceOnScreen(g.top, g.left, window->Height(), window->Width());
        if (onScreen.top != g.top || onScreen.left != g.left)
            window->Locate(onScreen.top, onScreen.left, false);
    }
    TWindow* palette = AdoptWindow(std::move(window));
    if (auto* flottante = dynamic_cast<TFloatWindow*>(palette)) flottante->SetOwner(fKorWin);
    palette->Open();
    palette->Show(true);
    MAJPictButton();
    return palette;
}

void FenetresDocument::DisactivateFloatWindow() {
    for (TWindow* palette : Palettes(&fDoc, true))
        palette->Show(false);
}

// ---- Picture buttons

namespace {

// The document's windows and palettes.
std::vector<TWindow*> WindowsOf(const TKorDoc* document) {
    std::vector<TWindow*> windows;
    for (TWindow* window : TWindow::AllWindows())
        if (window->GetDocument() == document) windows.push_back(window);
    return windows;
}

// Every view of the tree, depth first, the root first.
template <class F> void EachView(TView* root, const F& f) {
    f(root);
    for (const auto& sub : root->GetSubViews())
        EachView(sub.get(), f);
}

// A picture button of the palettes (not a state button, which shows a switch).
TPictButton* PaletteButton(TView* view) {
    if (view->GetClassSignature() != framework::FourChar("pctb")) return nullptr;
    return dynamic_cast<TPictButton*>(view);
}

// Whether the template of a family palette holds a picture button of that command.
bool FamilleContient(int16_t famille, CommandNumber commande) {
    const framework::TemplateParse& parse = framework::LoadViewTemplate(famille);
    if (!parse.result) return false;
    bool trouve = false;
    const auto parcourir = [&](const framework::TemplateView& vue, const auto& suite) -> void {
        if (vue.signature == framework::FourChar("pctb") &&
            vue.Number("picture") == int32_t(commande))
            trouve = true;
        for (const framework::TemplateView& sous : vue.subviews)
            if (!trouve) suite(sous, suite);
    };
    parcourir(parse.result->root, parcourir);
    return trouve;
}

} // namespace

void FenetresDocument::MAJPictButton() {
    Fonction* active = fDoc.Outils().FonctionActive();
    const CommandNumber n = active ? CommandNumber(active->GetNumero()) : 0;
    int32_t holder = 0;
    bool found = false;
    TWindow* toolPalette = nullptr;
    for (TWindow* window : WindowsOf(&fDoc)) {
        if (window->GetIdentifier() == kPalOutils && window->IsOpen()) toolPalette = window;
        EachView(window, [&](TView* view) {
            TPictButton* button = PaletteButton(view);
            if (!button) return;
            if (n != 0 && button->GetCommand() == n) {
                button->SetEnfonce(true);
                button->Invalidate();
                holder = window->GetIdentifier();
                found = true;
            } else if (button->IsEnfonce()) {
                button->SetEnfonce(false);
                button->Invalidate();
            }
        });
    }
    if (!toolPalette || n == 0) return;
    // The group button of the tool palette shows the tool last chosen from its group palette.
    TView* base = toolPalette->FindSubView(framework::FourChar("base"));
    if (!base) return;
    // A tool chosen otherwise than from an open palette (a menu, a key): the group whose palette
    // holds it shows it pressed all the same, so that the active tool is always seen.
    bool shown = false;
    if (!found)
        EachView(base, [&](TView* view) {
            TPictButton* button = PaletteButton(view);
            if (shown || !button || button->GetOptionPalette() == 0) return;
            if (!FamilleContient(button->GetOptionPalette(), n)) return;
            holder = button->GetOptionPalette();
            shown = true;
        });
    if (!found && !shown) return;
    EachView(base, [&](TView* view) {
        TPictButton* button = PaletteButton(view);
        if (!button || button->GetOptionPalette() != holder || holder == 0) return;
        button->SetPictureRsrcID(n, true);
        button->SetEnfonce(true);
        button->Invalidate();
    });
}

bool FenetresDocument::DoSetupPictButton() {
    const bool option = IsKorOptionKeyDown();
    bool changed = false;
    for (TWindow* window : WindowsOf(&fDoc))
        EachView(window, [&](TView* view) {
            if (TPictButton* button = PaletteButton(view))
                if (button->SetUpPict(option)) changed = true;
        });
    return changed;
}

TWindow* FenetresDocument::GetWindowByIdentifier(int32_t id) const {
    for (TWindow* window : WindowsOf(&fDoc))
        if (window->GetIdentifier() == id) return window;
    return nullptr;
}

void FenetresDocument::UpdatePictButtonState(int32_t key, bool pressed) {
    for (TWindow* window : WindowsOf(&fDoc))
        EachView(window, [&](TView* view) {
            if (view->GetClassSignature() != framework::FourChar("ptbs") ||
                view->GetIdentifier() != key)
                return;
            if (auto* button = dynamic_cast<TPictButton*>(view)) {
                button->SetEnfonce(pressed);
                button->Invalidate();
            }
        });
}
