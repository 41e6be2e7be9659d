/*
 * Carries the application's texts to the user and to its log files. Numbered messages are looked
 * up, formatted by KorFormat and shown in an alert at once, while the Post functions queue a
 * command on the event loop instead. Status texts go through a writer installed from elsewhere,
 * and the session log opens itself on first use and stays open until CloseSessionLog.
 */
#include "app/KorMessages.h"

#include "app/TCommandKor.h"
#include "files/names/FichiersKor.h"
#include "foundation/BDate.h"
#include "foundation/Messages.h"
#include "model/services/MessageLine.h"

#include "files/export/ExportImages.h"
#include "platform/files/Folders.h"
#include "platform/files/TFile.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Alerts.h"
#include "platform/system/Sound.h"
#include "platform/text/MacRoman.h"

#include <cstdio>

std::string gPrintMessageBuffer;
StatusWriter gStatusWriter = nullptr;

namespace {

constexpr int16_t kAlert = 1000;
constexpr size_t kTextMax = 255;
constexpr size_t kDeferredTextMax = 514;

std::FILE* gSessionLog = nullptr;
// Stays true after a failed first open, so that a retry appends instead of emptying the file
// again.
bool gSessionStarted = false;

} // namespace

void AlerteV(int16_t n, std::initializer_list<KorFormatArg> args) {
    gPrintMessageBuffer = KorFormat(GetKorMessage(n), args, kTextMax);
    AlerteStr(gPrintMessageBuffer);
}

void AlerteStr(std::string_view text) {
    StdAlert(kAlert, {std::string(text.substr(0, kTextMax)), "", "", ""});
}

void PostAlerteCommand(uint32_t n) {
    // Without a dispatcher there is no queue to post to, and the alert is dropped.
    if (gDispatcher) gDispatcher->PostCommand(new TCommandAlerteKor(kCommandAlerte, n));
}

void PostAlerteStrCommand(std::string_view text) {
    if (gDispatcher)
        gDispatcher->PostCommand(
            new TCommandAlerteStrKor(kCommandAlerte, text.substr(0, kDeferredTextMax)));
}

int16_t PrintMessageV(std::string_view format, std::initializer_list<KorFormatArg> args) {
    // With no writer installed the text is not even formatted.
    if (gStatusWriter) gStatusWriter(KorFormat(format, args, kTextMax));
    return 0;
}

int32_t KorPrintfV(std::string_view format, std::initializer_list<KorFormatArg> args) {
    if (!gSessionLog) {
        if (!gSessionStarted) {
            gSessionStarted = true;
            gSessionLog = platform::files::OpenLogInPreferences("KOR.OUT", true);
            if (gSessionLog) {
                const std::string session = "Session : " + DateAndTimeStr() + "\r\n";
                std::fwrite(session.data(), 1, session.size(), gSessionLog);
            }
        } else {
            gSessionLog = platform::files::OpenLogInPreferences("KOR.OUT", false);
        }
        if (!gSessionLog) return 0;
    }
    // Log lines have no length limit and keep the decimal point whatever separator the user is
    // shown.
    const std::string text = KorFormat(format, args, std::string::npos, KorDecimal::kPoint);
    std::fwrite(text.data(), 1, text.size(), gSessionLog);
    std::fwrite("\r\n", 1, 2, gSessionLog);
    // Flushing per line hands the text to the system at once, so it does not wait in the stream's
    // buffer if the program stops abruptly.
    std::fflush(gSessionLog);
    return int32_t(text.size());
}

void CloseSessionLog() {
    if (gSessionLog) std::fclose(gSessionLog);
    gSessionLog = nullptr;
    // Clearing this too makes the next output start a new session, which empties the file.
    gSessionStarted = false;
}

std::string RaisonErreurFichier(int16_t err) {
    namespace pf = platform::files;
    // Kept for any code without a case below; the code itself is still passed to the message.
    int16_t message = 1495;
    switch (err) {
    case pf::kErrFileNotFound:
        message = 1490;
        break;
    case pf::kErrPermission:
    case pf::kErrWritePermission:
        message = 1491;
        break;
    case pf::kErrDiskFull:
        message = 1492;
        break;
    case pf::kErrNotAFile:
        message = 1493;
        break;
    case kErrPasDImage:
        message = 1494;
        break;
    case kErrResultatPerdu:
        message = 1660;
        break;
    case pf::kErrIO:
        message = 1496;
        break;
    case pf::kErrUnsafeLink:
        message = 1497;
        break;
    default:
        break;
    }
    return KorFormat(GetKorMessage(message), {KorFormatArg(int32_t(err))});
}

std::string NomPourMessage(const std::filesystem::path& file) {
    return platform::text::Utf8ToMacRoman(file.filename().string());
}

std::string DossierPourMessage(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path dossier = file.parent_path();
    // A bare file name has no parent path, so the current folder stands in; the error_code form
    // reports failure without throwing.
    if (dossier.empty()) dossier = std::filesystem::current_path(ec);
    return platform::text::Utf8ToMacRoman(dossier.string());
}

void WriteJournalES(std::string_view path, std::string_view message) {
    // EcritJournal takes the message first, the reverse of this function's order.
    EcritJournal(message, path.substr(0, kTextMax));
}

void MessageSonore(uint32_t kind) {
    platform::system::PlaySound(kind);
}

int16_t ToStyleTexteSysteme(int16_t style) {
    // For example, 0x181 keeps only its low bit and gives 1.
    return int16_t(style & 0x7F);
}

void AllocReport(int16_t) {}
