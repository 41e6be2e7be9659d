#include "platform/files/SafeSave.h"

#include "platform/files/TFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::files {
namespace {

// What marks a temporary file of a save after the target's name, and the length of its random
// tail.
constexpr char kMarque[] = ".kor-save-";
constexpr size_t kLongueurQueue = 8;

bool EstAlphanumerique(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A name for the temporary file of the target, with a random tail.
std::filesystem::path TempName(const std::filesystem::path& target, std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string queue;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (size_t i = 0; i < kLongueurQueue; ++i)
        queue += kLetters[pick(random)];
    return target.parent_path() / TemporaryName(target.filename().string(), queue);
}

// Removes the temporary files that saves of the target killed part-way left behind. A save under
// way holds its temporary file locked (Prepare), so a file that can be locked is no one's; one
// written in the last seconds is left too (its save may not have locked it yet). Only regular
// files of this user named exactly as a save names them are looked at, opened without following
// links.
void RetirerTemporairesPerimes(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string nom = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), fin;
    const time_t maintenant = ::time(nullptr);
    for (; !ec && it != fin; it.increment(ec)) {
        const std::string entree = it->path().filename().string();
        if (!IsTemporaryName(entree, nom)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        const bool candidat = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                              st.st_uid == ::geteuid() && maintenant - st.st_mtime > 5;
        if (candidat && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the same file under that name: then it goes.
            struct stat parNom;
            if (::lstat(it->path().c_str(), &parNom) == 0 && parNom.st_ino == st.st_ino &&
                parNom.st_dev == st.st_dev)
                ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

// Follows the symbolic links the target names, one after the other, as the kernel's rule for
// shared folders allows (protected symlinks): a link in a folder that is sticky and that every
// user may write is followed only when it belongs to the user or to the folder's owner, so that
// no other user can send a save into a file of the user's through a link planted in such a folder
// (the temporary folder). The target becomes the file the links lead to, which need not exist.
int16_t SuivreLiens(std::filesystem::path& target) {
    for (int saut = 0; saut < 40; ++saut) {
        struct stat lien;
        if (::lstat(target.c_str(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return 0;
        const std::filesystem::path dossier =
            target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
        struct stat d;
        if (::stat(dossier.c_str(), &d) != 0) return OpenErrorCode(errno);
        const bool partage = (d.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
        if (partage && lien.st_uid != ::geteuid() && lien.st_uid != d.st_uid) return kErrUnsafeLink;
        std::error_code ec;
        const std::filesystem::path vers = std::filesystem::read_symlink(target, ec);
        if (ec || vers.empty()) return kErrIO;
        target = vers.is_absolute() ? vers : target.parent_path() / vers;
    }
    return kErrIO; // links that lead round in a loop
}

} // namespace

std::string TemporaryName(const std::string& target, const std::string& tail) {
    return "." + target + kMarque + tail;
}

bool IsTemporaryName(const std::string& name, const std::string& target) {
    const std::string debut = "." + target + kMarque;
    if (name.size() != debut.size() + kLongueurQueue || name.compare(0, debut.size(), debut) != 0)
        return false;
    for (size_t i = debut.size(); i < name.size(); ++i)
        if (!EstAlphanumerique(name[i])) return false;
    return true;
}

namespace {

// Flushes the folder's entries to the disk, so that the rename itself survives a crash. Best
// effort: the new file is in place whatever this answers.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SafeSave::SafeSave(std::filesystem::path target) : fTarget(std::move(target)) {}

SafeSave::~SafeSave() {
    Discard();
}

int16_t SafeSave::Prepare() {
    if (!fTemp.empty()) return kErrAlreadyOpen;
    if (fTarget.empty() || !fTarget.has_filename()) return kErrParam;
    if (const int16_t err = SuivreLiens(fTarget)) return err;
    // A new file gets the usual permissions (less the user's mask); a replaced one keeps its own,
    // with its owner and group.
    mode_t mode = 0666;
    bool replacing = false;
    fEnPlace = false;
    struct stat st;
    const bool existe = ::lstat(fTarget.c_str(), &st) == 0;
    if (existe) {
        if (!S_ISREG(st.st_mode)) return kErrNotAFile;
        if (!(st.st_mode & S_IWUSR) || ::access(fTarget.c_str(), W_OK) != 0) return kErrPermission;
        mode = st.st_mode & 07777;
        replacing = true;
        fDevice = uint64_t(st.st_dev);
        fInode = uint64_t(st.st_ino);
        // A file of several names: a new file would leave the other names with the old content.
        fEnPlace = st.st_nlink > 1;
    }
    // A fixed mode is given as it is, the user's mask aside.
    if (fMode >= 0) {
        mode = mode_t(fMode);
        replacing = true;
    }
    RetirerTemporairesPerimes(fTarget);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temp = TempName(fTarget, random);
        int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return OpenErrorCode(errno);
        // Locked while the save is under way: a later save knows it is not a leftover.
        ::flock(fd, LOCK_EX | LOCK_NB);
        // The owner and group of the file replaced, as far as the user may give them (the
        // system lets a user give a file only a group of the user's); where it refuses, the
        // file is written through, so that it keeps them.
        if (existe && !fEnPlace) {
            struct stat nouveau;
            if (::fstat(fd, &nouveau) != 0) {
                ::close(fd);
                ::unlink(temp.c_str());
                return kErrIO;
            }
            if ((nouveau.st_uid != st.st_uid || nouveau.st_gid != st.st_gid) &&
                ::fchown(fd, st.st_uid, st.st_gid) != 0)
                fEnPlace = true;
        }
        // After the owner, which clears the set-id bits.
        if (replacing && !fEnPlace && ::fchmod(fd, mode) != 0) {
            // The user's mask may have narrowed the mode given to open.
            ::close(fd);
            ::unlink(temp.c_str());
            return kErrPermission;
        }
        fFd = fd;
        fTemp = temp;
        fError = 0;
        return 0;
    }
    return kErrIO;
}

int16_t SafeSave::EcrireAuTravers(bool& touche) {
    touche = false;
    struct stat nouveau;
    if (::fstat(fFd, &nouveau) != 0) return kErrIO;
    const off_t taille = nouveau.st_size;
    const int fd = ::open(fTarget.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return OpenErrorCode(errno);
    // The file is still the one Prepare found (nothing put another in its place since).
    struct stat st;
    if (::fstat(fd, &st) != 0 || uint64_t(st.st_dev) != fDevice || uint64_t(st.st_ino) != fInode) {
        ::close(fd);
        return kErrIO;
    }
    // The room the new content needs beyond the file's first: a full disk (or a size the user
    // may not write) fails here, before a byte of the file has changed. File systems that cannot
    // reserve room are written all the same.
    if (taille > st.st_size) {
        if (::fallocate(fd, 0, st.st_size, taille - st.st_size) == 0) {
            touche = true;
        } else if (errno != EOPNOTSUPP && errno != ENOSYS) {
            const int16_t err = WriteErrorCode(errno);
            ::close(fd);
            return err;
        }
    }
    int16_t err = 0;
    touche = true;
    char tampon[65536];
    for (off_t at = 0; at < taille && !err;) {
        const ssize_t lu = ::pread(fFd, tampon, sizeof tampon, at);
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) {
            err = kErrIO;
            break;
        }
        for (ssize_t fait = 0; fait < lu && !err;) {
            const ssize_t n = ::pwrite(fd, tampon + fait, size_t(lu - fait), at + fait);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                err = WriteErrorCode(n < 0 ? errno : ENOSPC);
            else
                fait += n;
        }
        at += lu;
    }
    if (!err && ::ftruncate(fd, taille) != 0) err = WriteErrorCode(errno);
    if (!err && fMode >= 0) ::fchmod(fd, mode_t(fMode));
    if (!err && ::fsync(fd) != 0) err = WriteErrorCode(errno);
    if (::close(fd) != 0 && !err) err = kErrIO;
    return err;
}

int16_t SafeSave::Write(const void* bytes, size_t n) {
    if (fFd < 0) return kErrNotOpen;
    if (fError) return fError;
    const auto* in = static_cast<const unsigned char*>(bytes);
    while (n > 0) {
        ssize_t done = ::write(fFd, in, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            fError = WriteErrorCode(done < 0 ? errno : ENOSPC);
            return fError;
        }
        in += done;
        n -= size_t(done);
    }
    return 0;
}

int16_t SafeSave::Commit(int16_t writeError) {
    if (fTemp.empty()) return kErrNotOpen;
    int16_t err = writeError ? writeError : fError;
    if (!err && ::fsync(fFd) != 0) err = WriteErrorCode(errno);
    bool renomme = true;
    if (!err && fEnPlace) {
        // Written through: the temporary file has done its work. A failure before the file's
        // bytes began to change leaves the file as it was; should the copy fail after, the
        // whole new content in the temporary file takes the file's place instead (its other
        // names or its owner are then lost, never its content).
        bool touche = false;
        err = EcrireAuTravers(touche);
        renomme = err != 0 && touche;
        if (renomme) err = 0;
    }
    if (::close(fFd) != 0 && !err) err = kErrIO;
    fFd = -1;
    if (!err && renomme && ::rename(fTemp.c_str(), fTarget.c_str()) != 0)
        err = OpenErrorCode(errno);
    if (err || !renomme) {
        ::unlink(fTemp.c_str());
    }
    if (!err) SyncFolder(fTarget.parent_path());
    fTemp.clear();
    return err;
}

void SafeSave::Discard() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    if (!fTemp.empty()) ::unlink(fTemp.c_str());
    fTemp.clear();
}

int16_t SaveThrough(TFile& file, const std::function<int16_t()>& write) {
    const std::filesystem::path target = file.GetPath();
    SafeSave save(target);
    int16_t err = save.Prepare();
    if (err) return err;
    file.Specify(save.TempPath());
    err = file.OpenDataFork(kPermWrite);
    if (!err) {
        err = write();
        int16_t closed = file.CloseDataFork();
        if (!err) err = closed;
    }
    file.Specify(target);
    return save.Commit(err);
}

namespace {

ssize_t StreamWrite(void* cookie, const char* bytes, size_t n) {
    return static_cast<SafeSave*>(cookie)->Write(bytes, n) == 0 ? ssize_t(n) : -1;
}

int StreamClose(void* cookie) {
    auto* save = static_cast<SafeSave*>(cookie);
    int16_t err = save->Commit();
    delete save;
    return err ? EOF : 0;
}

} // namespace

std::FILE* OpenSafeStream(const std::filesystem::path& target) {
    auto* save = new SafeSave(target);
    if (save->Prepare() != 0) {
        delete save;
        return nullptr;
    }
    cookie_io_functions_t functions{};
    functions.write = StreamWrite;
    functions.close = StreamClose;
    std::FILE* stream = ::fopencookie(save, "w", functions);
    if (!stream) delete save;
    return stream;
}

int16_t WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, int mode) {
    SafeSave save(target);
    if (mode >= 0) save.SetMode(unsigned(mode));
    int16_t err = save.Prepare();
    if (err) return err;
    err = save.Write(bytes.data(), bytes.size());
    return save.Commit(err);
}

} // namespace platform::files
