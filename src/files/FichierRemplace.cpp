/*
 * Replaces a file through a temporary file in the same folder, turning each errno into a platform
 * file code. Once one step fails, the later ones are skipped, except closing and removing the
 * temporary file.
 */
#include "files/FichierRemplace.h"

#include "platform/files/TFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

OSErr CodeErrno(int e) {
    namespace files = platform::files;
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return files::kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return files::kErrPermission;
    case ENOSPC:
    case EDQUOT:
        return files::kErrDiskFull;
    default:
        return files::kErrIO;
    }
}

} // namespace

OSErr RemplacerFichier(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return CodeErrno(errno);
    OSErr err = 0;
    size_t done = 0;
    while (!err && done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop resumes at done; an interrupted
        // call is simply retried.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            err = CodeErrno(n < 0 ? errno : EIO);
        else
            done += size_t(n);
    }
    // The flush comes before the rename, so the new name never points to bytes not yet flushed.
    if (!err && ::fsync(fd) != 0) err = CodeErrno(errno);
    if (::close(fd) != 0 && !err) err = CodeErrno(errno);
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = CodeErrno(errno);
    if (err) ::unlink(temp.c_str());
    return err;
}
