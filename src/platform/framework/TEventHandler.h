#pragma once
// The base of everything that handles commands and events: application, documents, windows,
// views. Handlers form a chain (view -> superview -> window -> document -> application); a
// command number or an event not handled by one handler goes on to the next.

#include <cstdint>

// One currency for command numbers: the system's 16-bit values and the framework's own.
using CommandNumber = int32_t;

// Phases of an idle pass.
enum class IdlePhase { kStart, kContinue, kEnd };

class TEventHandler {
public:
    TEventHandler() = default;
    virtual ~TEventHandler() = default;
    TEventHandler(const TEventHandler&) = delete;
    TEventHandler& operator=(const TEventHandler&) = delete;

    TEventHandler* GetNextHandler() const { return fNextHandler; }
    void SetNextHandler(TEventHandler* next) { fNextHandler = next; }

    // This handler's own handling of a command number; false when it is not its number.
    virtual bool DoMenuCommand(CommandNumber command);
    // Offers the number to this handler, then along the chain; false when nobody handled it.
    bool HandleMenuCommand(CommandNumber command);

    // Enables the menu items this handler serves (menus arrive with the application object).
    virtual void DoSetupMenus() {}

    // Called by the event loop's idle passes when due (every pass for a frequency of 0, else at
    // most once every that many ticks); true when the handler wants another pass soon.
    virtual bool DoIdle(IdlePhase phase);
    int32_t GetIdleFreq() const { return fIdleFreq; }
    void SetIdleFreq(int32_t ticks) { fIdleFreq = ticks; }

    // A notification from a control or another handler; false lets it bubble on.
    virtual bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event);
    // Offers the event to this handler, then along the chain.
    bool HandleEvent(int32_t eventNumber, TEventHandler* source, const void* event);

    // The keyboard target (TEventLoop::BecomeTarget): the handler became it, or stopped being
    // it. Only a handler made the target through BecomeTarget hears that it stopped.
    virtual void BecameTarget() {}
    virtual void ResignedTarget() {}

private:
    TEventHandler* fNextHandler = nullptr;
    int32_t fIdleFreq = -1; // no idle passes
};
