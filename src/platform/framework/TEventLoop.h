#pragma once
// The event loop's dispatcher (one instance, gDispatcher, made by the application object): the
// queue of posted commands, the idle passes and the count of nested loops.
//
// Posted commands run first in, first out, each after the event that posted it, never inside a
// nested loop (a modal dialog, a drag, a pop-up menu): while the nesting count is above 0 the
// queue waits, so commands posted by a dialog run after the dialog returns. Under the toolkit's
// loop a queued trigger drains the queue and an idle timer (every 3 ticks) runs the idle passes;
// tests call Drain instead.

#include "platform/framework/TCommand.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// True while a window is posed modally (TWindow.h).
extern bool gModalDialogOpen;

class TEventLoop {
public:
    // Most commands one Drain runs: beyond it the commands are taken to repost themselves.
    static constexpr int kDrainLimit = 10000;
    // Ticks between idle passes under the toolkit's loop.
    static constexpr int kIdleTicks = 3;
    // How often, in milliseconds, an inactive application checks that it is really in the
    // background before its palettes hide.
    static constexpr int kBackgroundCheckMs = 250;

    TEventLoop();
    ~TEventLoop();
    TEventLoop(const TEventLoop&) = delete;
    TEventLoop& operator=(const TEventLoop&) = delete;

    // Queues a command (the queue owns it); null is ignored.
    void PostCommand(TCommand* command);
    // While held, queued commands wait (the application holds them until its initial state is
    // done, so that nothing posted early runs before it).
    void SetHold(bool hold);
    bool IsHeld() const { return fHold; }
    // The queued commands' numbers and contexts, first to run first.
    std::vector<std::pair<CommandNumber, TEventHandler*>> Pending() const;
    size_t PendingCount() const { return fQueue.size(); }
    // Runs the commands queued when called, in order (commands they post wait for the next
    // round); nothing inside a nested loop or while held. Answers how many ran.
    int RunQueuedCommands();
    // Tests: queued commands and idle passes until nothing is pending. False when kDrainLimit
    // commands ran without the queue emptying, or when called inside a nested loop or while
    // held.
    bool Drain();

    // A handler going away: its queued commands (as context or as the one to notify) are
    // dropped, it gets no more idle passes and stops being the target.
    void ForgetHandler(TEventHandler* handler);

    // Handlers that get idle passes (the application, then documents and views that ask).
    void AddIdler(TEventHandler* handler);
    void RemoveIdler(TEventHandler* handler);
    // One idle pass over the idlers that are due; true when one of them wants another soon.
    bool RunIdlePass();

    // Nested loops: counted so that the queue waits while one runs.
    void EnterNestedLoop() { ++fNesting; }
    void LeaveNestedLoop();
    int NestingLevel() const { return fNesting; }
    // In a nested loop, or while a window is posed modally.
    bool InModalState() const { return fNesting > 0 || gModalDialogOpen; }
    class NestedLoopScope {
    public:
        explicit NestedLoopScope(TEventLoop* loop) : fLoop(loop) {
            if (fLoop) fLoop->EnterNestedLoop();
        }
        ~NestedLoopScope() {
            if (fLoop) fLoop->LeaveNestedLoop();
        }
        NestedLoopScope(const NestedLoopScope&) = delete;
        NestedLoopScope& operator=(const NestedLoopScope&) = delete;

    private:
        TEventLoop* fLoop;
    };

    // Control handed to the system and back (printing: its dialogs and the job run their own
    // loops): meanwhile the application is as inside a nested loop, so queued commands and idle
    // passes wait until control comes back. Calls nest; a RegainControl without a matching
    // AboutToLoseControl does nothing.
    void AboutToLoseControl();
    void RegainControl();
    bool HasLostControl() const { return fControlLost > 0; }

    // The handler that receives commands first (the application until documents exist).
    TEventHandler* GetTarget() const { return fTarget; }
    // Another target; the handler that became the target through BecomeTarget, when it is not
    // the new one, hears that it stopped being it (ResignedTarget) after the change.
    void SetTarget(TEventHandler* target);
    // Makes the handler the target and tells it (BecameTarget); it hears ResignedTarget when the
    // target changes again. Such a handler calls ForgetHandler when it goes away.
    void BecomeTarget(TEventHandler* target);

    // The system beep, n times.
    void Beep(int n);

    // Under the toolkit's loop: the idle timer and the key watch (the key map follows the keys
    // pressed and released in the application's windows).
    void StartLoopServices();
    void StopLoopServices();

private:
    struct Idler {
        TEventHandler* handler;
        uint32_t lastTick;
    };
    struct QtPart;

    void ScheduleTrigger();

    std::deque<std::unique_ptr<TCommand>> fQueue;
    std::vector<Idler> fIdlers;
    TEventHandler* fTarget = nullptr;
    TEventHandler* fNotifiedTarget = nullptr; // made the target through BecomeTarget
    int fNesting = 0;
    int fControlLost = 0;
    bool fHold = false;
    bool fTriggerPending = false;
    std::unique_ptr<QtPart> fQt;
};

// The dispatcher of the running application; null without one.
extern TEventLoop* gDispatcher;

namespace framework {

// The window system as the event loop asks it, once the toolkit has reported the application
// inactive, whether the application really went to the background: the toolkit's state, then
// what the display server knows at once, ahead of the events that will tell the program (a busy
// program reads them late). Tests install their own.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // The toolkit has the application active.
    virtual bool ApplicationActive();
    // A mouse button is held anywhere on the screen.
    virtual bool ButtonHeld();
    // The keyboard goes to one of the program's windows.
    virtual bool KeyboardInProgram();
};
// Installs a window system; null restores the system's. The caller keeps ownership.
void InstallWindowSystem(WindowSystem* system);

} // namespace framework
