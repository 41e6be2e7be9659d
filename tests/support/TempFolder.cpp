/*
 * Gives tests throwaway folders on disk and redirects the process's XDG variables into them,
 * restoring the saved values before the folder is deleted.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kor-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    fPath = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(fPath, ec);
}

void TempFolder::InstallAsXdgHome() const {
    // Sets the paths only; the subfolders are not created here.
    setenv("XDG_CONFIG_HOME", (fPath / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (fPath / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (fPath / "cache").c_str(), 1);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
const char* const kXdgVariables[3] = {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
}

ScopedXdgHome::ScopedXdgHome() {
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(kXdgVariables[i]);
        // Copied before the install below overwrites it; an unset variable becomes "", which the
        // destructor turns back into unset.
        fSaved[i] = v ? v : "";
    }
    fFolder.InstallAsXdgHome();
}

ScopedXdgHome::~ScopedXdgHome() {
    for (int i = 0; i < 3; ++i) {
        if (fSaved[i].empty())
            unsetenv(kXdgVariables[i]);
        else
            setenv(kXdgVariables[i], fSaved[i].c_str(), 1);
    }
}
