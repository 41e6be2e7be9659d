#pragma once
// A file's name: where the item is (the folder that holds it and its name) and its path text,
// the form documents store. Path texts separate components with ':'. A full path text lists the
// components of the item's path from the root: on this system "/home/ann/Projects/House" is
// "home:ann:Projects:House", and a final ':' names a folder. A relative path text starts with
// ':': one leading ':' stands for the base folder (the folder that holds the base item, the
// application by default) and every further one for one folder above it (":Libs:Door",
// "::Libs:Door"). Path texts are Mac Roman and hold at most 255 characters.
//
// A path text becomes a path of the file system only through PathTextToPosix, which refuses
// what cannot come from a well-formed name: an empty, "." or ".." component, a component with
// '/' or a zero byte. So a name read from a document reaches its own folders and nothing else.

#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TFileName : public TObject {
public:
    static constexpr size_t kPathMax = 255;

    // Unset (state 0, empty path, no location), message numbers 0.
    TFileName();
    // Unset, with the prompt and proposed-name message numbers of the file dialogs.
    TFileName(int16_t prompt, int16_t name);
    // Calls IFileName(path, relative, prompt).
    TFileName(std::string_view path, bool relative, int16_t prompt);

    // Sets the name from a location (an absolute path of the file system): the path text is the
    // location's full path text, made relative to the application's folder when asked. 0, or
    // -50 (the path text empty) when the location has no path text (a component holding ':' or
    // a character Mac Roman lacks, or longer than 255 characters).
    OSErr IFileName(const std::filesystem::path& location, bool relative, int16_t prompt);
    // Sets the name from a path text (a relative one is taken against the application's
    // folder): the location is the item it names. 0 when the item exists; -43 when it does not
    // (the location is still usable for an item to make); -50 when the text is refused (no
    // location). The path text is kept as given, or made relative when asked.
    OSErr IFileName(std::string_view path, bool relative, int16_t prompt);
    void SetMessage(int16_t prompt, int16_t name);

    bool IsSet() const { return fState == 1; }
    int16_t GetPromptMessage() const { return fPrompt; }
    int16_t GetNameMessage() const { return fNameMessage; }
    // The item's name (Mac Roman) and the folder that holds it; empty when not set.
    void GetLoc(std::string* name, std::filesystem::path* folder) const;
    // The item's path in the file system; empty when not set or without location.
    std::filesystem::path GetLocation() const;
    // The path text as stored; empty when not set.
    std::string GetFileName() const;
    // The path text made relative to the folder of base (the application when null).
    std::string GetFileNameRelatif(const TFileName* base) const;
    // The full path text of the location; empty when not set.
    std::string GetPathName() const;

    // The two conversions of path texts against the folder of a base (the application when
    // null); out untouched when the base is not set (and, for the full form, when the result
    // would exceed 255 characters). out may be the same string as path.
    static void GetRelatifNameFromAbsoluteName(std::string_view path, std::string* out,
                                               const TFileName* base);
    static void GetAbsoluteNameFromRelatifName(std::string_view path, std::string* out,
                                               const TFileName* base);

    // Asks the user for a file to open among the types (null: every file): 0 with the name set
    // from the choice (not relative, prompt kept), 3 when the user gives no choice, -1 without
    // asking when the application does not interact with the user (no chooser installed).
    OSErr SelectFile(const std::vector<int32_t>* types);
    // Asks for a file to save under: 0 with the name set, the chooser's code (-128) when the
    // user gives no choice (the name unchanged), -1 without interaction.
    OSErr PutFile();

private:
    uint8_t fState = 0;
    std::string fPath;             // path text, Mac Roman
    std::filesystem::path fFolder; // the folder that holds the item
    std::string fName;             // the item's name, Mac Roman
    int16_t fPrompt = 0;
    int16_t fNameMessage = 0;
};

// The application itself, set at the initial state (PositionneDirectorieAppl).
extern TFileName gTFN_Application;

// The path of the file system a path text names: a full text, or a relative one taken against
// the folder of base (the application when null; nothing without a set base). Empty when the
// text is refused (see above) or longer than 255 characters.
std::optional<std::filesystem::path> PathTextToPosix(std::string_view path, const TFileName* base);
// The full path text of a location; empty when it has none (see IFileName).
std::string GetFullNameC(const std::filesystem::path& location);
// The location of a full path text: 0 when the item exists, -43 when it does not (location
// usable), -50 for a refused text (location empty).
OSErr GetVrefDiridFromName(std::string_view path, std::filesystem::path* location);
