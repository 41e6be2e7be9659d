/*
 * Fills a numbered message with the caller's text and passes the result to the window function
 * held in a global pointer. Question1, Question2 and QuestionChoix test their pointer before
 * calling FormatQuestion, so no message is looked up while their window is absent. PostAlerte
 * hands over the bare number, without any text.
 */
#include "model/services/Questions.h"

#include "foundation/Hooks.h"
#include "foundation/Messages.h"

QuestionWindow1 gQuestionWindow1 = nullptr;
QuestionWindow2 gQuestionWindow2 = nullptr;
QuestionWindowChoix gQuestionWindowChoix = nullptr;
AlerteDifferee gAlerteDifferee = nullptr;

void ResetQuestionWindows() {
    gQuestionWindow1 = nullptr;
    gQuestionWindow2 = nullptr;
    MarkHook(Hook::kQuestionWindow1, false);
    MarkHook(Hook::kQuestionWindow2, false);
    gQuestionWindowChoix = nullptr;
    gAlerteDifferee = nullptr;
    MarkHook(Hook::kAlerteDifferee, false);
}

std::string FormatQuestion(int16_t n, std::string_view text) {
    std::string pattern = GetKorMessage(n);
    size_t pos = pattern.find("%s");
    if (pos == std::string::npos) return pattern;
    // Skips the two characters of "%s": with "Replace %s?" and "Wall", pos is 8 and the result is
    // "Replace Wall?". The inserted text is not searched again, so a "%s" inside it stays.
    return pattern.substr(0, pos) + std::string(text) + pattern.substr(pos + 2);
}

void Question1(int16_t n, std::string_view text) {
    if (gQuestionWindow1) gQuestionWindow1(FormatQuestion(n, text));
}

int32_t Question2(int16_t n, std::string_view text) {
    // With no window the answer is cancel, so a caller that acts only on kQuestionOK does nothing.
    return gQuestionWindow2 ? gQuestionWindow2(FormatQuestion(n, text)) : kQuestionAnnuler;
}

int32_t QuestionChoix(int16_t templateId, int16_t n, std::string_view text) {
    return gQuestionWindowChoix ? gQuestionWindowChoix(templateId, FormatQuestion(n, text)) : 0;
}

void PostAlerte(int16_t n) {
    if (gAlerteDifferee) gAlerteDifferee(n);
}
