#pragma once
// The application object: the end of every handler chain, owner of the dispatcher, and the life
// of the process between the toolkit's start (platform::Init) and the return from Run.
//
// Run: the initial state (DoInitialState) as the loop's first work, the toolkit's event loop
// until a quit ends it, then the caller's exit work; it answers the exit status. The quit
// command (36) ends the loop with status 0; a close request of the system (the session's, or
// SIGTERM and SIGINT) posts the quit command, so the program ends cleanly. Tests call
// InitialState without a loop: a quit then only records its status. Commands posted before the
// initial state is done wait for it.

#include "platform/framework/TEventHandler.h"

#include <cstdint>
#include <memory>

class TEventLoop;
struct KeyEvent;

class TApplication : public TEventHandler {
public:
    static constexpr CommandNumber kQuitCommand = 36;

    TApplication(int32_t mainFileType, int32_t creator);
    ~TApplication() override;

    int32_t GetMainFileType() const { return fMainFileType; }
    int32_t GetCreator() const { return fCreator; }

    // The initial state, the event loop, the exit status.
    virtual int Run();
    // The initial state once (Run calls it as the loop's first work).
    void InitialState();
    virtual void DoInitialState() {}

    // Quit (36): closes what is open and ends the loop with status 0.
    bool DoMenuCommand(CommandNumber command) override;
    // A close request of the system: the quit command is posted.
    virtual void DoAEClose();
    // Menus (TApplicationMenus.cpp). A menu choice: the item's command, when enabled after the
    // menu set-up, goes along the chain from the current target; false when nothing ran.
    virtual bool MenuEvent(int16_t menu, int16_t item);
    // A key with Command: the menu set-up, then the item with that command key.
    virtual bool DoCommandKeyEvent(const KeyEvent& key);
    // Shows the about box (nothing here).
    virtual void DoAboutBox() {}

    // Ends the loop with this status (once running; before, the status waits for Run).
    void Quit(int status);

    bool IsQuitting() const { return fQuitting; }
    int ExitStatus() const { return fExitStatus; }
    bool IsRunning() const { return fRunning; }
    bool HasInitialState() const { return fInitialStateDone; }

private:
    int32_t fMainFileType;
    int32_t fCreator;
    std::unique_ptr<TEventLoop> fDispatcher;
    bool fRunning = false;
    bool fQuitting = false;
    bool fInitialStateDone = false;
    int fExitStatus = 0;
};

// The application object; null without one.
extern TApplication* gApplication;
