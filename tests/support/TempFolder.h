#pragma once
// A fresh temporary folder, removed with everything in it when the object goes away.

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    // Points XDG_CONFIG_HOME, XDG_STATE_HOME and XDG_CACHE_HOME at subfolders of this folder.
    void InstallAsXdgHome() const;

private:
    std::filesystem::path fPath;
};

// The whole content of a file as bytes ("" when it cannot be read).
std::string ReadFileBytes(const std::filesystem::path& path);

// A temporary folder installed as the XDG home for one test; the previous folders come back when
// it goes away.
class ScopedXdgHome {
public:
    ScopedXdgHome();
    ~ScopedXdgHome();
    const std::filesystem::path& Path() const { return fFolder.Path(); }
    std::filesystem::path Preferences() const { return Path() / "config" / "Kor"; }
    std::filesystem::path State() const { return Path() / "state" / "Kor"; }

private:
    TempFolder fFolder;
    std::string fSaved[3];
};
