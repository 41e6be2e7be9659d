#include "app/KorWindow.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"

#include "foundation/Hooks.h"
#include "model/services/MessageLine.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"

#include <QEvent>
#include <QMainWindow>
#include <QPalette>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

using framework::FourChar;

namespace {

// Tells the window when its content changes size under it (a resize by the user).
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, TKorWin* window) : QObject(parent), fWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parent()) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            fWindow->ContentResized(size.height(), size.width());
        }
        return false;
    }

private:
    TKorWin* fWindow;
};

// Tells the window when the system moves or zooms its top-level widget; a move is held within
// the move bounds once the place has settled.
class TopWatch : public QObject {
public:
    TopWatch(QObject* parent, TKorWin* window) : QObject(parent), fWindow(window) {
        fSettle.setSingleShot(true);
        fSettle.setInterval(framework::kMoveSettleMs);
        QObject::connect(&fSettle, &QTimer::timeout, this,
                         [this] { fWindow->KeepWithinMoveBounds(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::Move) {
            fWindow->WindowMoved();
            fSettle.start();
        }
        if (event->type() == QEvent::WindowStateChange &&
            static_cast<QWidget*>(watched)->windowState().testFlag(Qt::WindowMaximized))
            fWindow->WindowZoomed();
        return false;
    }

private:
    TKorWin* fWindow;
    QTimer fSettle;
};

// The subviews that follow the bottom edge (move down by dV) and keep their size.
constexpr framework::ViewId kBottomBar[] = {FourChar("HIST"), FourChar("SNAP"), FourChar("GRID"),
                                            FourChar("GRDO"), FourChar("LAYR"), FourChar("DRWG"),
                                            FourChar("PERS"), FourChar("PIPE")};

TView* Sub(const TView* root, const char (&id)[5]) {
    return root->FindSubView(FourChar(id));
}

LongRect Grown(const LongRect& r, int32_t dV, int32_t dH) {
    return {r.top, r.left, r.bottom + dV, r.right + dH};
}

LongRect Moved(const LongRect& r, int32_t dV, int32_t dH) {
    return {r.top + dV, r.left + dH, r.bottom + dV, r.right + dH};
}

// The message line of the current target's document window.
void WriteStatus(const std::string& text) {
    for (TEventHandler* h = gDispatcher ? gDispatcher->GetTarget() : nullptr; h;
         h = h->GetNextHandler()) {
        if (auto* document = dynamic_cast<TKorDoc*>(h)) {
            if (TKorWin* window = document->Fenetres().GetKorWin()) window->AfficheMessage(text);
            return;
        }
    }
}

// A notice of the libraries: the message line of the front document's window, else the journal.
void WriteNotice(const std::string& text) {
    for (TEventHandler* h = gDispatcher ? gDispatcher->GetTarget() : nullptr; h;
         h = h->GetNextHandler()) {
        if (auto* document = dynamic_cast<TKorDoc*>(h)) {
            if (document->Fenetres().GetKorWin()) {
                document->AfficheMessage(text);
                return;
            }
            break;
        }
    }
    EcritJournal(text, {});
}

} // namespace

void InstallMessageLineWriter() {
    gMessageLineWriter = WriteNotice;
    MarkHook(Hook::kMessageLigne, true);
}

void ResetMessageLineWriterHook() {
    ResetMessageLineWriter();
    MarkHook(Hook::kMessageLigne, false);
}

// ---- TKorWin

TKorWin::TKorWin() = default;

TKorWin::~TKorWin() = default;

TKorDoc* TKorWin::GetKorDoc() const {
    return dynamic_cast<TKorDoc*>(GetDocument());
}

TKorView* TKorWin::GetKorView() const {
    return dynamic_cast<TKorView*>(FindSubView(FourChar("VKOR")));
}

void TKorWin::DoPostCreate(TEventHandler* document) {
    TWindow::DoPostCreate(document);
    auto* main = qobject_cast<QMainWindow*>(TopLevel());
    if (main && main->centralWidget() && !fResizeWatch) {
        fResizeWatch = new ResizeWatch(main->centralWidget(), this);
        main->centralWidget()->installEventFilter(fResizeWatch);
    }
    if (main && !fTopWatch) {
        fTopWatch = new TopWatch(main, this);
        main->installEventFilter(fTopWatch);
    }
}

void TKorWin::SetFrame(const LongRect& frame, bool invalidate) {
    TWindow::SetFrame(frame, invalidate);
    // The content view fills the window's content.
    if (!GetSubViews().empty())
        GetSubViews().front()->SetFrame({0, 0, Height(), Width()}, invalidate);
}

void TKorWin::ContentResized(int32_t height, int32_t width) {
    if (height == Height() && width == Width()) return;
    const LongRect frame = GetFrame();
    // The window's own frame only: its widget already has the size.
    TView::SetFrame({frame.top, frame.left, frame.top + height, frame.left + width}, false);
    if (!GetSubViews().empty()) GetSubViews().front()->SetFrame({0, 0, height, width}, true);
}

void TKorWin::AdaptToScreen() {
    const LongRect frame = GetFrame();
    const LongRect structure = GetStructureFrame();
    const LongRect screen = framework::ScreenRectFor(structure);
    const int32_t dV = (screen.bottom - screen.top) - 342, dH = (screen.right - screen.left) - 512;
    const bool holds = frame.bottom <= screen.bottom && frame.right <= screen.right;
    if (dV == 0 && dH == 0 && holds) return;
    // The room the screen leaves for the content below and right of its top-left corner.
    const int32_t roomV = screen.bottom - frame.top - (structure.bottom - frame.bottom);
    const int32_t roomH = screen.right - frame.left - (structure.right - frame.right);
    const int32_t height = std::min(Height() + dV, std::max(Height(), roomV));
    const int32_t width = std::min(Width() + dH, std::max(Width(), roomH));
    if (height == Height() && width == Width()) return;
    SetFrame({frame.top, frame.left, frame.top + height, frame.left + width}, true);
}

LongRect TKorWin::GetStandardStateFrame() const {
    const LongRect frame = GetFrame();
    const LongRect structure = GetStructureFrame();
    const LongRect screen = framework::ScreenRectFor(structure);
    // The framework's zoomed frame: the content of a window whose border fills the screen.
    LongRect standard{screen.top + (frame.top - structure.top),
                      screen.left + (frame.left - structure.left),
                      screen.bottom - (structure.bottom - frame.bottom),
                      screen.right - (structure.right - frame.right)};
    TKorDoc* document = GetKorDoc();
    if (!document) return standard;
    const TWindow* palette = document->Fenetres().GetWindowByIdentifier(
        document->IsLayout() ? 1017 : FenetresDocument::kPalOutils);
    if (!palette) return standard;
    standard.left += palette->Width() + 2 * (frame.left - structure.left);
    return standard;
}

LongRect TKorWin::GetDynamicMoveBounds() const {
    const LongRect desktop = framework::DesktopRect();
    const LongRect structure = GetStructureFrame();
    const int32_t width = structure.right - structure.left;
    const int32_t height = structure.bottom - structure.top;
    LongRect bounds = fMoveBounds;
    if (bounds.top == 0) bounds.top = desktop.top;
    if (bounds.left == 0) bounds.left = desktop.left - 9 * width / 10;
    if (bounds.bottom == 0) bounds.bottom = desktop.bottom + 9 * height / 10;
    if (bounds.right == 0) bounds.right = desktop.right + 9 * width / 10;
    return bounds;
}

void TKorWin::SimpleStagger(int32_t offsetV, int32_t offsetH, int32_t count) {
    LongRect frame = GetFrame();
    frame.top += offsetV * count;
    frame.bottom += offsetV * count;
    frame.left += offsetH * count;
    frame.right += offsetH * count;
    const LongRect screen = framework::ScreenRectFor(GetStructureFrame());
    // Never smaller than a sliver, whatever the count.
    const int32_t height = std::max(1, std::min(Height(), screen.bottom - frame.top));
    const int32_t width = std::max(1, std::min(Width(), screen.right - frame.left));
    SetFrame({frame.top, frame.left, frame.top + height, frame.left + width}, true);
}

void TKorWin::WindowMoved() {
    QWidget* top = TopLevel();
    auto* main = qobject_cast<QMainWindow*>(top);
    if (!main) return;
    // The frame follows the window's place (its content lies below the menu bar).
    const int bar = main->menuWidget() ? main->menuWidget()->sizeHint().height() : 0;
    const QRect g = top->geometry();
    const LongRect frame = GetFrame();
    if (frame.top != g.y() + bar || frame.left != g.x())
        TView::SetFrame({g.y() + bar, g.x(), g.y() + bar + Height(), g.x() + Width()}, false);
}

void TKorWin::KeepWithinMoveBounds() {
    QWidget* top = TopLevel();
    if (!top) return;
    const QRect g = top->geometry();
    // Back within the move bounds when dragged beyond them.
    const LongRect bounds = GetDynamicMoveBounds();
    const LongRect s = GetStructureFrame();
    int32_t dV = 0, dH = 0;
    if (s.bottom > bounds.bottom) dV = bounds.bottom - s.bottom;
    if (s.top + dV < bounds.top) dV = bounds.top - s.top;
    if (s.right > bounds.right) dH = bounds.right - s.right;
    if (s.left + dH < bounds.left) dH = bounds.left - s.left;
    if (dV != 0 || dH != 0) top->setGeometry(g.translated(dH, dV));
}

void TKorWin::WindowZoomed() {
    QWidget* top = TopLevel();
    if (!top) return;
    top->setWindowState(top->windowState() & ~Qt::WindowMaximized);
    SetFrame(GetStandardStateFrame(), true);
}

void TKorWin::GoAwayByUser() {
    TKorDoc* document = GetKorDoc();
    if (!document) {
        TWindow::GoAwayByUser();
        return;
    }
    // The last window closes its document (with the save question); another one only itself.
    if (document->Fenetres().GetNbKorWin() <= 1) {
        document->Close(false);
        return;
    }
    if (!IsClosable()) return;
    Close();
    document->Fenetres().ForgetWindow(this);
}

void TKorWin::Activate(bool active) {
    TKorDoc* document = GetKorDoc();
    if (!document) return;
    // Whether the target's chain passes through h.
    const auto cibleVia = [](const TEventHandler* h) {
        for (TEventHandler* t = gDispatcher ? gDispatcher->GetTarget() : nullptr; t;
             t = t->GetNextHandler())
            if (t == h) return true;
        return false;
    };
    if (active) {
        // A window of a document being closed takes nothing back.
        if (document->IsClosed()) return;
        // The document of the window brought to the front takes the commands, unless the
        // target is already a view of this window (a field being edited keeps its target).
        if (gDispatcher && !cibleVia(this)) gDispatcher->SetTarget(document);
        document->Fenetres().ActivateFloatWindow(this);
        framework::SetupMenus();
        return;
    }
    // Deactivated: the commands that went to this window or its document go to the application
    // (a modal pose keeps the target it noted and gives it back itself), and the menus follow.
    if (gDispatcher && gApplication && !gModalDialogOpen && cibleVia(document))
        gDispatcher->SetTarget(gApplication);
    // The palettes hide when another document's window comes to the front (it shows its own).
    // A modal window in front (a question, a notice, a dialog) is the program's own, over this
    // window: the palettes stay shown, as they stay while the program is in front.
    TWindow* front = TWindow::FrontWindow();
    const bool modalDevant = front && front->GetKind() == WindowKind::kModal;
    if (!modalDevant && (!front || front->GetDocument() != GetDocument()))
        document->Fenetres().DisactivateFloatWindow();
    framework::SetupMenus();
}

void TKorWin::AfficheMessage(const std::string& text) {
    auto* line = dynamic_cast<TStaticText*>(FindSubView(FourChar("mess")));
    if (!line) return;
    line->SetText(text, true);
}

void TKorWin::SetCouleurMessage(bool warning) {
    TView* line = FindSubView(FourChar("mess"));
    if (!line || !line->GetPeer()) return;
    QWidget* peer = line->GetPeer();
    QPalette palette = peer->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(warning ? kMessageWarning : kMessageNormal));
    peer->setPalette(palette);
    peer->setAutoFillBackground(true);
    line->Invalidate();
}

// ---- TKorWinView

void TKorWinView::SetFrame(const LongRect& frame, bool invalidate) {
    const int32_t oldHeight = Height(), oldWidth = Width();
    TView::SetFrame(frame, invalidate);
    const int32_t dV = Height() - oldHeight, dH = Width() - oldWidth;
    if (dV == 0 && dH == 0) return;
    // The drawing view and the message line grow only when the size is not the one asked for
    // already or when asked to redraw; the others always follow.
    const bool grow =
        invalidate || Height() != frame.bottom - frame.top || Width() != frame.right - frame.left;
    if (grow) {
        if (TView* view = Sub(this, "VKOR")) view->SetFrame(Grown(view->GetFrame(), dV, dH), true);
        if (TView* line = Sub(this, "mess")) line->SetFrame(Grown(line->GetFrame(), 0, dH), true);
    }
    if (TView* bar = Sub(this, "hsrl")) {
        const LongRect r = bar->GetFrame();
        bar->SetFrame({r.top + dV, r.left, r.bottom + dV, r.right + dH}, true);
    }
    if (TView* bar = Sub(this, "vsrl")) {
        const LongRect r = bar->GetFrame();
        bar->SetFrame({r.top, r.left + dH, r.bottom + dV, r.right + dH}, true);
    }
    if (TView* strip = Sub(this, "coor")) {
        const LongRect r = strip->GetFrame();
        strip->SetFrame({r.top + dV, r.left, r.bottom + dV, r.right + dH}, true);
    }
    for (framework::ViewId id : kBottomBar)
        if (TView* button = FindSubView(id))
            button->SetFrame(Moved(button->GetFrame(), dV, 0), true);
}

void InitUWinKor() {
    TClassRegistry::RegisterClass("TKorWin", FourChar("bwin"), [] {
        return std::unique_ptr<TView>(std::make_unique<TKorWin>());
    });
    TClassRegistry::RegisterClass(
        "TKorWinView", 0, [] { return std::unique_ptr<TView>(std::make_unique<TKorWinView>()); });
    gStatusWriter = WriteStatus;
}
