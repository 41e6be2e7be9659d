/*
 * Turns an alert's resource text into a template, fills in its substitution texts, and forwards
 * requests to show an alert to one installed service. Parsing is strict: one bad line rejects the
 * whole template. The service pointer is borrowed, so it must be uninstalled before its object is
 * destroyed.
 */
#include "platform/system/Alerts.h"

#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

namespace platform::system {
namespace {
Alerts* gAlerts = nullptr;
} // namespace

// Blank and comment lines are skipped. Without a kind line the template is a note; a repeated kind
// or text replaces the earlier one, while buttons add up in file order.
std::optional<AlertTemplate> ParseAlertTemplate(std::string_view utf8) {
    AlertTemplate t;
    bool hasText = false;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::string_view key = line.substr(0, tab);
        std::string_view value = line.substr(tab + 1);
        if (key == "kind") {
            if (value == "note")
                t.kind = AlertTemplate::kNote;
            else if (value == "caution")
                t.kind = AlertTemplate::kCaution;
            else if (value == "stop")
                t.kind = AlertTemplate::kStop;
            else
                return std::nullopt;
        } else if (key == "text") {
            t.text = std::string(value);
            // Records that the line was there, so a text line with an empty value is still
            // accepted.
            hasText = true;
        } else if (key == "button") {
            t.buttons.emplace_back(value);
        } else {
            return std::nullopt;
        }
    }
    if (!hasText || t.buttons.empty()) return std::nullopt;
    return t;
}

std::optional<AlertTemplate> LoadAlertTemplate(int16_t id) {
    auto file = resources::File("alerts/" + std::to_string(id) + ".txt");
    if (!file) return std::nullopt;
    return ParseAlertTemplate(*file);
}

// Walks the template once and appends the substitutions to a separate output, so a caret inside
// one is never expanded. A caret not followed by 0 to 3, as in "^4" or at the end, is copied
// unchanged.
std::string SubstituteAlertText(std::string_view templateText, const AlertTexts& texts) {
    std::string out;
    for (size_t i = 0; i < templateText.size(); ++i) {
        char c = templateText[i];
        if (c == '^' && i + 1 < templateText.size() && templateText[i + 1] >= '0' &&
            templateText[i + 1] <= '3') {
            out += text::MacRomanToUtf8(texts[size_t(templateText[i + 1] - '0')]);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void InstallAlerts(Alerts* alerts) {
    gAlerts = alerts;
}

Alerts* InstalledAlerts() {
    return gAlerts;
}

int16_t ShowAlert(int16_t id, const AlertTexts& texts) {
    return gAlerts ? gAlerts->Show(id, texts) : 0;
}

} // namespace platform::system
