#include "platform/files/Folders.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform::files {
namespace {

std::filesystem::path Base(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && *value) return std::filesystem::path(value);
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback;
}

bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::FILE* OpenIn(const std::filesystem::path& folder, std::string_view name, const char* mode) {
    if (!PlainName(name) || !EnsureFolder(folder)) return nullptr;
    return std::fopen((folder / std::string(name)).c_str(), mode);
}

} // namespace

std::filesystem::path PreferencesFolder() {
    return Base("XDG_CONFIG_HOME", ".config") / "Kor";
}
std::filesystem::path StateFolder() {
    return Base("XDG_STATE_HOME", ".local/state") / "Kor";
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

std::FILE* OpenInPreferences(std::string_view name, const char* mode) {
    return OpenIn(PreferencesFolder(), name, mode);
}

std::FILE* OpenInState(std::string_view name, const char* mode) {
    return OpenIn(StateFolder(), name, mode);
}

} // namespace platform::files
