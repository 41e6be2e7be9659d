#pragma once
// The file choosers: which file to open, under which name to save, which folder to use. The
// application asks through the installed chooser: the real one shows the toolkit's file dialogs,
// tests install a scripted one. With no chooser installed the application does not interact
// with the user, and callers answer so without asking.
//
// Every chooser starts in a folder: the one its caller gives, else the folder of the front
// document's file, else the folder of the last file or folder chosen, else the home folder
// (never the folder the program was started from).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::files {

// Result of a chooser whose user gave no choice.
constexpr int16_t kChooserCancelled = -128;

struct ChooserAnswer {
    int16_t err = kChooserCancelled; // 0 with a path, kChooserCancelled otherwise
    std::filesystem::path path;      // absolute
};

class Chooser {
public:
    virtual ~Chooser() = default;
    // A file to open among the given file types (four-character codes; empty: every file). The
    // prompt is Mac Roman (empty: none).
    ChooserAnswer OpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                          const std::filesystem::path& folder = {});
    // A file to save; prompt and proposed name are Mac Roman (empty: none).
    ChooserAnswer SaveAs(const std::string& prompt, const std::string& proposedName,
                         const std::filesystem::path& folder = {});
    ChooserAnswer ChooseFolder(const std::string& prompt, const std::filesystem::path& folder = {});

protected:
    // The dialogs themselves, started in folder (never empty).
    virtual ChooserAnswer DoOpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                                    const std::filesystem::path& folder) = 0;
    virtual ChooserAnswer DoSaveAs(const std::string& prompt, const std::string& proposedName,
                                   const std::filesystem::path& folder) = 0;
    virtual ChooserAnswer DoChooseFolder(const std::string& prompt,
                                         const std::filesystem::path& folder) = 0;
};

// Installs a chooser (null: none, no interaction); the folder of the last choice is forgotten.
// The caller keeps ownership.
void InstallChooser(Chooser* chooser);
Chooser* InstalledChooser();

// A file the user is about to open: the one selected in the Open dialog, each time the
// selection moves to another, an empty path when the dialog is cancelled, and the first file
// named on the command line. The program may prepare for it (the memory its reading takes).
// Installed by the document files' launch; none: nothing is prepared. The last file hinted
// before a hint is installed is hinted to it when it is.
using OpenHint = void (*)(const std::filesystem::path&);
void InstallOpenHint(OpenHint hint);
void HintOpen(const std::filesystem::path& path);

// The folder of the front document's file (empty for a document without one, or none), as the
// framework knows it; installed by the application object.
using DocumentFolderSource = std::filesystem::path (*)();
void InstallDocumentFolderSource(DocumentFolderSource source);
// The folder a chooser starts in when its caller gives none: the front document's, else that of
// the last choice, else the home folder.
std::filesystem::path StartFolder();

// Tests: answers from a queue, in order; an empty queue answers "cancelled" and counts the
// unexpected request. Every request is recorded with its prompt.
class ScriptedChooser : public Chooser {
public:
    struct Request {
        enum Kind { kOpen, kSave, kFolder } kind;
        std::string prompt;
        std::string proposedName;       // saving
        std::vector<int32_t> types;     // opening
        std::filesystem::path location; // the folder it starts in
    };
    std::vector<Request> requests;
    int unexpected = 0;

    void Answer(const std::filesystem::path& path) { fAnswers.push_back({0, path}); }
    void Cancel() { fAnswers.push_back({kChooserCancelled, {}}); }

protected:
    ChooserAnswer DoOpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                            const std::filesystem::path& folder) override;
    ChooserAnswer DoSaveAs(const std::string& prompt, const std::string& proposedName,
                           const std::filesystem::path& folder) override;
    ChooserAnswer DoChooseFolder(const std::string& prompt,
                                 const std::filesystem::path& folder) override;

private:
    ChooserAnswer Next();
    std::deque<ChooserAnswer> fAnswers;
};

} // namespace platform::files
