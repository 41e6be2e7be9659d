/*
 * Offers commands and events to a handler and then up its chain until one returns true; the base
 * class's own answers are all false.
 */
#include "platform/framework/TEventHandler.h"

bool TEventHandler::DoMenuCommand(CommandNumber) {
    return false;
}

bool TEventHandler::HandleMenuCommand(CommandNumber command) {
    // Only a null next handler ends an unanswered walk, so the chain must never loop back.
    for (TEventHandler* h = this; h; h = h->GetNextHandler())
        if (h->DoMenuCommand(command)) return true;
    return false;
}

bool TEventHandler::DoIdle(IdlePhase) {
    return false;
}

bool TEventHandler::DoEvent(int32_t, TEventHandler*, const void*) {
    return false;
}

bool TEventHandler::HandleEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    for (TEventHandler* h = this; h; h = h->GetNextHandler())
        if (h->DoEvent(eventNumber, source, event)) return true;
    return false;
}
