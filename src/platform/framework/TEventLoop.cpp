#include "platform/framework/TEventLoop.h"

#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Sound.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>

TEventLoop* gDispatcher = nullptr;

namespace {

namespace ev = platform::events;

// The key code of the keys the key map follows; -1 for others.
int MacKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return ev::kKeyEscape;
    case Qt::Key_Tab:
        return ev::kKeyTab;
    case Qt::Key_Space:
        return ev::kKeySpace;
    case Qt::Key_Backspace:
        return ev::kKeyDelete;
    case Qt::Key_Shift:
        return ev::kKeyShift;
    case Qt::Key_Alt:
        return ev::kKeyOption;
    case Qt::Key_Control:
        return ev::kKeyControl;
    case Qt::Key_Meta:
        return ev::kKeyCommand;
    case Qt::Key_Left:
        return ev::kKeyLeftArrow;
    case Qt::Key_Right:
        return ev::kKeyRightArrow;
    case Qt::Key_Down:
        return ev::kKeyDownArrow;
    case Qt::Key_Up:
        return ev::kKeyUpArrow;
    default:
        return -1;
    }
}

class KeyWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = MacKeyCode(key->key());
            if (code >= 0 && !key->isAutoRepeat())
                ev::SetKeyDown(code, event->type() == QEvent::KeyPress);
            // The application sees every key down and every modifier change first (a key event
            // passed on to a parent comes here again: what the application does with it must
            // bear that).
            const bool modifier = code == ev::kKeyShift || code == ev::kKeyOption ||
                                  code == ev::kKeyControl || code == ev::kKeyCommand;
            if (gApplication && watched->isWidgetType() &&
                (event->type() == QEvent::KeyPress || modifier))
                gApplication->HandleKeyboardEvent(modifier);
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            ev::ReleaseAllKeys(); // keys released elsewhere are never seen
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

struct TEventLoop::QtPart {
    QObject pump;
    QTimer idle;
    KeyWatch keys;
    bool watching = false;
};

TEventLoop::TEventLoop() = default;

TEventLoop::~TEventLoop() {
    StopLoopServices();
    if (gDispatcher == this) gDispatcher = nullptr;
}

void TEventLoop::PostCommand(TCommand* command) {
    if (!command) return;
    fQueue.emplace_back(command);
    ScheduleTrigger();
}

std::vector<std::pair<CommandNumber, TEventHandler*>> TEventLoop::Pending() const {
    std::vector<std::pair<CommandNumber, TEventHandler*>> out;
    for (const auto& c : fQueue)
        out.emplace_back(c->GetCommandNumber(), c->GetContext());
    return out;
}

void TEventLoop::ScheduleTrigger() {
    if (fTriggerPending || !QCoreApplication::instance()) return;
    if (!fQt) fQt = std::make_unique<QtPart>();
    fTriggerPending = true;
    QMetaObject::invokeMethod(
        &fQt->pump,
        [this] {
            fTriggerPending = false;
            RunQueuedCommands();
            if (!fQueue.empty() && fNesting == 0 && !fHold) ScheduleTrigger();
        },
        Qt::QueuedConnection);
}

void TEventLoop::SetHold(bool hold) {
    fHold = hold;
    if (!fHold && !fQueue.empty()) ScheduleTrigger();
}

int TEventLoop::RunQueuedCommands() {
    if (fNesting > 0 || fHold) return 0;
    int ran = 0;
    for (size_t n = fQueue.size(); n > 0 && !fQueue.empty() && fNesting == 0 && !fHold; --n) {
        std::unique_ptr<TCommand> command = std::move(fQueue.front());
        fQueue.pop_front();
        command->DoIt();
        ++ran;
    }
    return ran;
}

bool TEventLoop::Drain() {
    if (fNesting > 0 || fHold) return false;
    int ran = 0;
    while (true) {
        if (fQueue.empty()) {
            RunIdlePass();
            if (fQueue.empty()) return true;
        }
        ran += RunQueuedCommands();
        if (ran >= kDrainLimit) return fQueue.empty();
    }
}

void TEventLoop::ForgetHandler(TEventHandler* handler) {
    if (!handler) return;
    fQueue.erase(std::remove_if(fQueue.begin(), fQueue.end(),
                                [&](const std::unique_ptr<TCommand>& c) {
                                    return c->GetContext() == handler || c->GetNotify() == handler;
                                }),
                 fQueue.end());
    RemoveIdler(handler);
    if (fTarget == handler) fTarget = nullptr;
    if (fNotifiedTarget == handler) fNotifiedTarget = nullptr;
}

void TEventLoop::SetTarget(TEventHandler* target) {
    fTarget = target;
    if (fNotifiedTarget && fNotifiedTarget != target) {
        TEventHandler* resigning = fNotifiedTarget;
        fNotifiedTarget = nullptr;
        resigning->ResignedTarget();
    }
}

void TEventLoop::BecomeTarget(TEventHandler* target) {
    SetTarget(target);
    if (!target || fTarget != target || fNotifiedTarget == target) return;
    fNotifiedTarget = target;
    target->BecameTarget();
}

void TEventLoop::AddIdler(TEventHandler* handler) {
    if (!handler) return;
    RemoveIdler(handler);
    fIdlers.push_back({handler, ev::Ticks()});
}

void TEventLoop::RemoveIdler(TEventHandler* handler) {
    fIdlers.erase(std::remove_if(fIdlers.begin(), fIdlers.end(),
                                 [&](const Idler& i) { return i.handler == handler; }),
                  fIdlers.end());
}

bool TEventLoop::RunIdlePass() {
    if (fNesting > 0) return false;
    bool more = false;
    const uint32_t now = ev::Ticks();
    // A copy: an idle handler may add or remove idlers.
    std::vector<Idler> idlers = fIdlers;
    for (const Idler& i : idlers) {
        const int32_t freq = i.handler->GetIdleFreq();
        if (freq < 0 || (freq > 0 && uint32_t(now - i.lastTick) < uint32_t(freq))) continue;
        for (Idler& kept : fIdlers)
            if (kept.handler == i.handler) kept.lastTick = now;
        if (i.handler->DoIdle(IdlePhase::kContinue)) more = true;
    }
    return more;
}

void TEventLoop::LeaveNestedLoop() {
    if (fNesting > 0) --fNesting;
    if (fNesting == 0 && !fQueue.empty()) ScheduleTrigger();
}

void TEventLoop::AboutToLoseControl() {
    ++fControlLost;
    EnterNestedLoop();
}

void TEventLoop::RegainControl() {
    if (fControlLost == 0) return;
    --fControlLost;
    LeaveNestedLoop();
}

void TEventLoop::Beep(int n) {
    for (int i = 0; i < n; ++i)
        platform::system::PlaySound(platform::system::kSoundBeep);
}

void TEventLoop::StartLoopServices() {
    if (!QCoreApplication::instance()) return;
    if (!fQt) fQt = std::make_unique<QtPart>();
    if (fQt->watching) return;
    fQt->watching = true;
    fQt->idle.setInterval(kIdleTicks * 1000 / 60);
    QObject::connect(&fQt->idle, &QTimer::timeout, &fQt->pump, [this] { RunIdlePass(); });
    fQt->idle.start();
    TTracker::EnableContinueTimer(true);
    QCoreApplication::instance()->installEventFilter(&fQt->keys);
    // The application in the background: its palettes hide, and come back with it.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(
            gui, &QGuiApplication::applicationStateChanged, &fQt->pump,
            [](Qt::ApplicationState state) { TWindow::Suspend(state != Qt::ApplicationActive); });
}

void TEventLoop::StopLoopServices() {
    if (!fQt || !fQt->watching) return;
    fQt->watching = false;
    fQt->idle.stop();
    TTracker::EnableContinueTimer(false);
    QObject::disconnect(&fQt->idle, nullptr, &fQt->pump, nullptr);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&fQt->keys);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::disconnect(gui, &QGuiApplication::applicationStateChanged, &fQt->pump, nullptr);
}
