#pragma once
// The question windows: a small modal window made from a question template (1053-1057, 1060,
// 1061, 1069), with the question in its static text 'stat' and buttons whose identifiers the
// callers test, answering the identifier of the button that closed it. Every question template
// opens where the last question window was left (one location shared by all, kept while the
// application runs); the first one opens across the front window, a third of the way down, or in
// the screen's middle when no window is open. The launch installs the one-button window (1056) and
// the two-button window (1055, 'okok' and 'cncl') as the model's question windows
// (model/Questions.h).

#include <cstdint>
#include <string>
#include <string_view>

// The templates.
constexpr int16_t kQuestionUnBouton = 1056;
constexpr int16_t kQuestionDeuxBoutons = 1055;
// A question text holds at most this many characters; a longer one is shown cut.
constexpr size_t kQuestionTexteMax = 511;

// Where the last question window was left (global coordinates); (0, 0): never placed, the
// window opens centred.
struct QuestionPlace {
    int32_t v = 0;
    int32_t h = 0;
};
extern QuestionPlace gDialQuestion;

// The question window of the template with text (Mac Roman, cut at kQuestionTexteMax), posed
// modally; answers the dismissing button's identifier. A window that cannot be made throws the
// framework's error; any exception while the window exists closes it and passes on.
uint32_t QuestionStr(int16_t templateId, std::string_view text);
// Message n of the general message list with its first "%s" filled by text, in a template.
uint32_t Question(int16_t templateId, int16_t message, std::string_view text);

// Installs the two windows as the model's question windows (and marks their hooks); the reset
// takes them back and forgets the saved location.
void LaunchQuestions();
void ResetQuestions();
