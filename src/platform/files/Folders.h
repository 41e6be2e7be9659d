#pragma once
// The application's folders. Preferences live in "$XDG_CONFIG_HOME/Kor" (~/.config/Kor);
// what the application writes beside itself (journal, reports) lives in
// "$XDG_STATE_HOME/Kor" (~/.local/state/Kor). Both are read from the environment at each call,
// so tests can point them at a temporary folder.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::files {

std::filesystem::path UserPreferencesFolder(); // the user's preferences folder itself
std::filesystem::path PreferencesFolder();     // the "Kor" folder of the user's preferences
std::filesystem::path StateFolder();           // the "Kor" folder of the application's state

// Creates the folder (and its parents) when missing; false when it cannot be made.
bool EnsureFolder(const std::filesystem::path& folder);

// Opens a file of the preferences folder with the standard library's modes, creating the folder
// first. The name is a plain file name; a name with a separator or a parent reference is
// refused. Null when the file cannot be opened. A file opened to be written whole ("w", "wb")
// is a safe save (SafeSave.h): the old file is replaced when the stream is closed, and only if
// every write succeeded; "w+" is refused. Appending ("a") writes in place.
std::FILE* OpenInPreferences(std::string_view name, const char* mode);
// A file of the user's preferences folder named the Mac way, relative to that folder:
// ":Kor:KorUserApp.prf" or "tempPref" (Mac Roman; ':' separates folders). Empty for a name with
// an empty or parent step ("::"), a '/', a zero byte, or "." or ".." as a step.
std::optional<std::filesystem::path> PreferencesPath(std::string_view macName);
// A folder followed by the ':'-separated steps of a Mac Roman path ("Libs:Door"); empty for an
// empty, "." or ".." step, or a step with '/' or a zero byte.
std::optional<std::filesystem::path> AppendMacPath(std::filesystem::path folder,
                                                   std::string_view steps);

// The same in the state folder.
std::FILE* OpenInState(std::string_view name, const char* mode);

// A log of the preferences folder, written as it goes so that what was logged before a crash
// stays: "KOR.OUT" is begun anew (fresh: an empty file replaces the old one) at the first line
// of a session, then appended to. Logs are the only files appended in place.
std::FILE* OpenLogInPreferences(std::string_view name, bool fresh);

// Opens a file that belongs beside the application, by its plain name. A mode that writes
// ('w', 'a' or '+') opens it in the state folder. A reading mode opens the state folder's file
// when it exists (what the application wrote there), else the application's read-only file of
// that name, "files/<name>" of the resources (a private copy). Reading never creates a file.
// Null when the file cannot be opened.
std::FILE* OpenBesideApplication(std::string_view name, const char* mode);

} // namespace platform::files
