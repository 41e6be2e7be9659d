/*
 * Writes the bytes to a temporary file beside the target, flushes them to the disk, sets the usual
 * permissions and renames the file over the target; the first error skips the remaining steps and
 * removes the temporary file.
 */
#include "platform/files/SafeWrite.h"

#include "platform/files/TFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {
namespace {

int16_t CodeOf(int e) {
    switch (e) {
    case ENOSPC:
    case EDQUOT:
        return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrPermission;
    case ENOENT:
    case ENOTDIR:
        return kErrFileNotFound;
    default:
        return kErrIO;
    }
}

} // namespace

int16_t WriteFileSafely(const std::filesystem::path& path, std::string_view bytes) {
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    std::string temp = path.string() + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return CodeOf(errno);
    int16_t err = 0;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = CodeOf(errno);
            break;
        }
        done += size_t(n);
    }
    if (!err && ::fsync(fd) != 0) err = CodeOf(errno);
    if (::close(fd) != 0 && !err) err = CodeOf(errno);
    // mkstemp makes the file readable by its owner only; a replaced file keeps the usual mode.
    if (!err) {
        // The mask can be read only by setting it, so it is set to 0 and put back at once; a mask
        // of 022 gives mode 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    if (!err && std::rename(temp.c_str(), path.c_str()) != 0) err = CodeOf(errno);
    if (err) ::unlink(temp.c_str());
    return err;
}

} // namespace platform::files
