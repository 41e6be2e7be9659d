/*
 * Keeps what a command is given, and on DoIt sends a menu request's number up its context's chain,
 * if any.
 */
#include "platform/framework/TCommand.h"

TCommand::TCommand(CommandNumber number, TEventHandler* context, bool undoable, bool causesChange,
                   TEventHandler* notify)
    : fNumber(number), fContext(context), fNotify(notify), fUndoable(undoable),
      fCausesChange(causesChange) {}

void TMenuCommandRequest::DoIt() {
    if (GetContext()) GetContext()->HandleMenuCommand(GetCommandNumber());
}
