/*
 * Poses a template window modally and answers what its modal loop returned. Question only formats
 * the message; QuestionStr does the window work, for it and for the two fixed-template functions
 * that the launch puts in the model's hooks. gDialQuestion is the state the calls share: read
 * before the window is posed and written once it is answered.
 */
#include "app/KorQuestions.h"

#include "app/KorMessages.h"
#include "foundation/Hooks.h"
#include "model/services/Questions.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <memory>

QuestionPlace gDialQuestion;

uint32_t QuestionStr(int16_t templateId, std::string_view text) {
    std::unique_ptr<TWindow> window = TViewServer::NewTemplateWindow(templateId, nullptr);
    const std::string texte(text.substr(0, kQuestionTexteMax));
    // A template without a static text 'stat' is still posed, just without the question in it.
    if (auto* stat = dynamic_cast<TStaticText*>(window->FindSubView(framework::FourChar("stat"))))
        stat->SetText(texte, false);
    // A window left exactly at (0, 0) counts as never placed; one coordinate other than zero is
    // enough to reuse the place.
    if (gDialQuestion.v != 0 || gDialQuestion.h != 0)
        window->Locate(gDialQuestion.v, gDialQuestion.h, false);
    else if (TWindow::FrontWindow(window.get()))
        // Not left anywhere yet: across the front window, a third of the way down, as the
        // program's dialogs open, not at the template's place over the window's menu bar.
        window->Center(true, true, true);
    else
        // No window open: in the screen's middle.
        window->Center(true, true, false);
    uint32_t answer = 0;
    try {
        answer = uint32_t(window->PoseModally());
    } catch (...) {
        // The place is not saved on this path, so the next question opens where the last answered
        // one was.
        window->Close();
        throw;
    }
    // The frame is read before Close, while the window still has one.
    const LongRect frame = window->GetFrame();
    gDialQuestion.v = frame.top;
    gDialQuestion.h = frame.left;
    window->Close();
    return answer;
}

uint32_t Question(int16_t templateId, int16_t message, std::string_view text) {
    return QuestionStr(templateId, FormatQuestion(message, text));
}

namespace {

void UnBouton(const std::string& text) {
    QuestionStr(kQuestionUnBouton, text);
}

int32_t DeuxBoutons(const std::string& text) {
    return int32_t(QuestionStr(kQuestionDeuxBoutons, text));
}

} // namespace

void LaunchQuestions() {
    gQuestionWindow1 = UnBouton;
    gQuestionWindow2 = DeuxBoutons;
    gAlerteDifferee = [](int16_t n) { PostAlerteCommand(uint32_t(n)); };
    MarkHook(Hook::kQuestionWindow1, true);
    MarkHook(Hook::kQuestionWindow2, true);
    MarkHook(Hook::kAlerteDifferee, true);
}

void ResetQuestions() {
    ResetQuestionWindows();
    gDialQuestion = QuestionPlace{};
}
