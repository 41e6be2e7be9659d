#pragma once
// The file choosers: which file to open, under which name to save, which folder to use. The
// application asks through the installed chooser: the real one shows the toolkit's file dialogs,
// tests install a scripted one. With no chooser installed the application does not interact
// with the user, and callers answer so without asking.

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
    // prompt is Mac Roman (empty: none); the dialog starts in defaultFolder when it is given.
    virtual ChooserAnswer OpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                                  const std::filesystem::path& defaultFolder) = 0;
    // A file to save; prompt and proposed name are Mac Roman (empty: none).
    virtual ChooserAnswer SaveAs(const std::string& prompt, const std::string& proposedName) = 0;
    virtual ChooserAnswer ChooseFolder(const std::string& prompt) = 0;
};

// Installs a chooser (null: none, no interaction). The caller keeps ownership.
void InstallChooser(Chooser* chooser);
Chooser* InstalledChooser();

// Tests: answers from a queue, in order; an empty queue answers "cancelled" and counts the
// unexpected request. Every request is recorded with its prompt.
class ScriptedChooser : public Chooser {
public:
    struct Request {
        enum Kind { kOpen, kSave, kFolder } kind;
        std::string prompt;
        std::string proposedName;       // saving
        std::vector<int32_t> types;     // opening
        std::filesystem::path location; // opening: the folder it starts in
    };
    std::vector<Request> requests;
    int unexpected = 0;

    void Answer(const std::filesystem::path& path) { fAnswers.push_back({0, path}); }
    void Cancel() { fAnswers.push_back({kChooserCancelled, {}}); }

    ChooserAnswer OpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                          const std::filesystem::path& defaultFolder) override;
    ChooserAnswer SaveAs(const std::string& prompt, const std::string& proposedName) override;
    ChooserAnswer ChooseFolder(const std::string& prompt) override;

private:
    ChooserAnswer Next();
    std::deque<ChooserAnswer> fAnswers;
};

} // namespace platform::files
