#include "app/KorWindow.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"

#include "foundation/Hooks.h"
#include "model/MessageLine.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"

#include <QEvent>
#include <QMainWindow>
#include <QPalette>
#include <QResizeEvent>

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
            if (TKorWin* window = document->GetKorWin()) window->AfficheMessage(text);
            return;
        }
    }
}

// A notice of the libraries: the message line of the front document's window, else the journal.
void WriteNotice(const std::string& text) {
    for (TEventHandler* h = gDispatcher ? gDispatcher->GetTarget() : nullptr; h;
         h = h->GetNextHandler()) {
        if (auto* document = dynamic_cast<TKorDoc*>(h)) {
            if (document->GetKorWin()) {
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

void TKorWin::GoAwayByUser() {
    TKorDoc* document = GetKorDoc();
    if (!document) {
        TWindow::GoAwayByUser();
        return;
    }
    // The last window closes its document (with the save question); another one only itself.
    if (document->GetNbKorWin() <= 1) {
        document->Close(false);
        return;
    }
    if (!IsClosable()) return;
    Close();
    document->ForgetWindow(this);
}

void TKorWin::Activate(bool active) {
    TKorDoc* document = GetKorDoc();
    if (!document) return;
    if (active) {
        document->ActivateFloatWindow(this);
        return;
    }
    TWindow* front = TWindow::FrontWindow();
    if (!front || front->GetDocument() != GetDocument()) document->DisactivateFloatWindow();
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
