/*
 * Keeps mouse tracking and drags going through file-level state: one slot owns the active tracker,
 * and a plain pointer names the current drag session. Start fills the slot, Move and Continue run
 * steps on the tracker in it, and Release or Abandon empties it. Steps run under a guard, because
 * a step may abandon its own tracker. A drag session goes from its constructor through calls of
 * Over to Drop or Cancel, whichever comes first, and ignores later calls. Click counting stands
 * apart and needs Press and Release called in turn, since the interval runs from the last release.
 */
#include "platform/framework/TTracker.h"

#include "platform/events/Clock.h"
#include "platform/events/LongWork.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TView.h"
#include "platform/framework/TravailLong.h"

#include <QCoreApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QStyleHints>
#include <QTimer>

#include <cstdlib>

namespace {

std::unique_ptr<TTracker>& ActiveSlot() {
    static std::unique_ptr<TTracker> tracker;
    return tracker;
}

// Not an owner: the session lives on the stack of RunToolkitDrag or in the scripted slot. The
// constructor sets it; Drop, Cancel and the destructor clear it only if it still names their own
// session.
framework::DragSession* gSession = nullptr;
bool gScripted = false;

// Whether trackers made active get the timer, not whether the timer is running now.
bool gContinueTimerOn = false;

// The tracker taking a step now (a continue step, a move), and one abandoned during its own step:
// freed once the step has returned.
TTracker* gInStep = nullptr;
std::vector<std::unique_ptr<TTracker>> gAbandonedInStep;

// Runs one step of the active tracker; the tracker may be abandoned meanwhile.
template <class Step> void RunStep(TTracker* t, const Step& step) {
    // Steps can nest, when a step runs a loop that delivers another move. The outer tracker is put
    // back afterwards, and abandoned trackers are freed only once the outermost step has returned,
    // as an outer one may still be executing.
    TTracker* before = gInStep;
    gInStep = t;
    step();
    gInStep = before;
    if (!gInStep) gAbandonedInStep.clear();
}

// The timer of continue steps, made with the first tracker that needs it.
QTimer* ContinueTimer() {
    static QTimer* timer = nullptr;
    // Without an application no timer is made and null is returned; a later call tries again.
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        // 2 ticks of 1/60 second: 2 * 1000 / 60 gives 33 ms in integer arithmetic.
        timer->setInterval(TTracker::kContinueTicks * 1000 / 60);
        QObject::connect(timer, &QTimer::timeout, timer, [] { TTracker::Continue(); });
    }
    return timer;
}

void StopContinueTimer() {
    if (gContinueTimerOn)
        if (QTimer* timer = ContinueTimer()) timer->stop();
}

std::unique_ptr<framework::DragSession>& ScriptedSession() {
    static std::unique_ptr<framework::DragSession> session;
    return session;
}

} // namespace

// ---- TTracker

TTracker::TTracker(CommandNumber number, TEventHandler* context, bool undoable, bool causesChange,
                   TEventHandler* notify, TView* view, ViewPoint press)
    : TCommand(number, context, undoable, causesChange, notify), fView(view), fAnchor(press),
      fLast(press) {}

void TTracker::TrackMouse(TrackPhase, ViewPoint, ViewPoint, ViewPoint, bool) {}

void TTracker::Start(std::unique_ptr<TTracker> tracker) {
    if (!tracker) return;
    // A tracker left over (its release never came) ends first.
    ActiveSlot().reset();
    // The raw pointer is taken first, because the move into the slot leaves the parameter empty.
    TTracker* t = tracker.get();
    ActiveSlot() = std::move(tracker);
    if (gContinueTimerOn)
        if (QTimer* timer = ContinueTimer()) timer->start();
    t->TrackMouse(TrackPhase::kPress, t->fAnchor, t->fAnchor, t->fAnchor, false);
}

void TTracker::Continue() {
    TTracker* t = Active();
    if (!t) {
        StopContinueTimer();
        return;
    }
    // Nothing moves while long work, a dialog or an alert holds the program, nor before the
    // input held back by long work (the release that ends this press, perhaps) has arrived.
    if (platform::events::IsLongWorkUnderWay() || (gDispatcher && gDispatcher->InModalState()) ||
        framework::IsLongWorkInputPending())
        return;
    // Under the toolkit's loop, a press whose button is up although its release never reached
    // the tracker (a dialog or an alert that came up meanwhile blocked it) ends where the mouse
    // last was, rather than step on for ever.
    if (gContinueTimerOn && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        Release(t->fLast);
        return;
    }
    RunStep(t, [t] { t->HandleTrackContinue(); });
}

void TTracker::EnableContinueTimer(bool on) {
    // The stop must come before the flag is cleared, since StopContinueTimer does nothing once the
    // flag is off. Turning the flag on starts no timer by itself; the next Start does.
    if (!on) StopContinueTimer();
    gContinueTimerOn = on;
}

TTracker* TTracker::Active() {
    return ActiveSlot().get();
}

void TTracker::Move(ViewPoint point) {
    TTracker* t = Active();
    if (!t) return;
    const ViewPoint previous = t->fLast;
    // Stored before the step, which may abandon the tracker; nothing touches it after RunStep
    // returns.
    t->fLast = point;
    RunStep(t, [&] {
        t->TrackMouse(TrackPhase::kMove, t->fAnchor, previous, point, !(previous == point));
    });
}

void TTracker::Release(ViewPoint point) {
    TTracker* t = Active();
    if (!t) return;
    const ViewPoint previous = t->fLast;
    t->fLast = point;
    // The tracker leaves the slot before its last phase, so that a press inside it can start
    // another one.
    std::unique_ptr<TTracker> ending = std::move(ActiveSlot());
    // Stopped before the last phase, not after: a tracker started inside that phase starts the
    // timer again and must keep it.
    StopContinueTimer();
    ending->TrackMouse(TrackPhase::kRelease, ending->fAnchor, previous, point,
                       !(previous == point));
    ending->DoIt();
}

void TTracker::Abandon(const TView* view) {
    if (Active() && Active()->fView == view) {
        // A tracker abandoned from within its own step still has a method on the call stack, so it
        // is parked rather than destroyed. Either way the slot is empty afterwards.
        if (Active() == gInStep)
            gAbandonedInStep.push_back(std::move(ActiveSlot()));
        else
            ActiveSlot().reset();
        StopContinueTimer();
    }
}

// ---- Click counter

namespace framework {

uint32_t ClickCounter::Interval() {
    const int ms = QGuiApplication::instance()
                       ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
                       : 500;
    // Milliseconds to ticks: 500 ms gives 500 * 60 / 1000 = 30.
    return ms > 0 ? uint32_t(ms) * 60 / 1000 : 30;
}

uint32_t ClickCounter::TickOf(uint64_t stampMs) {
    if (stampMs == 0) return platform::events::Ticks();
    // Multiplied in 64 bits, then cut to 32; the unsigned subtraction in Press still gives the
    // right distance when the tick count wraps.
    return uint32_t(stampMs * 60 / 1000);
}

int32_t ClickCounter::Press(ViewPoint global, uint32_t tick) {
    // Each axis is compared on its own with the previous press, not with the first of the series.
    const bool near = fHasLast && std::abs(global.v - fLast.v) <= kDistance &&
                      std::abs(global.h - fLast.h) <= kDistance;
    // With an interval of 30 and a release at tick 100, a press at 130 counts one more and one at
    // 131 starts again at 1.
    const bool soon = fHasLast && uint32_t(tick - fLastEnd) <= Interval();
    fCount = near && soon ? fCount + 1 : 1;
    fLast = global;
    fHasLast = true;
    return fCount;
}

void ClickCounter::Release(uint32_t tick) {
    fLastEnd = tick;
}

ClickCounter& Clicks() {
    static ClickCounter counter;
    return counter;
}

} // namespace framework

// ---- TDragTracker

TDragTracker::TDragTracker(CommandNumber number, TView* view, ViewPoint point)
    : TCommand(number, nullptr, false, false, nullptr), fView(view), fPoint(point) {}

// ---- DragSession

namespace framework {

DragSession::DragSession(DragView* source, ViewPoint point) : fSource(source) {
    // A new session ends the one under way, so its trackers hear the leave before this source is
    // asked for anything.
    if (gSession) gSession->Cancel();
    gSession = this;
    if (!fSource) return;
    fSource->DoAddDragContent(fItems);
    fSourceTracker = fSource->DoMakeDragTracker(350, point);
}

DragSession::~DragSession() {
    if (!fEnded) Cancel();
    if (gSession == this) gSession = nullptr;
}

DragSession* DragSession::Current() {
    return gSession;
}

DragView* DragSession::SourceView() {
    return gSession ? gSession->fSource : nullptr;
}

void DragSession::Over(DragView* view, ViewPoint point) {
    if (fEnded) return;
    // A view is asked whether it accepts only when the drag enters it. One that declines leaves
    // fOverTracker null, so it hears nothing and a drop there is not taken.
    if (view != fOver) {
        // The leave goes out before the reset, because fOverTracker may point at the tracker that
        // fTargetTracker owns.
        if (fOverTracker) fOverTracker->DoDragLeave();
        fOverTracker = nullptr;
        fTargetTracker.reset();
        fOver = view;
        if (view && view->WillAcceptDrop(fItems)) {
            if (view == fSource) {
                fOverTracker = fSourceTracker.get();
            } else {
                fTargetTracker = view->DoMakeDragTracker(351, point);
                fOverTracker = fTargetTracker.get();
            }
            if (fOverTracker) fOverTracker->DoDragEnter();
        }
    }
    // The entering call also gets here, so a tracker hears the enter and then a first move at the
    // same point.
    if (fOverTracker) fOverTracker->DoDragWithin(point);
}

bool DragSession::Drop() {
    if (fEnded) return false;
    // Set first, so that the Cancel that follows a toolkit drag, or comes from the destructor,
    // does nothing after a drop.
    fEnded = true;
    const bool taken = fOverTracker != nullptr;
    if (taken) {
        std::vector<TCommand*> commands;
        // Over the source view there is no target tracker, so only the source is asked. Over
        // another view both are, source first, and both are given the source tracker.
        if (fSourceTracker)
            commands.push_back(
                fSourceTracker->DoMakeDragDropCommand(350, fItems, fSourceTracker.get()));
        if (fTargetTracker)
            commands.push_back(
                fTargetTracker->DoMakeDragDropCommand(351, fItems, fSourceTracker.get()));
        fOverTracker->DoDragLeave();
        // Posted only after the leave, in the order they were made; without a dispatcher they are
        // deleted here.
        for (TCommand* command : commands)
            if (command && gDispatcher)
                gDispatcher->PostCommand(command);
            else
                delete command;
    }
    fOverTracker = nullptr;
    fTargetTracker.reset();
    fOver = nullptr;
    if (gSession == this) gSession = nullptr;
    return taken;
}

void DragSession::Cancel() {
    if (fEnded) return;
    fEnded = true;
    if (fOverTracker) fOverTracker->DoDragLeave();
    fOverTracker = nullptr;
    fTargetTracker.reset();
    fOver = nullptr;
    if (gSession == this) gSession = nullptr;
}

void DragSession::RunToolkitDrag(DragView* source, ViewPoint point) {
    if (!source || !source->DragTView() || !source->DragTView()->GetPeer()) return;
    DragSession session(source, point);
    auto* data = new QMimeData;
    // Only the type travels here; the content stays in the session's fItems.
    data->setData(kDragMimeType, QByteArray());
    auto* drag = new QDrag(source->DragTView()->GetPeer());
    drag->setMimeData(data);
    {
        // exec returns only when the drag is over, so the session on this stack frame stays
        // current for the views throughout.
        TEventLoop::NestedLoopScope nested(gDispatcher);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    // Dropped outside our views, or cancelled.
    session.Cancel();
}

void DragSession::Start(DragView* source, ViewPoint point) {
    if (!gScripted) {
        RunToolkitDrag(source, point);
        return;
    }
    // Destroying an earlier scripted session cancels it if it has not ended.
    ScriptedSession().reset();
    ScriptedSession() = std::make_unique<DragSession>(source, point);
}

void DragSession::SetScripted(bool scripted) {
    gScripted = scripted;
    if (!scripted) ScriptedSession().reset();
}

bool DragSession::DropCurrent() {
    // Taken out of the slot first, so the session is freed on return and a second call finds none
    // and answers false.
    std::unique_ptr<DragSession> session = std::move(ScriptedSession());
    if (!session) return false;
    return session->Drop();
}

void DragSession::CancelCurrent() {
    std::unique_ptr<DragSession> session = std::move(ScriptedSession());
    if (session) session->Cancel();
}

} // namespace framework
