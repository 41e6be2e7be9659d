#include "platform/files/Chooser.h"

namespace platform::files {
namespace {
Chooser* gChooser = nullptr;
} // namespace

void InstallChooser(Chooser* chooser) {
    gChooser = chooser;
}

Chooser* InstalledChooser() {
    return gChooser;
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

ChooserAnswer ScriptedChooser::OpenOne(const std::vector<int32_t>& types, const std::string& prompt,
                                       const std::filesystem::path& defaultFolder) {
    requests.push_back({Request::kOpen, prompt, {}, types, defaultFolder});
    return Next();
}

ChooserAnswer ScriptedChooser::SaveAs(const std::string& prompt, const std::string& proposedName) {
    requests.push_back({Request::kSave, prompt, proposedName, {}, {}});
    return Next();
}

ChooserAnswer ScriptedChooser::ChooseFolder(const std::string& prompt) {
    requests.push_back({Request::kFolder, prompt, {}, {}, {}});
    return Next();
}

} // namespace platform::files
