#include "platform/files/Chooser.h"

#include <QDir>

#include <system_error>
#include <utility>

namespace platform::files {
namespace {
Chooser* gChooser = nullptr;
DocumentFolderSource gDocumentFolder = nullptr;
OpenHint gOpenHint = nullptr;
// The last file hinted while no hint was installed.
std::filesystem::path gHintPending;
// The folder of the last file or folder chosen.
std::filesystem::path gLastFolder;

bool IsFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// The folder the dialog starts in: the caller's, else the start folder.
std::filesystem::path Folder(const std::filesystem::path& given) {
    return IsFolder(given) ? given : StartFolder();
}

// An answer's folder is the next chooser's, unless a document's own folder comes first.
ChooserAnswer Noted(ChooserAnswer answer, bool folderChosen) {
    if (answer.err == 0 && !answer.path.empty())
        gLastFolder = folderChosen ? answer.path : answer.path.parent_path();
    return answer;
}

} // namespace

void InstallChooser(Chooser* chooser) {
    gChooser = chooser;
    gLastFolder.clear();
}

Chooser* InstalledChooser() {
    return gChooser;
}

void InstallDocumentFolderSource(DocumentFolderSource source) {
    gDocumentFolder = source;
}

void InstallOpenHint(OpenHint hint) {
    gOpenHint = hint;
    // A file hinted before (named at start-up, before the launch installs the hint).
    if (gOpenHint && !gHintPending.empty()) gOpenHint(gHintPending);
    gHintPending.clear();
}

void HintOpen(const std::filesystem::path& path) {
    if (gOpenHint)
        gOpenHint(path);
    else
        gHintPending = path;
}

std::filesystem::path StartFolder() {
    if (gDocumentFolder)
        if (std::filesystem::path folder = gDocumentFolder(); IsFolder(folder)) return folder;
    if (IsFolder(gLastFolder)) return gLastFolder;
    return std::filesystem::path(QDir::homePath().toStdString());
}

ChooserAnswer Chooser::OpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                               const std::filesystem::path& folder) {
    ChooserAnswer answer = DoOpenOne(types, prompt, Folder(folder));
    // Nothing is opened: what was prepared for a selected file is given back.
    if (answer.err != 0 || answer.path.empty()) HintOpen({});
    return Noted(std::move(answer), false);
}

ChooserAnswer Chooser::SaveAs(const std::string& prompt, const std::string& proposedName,
                              const std::filesystem::path& folder) {
    return Noted(DoSaveAs(prompt, proposedName, Folder(folder)), false);
}

ChooserAnswer Chooser::ChooseFolder(const std::string& prompt,
                                    const std::filesystem::path& folder) {
    return Noted(DoChooseFolder(prompt, Folder(folder)), true);
}

ChooserAnswer ScriptedChooser::Next() {
    if (fAnswers.empty()) {
        ++unexpected;
        return {};
    }
    ChooserAnswer a = fAnswers.front();
    fAnswers.pop_front();
    return a;
}

ChooserAnswer ScriptedChooser::DoOpenOne(const std::vector<int32_t>& types,
                                         const std::string& prompt,
                                         const std::filesystem::path& folder) {
    requests.push_back({Request::kOpen, prompt, {}, types, folder});
    return Next();
}

ChooserAnswer ScriptedChooser::DoSaveAs(const std::string& prompt, const std::string& proposedName,
                                        const std::filesystem::path& folder) {
    requests.push_back({Request::kSave, prompt, proposedName, {}, folder});
    return Next();
}

ChooserAnswer ScriptedChooser::DoChooseFolder(const std::string& prompt,
                                              const std::filesystem::path& folder) {
    requests.push_back({Request::kFolder, prompt, {}, {}, folder});
    return Next();
}

} // namespace platform::files
