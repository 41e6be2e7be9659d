#pragma once
// Alerts: a modal message with buttons, built from an alert template of the resources
// ("alerts/<id>.txt") and up to four substitution texts that replace "^0" to "^3" in the
// template's text. The application shows alerts through the installed service: the real one is a
// message box, tests install a recording one that answers at once.
//
// Template text form, UTF-8, one "<key><TAB><value>" line each, '#' comments:
//   kind    note | caution | stop
//   text    the message, with ^0 to ^3
//   button  a button's title (in order; the first is the default one)

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// The four substitution texts, Mac Roman.
using AlertTexts = std::array<std::string, 4>;

struct AlertTemplate {
    enum Kind { kNote, kCaution, kStop };
    Kind kind = kNote;
    std::string text;                 // UTF-8, with ^0 to ^3
    std::vector<std::string> buttons; // UTF-8; at least one
};

// Parses the text form; empty on an unknown key or kind, or without text or button.
std::optional<AlertTemplate> ParseAlertTemplate(std::string_view utf8);
// The template of an alert id; empty when the resources have none (or it is malformed).
std::optional<AlertTemplate> LoadAlertTemplate(int16_t id);
// The template's text with ^0 to ^3 replaced by the substitution texts (converted to UTF-8). A
// substituted text is not searched again.
std::string SubstituteAlertText(std::string_view templateText, const AlertTexts& texts);

class Alerts {
public:
    virtual ~Alerts() = default;
    // Shows alert id with the substitution texts until the user dismisses it; answers the
    // button pressed, 1 for the first; 0 when the alert cannot be shown.
    virtual int16_t Show(int16_t id, const AlertTexts& texts) = 0;
};

// Installs an alert service (null: none, alerts are then not shown). The caller keeps ownership.
void InstallAlerts(Alerts* alerts);
Alerts* InstalledAlerts();
// Shows an alert through the installed service; 0 without one.
int16_t ShowAlert(int16_t id, const AlertTexts& texts);

// Tests: records each alert and answers the next scripted button, or the first one when the
// script is empty.
class RecordingAlerts : public Alerts {
public:
    struct Shown {
        int16_t id;
        AlertTexts texts;
    };
    std::vector<Shown> shown;
    std::deque<int16_t> answers;
    int16_t Show(int16_t id, const AlertTexts& texts) override {
        shown.push_back({id, texts});
        if (answers.empty()) return 1;
        const int16_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace platform::system
