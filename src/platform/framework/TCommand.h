#pragma once
// A command: work posted to the event loop and done when the loop takes it from its queue, after
// the event being handled. No command is undone by the framework (undo is the database's).

#include "platform/framework/TEventHandler.h"

class TCommand {
public:
    TCommand(CommandNumber number, TEventHandler* context, bool undoable, bool causesChange,
             TEventHandler* notify);
    virtual ~TCommand() = default;
    TCommand(const TCommand&) = delete;
    TCommand& operator=(const TCommand&) = delete;

    CommandNumber GetCommandNumber() const { return fNumber; }
    TEventHandler* GetContext() const { return fContext; }
    TEventHandler* GetNotify() const { return fNotify; }
    bool CanUndo() const { return fUndoable; }
    bool CausesChange() const { return fCausesChange; }

    virtual void DoIt() {}
    virtual void UndoIt() {}
    virtual void RedoIt() {}

private:
    CommandNumber fNumber;
    TEventHandler* fContext;
    TEventHandler* fNotify;
    bool fUndoable;
    bool fCausesChange;
};

// A command number handed later to its context's chain (HandleMenuCommand): the framework's own
// deferred requests, such as quitting on a close request of the system.
class TMenuCommandRequest : public TCommand {
public:
    TMenuCommandRequest(CommandNumber number, TEventHandler* context)
        : TCommand(number, context, false, false, nullptr) {}
    void DoIt() override;
};
