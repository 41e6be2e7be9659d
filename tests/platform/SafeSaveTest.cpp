#include "platform/files/SafeSave.h"
#include "platform/files/Folders.h"
#include "platform/files/TFile.h"

#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace files = platform::files;
namespace fs = std::filesystem;

namespace {

const std::string kAncien = "the old content, which must survive a failed save\n";

void Ecrit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What the folder holds: a failed or abandoned save leaves no temporary file behind.
std::vector<std::string> Contenu(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// 200 KB: more than the write budget below, and more than the stream buffers hold.
std::string Nouveau() {
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i)
        bytes += "line " + std::to_string(i) + " of the new content\n";
    return bytes;
}

// Writes the bytes through a framework file in pieces, as the file streams do.
int16_t EcritParMorceaux(TFile& file, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size(); at += 4096) {
        int32_t n = int32_t(std::min<size_t>(4096, bytes.size() - at));
        if (int16_t err = file.WriteData(bytes.data() + at, &n)) return err;
    }
    return 0;
}

} // namespace

TEST(SafeSave, ASuccessfulSaveReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.prf";
    Ecrit(path, kAncien);
    fs::permissions(path, fs::perms(0640));
    const std::string nouveau = Nouveau();

    files::SafeSave save(path);
    ASSERT_EQ(save.Prepare(), 0);
    EXPECT_EQ(save.TempPath().parent_path(), folder.Path());
    EXPECT_EQ(save.Write(nouveau.data(), nouveau.size()), 0);
    EXPECT_EQ(ReadFileBytes(path), kAncien); // nothing replaced before the commit
    EXPECT_EQ(save.Commit(), 0);
    EXPECT_EQ(ReadFileBytes(path), nouveau);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(Contenu(folder.Path()), std::vector<std::string>{"prefs.prf"});

    // A new file, written through a framework file.
    TFile file(0, 0);
    file.Specify(folder.Path() / "new.txt");
    EXPECT_EQ(files::SaveThrough(file, [&] { return EcritParMorceaux(file, "abc"); }), 0);
    EXPECT_EQ(file.GetPath(), folder.Path() / "new.txt");
    EXPECT_FALSE(file.IsDataForkOpen());
    EXPECT_EQ(ReadFileBytes(folder.Path() / "new.txt"), "abc");
}

TEST(SafeSave, AWriteThatFailsMidwayLeavesTheOldFileByteForByte) {
    TempFolder folder;
    const fs::path path = folder.Path() / "prefs.prf";
    Ecrit(path, kAncien);
    const std::string nouveau = Nouveau();
    {
        files::SafeSave save(path);
        ASSERT_EQ(save.Prepare(), 0);
        ScopedWriteBudget budget(100000); // the disk fills up half-way
        EXPECT_EQ(save.Write(nouveau.data(), nouveau.size()), files::kErrDiskFull);
        EXPECT_EQ(save.Write("x", 1), files::kErrDiskFull); // the failure is kept
        EXPECT_EQ(save.Commit(), files::kErrDiskFull);
    }
    EXPECT_EQ(ReadFileBytes(path), kAncien);
    EXPECT_EQ(Contenu(folder.Path()), std::vector<std::string>{"prefs.prf"});

    // Through a framework file: the write fails, the save is abandoned.
    TFile file(0, 0);
    file.Specify(path);
    {
        ScopedWriteBudget budget(100000);
        EXPECT_EQ(files::SaveThrough(file, [&] { return EcritParMorceaux(file, nouveau); }),
                  files::kErrDiskFull);
    }
    EXPECT_EQ(ReadFileBytes(path), kAncien);
    // A writer that answers an error of its own is not committed either, even after writing.
    EXPECT_EQ(files::SaveThrough(file,
                                 [&] {
                                     EcritParMorceaux(file, "half");
                                     return int16_t(-1);
                                 }),
              -1);
    EXPECT_EQ(ReadFileBytes(path), kAncien);
    EXPECT_EQ(Contenu(folder.Path()), std::vector<std::string>{"prefs.prf"});
}

TEST(SafeSave, NothingIsWrittenWhenPreparingFails) {
    TempFolder folder;
    const fs::path locked = folder.Path() / "locked.prf";
    Ecrit(locked, kAncien);
    fs::permissions(locked, fs::perms(0444));
    fs::create_directory(folder.Path() / "dir");

    struct Cas {
        fs::path target;
        int16_t code;
    };
    for (const Cas& c : {
             Cas{locked, files::kErrPermission},
             Cas{folder.Path() / "dir", files::kErrNotAFile},
             Cas{folder.Path() / "missing" / "f.prf", files::kErrFileNotFound},
             Cas{fs::path(), files::kErrParam},
         }) {
        SCOPED_TRACE(c.target);
        files::SafeSave save(c.target);
        EXPECT_EQ(save.Prepare(), c.code);
        EXPECT_TRUE(save.TempPath().empty());
        EXPECT_EQ(save.Write("x", 1), files::kErrNotOpen);
        EXPECT_EQ(save.Commit(), files::kErrNotOpen);
        TFile file(0, 0);
        file.Specify(c.target);
        bool called = false;
        EXPECT_EQ(files::SaveThrough(file,
                                     [&] {
                                         called = true;
                                         return int16_t(0);
                                     }),
                  c.code);
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(ReadFileBytes(locked), kAncien);
    EXPECT_EQ(Contenu(folder.Path()), (std::vector<std::string>{"dir", "locked.prf"}));
}

TEST(SafeSave, AnAbandonedSaveChangesNothingAndALinkStaysALink) {
    TempFolder folder;
    const fs::path path = folder.Path() / "real.prf";
    Ecrit(path, kAncien);
    {
        files::SafeSave save(path);
        ASSERT_EQ(save.Prepare(), 0);
        EXPECT_EQ(save.Write("new", 3), 0);
    } // neither committed nor discarded
    EXPECT_EQ(ReadFileBytes(path), kAncien);
    EXPECT_EQ(Contenu(folder.Path()), std::vector<std::string>{"real.prf"});

    const fs::path link = folder.Path() / "link.prf";
    fs::create_symlink("real.prf", link);
    files::SafeSave save(link);
    ASSERT_EQ(save.Prepare(), 0);
    EXPECT_EQ(save.Write("new", 3), 0);
    EXPECT_EQ(save.Commit(), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(SafeSave, StreamsOpenedToWriteAFileWholeAreSafeSaves) {
    ScopedXdgHome home;
    const fs::path path = files::PreferencesFolder() / "Report.txt";
    ASSERT_TRUE(files::EnsureFolder(files::PreferencesFolder()));
    Ecrit(path, kAncien);
    const std::string nouveau = Nouveau();

    // A failed write: the close answers it and the old report stays.
    std::FILE* f = files::OpenInPreferences("Report.txt", "w");
    ASSERT_NE(f, nullptr);
    {
        ScopedWriteBudget budget(100000);
        std::fwrite(nouveau.data(), 1, nouveau.size(), f);
        EXPECT_EQ(std::fclose(f), EOF);
    }
    EXPECT_EQ(ReadFileBytes(path), kAncien);

    // Until it is closed, the old report is still there.
    f = files::OpenInPreferences("Report.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(nouveau.c_str(), f);
    EXPECT_EQ(ReadFileBytes(path), kAncien);
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(ReadFileBytes(path), nouveau);
    EXPECT_EQ(Contenu(files::PreferencesFolder()), std::vector<std::string>{"Report.txt"});

    // A stream that should read back what it writes cannot be a safe save; appending is kept.
    EXPECT_EQ(files::OpenInPreferences("Report.txt", "w+"), nullptr);
    f = files::OpenInPreferences("Report.txt", "a");
    ASSERT_NE(f, nullptr);
    std::fputs("!", f);
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(ReadFileBytes(path), nouveau + "!");
}

// A save killed part-way leaves its temporary file behind: the next save of the same file
// removes it. The temporary files of a save still under way (its file locked by its writer),
// files of other documents and other names are left alone.
TEST(SafeSave, TheNextSaveRemovesStaleTemporaryFilesOfTheSameFile) {
    TempFolder dir;
    const fs::path cible = dir.Path() / "plan.kor";
    Ecrit(cible, kAncien);
    const fs::path vieux = dir.Path() / ".plan.kor.Ab3dE9xZ";
    const fs::path autreDocument = dir.Path() / ".autre.kor.Ab3dE9xZ";
    const fs::path autreNom = dir.Path() / ".plan.kor.sauvegarde";
    for (const fs::path& p : {vieux, autreDocument, autreNom}) {
        Ecrit(p, "partial");
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // A save under way in another process holds its temporary file locked.
    files::SafeSave enCours(cible);
    ASSERT_EQ(enCours.Prepare(), 0);
    fs::last_write_time(enCours.TempPath(),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    ASSERT_EQ(files::WriteFileSafely(cible, "new"), 0);
    EXPECT_FALSE(fs::exists(vieux));
    EXPECT_TRUE(fs::exists(autreDocument));
    EXPECT_TRUE(fs::exists(autreNom));
    EXPECT_TRUE(fs::exists(enCours.TempPath()));
    enCours.Discard();
    EXPECT_EQ(Contenu(dir.Path()), (std::vector<std::string>{".autre.kor.Ab3dE9xZ",
                                                             ".plan.kor.sauvegarde", "plan.kor"}));
}
