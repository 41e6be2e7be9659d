/*
 * Converts between file-system paths and Mac path texts, whose components are Mac Roman names
 * separated by ':', and fills a TFileName from a path, a text or the user's choice. An absolute
 * text starts at the root without a colon, as in home:ann:House.kor; a leading colon marks a
 * relative one. A TFileName keeps the text in fPath and the item itself in fFolder and fName, so
 * the text may be relative while the location stays absolute. Relative conversions given no base
 * use gTFN_Application, and leave their output untouched while the base is unset.
 */
#include "files/names/TFileName.h"

#include "foundation/Messages.h"

#include "platform/files/Chooser.h"
#include "platform/files/Folders.h"
#include "platform/files/TFile.h"
#include "platform/text/MacRoman.h"

#include <system_error>

namespace pf = platform::files;
namespace pt = platform::text;

TFileName gTFN_Application;

namespace {

constexpr OSErr kErrParam = pf::kErrParam;
constexpr OSErr kErrNotFound = pf::kErrFileNotFound;

// A component of a path text that may name an item of a folder.
bool AcceptableComponent(std::string_view c) {
    return !c.empty() && c != "." && c != ".." && c.find('/') == std::string_view::npos &&
           c.find('\0') == std::string_view::npos;
}

// The Mac Roman form of a file-system name; empty when the name holds ':' or a character Mac
// Roman lacks (it would not come back the same).
std::optional<std::string> MacName(const std::string& native) {
    // ':' separates components in a path text, so a name holding one would read back as two.
    if (native.find(':') != std::string::npos) return std::nullopt;
    std::string mac = pt::Utf8ToMacRoman(native);
    if (pt::MacRomanToUtf8(mac) != native) return std::nullopt;
    return mac;
}

} // namespace

TFileName::TFileName() = default;

TFileName::TFileName(int16_t prompt, int16_t name) : fPrompt(prompt), fNameMessage(name) {}

TFileName::TFileName(std::string_view path, bool relative, int16_t prompt) {
    IFileName(path, relative, prompt);
}

OSErr TFileName::IFileName(const std::filesystem::path& location, bool relative, int16_t prompt) {
    fPrompt = prompt;
    fState = 1;
    const std::filesystem::path item = location.lexically_normal();
    fFolder = item.parent_path();
    fName = MacName(item.filename().string()).value_or(item.filename().string());
    fPath = GetFullNameC(item);
    if (fPath.empty()) return kErrParam;
    // Only the text becomes relative; fFolder and fName still give the full location.
    if (relative) GetRelatifNameFromAbsoluteName(fPath, &fPath, nullptr);
    return 0;
}

OSErr TFileName::IFileName(std::string_view path, bool relative, int16_t prompt) {
    fPrompt = prompt;
    fState = 1;
    fPath = std::string(path.substr(0, kPathMax));
    fFolder.clear();
    fName.clear();
    std::filesystem::path location;
    OSErr err = GetVrefDiridFromName(fPath, &location);
    // An item that does not exist still has its folder and name recorded, so a file yet to be
    // created can be named; the caller gets kErrNotFound all the same.
    if (err == 0 || err == kErrNotFound) {
        fFolder = location.parent_path();
        fName = MacName(location.filename().string()).value_or(location.filename().string());
    }
    if (relative) GetRelatifNameFromAbsoluteName(fPath, &fPath, nullptr);
    return err;
}

void TFileName::SetMessage(int16_t prompt, int16_t name) {
    fPrompt = prompt;
    fNameMessage = name;
}

void TFileName::GetLoc(std::string* name, std::filesystem::path* folder) const {
    if (name) *name = IsSet() ? fName : std::string();
    if (folder) *folder = IsSet() ? fFolder : std::filesystem::path();
}

std::filesystem::path TFileName::GetLocation() const {
    if (!IsSet() || fFolder.empty()) return {};
    return fFolder / pt::MacRomanToUtf8(fName);
}

std::string TFileName::GetFileName() const {
    return IsSet() ? fPath : std::string();
}

std::string TFileName::GetFileNameRelatif(const TFileName* base) const {
    std::string out = GetFileName();
    GetRelatifNameFromAbsoluteName(out, &out, base);
    return out;
}

// Rebuilt from the location rather than taken from fPath, so it is absolute even when the stored
// text is relative.
std::string TFileName::GetPathName() const {
    return IsSet() ? GetFullNameC(GetLocation()) : std::string();
}

// With the base apps:kor:Kor the folder is apps:kor. apps:kor:lib:a lies below it and gives
// :lib:a, while apps:doc:b shares only apps: and gives ::doc:b, one colon to leave the base item
// and one more for each folder climbed.
void TFileName::GetRelatifNameFromAbsoluteName(std::string_view path, std::string* out,
                                               const TFileName* base) {
    if (!base) base = &gTFN_Application;
    if (!base->IsSet()) return;
    // The folder that holds the base item.
    std::string folder = base->GetFileName();
    size_t cut = folder.rfind(':');
    folder.resize(cut == std::string::npos ? 0 : cut);
    // Copied before out is written, because callers pass the same string as path and as out.
    std::string full(path);
    // The test for ':' after the prefix keeps apps:kor2:x from counting as an item below apps:kor.
    if (full.size() > folder.size() && full.compare(0, folder.size(), folder) == 0 &&
        full[folder.size()] == ':') {
        *out = full.substr(folder.size());
        return;
    }
    size_t common = 0;
    while (common < folder.size() && common < full.size() && folder[common] == full[common])
        ++common;
    // The common part has to end just after a colon. apps:kit:x against apps:kor stops matching
    // inside a name, so the text stays absolute.
    if (common == 0 || full[common - 1] != ':') {
        *out = full;
        return;
    }
    std::string relative = ":";
    for (size_t i = common; i < folder.size(); ++i)
        if (folder[i] == ':') relative += ':';
    relative += full.substr(common - 1);
    *out = relative;
}

void TFileName::GetAbsoluteNameFromRelatifName(std::string_view path, std::string* out,
                                               const TFileName* base) {
    if (!base) base = &gTFN_Application;
    if (!base->IsSet()) return;
    // A text without a leading colon is already absolute and is only copied, cut at 251 bytes.
    if (path.empty() || path.front() != ':') {
        *out = std::string(path.substr(0, 251));
        return;
    }
    // The base's name includes the base item itself, so the first colon removes that item and each
    // further one climbs a folder. ::doc:b from apps:kor:Kor goes through apps:kor to apps and
    // gives apps:doc:b.
    std::string full = base->GetPathName();
    size_t lead = 0;
    while (lead < path.size() && path[lead] == ':') {
        size_t cut = full.rfind(':');
        if (cut != std::string::npos) full.resize(cut); // a surplus ':' removes nothing
        ++lead;
    }
    std::string_view rest = path.substr(lead);
    // A result that would be too long leaves out as it was; PathTextToPosix detects this by
    // passing in an empty string.
    if (full.size() + 1 + rest.size() > kPathMax) return;
    std::string result = full;
    result += ':';
    result += rest;
    *out = result;
}

OSErr TFileName::SelectFile(const std::vector<int32_t>* types) {
    pf::Chooser* chooser = pf::InstalledChooser();
    if (!chooser) return -1;
    pf::ChooserAnswer answer =
        chooser->OpenOne(types ? *types : std::vector<int32_t>{},
                         fPrompt ? GetKorMessage(fPrompt) : std::string(), std::filesystem::path());
    // Cancelling gives 3 here, whereas PutFile hands back the chooser's own code.
    if (answer.err == pf::kChooserCancelled) return 3;
    if (answer.err) return answer.err;
    if (IFileName(answer.path, false, fPrompt)) return 3; // a file this system cannot name
    return 0;
}

OSErr TFileName::PutFile() {
    pf::Chooser* chooser = pf::InstalledChooser();
    if (!chooser) return -1;
    pf::ChooserAnswer answer =
        chooser->SaveAs(fPrompt ? GetKorMessage(fPrompt) : std::string(),
                        fNameMessage ? GetKorMessage(fNameMessage) : std::string());
    if (answer.err) return answer.err;
    // The answer is built in a separate object, so a failure leaves the current name unchanged.
    TFileName chosen;
    if (chosen.IFileName(answer.path, false, fPrompt)) return kErrParam;
    const int16_t nameMessage = fNameMessage;
    *this = chosen;
    // IFileName sets the prompt but not the name message, so the assignment above would lose it.
    fNameMessage = nameMessage;
    return 0;
}

std::optional<std::filesystem::path> PathTextToPosix(std::string_view path, const TFileName* base) {
    // Refusing an empty text here is also what allows the front() and back() calls below.
    if (path.empty() || path.size() > TFileName::kPathMax) return std::nullopt;
    std::string full(path);
    if (path.front() == ':') {
        if (!base) base = &gTFN_Application;
        if (!base->IsSet()) return std::nullopt;
        std::string converted;
        TFileName::GetAbsoluteNameFromRelatifName(path, &converted, base);
        if (converted.empty()) return std::nullopt;
        full = converted;
    }
    std::string_view rest = full;
    if (rest.back() == ':') rest.remove_suffix(1); // a folder
    return pf::AppendMacPath("/", rest);
}

// /home/ann/House.kor gives home:ann:House.kor. One component that cannot be written in Mac Roman
// makes the whole result empty, and so do a relative path and a text above kPathMax bytes; the
// root itself has no component and gives an empty text too.
std::string GetFullNameC(const std::filesystem::path& location) {
    if (!location.is_absolute()) return {};
    std::string text;
    for (const auto& part : location.lexically_normal().relative_path()) {
        const std::string native = part.string();
        if (native.empty()) continue; // the end of a folder's path
        auto mac = MacName(native);
        if (!mac || !AcceptableComponent(*mac)) return {};
        if (!text.empty()) text += ':';
        text += *mac;
    }
    if (text.size() > TFileName::kPathMax) return {};
    return text;
}

// The location is filled even when the item is missing, which IFileName relies on. A failure of
// the existence test itself also counts as not found, since the error code is not looked at.
OSErr GetVrefDiridFromName(std::string_view path, std::filesystem::path* location) {
    location->clear();
    auto posix = PathTextToPosix(path, nullptr);
    if (!posix) return kErrParam;
    *location = *posix;
    std::error_code ec;
    return std::filesystem::exists(*posix, ec) ? OSErr(0) : kErrNotFound;
}
