#include "platform/framework/TFloatWindow.h"

#include "platform/framework/TEventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kToggleSize = 9;

// Tells the window when the system moves, resizes, maximises or activates its top-level widget (a
// move is held within the move bounds once the place has settled), and hands on the keys that
// none of its controls used.
class FloatWatch : public QObject {
public:
    FloatWatch(QObject* parent, TFloatWindow* window) : QObject(parent), fWindow(window) {
        fSettle.setSingleShot(true);
        fSettle.setInterval(framework::kMoveSettleMs);
        QObject::connect(&fSettle, &QTimer::timeout, this,
                         [this] { fWindow->KeepWithinMoveBounds(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        auto* top = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Move:
            fWindow->WindowMoved();
            fSettle.start();
            break;
        case QEvent::Resize: {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            fWindow->WindowResized(size.height(), size.width());
            break;
        }
        case QEvent::WindowActivate:
            fWindow->KeyboardOnActivation();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return fWindow->PassKeyOn(static_cast<QKeyEvent*>(event));
        case QEvent::WindowStateChange:
            // The window manager's maximise button is the palette's zoom box.
            if (top->windowState().testFlag(Qt::WindowMaximized)) fWindow->MaximiseParLeSysteme();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TFloatWindow* fWindow;
    QTimer fSettle;
};

} // namespace

TFloatWindow::TFloatWindow() {
    SetResizable(true);
}

TFloatWindow::TFloatWindow(WindowKind kind) : TWindow(kind) {
    SetResizable(true);
}

TFloatWindow::~TFloatWindow() = default;

void TFloatWindow::Watch() {
    QWidget* top = TopLevel();
    if (!top || fWatch) return;
    fWatch = new FloatWatch(top, this);
    top->installEventFilter(fWatch);
    // A palette is seldom the active window (the drawing keeps the keyboard): its buttons' help
    // tags show when the mouse rests on them all the same.
    top->setAttribute(Qt::WA_AlwaysShowToolTips);
    auto* toggle = new QToolButton(top);
    toggle->setObjectName("zoom");
    toggle->setArrowType(Qt::DownArrow);
    toggle->setAutoRaise(true);
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setFixedSize(kToggleSize, kToggleSize);
    toggle->setToolTip(QStringLiteral("Full or small size"));
    QObject::connect(toggle, &QToolButton::clicked, toggle, [this] { Zoom(kInZoomOut); });
    fToggle = toggle;
    PlaceToggle();
}

void TFloatWindow::DoPostCreate(TEventHandler* document) {
    TWindow::DoPostCreate(document);
    Watch();
}

void TFloatWindow::PlaceToggle() {
    if (!fToggle) return;
    const bool sizes = !(fMin == fMax);
    fToggle->setVisible(sizes);
    if (!sizes) return;
    fToggle->setArrowType(Height() >= fMax.v && Width() >= fMax.h ? Qt::UpArrow : Qt::DownArrow);
    fToggle->move(std::max(0, Width() - kToggleSize), std::max(0, Height() - kToggleSize));
    fToggle->raise();
}

void TFloatWindow::ApplyOwner() {
    QWidget* top = TopLevel();
    if (!top || !top->isWindow()) return;
    QWindow* parent = nullptr;
    if (fOwnerTop) {
        // The owner needs its system window before it can be a transient parent.
        fOwnerTop->winId();
        parent = fOwnerTop->windowHandle();
    }
    top->winId();
    QWindow* handle = top->windowHandle();
    if (!handle || handle->transientParent() == parent) return;
    // The system reads the transient parent when it shows the window: a shown window is shown
    // again.
    const bool visible = top->isVisible();
    if (visible) top->hide();
    handle->setTransientParent(parent);
    if (visible) top->show();
}

void TFloatWindow::SetOwner(TWindow* owner) {
    fOwner = owner;
    fOwnerTop = owner ? owner->TopLevel() : nullptr;
    Watch();
    ApplyOwner();
}

void TFloatWindow::Show(bool shown) {
    TWindow::Show(shown);
    QWidget* top = TopLevel();
    if (!top || !IsOpen() || IsHiddenBySuspend()) return;
    if (shown) {
        ApplyOwner();
        top->show();
        if (QGuiApplication::platformName() != "offscreen") top->raise();
    } else {
        top->hide();
    }
}

void TFloatWindow::MaximiseParLeSysteme() {
    QWidget* top = TopLevel();
    if (!top) return;
    // Back to a plain window first: the window manager puts back the size the window had, and
    // the size the toggle then gives comes after that.
    top->setWindowState(top->windowState() & ~Qt::WindowMaximized);
    // The system telling again of the request being answered: the toggle is under way.
    if (fZoomSysteme) return;
    // A window manager may give the window its largest size before it says it is maximised:
    // the toggle starts from the size the window had before.
    if (fAvantSysteme.v > 0 && fAvantSysteme.h > 0 && Height() >= fMax.v && Width() >= fMax.h) {
        const LongRect f = GetFrame();
        TView::SetFrame({f.top, f.left, f.top + fAvantSysteme.v, f.left + fAvantSysteme.h}, false);
    }
    fAvantSysteme = {0, 0};
    Zoom(kInZoomOut);
    // Under way until the window has the size the toggle gave (or a while has passed, should the
    // system not report it).
    fZoomSysteme = true;
    fCibleZoom = {Height(), Width()};
    QTimer::singleShot(4 * framework::kMoveSettleMs, top, [this] { fZoomSysteme = false; });
}

void TFloatWindow::SetFrame(const LongRect& frame, bool invalidate) {
    // A size the program gives: no size of the system's is pending.
    fAvantSysteme = {0, 0};
    QWidget* top = TopLevel();
    const int height = frame.bottom - frame.top, width = frame.right - frame.left;
    // A size outside the limits widens them (the owner sets its limits first).
    if (top) {
        top->setMinimumSize(std::min(top->minimumWidth(), width),
                            std::min(top->minimumHeight(), height));
        top->setMaximumSize(std::max(top->maximumWidth(), width),
                            std::max(top->maximumHeight(), height));
    }
    TWindow::SetFrame(frame, invalidate);
    PlaceToggle();
}

void TFloatWindow::SetResizeLimits(ViewPoint minimum, ViewPoint maximum) {
    fMin = minimum;
    fMax = {std::max(minimum.v, maximum.v), std::max(minimum.h, maximum.h)};
    if (QWidget* top = TopLevel()) {
        top->setMinimumSize(std::max(1, fMin.h), std::max(1, fMin.v));
        top->setMaximumSize(std::max(1, fMax.h), std::max(1, fMax.v));
    }
    PlaceToggle();
}

LongRect TFloatWindow::GetDynamicMoveBounds() const {
    return framework::DesktopRect();
}

void TFloatWindow::WindowMoved() {
    QWidget* top = TopLevel();
    if (!top) return;
    const QRect g = top->geometry();
    const LongRect frame = GetFrame();
    if (frame.top != g.y() || frame.left != g.x())
        TView::SetFrame({g.y(), g.x(), g.y() + Height(), g.x() + Width()}, false);
}

void TFloatWindow::KeepWithinMoveBounds() {
    QWidget* top = TopLevel();
    if (!top || !top->isVisible()) return;
    // Back within the move bounds when dragged beyond them.
    const QRect g = top->geometry();
    const LongRect bounds = GetDynamicMoveBounds();
    const LongRect s = GetStructureFrame();
    int32_t dV = 0, dH = 0;
    if (s.bottom > bounds.bottom) dV = bounds.bottom - s.bottom;
    if (s.top + dV < bounds.top) dV = bounds.top - s.top;
    if (s.right > bounds.right) dH = bounds.right - s.right;
    if (s.left + dH < bounds.left) dH = bounds.left - s.left;
    if (dV != 0 || dH != 0) top->setGeometry(g.translated(dH, dV));
}

void TFloatWindow::KeyboardOnActivation() {
    QWidget* top = TopLevel();
    if (!top) return;
    // A field the user is typing in (the target) keeps the keyboard; otherwise the window takes it
    // itself, so that no control of it takes the keys on the way to the target.
    if (QWidget* focus = top->focusWidget(); focus && focus != top) {
        auto* view = gDispatcher ? dynamic_cast<TView*>(gDispatcher->GetTarget()) : nullptr;
        QWidget* peer = view ? view->GetPeer() : nullptr;
        if (peer && (peer == focus || peer->isAncestorOf(focus))) return;
    }
    top->setFocus(Qt::ActiveWindowFocusReason);
}

bool TFloatWindow::PassKeyOn(QKeyEvent* event) {
    QWidget* top = TopLevel();
    if (!top || gModalDialogOpen) return false;
    // The target's widget: the drawing view of the front document, or a field being edited.
    QWidget* to = nullptr;
    if (auto* view = gDispatcher ? dynamic_cast<TView*>(gDispatcher->GetTarget()) : nullptr)
        to = view->GetPeer();
    // A target that is no view (a document, the application): the front window's keyboard.
    if (!to)
        if (TWindow* front = FrontWindow(); front && front->TopLevel())
            to = front->TopLevel()->focusWidget() ? front->TopLevel()->focusWidget()
                                                  : front->TopLevel();
    // A key of the target itself that it did not use goes no further.
    if (!to || to == top || top->isAncestorOf(to)) return false;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                   event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(to, &copy);
    event->setAccepted(copy.isAccepted());
    return true;
}

void TFloatWindow::WindowResized(int32_t height, int32_t width) {
    if (fZoomSysteme && height == fCibleZoom.v && width == fCibleZoom.h) fZoomSysteme = false;
    if (height == Height() && width == Width()) return;
    // The size the window had before the system changed it (a maximise request that follows
    // may have given it its largest size first).
    fAvantSysteme = {Height(), Width()};
    const LongRect frame = GetFrame();
    TView::SetFrame({frame.top, frame.left, frame.top + height, frame.left + width}, false);
    if (!GetSubViews().empty()) GetSubViews().front()->Invalidate();
    PlaceToggle();
}
