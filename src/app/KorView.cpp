#include "app/KorView.h"

#include "app/ClavierDocument.h"
#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorScrollBar.h"
#include "app/KorTrackers.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"

#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "drawing/TraceBase.h"
#include "foundation/ClutColors.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/graphics/Image.h"
#include "platform/text/MacRoman.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

using framework::FourChar;

namespace {

Modifiers ModifiersFromQt(const QKeyEvent& event) {
    Modifiers mods;
    mods.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    mods.option = event.modifiers().testFlag(Qt::AltModifier);
    mods.command = event.modifiers().testFlag(Qt::ControlModifier);
    mods.control = event.modifiers().testFlag(Qt::MetaModifier);
    return mods;
}

// The key as the Mac Roman character the shortcuts compare: the arrows 28 to 31, backspace 8,
// forward delete 127, Escape 27, else the key's text when it is one character; 0 for none.
uint8_t MacKeyFromQt(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
        return 28;
    case Qt::Key_Right:
        return 29;
    case Qt::Key_Up:
        return 30;
    case Qt::Key_Down:
        return 31;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Delete:
        return 127;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const std::string mac = platform::text::Utf8ToMacRoman(event.text().toStdString());
    return mac.size() == 1 ? uint8_t(mac[0]) : 0;
}

// The drawing view's widget: it shows the device's buffer and reports the mouse.
class KorViewPeer : public QWidget {
public:
    KorViewPeer(QWidget* parent, TKorView* view) : QWidget(parent), fView(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setAcceptDrops(true);
        // The drawing view takes the keyboard when its window opens and at each click in it, so
        // that the single keys (Escape, Return, the snap letters, the arrows) reach the document.
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    }

protected:
    void paintEvent(QPaintEvent* event) override { fView->Paint(this, event->rect()); }
    static ViewPoint At(const QPointF& p) {
        return {int32_t(std::floor(p.y())), int32_t(std::floor(p.x()))};
    }
    void mousePressEvent(QMouseEvent* event) override {
        fView->SetMouseInside(true);
        if (event->button() != Qt::LeftButton) return;
        const QPointF global = event->globalPosition();
        fView->MousePressed(At(event->position()), At(global), event->timestamp());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        fView->MouseReleased(At(event->position()), event->timestamp());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        fView->SetMouseInside(true);
        // While a modal dialog is up the document window takes no mouse: the cross-hair goes.
        if (gModalDialogOpen) {
            fView->KillOverlayWindow();
            return;
        }
        if (event->buttons() & Qt::LeftButton) {
            fView->MouseDragged(At(event->position()));
            return;
        }
        fView->DoReticule(event->position().x(), event->position().y());
    }
    static bool Ours(const QMimeData* data) {
        return data && data->hasFormat(framework::kDragMimeType);
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        auto* session = framework::DragSession::Current();
        if (!session || !Ours(event->mimeData())) return;
        session->Over(fView, At(event->position()));
        event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (auto* session = framework::DragSession::Current()) {
            session->Over(fView, At(event->position()));
            event->acceptProposedAction();
        }
    }
    void dragLeaveEvent(QDragLeaveEvent*) override {
        if (auto* session = framework::DragSession::Current()) session->Over(nullptr, {});
    }
    void dropEvent(QDropEvent* event) override {
        auto* session = framework::DragSession::Current();
        if (!session) return;
        // The toolkit's drag loop keeps the key events to itself, so the key map missed any
        // modifier pressed or released during the drag: the drop says which are down (Option
        // held at the drop moves the selection instead of copying it).
        namespace ev = platform::events;
        const Qt::KeyboardModifiers mods = event->modifiers();
        ev::SetKeyDown(ev::kKeyShift, mods.testFlag(Qt::ShiftModifier));
        ev::SetKeyDown(ev::kKeyOption, mods.testFlag(Qt::AltModifier));
        ev::SetKeyDown(ev::kKeyControl, mods.testFlag(Qt::ControlModifier));
        session->Over(fView, At(event->position()));
        if (session->Drop()) event->acceptProposedAction();
    }
    void leaveEvent(QEvent*) override {
        fView->SetMouseInside(false);
        fView->LeaveView();
    }
    void enterEvent(QEnterEvent* event) override {
        // Back over the view (a dialog over it closed, say): where the mouse is now.
        fView->SetMouseInside(true);
        fView->MouseMovedTo(event->position().x(), event->position().y());
    }
    void wheelEvent(QWheelEvent* event) override {
        if (gModalDialogOpen) {
            fView->KillOverlayWindow();
            return;
        }
        fView->MouseMovedTo(event->position().x(), event->position().y());
        const int delta = event->angleDelta().y();
        if (delta == 0 && event->angleDelta().x() != 0) return;
        fView->WheelStep(delta);
        event->accept();
    }
    // Tab is a key of the document's like the others, not a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }
    // Keys without Command go to the document's single-key shortcuts; a key it does not use
    // goes on as usual.
    void keyPressEvent(QKeyEvent* event) override {
        if (gModalDialogOpen ||
            !fView->DoKeyEvent(MacKeyFromQt(*event), ModifiersFromQt(*event), false))
            QWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (gModalDialogOpen || event->isAutoRepeat() ||
            !fView->DoKeyEvent(MacKeyFromQt(*event), ModifiersFromQt(*event), true))
            QWidget::keyReleaseEvent(event);
    }

private:
    TKorView* fView;
};

} // namespace

// ---- KorOverlay

KorOverlay::KorOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool KorOverlay::Fit(int width, int height) {
    if (fImage.Width() == width && fImage.Height() == height) return false;
    fImage = platform::graphics::Image(width, height);
    if (!fImage.IsNull()) fImage.Fill(0);
    setGeometry(0, 0, width, height);
    return true;
}

void KorOverlay::Montrer() {
    show();
    raise();
}

void KorOverlay::Afficher() {
    if (isVisible()) repaint();
}

void KorOverlay::paintEvent(QPaintEvent* event) {
    if (fImage.IsNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect(), fImage.Q(), event->rect());
}

// ---- Wheel arithmetic

ScaleRatio RatioFromScale(double s) {
    // Truncation toward zero, each part kept within the 32-bit range.
    auto whole = [](double x) {
        return static_cast<int32_t>(std::clamp(std::trunc(x), -2147483647.0, 2147483647.0));
    };
    if (s > 10) return {whole(s), 1};
    if (s > 1) return {whole(10 * s), 10};
    if (s > 0.1) return {10, whole(10 / s)};
    if (s > 0) return {1, whole(1 / s)};
    return {1, 1};
}

WheelZoom WheelZoomStep(const XPoint2& c, int32_t num, int32_t den, const XPoint2& p,
                        int32_t delta) {
    const double s = double(num) / double(den);
    const bool down = delta < 0;
    const double scaled = down ? s * 90 / 100 : s * 110 / 100;
    const double divisor = down ? -100 : 100;
    WheelZoom zoom;
    zoom.centre.x = c.x + (p.x - c.x) * 10 / divisor;
    zoom.centre.y = c.y + (p.y - c.y) * 10 / divisor;
    zoom.ratio = RatioFromScale(scaled);
    return zoom;
}

// ---- TKorView

TKorView::TKorView() : fDessin(std::make_unique<TDessin>()) {
    fDessin->ITDessinDevice(this, 1, 1);
    // Drawn into the off-screen buffer, which the widget shows.
    fDessin->SetDrawingMode(1);
}

void TKorView::RemplacerDessin(std::unique_ptr<TDessin> dessin) {
    if (dessin) fDessin = std::move(dessin);
}

TKorView::~TKorView() {
    TTracker::Abandon(this);
    if (gDispatcher) gDispatcher->ForgetHandler(this);
    KillOverlayWindow();
    if (TKorDoc* document = GetKorDoc())
        if (document->Vues().GetDessinDevice() == fDessin.get())
            document->Vues().SetDessinDevice(nullptr);
    fDessin->ReleasePixMap();
}

void TKorView::DoPostCreate(TEventHandler* document) {
    fDocument = document;
    // The view may start drags and receive drops.
    SetDragFlags(true, true);
    TView::DoPostCreate(document);
}

bool TKorView::DoKeyEvent(uint8_t key, const Modifiers& mods, bool release) {
    TKorDoc* document = GetKorDoc();
    if (!document || key == 0 || mods.command) return false;
    const int16_t r =
        release ? document->Clavier().BDoKeyUp(key) : document->Clavier().BDoKeyDown(key, mods);
    return r != TKorDoc::kCmdPasAMoi;
}

TKorDoc* TKorView::GetKorDoc() const {
    return dynamic_cast<TKorDoc*>(fDocument);
}

QWidget* TKorView::MakePeer(QWidget* parent) {
    return new KorViewPeer(parent, this);
}

void TKorView::SetFrame(const LongRect& frame, bool invalidate) {
    const bool resized =
        frame.bottom - frame.top != Height() || frame.right - frame.left != Width();
    TView::SetFrame(frame, invalidate);
    if (resized) SetDrawArea(false);
}

void TKorView::SetDrawingMode(int32_t mode) {
    fDessin->SetDrawingMode(mode);
}

void TKorView::SetDrawArea(bool reset) {
    const auto clamp16 = [](int32_t v) { return int16_t(std::clamp<int32_t>(v, 0, 32767)); };
    fDessin->SetDrawArea(clamp16(Width()), clamp16(Height()));
    if (reset) {
        const XPoint2 origin(0, 0);
        int32_t num = 1, den = PreferenceDoc::kDenominateurDessin;
        if (PreferenceDoc* prefs = GetPreferenceDoc()) {
            num = prefs->GetEchelleNumerateur();
            den = prefs->GetEchelleDenominateur();
        }
        fDessin->SetScale(&origin, num, den, 1);
    } else {
        const XPoint2 centre = fDessin->centre;
        fDessin->SetScale(&centre, fDessin->numerateur, fDessin->denominateur, 1);
    }
    UpdateScrolls();
    fRedraw = true;
}

void TKorView::UpdateScrolls() {
    TWindow* window = GetWindow();
    if (!window) return;
    auto* vertical = dynamic_cast<TKorScrollBar*>(window->FindSubView(FourChar("vsrl")));
    auto* horizontal = dynamic_cast<TKorScrollBar*>(window->FindSubView(FourChar("hsrl")));
    if (!vertical || !horizontal) return;
    const double k = double(fDessin->denominateur) / double(fDessin->numerateur);
    const auto set = [k](TKorScrollBar* bar, double size, double centre) {
        const double low = std::clamp(std::rint(-1e20 / k + 0.5 * size), -32767.0, 0.0);
        const double high = std::clamp(std::rint(1e20 / k - 0.5 * size), 0.0, 32767.0);
        const double value = std::clamp(std::rint(centre / k), -32767.0, 32767.0);
        double page = std::rint(size / 10 * 9);
        if (page > high) page = 0.5 * high;
        bar->SetPageStep(int32_t(page));
        bar->SetValues(int16_t(value), int16_t(low), int16_t(high));
    };
    // Rows grow downward while model y grows upward.
    set(vertical, Height(), -fDessin->centre.y);
    set(horizontal, Width(), fDessin->centre.x);
}

void TKorView::InvalidateAll(bool redraw, bool force) {
    fRedraw = redraw;
    fForceRedraw = force;
    Invalidate();
}

// The redraw timing line replaces the message line after each redraw: a measuring aid, off by
// default so that the tool's prompt stays in front of the user.
bool gAfficheDureeTracer = false;

namespace {

// The timed redraws so far, and the tick at which the last one ended.
int32_t gCompteTracer = 0;
uint32_t gFinTracer = 0;

} // namespace

void TKorView::Draw() {
    // A full pass: the drawable erased in the background colour, the document's model redrawn
    // in the view's projection, the result shown.
    ++fDrawCount;
    // The request is served from here on: the repaint that shows the result at the end of the
    // pass only copies it (it drew the whole model a second time).
    fRedraw = false;
    fForceRedraw = false;
    gDebug130598ObjetsDessines = 0;
    gDebug130598ObjetsNonDessines = 0;
    const uint32_t debut = platform::events::Ticks();
    TKorDoc* document = GetKorDoc();
    // Under OpenGL the active tool's last point stays within the depth range of the view.
    Fonction* outil = document ? document->Outils().FonctionActive() : nullptr;
    fDessin->pointSuiviGL.reset();
    if (outil) fDessin->pointSuiviGL = outil->GetLastPnt3();
    if (document) {
        document->Vues().Tracer(this);
    } else {
        fDessin->BeginDrawing(1);
        fDessin->EndDrawing(nullptr);
    }
    if (!gAfficheDureeTracer) return;
    // The timing line: the ticks since the end of the previous timed redraw (0 the first time),
    // those this one took, and the elements drawn out of those looked at.
    const uint32_t fin = platform::events::Ticks();
    if (gCompteTracer == 0) gFinTracer = fin;
    ++gCompteTracer;
    const int32_t depuis = int32_t(fin - gFinTracer);
    const int32_t duree = int32_t(fin - debut);
    const int32_t total = gDebug130598ObjetsDessines + gDebug130598ObjetsNonDessines;
    PrintMessage(" (%3ld) %ld ticks %ld ticks = %.3Lf secs NbEntitesTracees=%ld/%ld", gCompteTracer,
                 depuis, duree, double(duree) / 60.0, gDebug130598ObjetsDessines, total);
    gFinTracer = fin;
}

void TKorView::Paint(QWidget* widget, const QRect& area) {
    fPainting = true;
    // While long work runs (this view's own redraw among it, whose polls let the toolkit paint),
    // a paint shows what the drawing holds so far: the redraw waits for the end of the work,
    // which repaints every window.
    if (NeedsRedraw() && !platform::events::IsLongWorkUnderWay()) Draw();
    fPainting = false;
    QPainter painter(widget);
    const platform::graphics::Image* buffer = fDessin->GetHorsEcran();
    if (buffer && !buffer->IsNull())
        painter.drawImage(area, buffer->Q(), area);
    else
        painter.fillRect(area, Qt::white);
}

platform::graphics::Port* TKorView::Focus() {
    // Every pass draws into the device's buffer; the widget only shows it.
    return nullptr;
}

void TKorView::AfficherTampon(const platform::graphics::Image*, const LongRect& zone) {
    QWidget* peer = GetPeer();
    if (!peer || fPainting) return;
    const QRect rect(zone.left, zone.top, zone.right - zone.left, zone.bottom - zone.top);
    if (peer->isVisible())
        peer->repaint(rect);
    else
        peer->update(rect);
}

PreferenceDoc* TKorView::GetPreferenceDoc() {
    TKorDoc* document = GetKorDoc();
    return document ? document->GetPreferences() : nullptr;
}

XPoint2 TKorView::ViewToUserCoord(double h, double v) const {
    XPoint2 p;
    fDessin->DeviceToUserCoord(h, v, &p.x, &p.y);
    return p;
}

void TKorView::MouseMovedTo(double h, double v) {
    fLastH = h;
    fLastV = v;
}

bool TKorView::IsUsable(ViewPoint p) const {
    if (p.v < 0 || p.h < 0 || p.v >= Height() || p.h >= Width()) return false;
    // Under a shown palette the mouse is the palette's.
    const LongRect g = LocalToGlobal({p.v, p.h, p.v + 1, p.h + 1});
    // A window system that stacks the windows says which one is under the point: a palette
    // behind the document window, or one the system placed elsewhere than its recorded frame
    // says, takes no click from the view. (Offscreen there is no stacking: the frames tell.)
    if (QGuiApplication::platformName() != "offscreen") {
        QWidget* dessus = QApplication::topLevelAt(QPoint(g.left, g.top));
        const QWidget* peer = GetPeer();
        if (!dessus || (peer && dessus == peer->window())) return true;
        for (TWindow* window : TWindow::Windows())
            if (window->GetKind() == WindowKind::kFloating && window->TopLevel() == dessus &&
                dessus->isVisible())
                return false;
        return true;
    }
    for (TWindow* window : TWindow::Windows()) {
        if (window->GetKind() != WindowKind::kFloating || !window->TopLevel() ||
            !window->TopLevel()->isVisible())
            continue;
        const LongRect f = window->GetStructureFrame();
        if (g.top >= f.top && g.top < f.bottom && g.left >= f.left && g.left < f.right)
            return false;
    }
    return true;
}

XPoint3 TKorView::Saisie(ViewPoint point, bool move) {
    TKorDoc* document = GetKorDoc();
    if (!document) return XPoint3(0, 0, 0);
    return document->Outils().Saisie(this, FonctionViewPoint{point.h, point.v}, move);
}

void TKorView::DoReticule(double h, double v, bool click) {
    MouseMovedTo(h, v);
    ViewPoint p{int32_t(std::floor(v)), int32_t(std::floor(h))};
    TKorDoc* document = GetKorDoc();
    Fonction* tool = document ? document->Outils().FonctionActive() : nullptr;
    if (fLockToClick) {
        if (tool && tool->EqualViewPoint({p.h, p.v}, {fClickViewPoint.h, fClickViewPoint.v}))
            p = fClickViewPoint;
        else
            fLockToClick = false;
    }
    const bool inside = IsUsable(p);
    if (fReticuleShown) {
        fPointValid = true;
        fReticuleShown = false;
        if (!inside) KillOverlayWindow();
    }
    if (!inside) return;
    const XPoint3 r = Saisie(p, !click);
    constexpr double kLimit = 2e20;
    if (std::fabs(r.x) > kLimit || std::fabs(r.y) > kLimit || std::fabs(r.z) > kLimit) {
        fPointValid = false;
    } else {
        fLastViewPoint = p;
        fReticulePoint = r;
        fPointValid = true;
    }
    // A press or a release only snaps.
    if (click) return;
    // The active tool draws its cross-hair and rubber band at the snapped point; without a tool
    // the cross-hair is two lines across the view through the mouse position.
    XPoint3 point = fReticulePoint;
    QWidget* peer = GetPeer();
    if (peer) {
        if (!fOverlay) fOverlay = new KorOverlay(peer);
        // A new size: the device lets go of the old picture first.
        if (fOverlay->Image().Width() != Width() || fOverlay->Image().Height() != Height()) {
            fDessin->UnsetReticuleContext(fOverlay);
            fOverlay->Fit(Width(), Height());
        }
        // The overlay is cleared at each move: the lines are drawn in copy mode, whatever mode
        // the last drawing left (an element erased from the view leaves the erase mode, which
        // would draw the rubber band and the cross-hair as nothing).
        fReticuleShown = true;
        fDessin->SetReticuleContext(fOverlay);
        const int16_t mode = fDessin->SetWrMode(1);
        fDessin->SelectPen(0, 0, ColorFromClut(0));
        if (tool) {
            // Under OpenGL what the tool draws for its rubber band is drawn at once, not
            // compiled into display lists, and a redraw asked meanwhile does nothing.
            fDessin->traceReticule = 1;
            tool->Reticule(point);
            fDessin->traceReticule = 0;
        } else {
            fDessin->StartPath();
            fDessin->MoveToRc(0, v);
            fDessin->LineToRc(Width(), v);
            fDessin->MoveToRc(h, 0);
            fDessin->LineToRc(h, Height());
            fDessin->EndPath();
        }
        fDessin->FlushReticuleContext();
        fDessin->SetWrMode(mode);
    }
    if (tool) {
        tool->Reticule2(point);
        tool->ShowCoord(&point);
    }
}

void TKorView::LeaveView() {
    TKorDoc* doc = GetKorDoc();
    if (Fonction* tool = doc ? doc->Outils().FonctionActive() : nullptr) tool->RAZReticule();
    KillOverlayWindow();
}

// ---- The mouse road

void TKorView::DoMouseCommand(ViewPoint point, bool stillDown) {
    TKorDoc* document = GetKorDoc();
    if (!document) return;
    fClickViewPoint = fLastViewPoint;
    fLockToClick = true;
    if (stillDown) {
        TTracker::Start(std::make_unique<TTrackerKor>(document, this, point));
        return;
    }
    // The button is already up: press and release at the remembered cross-hair point.
    const XPoint3 p = fReticulePoint;
    document->Outils().DoTrackMouse(p, TrackPhase::kPress);
    document->Outils().DoTrackMouse(p, TrackPhase::kRelease);
}

void TKorView::MousePressed(ViewPoint point, ViewPoint global, uint64_t stampMs) {
    framework::Clicks().Press(global, framework::ClickCounter::TickOf(stampMs));
    if (gModalDialogOpen) return;
    fPendingPress = false;
    if (CanDrag() && WillDrag(point)) {
        // A click or a drag: told by the release or by a move beyond the drag distance.
        fPendingPress = true;
        fPressPoint = point;
        return;
    }
    DoMouseCommand(point, true);
}

void TKorView::MouseDragged(ViewPoint point) {
    if (framework::DragSession::Current()) {
        framework::DragSession::Current()->Over(this, point);
        return;
    }
    if (TTracker* tracker = TTracker::Active(); tracker && tracker->GetView() == this) {
        TTracker::Move(point);
        return;
    }
    if (!fPendingPress) return;
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    if (std::abs(point.v - fPressPoint.v) + std::abs(point.h - fPressPoint.h) < distance) return;
    fPendingPress = false;
    framework::DragSession::Start(this, fPressPoint);
    // A scripted drag goes on from here: it is over its source view.
    if (framework::DragSession::Current()) framework::DragSession::Current()->Over(this, point);
}

void TKorView::MouseReleased(ViewPoint point, uint64_t stampMs) {
    framework::Clicks().Release(framework::ClickCounter::TickOf(stampMs));
    if (framework::DragSession::Current()) {
        framework::DragSession::Current()->Over(this, point);
        framework::DragSession::DropCurrent();
        return;
    }
    if (TTracker* tracker = TTracker::Active(); tracker && tracker->GetView() == this) {
        TTracker::Release(point);
        return;
    }
    if (!fPendingPress) return;
    fPendingPress = false;
    DoMouseCommand(point, false);
}

namespace {

// The synthetic mouse move: handled after the event that posted it, like a real move.
class MouseMovedCommand : public TCommand {
public:
    explicit MouseMovedCommand(TKorView* view) : TCommand(0, view, false, false, nullptr) {}
    void DoIt() override { static_cast<TKorView*>(GetContext())->DoSyntheticMove(); }
};

} // namespace

void TKorView::SendMouseMovedEvent() {
    if (!GetWindow() || !gDispatcher) return;
    // Asked while a dialog is up (a key or a modifier in the print dialog), the move runs once
    // the dialog has gone: by then the mouse is wherever the user left it.
    if (gDispatcher->InModalState()) fPositionPerimee = true;
    if (fMovePosted) return;
    fMovePosted = true;
    gDispatcher->PostCommand(new MouseMovedCommand(this));
}

void TKorView::DoSyntheticMove() {
    fMovePosted = false;
    if (gModalDialogOpen) return;
    // The last position over the view is where the mouse is while it stays over the view. Once
    // it has left the view, or a dialog was up since, that position is from before: the cross-
    // hair drawn there stood at a point the mouse no longer was (after a print dialog, until the
    // mouse moved). The system then tells where the mouse is; off the view, no cross-hair.
    QWidget* peer = GetPeer();
    if (peer && (fPositionPerimee || fMouseLeft)) {
        fPositionPerimee = false;
        const QPointF ici = peer->mapFromGlobal(QPointF(QCursor::pos()));
        if (ici.x() < 0 || ici.y() < 0 || ici.x() >= Width() || ici.y() >= Height()) {
            KillOverlayWindow();
            return;
        }
        DoReticule(ici.x(), ici.y(), false);
        return;
    }
    DoReticule(fLastH, fLastV, false);
}

// ---- Drag and drop

bool TKorView::WillDrag(ViewPoint point) {
    TKorDoc* document = GetKorDoc();
    Fonction* tool = document ? document->Outils().FonctionActive() : nullptr;
    if (tool && tool->GetNumero() == kSelectionTool)
        return CanDrag() && point.v >= 0 && point.h >= 0 && point.v < Height() && point.h < Width();
    return true;
}

void TKorView::DoAddDragContent(DragItems& items) {
    items.items.push_back({framework::kDragMimeType});
}

bool TKorView::WillAcceptDrop(const DragItems& items) {
    if (items.items.size() != 1) return false;
    const auto& flavours = items.items.front();
    return !flavours.empty() && flavours.front() == framework::kDragMimeType;
}

std::unique_ptr<TDragTracker> TKorView::DoMakeDragTracker(CommandNumber number, ViewPoint point) {
    return std::make_unique<TDragTrackerKor>(GetKorDoc(), number, this, point);
}

int16_t TKorView::GetWillDragCursorID() const {
    TKorDoc* document = GetKorDoc();
    Fonction* tool = document ? document->Outils().FonctionActive() : nullptr;
    const uint32_t n = tool ? tool->GetNumero() : 0;
    return n == kSelectionTool ? 1001 : n == kSelectionToolVariant ? 1003 : 1000;
}

int16_t TKorView::GetIsDraggingCursorID() const {
    TKorDoc* document = GetKorDoc();
    Fonction* tool = document ? document->Outils().FonctionActive() : nullptr;
    const uint32_t n = tool ? tool->GetNumero() : 0;
    return n == kSelectionTool ? 1002 : n == kSelectionToolVariant ? 1004 : 1000;
}

void TKorView::KillOverlayWindow() {
    fReticuleShown = false;
    if (!fOverlay) return;
    fDessin->UnsetReticuleContext(fOverlay);
    fOverlay->hide();
}

void TKorView::WheelStep(int32_t delta) {
    const XPoint2 p = ViewToUserCoord(fLastH, fLastV);
    const WheelZoom zoom =
        WheelZoomStep(fDessin->centre, fDessin->numerateur, fDessin->denominateur, p, delta);
    // A refused scale leaves the drawing as it was; the bars and the redraw follow anyway.
    fDessin->SetScale(&zoom.centre, zoom.ratio.num, zoom.ratio.den, 0);
    UpdateScrolls();
    InvalidateAll(true, true);
    // The cross-hair, the active tool and the coordinates palette (its scale, the point's
    // coordinates) follow the new scale as after a real move.
    SendMouseMovedEvent();
}

void InitUViewKor() {
    TClassRegistry::RegisterClass("TKorView", FourChar("bvie"), [] {
        return std::unique_ptr<TView>(std::make_unique<TKorView>());
    });
    TClassRegistry::RegisterClass("TKorViewPrint", FourChar("bvpr"), [] {
        return std::unique_ptr<TView>(std::make_unique<TKorViewPrint>());
    });
}
