/*
 * Opens the application's own files through the platform's folder calls, remembers the last
 * document and adds resources to a file's sidecar. SaveLastOpen and GetLastOpen share one text
 * layout and the constants below, so a change to one must be made in the other.
 * PositionneDirectorieAppl sets the base that TFileName uses for relative names when it is given
 * none, so it has to run before such names are converted.
 */
#include "files/names/FichiersKor.h"

#include "files/names/TFileName.h"
#include "foundation/BDate.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace pf = platform::files;

namespace {

constexpr const char* kLastOpen = "LastOpen.prf";
// The root folder's identifier and the one volume of this system, as "LastOpen.prf" names them.
constexpr long kRootFolder = 2;
constexpr int kVolume = 0;
// The longest first line read back: a path of the file system and the numbers before it.
constexpr size_t kLineMax = 4096 + 64;

// Refusing '/', "." and ".." keeps the result of folder / name a direct child of that folder.
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

std::FILE* fopenInPrefDir(const char* fileName, const char* mode) {
    if (!fileName || !mode) return nullptr;
    return pf::OpenInPreferences(fileName, mode);
}

std::FILE* fopenInExeDir(const char* fileName, const char* mode) {
    if (!fileName || !mode) return nullptr;
    return pf::OpenBesideApplication(fileName, mode);
}

OSErr CreateFolderKorPref(const char* folderName) {
    if (!folderName || !PlainName(folderName)) return pf::kErrParam;
    if (!pf::EnsureFolder(pf::UserPreferencesFolder() / folderName)) return pf::kErrIO;
    return 0;
}

OSErr SaveLastOpen(const std::filesystem::path& file) {
    const std::string below = file.lexically_normal().relative_path().string();
    // The 64 bytes kept back hold the numbers and quotes, so the closing quote stays within what
    // GetLastOpen reads. A newline in the path would end the first line too early.
    if (!file.is_absolute() || below.empty() || below.size() >= kLineMax - 64 ||
        below.find('\n') != std::string::npos)
        return pf::kErrParam;
    if (!pf::EnsureFolder(pf::PreferencesFolder())) return pf::kErrIO;
    std::string text = std::to_string(kVolume) + " " + std::to_string(kRootFolder) + " \"" + below +
                       "\"\n//" + DateAndTimeStr();
    return pf::WriteFileSafely(pf::PreferencesFolder() / kLastOpen, text);
}

int16_t GetLastOpen(std::filesystem::path* file) {
    file->clear();
    std::FILE* in = fopenInPrefDir(kLastOpen, "rb");
    if (!in) return 1;
    std::string line;
    int c;
    while (line.size() < kLineMax && (c = std::fgetc(in)) != EOF && c != '\n')
        line += char(c);
    std::fclose(in);

    const char* p = line.c_str();
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it, so an older value would look
    // like a failure here. No digits at all shows as end == p.
    errno = 0;
    const long volume = std::strtol(p, &end, 10);
    if (end == p || errno) return 1;
    p = end;
    const long folder = std::strtol(p, &end, 10);
    if (end == p || errno) return 1;
    std::string_view rest(end);
    const size_t first = rest.find('"');
    // Searching from the end keeps quotes that belong to the name: "a"b.kor" gives a"b.kor. A lone
    // quote makes last equal to first and is refused.
    const size_t last = rest.rfind('"');
    if (first == std::string_view::npos || last <= first) return 1;
    std::string_view name = rest.substr(first + 1, last - first - 1);
    if (volume != kVolume || folder != kRootFolder || name.empty() ||
        name.find('\0') != std::string_view::npos)
        return 1;
    std::filesystem::path path = std::filesystem::path("/") / std::string(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 1;
    *file = path;
    return 0;
}

void PositionneDirectorieAppl() {
    if (gTFN_Application.IsSet()) return;
    std::error_code ec;
    // On Linux this link leads to the running program. When it cannot be read the name stays
    // unset, and a later call tries again.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return;
    gTFN_Application.IFileName(self, false, 0);
}

OSErr AjouterRessource(const TFile& file, std::string_view data, int32_t type, int16_t id,
                       const char* name) {
    pf::AppleDouble sidecar;
    OSErr err = pf::ReadSidecar(file.GetPath(), &sidecar);
    // Only a missing sidecar starts out empty and takes the file's type and creator; an existing
    // one keeps its own, together with its other resources.
    if (err == pf::kErrFileNotFound)
        sidecar.SetTypeAndCreator(file.GetFileType(), file.GetCreator());
    else if (err)
        return err;
    pf::Resource resource;
    resource.type = type;
    resource.id = id;
    // A resource map stores the length of a name in one byte, hence 255.
    if (name) resource.name = std::string(name).substr(0, 255);
    resource.data = std::string(data);
    sidecar.resources.Set(std::move(resource));
    sidecar.hasResourceFork = true;
    return pf::WriteSidecar(file.GetPath(), sidecar);
}
