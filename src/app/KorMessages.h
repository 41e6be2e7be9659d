#pragma once
// What the application tells the user and writes down: alerts with a message of the general
// message list, deferred alerts, status texts in the message line, the session log "KOR.OUT",
// the journal "Journal.txt", sounds by kind, the Option key as the application reads it
// (model/settings/ToucheOption.h), and the text style of a style word. The message lists
// themselves are foundation/Messages.h (GetKorMessage, GetKorFoncMessage: "Undefined Message"
// past a list's end).
//
// Every formatting takes its arguments through KorFormat (checked against the message's
// conversions).

#include "app/KorFormat.h"
#include "foundation/Commandes.h"
#include "model/settings/ToucheOption.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// ---- Alerts

// The text of the last alert (at most 255 characters, Mac Roman).
extern std::string gPrintMessageBuffer;
// Shows message n of the general message list, formatted with the arguments and cut at 255
// characters, in alert 1000; returns when the user dismisses it.
void AlerteV(int16_t n, std::initializer_list<KorFormatArg> args);
template <class... A> void Alerte(int16_t n, const A&... args) {
    AlerteV(n, {KorFormatArg(args)...});
}
// Shows a ready text (Mac Roman) in alert 1000.
void AlerteStr(std::string_view text);

// Deferred alerts: posted to the event loop (command 31800), shown when it runs them: message n
// of the general message list, or a ready text (cut at 514 characters).
constexpr int32_t kCommandAlerte = cmd::kAlerteDifferee;
void PostAlerteCommand(uint32_t n);
void PostAlerteStrCommand(std::string_view text);

// ---- Status text

// The message line of the drawing window of the current target's document. The drawing views
// install the writer; until then (or without a drawing window) status texts go nowhere.
using StatusWriter = void (*)(const std::string& text);
extern StatusWriter gStatusWriter;
// The formatted text (at most 255 characters) in the message line; answers 0.
int16_t PrintMessageV(std::string_view format, std::initializer_list<KorFormatArg> args);
template <class... A> int16_t PrintMessage(std::string_view format, const A&... args) {
    return PrintMessageV(format, {KorFormatArg(args)...});
}

// ---- Session log "KOR.OUT"

// The program's formatted output, one line each, in "KOR.OUT" of the preferences folder. The
// first output of the process empties the file and starts it with "Session : <date and time>"
// and CR LF; when that open fails, each later output tries again to append (without the session
// line). Each output is the formatted text and CR LF, written at once. Answers the number of
// characters of the formatted text, 0 when the log cannot be opened.
int32_t KorPrintfV(std::string_view format, std::initializer_list<KorFormatArg> args);
template <class... A> int32_t KorPrintf(std::string_view format, const A&... args) {
    return KorPrintfV(format, {KorFormatArg(args)...});
}
// Tests: the log closed, the next output starts a new session.
void CloseSessionLog();

// ---- Journal "Journal.txt"

// One journal line (date-time, tab, the message and a space, the quoted path and a tab); either
// may be empty. The path is cut at 255 characters. Nothing when the journal cannot be opened.
void WriteJournalES(std::string_view path, std::string_view message);

// ---- Files written for the user

// The reason a file could not be written, from its error code, for a message (Mac Roman):
// messages 1490 to 1496, each with the code.
std::string RaisonErreurFichier(int16_t err);
// A file's name and the folder it lies in, as a message shows them (Mac Roman).
std::string NomPourMessage(const std::filesystem::path& file);
std::string DossierPourMessage(const std::filesystem::path& file);

// ---- Sounds, keys, styles

// Plays the sound of a kind (platform/system/Sound.h).
void MessageSonore(uint32_t kind);
// The seven style bits of a style word (bold 1 to extended 64); higher bits dropped.
int16_t ToStyleTexteSysteme(int16_t style);
// Does nothing.
void AllocReport(int16_t flag);
