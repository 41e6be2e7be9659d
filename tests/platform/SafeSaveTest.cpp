#include "platform/files/SafeSave.h"
#include "platform/files/Folders.h"
#include "platform/files/TFile.h"

#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    const fs::path vieux = dir.Path() / files::TemporaryName("plan.kor", "Ab3dE9xZ");
    const fs::path autreDocument = dir.Path() / files::TemporaryName("autre.kor", "Ab3dE9xZ");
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
    EXPECT_EQ(Contenu(dir.Path()), (std::vector<std::string>{autreDocument.filename().string(),
                                                             ".plan.kor.sauvegarde", "plan.kor"}));
}

// Files of the user's own that merely look like a save's leftovers (a hidden copy dated, or
// suffixed with eight letters and digits) are never removed by a save of the file they follow:
// only the exact names a save gives its temporary files are.
TEST(SafeSave, AUsersOwnFilesNamedAfterTheDocumentAreNeverTakenForLeftovers) {
    TempFolder dir;
    const fs::path cible = dir.Path() / "plan.kor";
    Ecrit(cible, kAncien);
    const std::vector<std::string> siens = {".plan.kor.20240101", ".plan.kor.Ab3dE9xZ",
                                            ".plan.kor.kor-save-Ab3dE9x",
                                            ".plan.kor.kor-save-Ab3dE9xZ1"};
    for (const std::string& nom : siens) {
        Ecrit(dir.Path() / nom, "the user's own copy");
        fs::last_write_time(dir.Path() / nom,
                            fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    ASSERT_EQ(files::WriteFileSafely(cible, "new"), 0);
    for (const std::string& nom : siens)
        EXPECT_EQ(ReadFileBytes(dir.Path() / nom), "the user's own copy") << nom;
    EXPECT_TRUE(files::IsTemporaryName(files::TemporaryName("plan.kor", "Ab3dE9xZ"), "plan.kor"));
}

namespace {

// The owner, group, mode, file number and link count of a file.
struct Etat {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    ino_t inode;
    nlink_t liens;
};
Etat EtatDe(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_ino, st.st_nlink};
}

bool Root() {
    return ::geteuid() == 0;
}

} // namespace

// A link planted in a shared sticky folder (as the temporary folder is) is followed only as the
// kernel's rule for such folders allows: when it belongs to the user or to the folder's owner.
// Another user's link is refused and nothing is written through it; the user's own links, and
// links in folders that are not shared, keep working.
TEST(SafeSave, LinksInASharedStickyFolderAreFollowedOnlyAsTheKernelWouldFollowThem) {
    if (!Root()) GTEST_SKIP() << "making files of other users needs root";
    TempFolder dir;
    const fs::path victime = dir.Path() / "victim.kor";
    const fs::path partage = dir.Path() / "shared";
    fs::create_directory(partage);
    const fs::path prive = dir.Path() / "private";
    fs::create_directory(prive);
    ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(prive.c_str(), 0777), 0);
    constexpr uid_t kAutre = 3001, kProprietaire = 3002;
    struct Cas {
        const char* quoi;
        fs::path dossier;
        uid_t proprietaireDossier;
        uid_t proprietaireLien;
        int16_t code;
    };
    const uid_t moi = ::geteuid();
    for (const Cas& c : {
             Cas{"another user's link in a sticky shared folder", partage, moi, kAutre,
                 files::kErrUnsafeLink},
             Cas{"another user's link in the shared folder of a third", partage, kProprietaire,
                 kAutre, files::kErrUnsafeLink},
             Cas{"the user's own link", partage, kProprietaire, moi, 0},
             Cas{"the folder owner's link", partage, kProprietaire, kProprietaire, 0},
             Cas{"another user's link in a folder without the sticky bit", prive, moi, kAutre, 0},
         }) {
        SCOPED_TRACE(c.quoi);
        Ecrit(victime, kAncien);
        ASSERT_EQ(::chown(c.dossier.c_str(), c.proprietaireDossier, gid_t(-1)), 0);
        const fs::path lien = c.dossier / "print.pdf";
        fs::remove(lien);
        fs::create_symlink(victime, lien);
        ASSERT_EQ(::lchown(lien.c_str(), c.proprietaireLien, gid_t(-1)), 0);
        EXPECT_EQ(files::WriteFileSafely(lien, "written"), c.code);
        EXPECT_EQ(ReadFileBytes(victime), c.code == 0 ? "written" : kAncien);
        EXPECT_TRUE(fs::is_symlink(lien));
        // The folders hold nothing else: no temporary file was left.
        EXPECT_EQ(Contenu(c.dossier), std::vector<std::string>{"print.pdf"});
    }
}

// A save keeps what the replaced file's sharing rests on: its owner, group and mode (a file of
// a group shared by several users stays theirs), its other names (hard links see the new
// content), and a symbolic link, even one whose file does not exist yet, stays a link (the file
// is made where it points).
TEST(SafeSave, ASaveKeepsTheOwnerGroupModeHardLinksAndSymbolicLinksOfTheFile) {
    TempFolder dir;
    const fs::path fichier = dir.Path() / "shared.kor";
    Ecrit(fichier, kAncien);
    if (Root()) {
        ASSERT_EQ(::chown(fichier.c_str(), 2001, 2000), 0);
        ASSERT_EQ(::chmod(fichier.c_str(), 02664), 0);
        ASSERT_EQ(files::WriteFileSafely(fichier, "new"), 0);
        const Etat e = EtatDe(fichier);
        EXPECT_EQ(e.uid, 2001u);
        EXPECT_EQ(e.gid, 2000u);
        EXPECT_EQ(e.mode, mode_t(02664));
        EXPECT_EQ(ReadFileBytes(fichier), "new");
    }

    // Two names of one file: both see the new content, and stay one file.
    const fs::path autreNom = dir.Path() / "other-name.kor";
    fs::create_hard_link(fichier, autreNom);
    const ino_t inode = EtatDe(fichier).inode;
    const std::string nouveau = Nouveau();
    ASSERT_EQ(files::WriteFileSafely(autreNom, nouveau), 0);
    EXPECT_EQ(ReadFileBytes(fichier), nouveau);
    EXPECT_EQ(EtatDe(fichier).inode, inode);
    EXPECT_EQ(EtatDe(autreNom).liens, nlink_t(2));
    // Shorter content cuts the file to its length.
    ASSERT_EQ(files::WriteFileSafely(fichier, "short"), 0);
    EXPECT_EQ(ReadFileBytes(autreNom), "short");

    // A link to a file not there yet: the file is made where it points and the link stays.
    fs::create_directory(dir.Path() / "real");
    const fs::path pendant = dir.Path() / "dangling.kor";
    fs::create_symlink("real/plan.kor", pendant);
    ASSERT_EQ(files::WriteFileSafely(pendant, "through"), 0);
    EXPECT_TRUE(fs::is_symlink(pendant));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "real" / "plan.kor"), "through");
    EXPECT_EQ(Contenu(dir.Path()),
              (std::vector<std::string>{"dangling.kor", "other-name.kor", "real", "shared.kor"}));
}

// Written through, a file is still never left half-written: a disk that cannot take the new
// content fails the save before a byte of the file changes, and both names keep the old content.
TEST(SafeSave, AFileWrittenThroughIsUntouchedWhenTheDiskCannotTakeTheNewContent) {
    TempFolder dir;
    const fs::path fichier = dir.Path() / "plan.kor";
    Ecrit(fichier, kAncien);
    fs::create_hard_link(fichier, dir.Path() / "copy.kor");
    const std::string nouveau = Nouveau();
    files::SafeSave save(fichier);
    ASSERT_EQ(save.Prepare(), 0);
    EXPECT_TRUE(save.WritesThrough());
    ASSERT_EQ(save.Write(nouveau.data(), nouveau.size()), 0);
    {
        // The temporary file holds the new content; the file itself may not grow to it.
        ScopedWriteBudget plein(nouveau.size() / 2);
        EXPECT_EQ(save.Commit(), files::kErrDiskFull);
    }
    EXPECT_EQ(ReadFileBytes(fichier), kAncien);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "copy.kor"), kAncien);
    EXPECT_EQ(Contenu(dir.Path()), (std::vector<std::string>{"copy.kor", "plan.kor"}));
}

// A user of the file's group saves a file another user owns (in a folder the group may write):
// the system would not let the new file be the owner's, so the file is written through and keeps
// its owner, group and mode, and the owner can still write it.
TEST(SafeSave, AGroupMembersSaveOfAnotherUsersFileKeepsItTheOwners) {
    if (!Root()) GTEST_SKIP() << "acting as other users needs root";
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const fs::path fichier = dir.Path() / "shared.kor";
    Ecrit(fichier, kAncien);
    ASSERT_EQ(::chown(fichier.c_str(), 2001, 2000), 0);
    ASSERT_EQ(::chmod(fichier.c_str(), 0664), 0);
    const ino_t inode = EtatDe(fichier).inode;
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // User 2002, a member of group 2000.
        const gid_t groupes[] = {2000};
        if (::setgroups(1, groupes) != 0 || ::setresgid(2002, 2002, 2002) != 0 ||
            ::setresuid(2002, 2002, 2002) != 0)
            ::_exit(100);
        ::_exit(files::WriteFileSafely(fichier, "saved by 2002") == 0 ? 0 : 1);
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    ASSERT_TRUE(WIFEXITED(statut));
    ASSERT_EQ(WEXITSTATUS(statut), 0);
    EXPECT_EQ(ReadFileBytes(fichier), "saved by 2002");
    const Etat e = EtatDe(fichier);
    EXPECT_EQ(e.uid, 2001u);
    EXPECT_EQ(e.gid, 2000u);
    EXPECT_EQ(e.mode, mode_t(0664));
    EXPECT_EQ(e.inode, inode);
    EXPECT_EQ(Contenu(dir.Path()), std::vector<std::string>{"shared.kor"});
}
