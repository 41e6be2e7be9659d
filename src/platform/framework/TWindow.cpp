/*
 * Gives the root of a view tree its top-level widget and records which windows are open and in
 * what order. Open, Select and Close maintain one front-to-back list, and a change of the front
 * document or modal window deactivates the old one and activates the new. System close and
 * activation events come in through a filter that calls back into the window. PoseModally runs a
 * window until a result comes back, and restores the modal flag whether the run returns or throws.
 * The top-level widget must exist before a window can be opened or centred.
 */
#include "platform/framework/TWindow.h"

#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/system/Alerts.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <limits>

// True while PoseModally runs; it is saved and restored there, so ending a nested dialog leaves it
// true for the outer one.
bool gModalDialogOpen = false;

namespace {

// Open windows, front first. The pointers do not own; the destructor takes its window out.
std::vector<TWindow*>& WindowList() {
    static std::vector<TWindow*> windows;
    return windows;
}

// Windows from construction to destruction, open or not.
std::vector<TWindow*>& MadeWindows() {
    static std::vector<TWindow*> windows;
    return windows;
}

std::optional<LongRect>& ScreenOverride() {
    static std::optional<LongRect> rect;
    return rect;
}

LongRect FromQRect(const QRect& r) {
    // Built from position and size because QRect's bottom() and right() are inclusive: y 10 with
    // height 20 gives bottom 30, not 29.
    return {r.y(), r.x(), r.y() + r.height(), r.x() + r.width()};
}

// Turns the system's close request into GoAwayByUser (the window decides whether it closes).
class CloseFilter : public QObject {
public:
    CloseFilter(QObject* parent, TWindow* window) : QObject(parent), fWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == parent()) {
            // Ignoring the event and returning true keeps Qt from hiding the widget itself.
            event->ignore();
            if (!gModalDialogOpen || fWindow->GetKind() == WindowKind::kModal) {
                try {
                    fWindow->GoAwayByUser();
                } catch (...) {
                    // Told, not swallowed: the window stays as the failure left it.
                    ReportException(std::current_exception(), "close request");
                }
            }
            return true;
        }
        // The system activated a regular window (the user clicked it): it comes to the front
        // of our list too, which activates it and deactivates the one before.
        if (event->type() == QEvent::WindowActivate && watched == parent() && fWindow->IsOpen() &&
            (fWindow->GetKind() == WindowKind::kDocument ||
             fWindow->GetKind() == WindowKind::kModal) &&
            (TWindow::Windows().empty() || TWindow::Windows().front() != fWindow))
            fWindow->Select();
        return false;
    }

private:
    TWindow* fWindow;
};

} // namespace

namespace framework {

// Takes the screen that overlaps rect the most, then the one holding its centre, then the primary
// one. Overlap is measured on the full screen, but the result is the available part, without task
// bars or docks. With no screen at all it is 342 high by 512 wide.
LongRect ScreenRectFor(const LongRect& rect) {
    if (ScreenOverride()) return *ScreenOverride();
    // Any four numbers may come (a frame stored in a file): the centre and the size are taken in
    // 64 bits, the size then kept within what a rectangle of the toolkit holds.
    const auto centre = [](int32_t a, int32_t b) { return int32_t((int64_t(a) + b) / 2); };
    const auto taille = [](int32_t a, int32_t b) {
        return int(std::clamp<int64_t>(int64_t(b) - a, 0, std::numeric_limits<int>::max() / 2));
    };
    const QPoint milieu(centre(rect.left, rect.right), centre(rect.top, rect.bottom));
    QScreen* best = nullptr;
    int64_t bestArea = -1;
    // Position is at most 2^30 and size at most 2^30 - 1, so the far edge still fits in an int.
    const QRect r(std::clamp(rect.left, -(1 << 30), 1 << 30),
                  std::clamp(rect.top, -(1 << 30), 1 << 30), taille(rect.left, rect.right),
                  taille(rect.top, rect.bottom));
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(r);
        const int64_t area = static_cast<int64_t>(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    // Zero means no screen overlaps, though best is then set to the first one.
    if (bestArea <= 0) best = QGuiApplication::screenAt(milieu);
    if (!best) best = QGuiApplication::primaryScreen();
    if (!best) return {0, 0, 342, 512};
    return FromQRect(best->availableGeometry());
}

// Keeps the size and shifts the position. On a screen of {0, 0, 342, 512}, a window 100 high and
// 200 wide at top 300, left 400 becomes {242, 312, 342, 512}.
LongRect PlaceOnScreen(int64_t top, int64_t left, int32_t height, int32_t width) {
    constexpr int64_t kLimite = int64_t(1) << 30;
    const int64_t h = std::clamp<int64_t>(height, 0, kLimite);
    const int64_t w = std::clamp<int64_t>(width, 0, kLimite);
    const int64_t t = std::clamp(top, -kLimite, kLimite);
    const int64_t l = std::clamp(left, -kLimite, kLimite);
    const LongRect screen = ScreenRectFor({int32_t(t), int32_t(l), int32_t(t + h), int32_t(l + w)});
    // The inner max keeps the upper bound from falling below the lower one when the window is
    // taller than the screen; it then starts at the top edge and runs past the bottom.
    const int64_t placeT =
        std::clamp<int64_t>(t, screen.top, std::max<int64_t>(screen.top, screen.bottom - h));
    const int64_t placeL =
        std::clamp<int64_t>(l, screen.left, std::max<int64_t>(screen.left, screen.right - w));
    return {int32_t(placeT), int32_t(placeL), int32_t(placeT + h), int32_t(placeL + w)};
}

LongRect DesktopRect() {
    if (ScreenOverride()) return *ScreenOverride();
    QRect desktop;
    for (QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->availableGeometry());
    if (desktop.isEmpty()) return {0, 0, 342, 512};
    return FromQRect(desktop);
}

void OverrideScreenRect(std::optional<LongRect> rect) {
    ScreenOverride() = rect;
}

} // namespace framework

// No widget yet; ReadWindowFields makes it once the kind is read.
TWindow::TWindow() {
    MadeWindows().push_back(this);
}

TWindow::TWindow(WindowKind kind) : fKind(kind) {
    MadeWindows().push_back(this);
    fDialogBehavior = kind == WindowKind::kModal;
    MakeTopLevel();
}

TWindow::~TWindow() {
    Unlist();
    auto& made = MadeWindows();
    made.erase(std::remove(made.begin(), made.end(), this), made.end());
    // The views go first (each deletes its peer), then the top-level widget.
    while (!GetSubViews().empty())
        RemoveSubView(GetSubViews().back().get()).reset();
    if (fTopLevel) {
        QWidget* top = fTopLevel;
        // The base destructor must find no peer, as the content is the top-level widget or a child
        // of it and goes with it.
        AdoptPeer(nullptr);
        delete top;
    }
}

// Reads everything the widget depends on before making it. An unknown kind gives a document
// window, and a size or position that does not parse keeps the defaults below.
void TWindow::ReadWindowFields(const framework::ViewTemplate& fields) {
    fTemplateId = fields.id;
    const std::string kind = fields.Text("kind", "document");
    fKind = kind == "modal"      ? WindowKind::kModal
            : kind == "floating" ? WindowKind::kFloating
            : kind == "popup"    ? WindowKind::kPopup
            : kind == "frame"    ? WindowKind::kFrame
                                 : WindowKind::kDocument;
    fTitle = fields.Text("title");
    fClosable = fields.Number("closable", 1) != 0;
    fResizable = fields.Number("resizable", 0) != 0;
    fDialogBehavior = fKind == WindowKind::kModal || fields.Number("dialog", 0) != 0;
    int32_t height = 342, width = 512, v = 40, h = 40;
    if (const auto size = framework::ParseNumberList(fields.Text("size"), 2)) {
        height = (*size)[0];
        width = (*size)[1];
    }
    if (const auto at = framework::ParseNumberList(fields.Text("at"), 2)) {
        v = (*at)[0];
        h = (*at)[1];
    }
    const std::string identifier = fields.Text("identifier");
    // Four characters are packed first to last, high byte first: "main" gives 0x6D61696E. Four
    // digits are packed the same way, so "1234" is not the number 1234. The cast to uint8_t stops
    // a negative char from setting the higher bits.
    if (identifier.size() == 4) {
        uint32_t code = 0;
        for (char c : identifier)
            code = (code << 8) | static_cast<uint8_t>(c);
        SetIdentifier(static_cast<ViewId>(code));
    } else {
        SetIdentifier(fields.Number("identifier", 0));
    }
    // SetFrame cannot size a top-level widget that does not exist, so this comes first.
    MakeTopLevel();
    SetFrame({v, h, v + height, h + width}, false);
}

void TWindow::MakeTopLevel() {
    if (fTopLevel) return;
    QWidget* content = nullptr;
    switch (fKind) {
    case WindowKind::kDocument: {
        auto* main = new QMainWindow;
        content = new QWidget(main);
        main->setCentralWidget(content);
        if (gMenuBar) gMenuBar->Attach(main->menuBar());
        fTopLevel = main;
        break;
    }
    case WindowKind::kModal: {
        auto* dialog = new QDialog;
        dialog->setModal(true);
        // Escape rejects a QDialog; that counts as 'cncl' unless a dismisser is already set.
        QObject::connect(dialog, &QDialog::rejected, dialog, [this] {
            if (!fDismisser) fDismisser = framework::FourChar("cncl");
        });
        content = dialog;
        fTopLevel = dialog;
        break;
    }
    case WindowKind::kFloating:
        content = new QWidget(nullptr, Qt::Tool);
        fTopLevel = content;
        break;
    case WindowKind::kPopup:
    case WindowKind::kFrame:
        content = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        fTopLevel = content;
        break;
    }
    fTopLevel->setWindowTitle(QString::fromStdString(fTitle));
    fFilter = new CloseFilter(fTopLevel, this);
    fTopLevel->installEventFilter(fFilter);
    AdoptPeer(content);
}

void TWindow::SetFrame(const LongRect& frame, bool invalidate) {
    TView::SetFrame(frame, invalidate);
    if (!fTopLevel) return;
    const int height = frame.bottom - frame.top, width = frame.right - frame.left;
    // The frame is the content (the central widget of a document window, below its menu bar).
    const int bar = MenuBarHeight();
    // With top 40, height 342 and a bar of 22, the widget goes to y 18 with height 364.
    fTopLevel->setGeometry(frame.left, frame.top - bar, width, height + bar);
    if (!fResizable && fKind != WindowKind::kDocument) fTopLevel->setFixedSize(width, height);
}

int TWindow::MenuBarHeight() const {
    auto* main = qobject_cast<QMainWindow*>(fTopLevel.data());
    if (!main || !main->menuWidget()) return 0;
    return main->menuWidget()->sizeHint().height();
}

LongRect TWindow::GetStructureFrame() const {
    if (!fTopLevel) return GetFrame();
    const LongRect content = GetFrame();
    const int bar = MenuBarHeight();
    // Before the window is shown the border is not known: the content and the menu bar stand
    // for it.
    if (!fTopLevel->isVisible())
        return {content.top - bar, content.left, content.bottom, content.right};
    // With content top 50, a bar of 22 and a title bar of 28, the structure's top is 0.
    const QRect structure = fTopLevel->frameGeometry();
    const QRect inner = fTopLevel->geometry();
    // The border around the window's geometry, which holds the menu bar and the content.
    return {content.top - bar - (inner.y() - structure.y()),
            content.left - (inner.x() - structure.x()),
            content.bottom + (structure.y() + structure.height() - inner.y() - inner.height()),
            content.right + (structure.x() + structure.width() - inner.x() - inner.width())};
}

void TWindow::Open() {
    if (!fTopLevel) return;
    // Select returns at once unless this is set.
    fOpen = true;
    fTopLevel->show();
    Select();
}

void TWindow::Close() {
    // Asked before Unlist, after which this window is no longer found. A second Close gets false
    // and deactivates nothing.
    const bool devant = fOpen && FrontWindow() == this;
    fOpen = false;
    Unlist();
    if (fTopLevel) fTopLevel->hide();
    // The front window closing is deactivated and the one behind it comes to the front active.
    if (devant) {
        Activate(false);
        if (TWindow* after = FrontWindow()) after->Activate(true);
    }
}

void TWindow::Unlist() {
    auto& list = WindowList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TWindow::Select() {
    if (!fOpen) return;
    // Compared with the front afterwards, so selecting a floating window, which FrontWindow skips,
    // moves it in the list but activates nothing.
    TWindow* const before = FrontWindow();
    Unlist();
    WindowList().insert(WindowList().begin(), this);
    TWindow* const after = FrontWindow();
    if (before != after) {
        if (before) before->Activate(false);
        if (after) after->Activate(true);
    }
    // (Offscreen there is no stacking to change.)
    if (fTopLevel && fTopLevel->isVisible() && QGuiApplication::platformName() != "offscreen")
        fTopLevel->raise();
}

void TWindow::SetTitle(const std::string& title) {
    fTitle = title;
    if (fTopLevel) fTopLevel->setWindowTitle(QString::fromStdString(title));
}

void TWindow::SetDocument(TEventHandler* document) {
    fDocument = document;
    SetNextHandler(document ? document : static_cast<TEventHandler*>(gApplication));
}

void TWindow::GoAwayByUser() {
    if (fClosable) Close();
}

void TWindow::Dismiss(ViewId id) {
    // A refusal stops one dismissal and clears itself, so the next one goes through.
    if (fDismissRefused) {
        fDismissRefused = false;
        return;
    }
    if (fDismissObserver) fDismissObserver(id);
    fDismisser = id;
    // done(Accepted) ends the dialog without the rejected signal, so id is not mistaken for a
    // cancel.
    if (auto* dialog = qobject_cast<QDialog*>(fTopLevel.data()); dialog && dialog->isVisible())
        dialog->done(QDialog::Accepted);
}

// Poses the window until the modal runner returns, and gives back its result. A window without
// dialog behaviour is closed and refused with -20008.
TWindow::ViewId TWindow::PoseModally() {
    if (!fDialogBehavior) {
        Close();
        throw FrameworkError{-20008, "TDialogBehavior"};
    }
    const bool wasModal = fTopLevel && fTopLevel->isModal();
    // A window whose widget is not already modal is made application-modal for the run only.
    if (fTopLevel && !wasModal) fTopLevel->setWindowModality(Qt::ApplicationModal);
    const bool savedModal = gModalDialogOpen;
    gModalDialogOpen = true;
    TEventHandler* target = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    if (gDispatcher) gDispatcher->SetTarget(target);
    fDismisser.reset();
    ViewId result = 0;
    try {
        Open();
        // The keyboard goes to the first text view, else the first multi-line text, else the
        // first value field, each shown and enabled.
        if (TView* text = FindFirstOfSignature(this, {framework::FourChar("tevw")})) {
            if (gDispatcher) gDispatcher->SetTarget(text);
        } else if (TView* mlte = FindFirstOfSignature(this, {framework::FourChar("mlte")})) {
            if (gDispatcher) gDispatcher->SetTarget(mlte);
        } else if (auto* field = dynamic_cast<TEditText*>(FindFirstOfSignature(
                       this, {framework::FourChar("bevl"), framework::FourChar("edit")}))) {
            field->StartEdit();
        }
        result = framework::CurrentModalRunner().Run(*this);
    } catch (...) {
        // A failure takes the window off the screen before the exception goes on; the normal path
        // below does not call Close.
        Close();
        gModalDialogOpen = savedModal;
        if (fTopLevel && !wasModal) fTopLevel->setWindowModality(Qt::NonModal);
        throw;
    }
    if (gDispatcher) gDispatcher->SetTarget(target);
    gModalDialogOpen = savedModal;
    if (fTopLevel && !wasModal) fTopLevel->setWindowModality(Qt::NonModal);
    return result;
}

// Works on the structure, border included, then converts back to the content's position. An axis
// not asked for keeps its place.
void TWindow::Center(bool horizontally, bool vertically, bool forDialog) {
    if (!fTopLevel) return;
    fCenterH = horizontally;
    fCenterV = vertically;
    const LongRect content = GetFrame();
    const LongRect structure = GetStructureFrame();
    const int32_t offsetH = content.left - structure.left;
    const int32_t offsetV = content.top - structure.top;
    const int32_t structureWidth = structure.right - structure.left;
    const int32_t structureHeight = structure.bottom - structure.top;
    LongRect reference;
    TWindow* front = forDialog ? FrontWindow(this) : nullptr;
    if (front)
        reference = front->GetFrame();
    else
        reference = framework::ScreenRectFor(structure);
    int32_t left = content.left, top = content.top;
    if (horizontally)
        left = offsetH + reference.left + (reference.right - reference.left - structureWidth) / 2;
    // A dialog gets a third of the free height above it: 200 high in 800 leaves 600, so 200 above,
    // where other windows get 300.
    if (vertically)
        top = offsetV + reference.top +
              (reference.bottom - reference.top - structureHeight) / (forDialog ? 3 : 2);
    Locate(top, left, false);
}

int16_t StdAlert(int16_t id, const std::array<std::string, 4>& texts) {
    TWindow* const front = TWindow::FrontWindow();
    const int16_t answer = platform::system::ShowAlert(id, texts);
    // The front window may have been closed or destroyed while the alert was up. It is looked up
    // by address first and used only if still listed.
    const auto& open = TWindow::Windows();
    if (front && std::find(open.begin(), open.end(), front) != open.end()) {
        front->Select();
        if (QWidget* top = front->TopLevel(); top && top->isVisible()) {
            top->activateWindow();
            top->update();
        }
    }
    return answer;
}

void TWindow::DoSetupMenus() {
    // For a modal window the menu setup ends here, without the base's part.
    if (fTopLevel && (fTopLevel->isModal() || gModalDialogOpen) && fKind == WindowKind::kModal) {
        EnableCommand(TApplication::kQuitCommand, false);
        return;
    }
    if (fClosable) EnableCommand(31, true);
    TView::DoSetupMenus();
}

void TWindow::Suspend(bool suspended) {
    // Only open floating windows are touched. The flag marks those hidden here, so resuming shows
    // those and not ones hidden for another reason, and a repeated suspension does nothing.
    for (TWindow* window : MadeWindows()) {
        if (window->fKind != WindowKind::kFloating || !window->fOpen || !window->fTopLevel)
            continue;
        if (suspended && window->IsShown() && !window->fHiddenBySuspend) {
            window->fHiddenBySuspend = true;
            window->fTopLevel->hide();
        } else if (!suspended && window->fHiddenBySuspend) {
            window->fHiddenBySuspend = false;
            // Show(false) during the suspension keeps it hidden.
            if (window->IsShown()) window->fTopLevel->show();
        }
    }
}

const std::vector<TWindow*>& TWindow::Windows() {
    return WindowList();
}

const std::vector<TWindow*>& TWindow::AllWindows() {
    return MadeWindows();
}

// The first document or modal window in the list, passing over except; floating, popup and frame
// windows do not count as front.
TWindow* TWindow::FrontWindow(const TWindow* except) {
    for (TWindow* window : WindowList()) {
        if (window == except) continue;
        if (window->fKind == WindowKind::kDocument || window->fKind == WindowKind::kModal)
            return window;
    }
    return nullptr;
}
