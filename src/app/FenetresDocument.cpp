// The document's end of the mouse road (the tracked phases into the active tool), its redraws
// of the drawing views, and the drop of another document's selection.

#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "drawing/ProcDessin.h"
#include "drawing/TraceBase.h"
#include "drawing/TraceGL.h"
#include "foundation/Commandes.h"
#include "foundation/TMatrice4.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <new>

// ---- Views

TKorView* TKorDoc::GetKorView() const {
    return fKorWin && fKorWin->IsOpen() ? fKorWin->GetKorView() : nullptr;
}

std::vector<TKorView*> TKorDoc::GetKorViews() const {
    std::vector<TKorView*> views;
    for (const auto& window : fWindows)
        if (auto* k = dynamic_cast<TKorWin*>(window.get()))
            if (TKorView* view = k->GetKorView()) views.push_back(view);
    return views;
}

// ---- Mouse tracking

void TKorDoc::DoTrackMouse(const XPoint3& point, TrackPhase phase) {
    if (phase == TrackPhase::kPress)
        DoTrackMouseBegin(point);
    else if (phase == TrackPhase::kRelease)
        DoTrackMouseEnd(point);
    // The cross-hair and the rubber band follow the tool's new state.
    if (TKorView* view = GetKorView()) view->SendMouseMovedEvent();
}

void TKorDoc::DoTrackMouseBegin(const XPoint3& point) {
    Fonction* tool = fFonctionActive;
    if (!tool) return;
    XPoint3 clic = point;
    // With Control held the typed point entry opens on the point: it may replace the point by
    // typed coordinates, and its "ignore" drops the press.
    if (platform::events::IsKeyDown(platform::events::kKeyControl)) {
        XPoint3 dernier = tool->LastClickPt();
        if (EditClickPt(clic, dernier) == uint32_t(framework::FourChar("ignr"))) return;
        tool = fFonctionActive;
        if (!tool) return;
    }
    ClicFonction(clic, tool->GetViewPoint(), false);
}

void TKorDoc::DoTrackMouseEnd(const XPoint3& point) {
    Fonction* tool = fFonctionActive;
    if (!tool) return;
    ClicFonction(point, tool->GetViewPoint(), true);
    // A finished temporary tool handed the mouse back: the buttons show the main tool.
    if (fFonctionActive != tool) MAJPictButton();
}

// ---- Redraws

void TKorDoc::TraceTrame(TDessin* dessin) {
    Trame* trame = fPrefs ? fPrefs->GetTrame() : nullptr;
    if (!dessin || !trame) return;
    // An OpenGL device replays the grid's own display list when it flushes: compiled again
    // then, so that it follows the grid's settings.
    if (dessin->UseOpenGL()) {
        if (BaseDD* base = GetBase()) base->SetReconstruireGL(0, 1);
        return;
    }
    if (!trame->fAffiche) return;
    ProcDessin* visitor = dessin->GetProcDessin();
    if (!visitor) return;
    PlanProj plan;
    dessin->GetPlanTravail(plan);
    trame->DoExplosion(*visitor, plan);
}

void TKorDoc::Tracer(TKorView* view) {
    if (!view) return;
    TDessin* dessin = view->GetDessin();
    if (!dessin) return;
    // With the automatic perspective on, a plain view's redraw is a hidden-line run.
    const PersParam* reglages = fPrefs ? fPrefs->GetPersParam() : nullptr;
    if (reglages && reglages->fVuePersActive && !dessin->UseOpenGL() && dessin == GetDessin()) {
        CalculPers();
        return;
    }
    BaseDD* base = GetBase();
    if (base && base->IsModified()) dessin->MakeNewClip();
    dessin->BeginDrawing(dessin->UseOpenGL() ? 0 : 1);
    dessin->SetWrMode(1);
    dessin->MiseAJourClipVol();
    // The outlines of the printed pages, when the print settings show them.
    if (GetPrintHandler()) GetPrintHandler()->DrawCadreImpression(dessin, nullptr);
    // The square of the model's limits.
    constexpr double kMin = -1e20, kMax = 1e20;
    dessin->MoveTo2(kMax, kMax, 0);
    dessin->LineTo2(kMin, kMax);
    dessin->LineTo2(kMin, kMin);
    dessin->LineTo2(kMax, kMin);
    dessin->LineTo2(kMax, kMax);
    TraceTrame(dessin);
    // The display box, when its switch is on (an OpenGL device compiles it into its list).
    if (base && base->GetClipBoite()) {
        XPoint3 min, max;
        base->GetPointsReference(&min, &max);
        TraceBoite(*base, dessin, min, max);
    }
    if (base) Trace(*base, dessin, nullptr, 1);
    dessin->EndDrawing(base);
}

namespace {

// A hidden-line result computed as a section that follows the work plane (no saved work
// environment chosen).
bool SectionSuitPlan(TDessin* dessin, PreferenceDoc* prefs) {
    const PrmPers* prm = dessin->GetPrmPers();
    if (!prm || prm->GetCoupe()->GetMode() == 0) return false;
    PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
    return pers && uint16_t(pers->fEnvironnement) == 0;
}

} // namespace

void TKorDoc::Tracer(long level) {
    TKorView* current = GetKorView();
    for (TKorView* view : GetKorViews()) {
        TDessin* dessin = view->GetDessin();
        const bool pers = dessin && dessin->IsPers();
        const bool isCurrent = view == current;
        bool redraw = false;
        if (level <= 1)
            redraw = true;
        else if (level == 2)
            redraw = isCurrent || !pers;
        else if (level == 3)
            redraw = isCurrent;
        else if (level == 4)
            redraw = pers ? SectionSuitPlan(dessin, fPrefs) : isCurrent;
        if (!redraw) continue;
        view->InvalidateAll(false, true);
        view->Draw();
    }
}

void TKorDoc::Retracer() {
    TKorView* view = GetKorView();
    if (!view) return;
    view->InvalidateAll(true, false);
    view->Draw();
}

// ---- Drop of another document's selection

bool TKorDoc::DropSelection(TKorDoc& source, const XPoint3& point, bool move) {
    BaseDD* from = source.GetBase();
    BaseDD* to = GetBase();
    if (!from || !to || from == to) return false;
    // The elements travel through a buffer of their own: the user's copy buffer stays as it is.
    std::unique_ptr<BaseDD> buffer(new (std::nothrow) BaseDD);
    if (!buffer || buffer->IBaseDD(nullptr, 0, 1) != 0) return false;
    if (from->Copier(buffer.get()) != 0 || buffer->GetNbElem() == 0) return false;
    // One undo step for the whole operation in each document that changes.
    {
        EtapeAnnulable etape(to, NomCommande(int16_t(cmd::kColler)));
        const uint32_t before = to->GetNbElem();
        to->Coller(this, buffer.get());
        if (to->GetNbElem() == before) {
            // No room: nothing was pasted, and the target's own selection must not move.
            etape.Abandonner();
            return false;
        }
        // The pasted copies are the selection: they move so that the start point lands on point.
        const XVecteur3 v = point - source.GetDropPoint();
        TMatrice4 m;
        m.InitTranslate(v.x, v.y, v.z);
        to->Transformer(m, 1);
    }
    // A move takes the elements out of the source only once the target holds them.
    if (move) {
        EtapeAnnulable etape(from, source.NomCommande(int16_t(cmd::kEffacer)));
        from->Effacer(0);
    }
    return true;
}

// ---- Message line

void TKorDoc::SetCouleurMessage(bool warning) {
    if (fKorWin) fKorWin->SetCouleurMessage(warning);
}

// ---- Menus

// ---- Palettes

namespace {

// The document's palettes that are shown (or hidden), at most TKorDoc::kMaxPalettes.
std::vector<TWindow*> Palettes(const TKorDoc* document, bool shown) {
    std::vector<TWindow*> found;
    for (TWindow* window : TWindow::AllWindows()) {
        if (found.size() >= TKorDoc::kMaxPalettes) break;
        if (window->GetKind() != WindowKind::kFloating || window->GetDocument() != document)
            continue;
        if (!window->IsOpen() || window->IsShown() != shown) continue;
        found.push_back(window);
    }
    return found;
}

} // namespace

TWindow* TKorDoc::GetPal(int32_t id) const {
    for (TWindow* window : TWindow::AllWindows())
        if (window->GetKind() == WindowKind::kFloating && window->GetDocument() == this &&
            window->GetIdentifier() == id)
            return window;
    return nullptr;
}

namespace {

// The palette stays above the document window (its transient parent), once both have their
// system windows.
void Owned(TWindow* palette, TWindow* owner) {
    QWidget* top = palette->TopLevel();
    QWidget* parent = owner ? owner->TopLevel() : nullptr;
    if (!top || !parent || !top->windowHandle() || !parent->windowHandle()) return;
    top->windowHandle()->setTransientParent(parent->windowHandle());
}

} // namespace

void TKorDoc::ActivateFloatWindow(TWindow* window) {
    for (TWindow* palette : Palettes(this, false)) {
        palette->Show(true);
        if (QWidget* top = palette->TopLevel()) top->setVisible(true);
    }
    auto* k = dynamic_cast<TKorWin*>(window);
    if (!k) return;
    fKorWin = k;
    if (TKorView* view = k->GetKorView()) {
        fDessin = view->GetDessin();
        fDevice = view->GetDessin();
    }
    for (TWindow* palette : Palettes(this, true))
        Owned(palette, k);
}

TWindow* TKorDoc::CreatePalWin(int16_t id, const LongRect* savedFrame, bool keepSize) {
    if (TWindow* palette = GetPal(id)) {
        palette->Select();
        return palette;
    }
    std::unique_ptr<TWindow> window;
    try {
        window = TViewServer::NewTemplateWindow(id, this);
    } catch (const FrameworkError& e) {
        throw FrameworkError{-108, e.param};
    }
    window->SetIdentifier(id);
    const LongRect& f = savedFrame ? *savedFrame : LongRect{};
    if (savedFrame && f.top != 0 && f.left != 0 && f.bottom != 0 && f.right != 0) {
        LongRect frame = f;
        if (keepSize) frame = {f.top, f.left, f.top + window->Height(), f.left + window->Width()};
        // Off the screen: moved back onto it.
        const LongRect screen = framework::ScreenRectFor(frame);
        const int32_t height = frame.bottom - frame.top, width = frame.right - frame.left;
        const int32_t top = std::clamp(frame.top, screen.top, std::max(screen.top, screen.bottom - height));
        const int32_t left = std::clamp(frame.left, screen.left, std::max(screen.left, screen.right - width));
        window->SetFrame({top, left, top + height, left + width}, false);
    }
    TWindow* palette = window.get();
    fWindows.push_back(std::move(window));
    palette->Open();
    palette->Show(true);
    Owned(palette, fKorWin);
    MAJPictButton();
    return palette;
}

void TKorDoc::DisactivateFloatWindow() {
    for (TWindow* palette : Palettes(this, true)) {
        palette->Show(false);
        if (QWidget* top = palette->TopLevel()) top->setVisible(false);
    }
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

} // namespace

void TKorDoc::MAJPictButton() {
    const CommandNumber n = fFonctionActive ? CommandNumber(fFonctionActive->GetNumero()) : 0;
    int32_t holder = 0;
    bool found = false;
    TWindow* toolPalette = nullptr;
    for (TWindow* window : WindowsOf(this)) {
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
    if (!found || !toolPalette) return;
    // The group button of the tool palette shows the tool last chosen from its group palette.
    TView* base = toolPalette->FindSubView(framework::FourChar("base"));
    if (!base) return;
    EachView(base, [&](TView* view) {
        TPictButton* button = PaletteButton(view);
        if (!button || button->GetUserValue() != holder || holder == 0) return;
        button->SetPictureRsrcID(n, true);
        button->SetCommand(n);
        button->SetEnfonce(true);
        button->Invalidate();
    });
}

bool TKorDoc::DoSetupPictButton() {
    const bool option = IsKorOptionKeyDown();
    bool changed = false;
    for (TWindow* window : WindowsOf(this))
        EachView(window, [&](TView* view) {
            if (TPictButton* button = PaletteButton(view))
                if (button->SetUpPict(option)) changed = true;
        });
    return changed;
}

bool TKorDoc::DoIdle(IdlePhase) {
    if (DoSetupPictButton()) MAJPictButton();
    return false;
}

TWindow* TKorDoc::GetWindowByIdentifier(int32_t id) const {
    for (TWindow* window : WindowsOf(this))
        if (window->GetIdentifier() == id) return window;
    return nullptr;
}

void TKorDoc::UpdatePictButtonState(int32_t key, bool pressed) {
    for (TWindow* window : WindowsOf(this))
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
