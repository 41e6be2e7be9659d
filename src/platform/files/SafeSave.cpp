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

// A name for the temporary file: hidden, after the target, with a random tail.
std::filesystem::path TempName(const std::filesystem::path& target, std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = "." + target.filename().string() + ".";
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    return target.parent_path() / name;
}

// Whether the name is one TempName gives for the target: its hidden name, a point, eight letters
// or digits.
bool EstNomTemporaire(const std::string& name, const std::string& target) {
    const std::string debut = "." + target + ".";
    if (name.size() != debut.size() + 8 || name.compare(0, debut.size(), debut) != 0) return false;
    for (size_t i = debut.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporary files that saves of the target killed part-way left behind. A save under
// way holds its temporary file locked (Prepare), so a file that can be locked is no one's; one
// written in the last seconds is left too (its save may not have locked it yet). Only regular
// files of this user are looked at, opened without following links.
void RetirerTemporairesPerimes(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string nom = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), fin;
    const time_t maintenant = ::time(nullptr);
    for (; !ec && it != fin; it.increment(ec)) {
        const std::string entree = it->path().filename().string();
        if (!EstNomTemporaire(entree, nom)) continue;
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
    std::error_code ec;
    if (std::filesystem::is_symlink(fTarget, ec)) {
        std::filesystem::path resolved = std::filesystem::canonical(fTarget, ec);
        if (!ec) fTarget = resolved;
    }
    // A new file gets the usual permissions (less the user's mask); a replaced one keeps its own.
    mode_t mode = 0666;
    bool replacing = false;
    struct stat st;
    if (::stat(fTarget.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return kErrNotAFile;
        if (!(st.st_mode & S_IWUSR) || ::access(fTarget.c_str(), W_OK) != 0) return kErrPermission;
        mode = st.st_mode & 07777;
        replacing = true;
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
        if (replacing && ::fchmod(fd, mode) != 0) {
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
    if (::close(fFd) != 0 && !err) err = kErrIO;
    fFd = -1;
    if (!err && ::rename(fTemp.c_str(), fTarget.c_str()) != 0) err = OpenErrorCode(errno);
    if (err) {
        ::unlink(fTemp.c_str());
    } else {
        SyncFolder(fTarget.parent_path());
    }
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
