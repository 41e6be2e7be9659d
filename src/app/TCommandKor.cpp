/*
 * Carries out the posted commands when the event loop reaches them. Each keeps what it needs from
 * its constructor, since the code that posted it has returned by the time DoIt runs.
 */
#include "app/TCommandKor.h"

#include "app/TKorDoc.h"
#include "model/services/Questions.h"

#include "platform/framework/TApplication.h"
#include "platform/framework/TEventLoop.h"

TCommandKor::TCommandKor(CommandNumber command, TKorDoc* document)
    : TCommand(command, document, false, true, nullptr), fDocument(document) {}

void TCommandKor::DoIt() {
    // The document's chain (it is dropped from the queue when its document closes), else the
    // chain of the current target (the front document, or the application).
    if (fDocument) {
        // Goes through the document's own menu handling, so a posted number behaves as if chosen
        // in the menu.
        fDocument->HandleMenuCommand(GetCommandNumber());
        return;
    }
    // Without a dispatcher or a target the application answers; without an application the command
    // does nothing.
    TEventHandler* target = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    if (!target) target = gApplication;
    if (target) target->HandleMenuCommand(GetCommandNumber());
}

TCommandAlerteKor::TCommandAlerteKor(CommandNumber command, uint32_t message)
    : TCommand(command, nullptr, false, true, nullptr), fMessage(message) {}

void TCommandAlerteKor::DoIt() {
    Question1(int16_t(fMessage), {});
}

// The text is copied, cut to kTextMax, because the caller's view may no longer be valid when DoIt
// runs.
TCommandAlerteStrKor::TCommandAlerteStrKor(CommandNumber command, std::string_view text)
    : TCommand(command, nullptr, false, true, nullptr), fText(text.substr(0, kTextMax)) {}

void TCommandAlerteStrKor::DoIt() {
    // Without an installed question window the text is dropped silently.
    if (gQuestionWindow1) gQuestionWindow1(fText);
}

TCommandMessageKor::TCommandMessageKor(TKorDoc* document, uint32_t message)
    : TCommand(0, document, false, true, nullptr), fDocument(document), fMessage(message) {}

void TCommandMessageKor::DoIt() {
    // Sound 0 means the message is shown without a sound.
    if (fDocument) fDocument->AfficheMessageSon(int16_t(fMessage), 0);
}
