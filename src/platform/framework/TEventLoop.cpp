#include "platform/framework/TEventLoop.h"

#include "platform/events/Clock.h"
#include "platform/framework/FrameworkError.h"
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
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

#if KOR_HAVE_XCB
#include <xcb/xcb.h>
#endif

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
        } else if (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseMove) {
            // A modifier released while another window had the keyboard (a print dialog of the
            // system, a window of another program) never sent its release here: the mouse says
            // which modifiers are really down, so that none sticks.
            const Qt::KeyboardModifiers mods = static_cast<QInputEvent*>(event)->modifiers();
            if (!mods.testFlag(Qt::ShiftModifier)) ev::SetKeyDown(ev::kKeyShift, false);
            if (!mods.testFlag(Qt::AltModifier)) ev::SetKeyDown(ev::kKeyOption, false);
            if (!mods.testFlag(Qt::ControlModifier)) ev::SetKeyDown(ev::kKeyControl, false);
            if (!mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::MetaModifier))
                ev::SetKeyDown(ev::kKeyCommand, false);
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            ev::ReleaseAllKeys(); // keys released elsewhere are never seen
        }
        return QObject::eventFilter(watched, event);
    }
};

#if KOR_HAVE_XCB
// The connection to the display server; null on another platform.
xcb_connection_t* Connexion() {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

// Whether a mouse button is held anywhere on the screen, as the display server knows it: a
// press on a window manager's frame (the start of a move or a resize) never reaches the
// program's own events.
bool BoutonSourisTenu() {
#if KOR_HAVE_XCB
    if (xcb_connection_t* connexion = Connexion()) {
        xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
        if (ecran) {
            const xcb_query_pointer_cookie_t question =
                xcb_query_pointer(connexion, ecran->root);
            xcb_query_pointer_reply_t* reponse =
                xcb_query_pointer_reply(connexion, question, nullptr);
            if (reponse) {
                const bool tenu = (reponse->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 |
                                                    XCB_BUTTON_MASK_3)) != 0;
                std::free(reponse);
                return tenu;
            }
        }
    }
#endif
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Whether the display server gives the keyboard to one of the program's windows, or to a window
// within one. Without a display server the toolkit's inactive state stands (false).
bool ClavierChezNous() {
#if KOR_HAVE_XCB
    xcb_connection_t* connexion = Connexion();
    if (!connexion) return false;
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connexion, xcb_get_input_focus(connexion), nullptr);
    if (!focus) return false;
    xcb_window_t fenetre = focus->focus;
    std::free(focus);
    std::vector<xcb_window_t> nos;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle()) nos.push_back(xcb_window_t(window->winId()));
    // Up the tree from the window that has the keyboard, to the root.
    for (int niveau = 0; niveau < 32; ++niveau) {
        if (fenetre == XCB_NONE || fenetre == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
        if (std::find(nos.begin(), nos.end(), fenetre) != nos.end()) return true;
        xcb_query_tree_reply_t* arbre =
            xcb_query_tree_reply(connexion, xcb_query_tree(connexion, fenetre), nullptr);
        if (!arbre) return false;
        const xcb_window_t parent = arbre->parent, racine = arbre->root;
        std::free(arbre);
        if (fenetre == racine) return false;
        fenetre = parent;
    }
#endif
    return false;
}

framework::WindowSystem gSystemWindowSystem;
framework::WindowSystem* gWindowSystem = &gSystemWindowSystem;

} // namespace

struct TEventLoop::QtPart {
    QObject pump;
    QTimer idle;
    QTimer background; // checks that the application really went to the background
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
        // A command's failure is told; the toolkit's loop must never see an exception.
        try {
            command->DoIt();
        } catch (...) {
            ReportException(std::current_exception(),
                            "command " + std::to_string(command->GetCommandNumber()));
        }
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
        // One removed by an earlier handler of this pass (a control of a window that closed)
        // may be gone.
        if (std::none_of(fIdlers.begin(), fIdlers.end(),
                         [&](const Idler& kept) { return kept.handler == i.handler; }))
            continue;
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
    // The application in the background: its palettes hide, and come back with it. A window
    // manager moving or resizing one of our windows by its frame takes the keyboard for the
    // time of the drag, which Qt reports as the application going inactive: hiding the
    // palettes then would end the drag at once (the window dragged vanishes under the mouse and
    // the system gives the activation back to the document window). So the palettes hide only
    // once the application is still inactive with no mouse button held and the keyboard gone
    // to another program's window, which is checked a few times a second until it comes back.
    // The display server tells both at once: a busy program reads the window manager's return
    // of the keyboard at the end of a drag late, and hiding the palettes before it had
    // undone the move (the palette came back where it was).
    fQt->background.setInterval(kBackgroundCheckMs);
    QObject::connect(&fQt->background, &QTimer::timeout, &fQt->pump, [this] {
        if (gWindowSystem->ApplicationActive()) {
            fQt->background.stop();
            return;
        }
        if (gWindowSystem->ButtonHeld()) return;
        if (gWindowSystem->KeyboardInProgram()) return;
        fQt->background.stop();
        TWindow::Suspend(true);
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, &fQt->pump,
                         [this](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive) {
                                 fQt->background.stop();
                                 TWindow::Suspend(false);
                             } else {
                                 fQt->background.start();
                             }
                         });
}

void TEventLoop::StopLoopServices() {
    if (!fQt || !fQt->watching) return;
    fQt->watching = false;
    fQt->idle.stop();
    TTracker::EnableContinueTimer(false);
    QObject::disconnect(&fQt->idle, nullptr, &fQt->pump, nullptr);
    fQt->background.stop();
    QObject::disconnect(&fQt->background, nullptr, &fQt->pump, nullptr);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&fQt->keys);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::disconnect(gui, &QGuiApplication::applicationStateChanged, &fQt->pump, nullptr);
}

namespace framework {

bool WindowSystem::ApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool WindowSystem::ButtonHeld() {
    return BoutonSourisTenu();
}

bool WindowSystem::KeyboardInProgram() {
    return ClavierChezNous();
}

void InstallWindowSystem(WindowSystem* system) {
    gWindowSystem = system ? system : &gSystemWindowSystem;
}

} // namespace framework
