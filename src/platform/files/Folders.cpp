/*
 * Works out where the application's files live and opens them by plain name. Base finds a root
 * folder from the environment, the folder functions build on it, and OpenIn checks the name,
 * creates the folder and picks between a safe save and a plain fopen. Names in the Mac form go
 * through AppendMacPath, which checks and converts them one step at a time. OpenBesideApplication
 * falls back from the state folder to the resources when it only reads.
 */
#include "platform/files/Folders.h"

#include "platform/files/SafeSave.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace platform::files {
namespace {

// A variable set to nothing counts as unset. With HOME=/home/u the fallback ".config" gives
// /home/u/.config; without HOME it is taken from the current directory.
std::filesystem::path Base(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && *value) return std::filesystem::path(value);
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback;
}

// Accepts a single path component, so that joining it to a folder cannot lead out of that folder.
// A zero byte would cut the name short once it is passed on as a C string.
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::FILE* OpenIn(const std::filesystem::path& folder, std::string_view name, const char* mode) {
    if (!mode || !PlainName(name) || !EnsureFolder(folder)) return nullptr;
    std::filesystem::path path = folder / std::string(name);
    // Only the first letter counts, so "wb" is a safe save while "r+" and "a" reach fopen and work
    // on the file itself.
    if (mode[0] == 'w') {
        // Written whole: the old file is replaced only once every write has succeeded. Such a
        // stream cannot read back what it wrote.
        if (std::strchr(mode, '+')) return nullptr;
        return OpenSafeStream(path);
    }
    return std::fopen(path.c_str(), mode);
}

} // namespace

std::filesystem::path UserPreferencesFolder() {
    return Base("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path PreferencesFolder() {
    return UserPreferencesFolder() / "Kor";
}

std::optional<std::filesystem::path> PreferencesPath(std::string_view macName) {
    // Only one leading colon is dropped: ":Kor:KorUserApp.prf" becomes Kor/KorUserApp.prf under
    // the preferences folder, while "::x" keeps an empty first step, which AppendMacPath refuses.
    if (!macName.empty() && macName.front() == ':') macName.remove_prefix(1);
    if (macName.empty()) return std::nullopt;
    return AppendMacPath(UserPreferencesFolder(), macName);
}

std::optional<std::filesystem::path> AppendMacPath(std::filesystem::path folder,
                                                   std::string_view steps) {
    for (;;) {
        size_t colon = steps.find(':');
        std::string_view step = steps.substr(0, colon);
        if (!PlainName(step)) return std::nullopt;
        folder /= text::MacRomanToUtf8(step);
        if (colon == std::string_view::npos) break;
        steps.remove_prefix(colon + 1);
    }
    return folder;
}
std::filesystem::path StateFolder() {
    return Base("XDG_STATE_HOME", ".local/state") / "Kor";
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // Looks again instead of trusting the result of the creation, so a folder that another process
    // made in the meantime counts as success.
    return std::filesystem::is_directory(folder, ec);
}

std::FILE* OpenInPreferences(std::string_view name, const char* mode) {
    return OpenIn(PreferencesFolder(), name, mode);
}

std::FILE* OpenLogInPreferences(std::string_view name, bool fresh) {
    std::filesystem::path folder = PreferencesFolder();
    if (!PlainName(name) || !EnsureFolder(folder)) return nullptr;
    const std::filesystem::path path = folder / std::string(name);
    // A fresh log replaces the old one whole (an empty file renamed over it), never by cutting
    // it in place; the lines are then appended as they come.
    if (fresh && WriteFileSafely(path, {}) != 0) return nullptr;
    return std::fopen(path.c_str(), "ab");
}

std::FILE* OpenInState(std::string_view name, const char* mode) {
    return OpenIn(StateFolder(), name, mode);
}

std::FILE* OpenBesideApplication(std::string_view name, const char* mode) {
    if (!PlainName(name) || !mode || !*mode) return nullptr;
    std::string_view m(mode);
    // The '+' is looked for anywhere in the mode, so "r+" goes to the state folder as well and
    // never falls back to the resources.
    if (m.find_first_of("wa+") != std::string_view::npos) return OpenInState(name, mode);
    if (m.front() != 'r') return nullptr;
    std::error_code ec;
    std::filesystem::path written = StateFolder() / std::string(name);
    if (std::filesystem::is_regular_file(written, ec)) return std::fopen(written.c_str(), mode);
    auto bytes = resources::File("files/" + std::string(name));
    if (!bytes) return nullptr;
    // The temporary file has no name to clean up: the system removes it when the caller closes the
    // stream.
    std::FILE* copy = std::tmpfile();
    if (!copy) return nullptr;
    // Back to the start after writing, otherwise the caller's first read would find the end of the
    // file.
    if (std::fwrite(bytes->data(), 1, bytes->size(), copy) != bytes->size() ||
        std::fseek(copy, 0, SEEK_SET) != 0) {
        std::fclose(copy);
        return nullptr;
    }
    return copy;
}

} // namespace platform::files
