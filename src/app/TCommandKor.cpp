#include "app/TCommandKor.h"

#include "model/Questions.h"

#include "platform/framework/TApplication.h"

TCommandKor::TCommandKor(CommandNumber command, TKorDoc* document)
    : TCommand(command, nullptr, false, true, nullptr), fDocument(document) {}

void TCommandKor::DoIt() {
    // No document class exists yet: every number goes to the application object.
    if (gApplication) gApplication->DoMenuCommand(GetCommandNumber());
}

TCommandAlerteKor::TCommandAlerteKor(CommandNumber command, uint32_t message)
    : TCommand(command, nullptr, false, true, nullptr), fMessage(message) {}

void TCommandAlerteKor::DoIt() {
    Question1(int16_t(fMessage), {});
}

TCommandAlerteStrKor::TCommandAlerteStrKor(CommandNumber command, std::string_view text)
    : TCommand(command, nullptr, false, true, nullptr), fText(text.substr(0, kTextMax)) {}

void TCommandAlerteStrKor::DoIt() {
    if (gQuestionWindow1) gQuestionWindow1(fText);
}
