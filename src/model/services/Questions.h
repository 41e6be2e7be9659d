#pragma once
// The two question windows through which list code tells or asks the user something: a message
// of the general message list, with its "%s" filled by the text given, shown in the one-button
// window (Question1) or asked in the two-button window (Question2). The dialogs install the
// windows; until they do, Question1 shows nothing and Question2 answers kQuestionAnnuler.
//
// Messages used by the lists: 222 when a new style's name is already taken (Question1), 220 when
// a new unit's or section definition's name is already taken (Question2, OK replaces).

#include "foundation/FourCC.h"

#include <cstdint>
#include <string>
#include <string_view>

// Answers of the two-button window.
constexpr int32_t kQuestionOK = FourCC("okok");
constexpr int32_t kQuestionAnnuler = FourCC("cncl");

// The windows: they show the formatted text; the second answers the button pressed.
using QuestionWindow1 = void (*)(const std::string& text);
using QuestionWindow2 = int32_t (*)(const std::string& text);
extern QuestionWindow1 gQuestionWindow1;
extern QuestionWindow2 gQuestionWindow2;
// The question window of several answers: the window of that template shows the text and
// answers the four-character code of the button pressed ('remo', 'repl', 'stop'...).
using QuestionWindowChoix = int32_t (*)(int16_t templateId, const std::string& text);
extern QuestionWindowChoix gQuestionWindowChoix;
// The deferred alert: message n of the general list shown by the event loop once the caller has
// returned (code that runs where no window may be opened). Installed by the application; until
// then nothing is shown.
using AlerteDifferee = void (*)(int16_t n);
extern AlerteDifferee gAlerteDifferee;
// Tests: no window installed.
void ResetQuestionWindows();

// Message n with its first "%s" replaced by text; any other conversion is left as it stands, so
// that a message text never drives the formatting.
std::string FormatQuestion(int16_t n, std::string_view text);

void Question1(int16_t n, std::string_view text);
int32_t Question2(int16_t n, std::string_view text);
// Message n asked in the window of that template; 0 (no answer) while no window is installed.
int32_t QuestionChoix(int16_t templateId, int16_t n, std::string_view text);
// Posts the deferred alert of message n.
void PostAlerte(int16_t n);
