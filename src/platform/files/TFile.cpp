/*
 * Reads and writes a file's data through one POSIX descriptor and turns errno values into the file
 * calls' codes. A path must be specified before the fork is opened; opening sets the descriptor,
 * the mark and the length together, and reads, writes and moves then keep the last two in step
 * with the descriptor. Position queries answer from those fields, and a length of -1 makes the
 * next length query ask the system again. Marks and lengths are held in 64 bits but answered in
 * 32, so larger ones give kErrPosition.
 */
#include "platform/files/TFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

int16_t platform::files::OpenErrorCode(int error) {
    switch (error) {
    case ENOENT:
        return kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrPermission;
    default:
        return kErrIO;
    }
}

int16_t platform::files::WriteErrorCode(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kErrDiskFull;
    case EBADF:
        return kErrWritePermission;
    default:
        return kErrIO;
    }
}

TFile::TFile(int32_t fileType, int32_t creator) : fFileType(fileType), fCreator(creator) {}

TFile::~TFile() {
    if (fFd >= 0) ::close(fFd);
}

void TFile::Specify(const std::filesystem::path& path) {
    fPath = path;
}

bool TFile::Exists() const {
    struct stat st;
    return !fPath.empty() && ::stat(fPath.c_str(), &st) == 0;
}

int16_t TFile::CreateFile() {
    if (fPath.empty()) return kErrParam;
    int fd = ::open(fPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return OpenErrorCode(errno);
    ::close(fd);
    return 0;
}

int16_t TFile::OpenDataFork(int8_t permission) {
    if (fFd >= 0) return kErrAlreadyOpen;
    if (fPath.empty()) return kErrFileNotFound;
    int flags;
    switch (permission) {
    case kPermRead:
        flags = O_RDONLY;
        break;
    case kPermCurrent:
    case kPermWrite:
    case kPermReadWrite:
        flags = O_RDWR;
        break;
    default:
        return kErrParam;
    }
    int fd = ::open(fPath.c_str(), flags | O_CLOEXEC);
    // Only kPermCurrent falls back to read only, and just when access is refused or the volume is
    // read only; a later WriteData then answers kErrWritePermission.
    if (fd < 0 && permission == kPermCurrent && (errno == EACCES || errno == EROFS))
        fd = ::open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return OpenErrorCode(errno);
    struct stat st;
    // A folder can be opened for reading, so the kind is checked here, on the open descriptor
    // rather than on the path, which could name something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kErrNotAFile;
    }
    fFd = fd;
    fMark = 0;
    fLength = st.st_size;
    return 0;
}

int16_t TFile::CloseDataFork() {
    if (fFd < 0) return 0;
    int result = ::close(fFd);
    // Cleared even when close fails, so that neither a second call nor the destructor closes a
    // number that may already belong to another file.
    fFd = -1;
    return result == 0 ? 0 : kErrIO;
}

int16_t TFile::ReadData(void* dst, int32_t* count) {
    if (!count || *count < 0 || (!dst && *count > 0)) return kErrParam;
    if (fFd < 0) {
        *count = 0;
        return kErrNotOpen;
    }
    auto* out = static_cast<unsigned char*>(dst);
    int32_t wanted = *count;
    int32_t done = 0;
    int16_t err = 0;
    // One read may return fewer bytes than asked, so it is repeated until the request is met, the
    // file ends or an error comes. A request for 0 bytes answers 0 even at the end of the file.
    while (done < wanted) {
        ssize_t n = ::read(fFd, out + done, size_t(wanted - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = kErrIO;
            break;
        }
        if (n == 0) {
            err = kErrEndOfFile;
            break;
        }
        done += int32_t(n);
    }
    fMark += done;
    *count = done;
    return err;
}

int16_t TFile::WriteData(const void* src, int32_t* count) {
    if (!count || *count < 0 || (!src && *count > 0)) return kErrParam;
    if (fFd < 0) {
        *count = 0;
        return kErrNotOpen;
    }
    const auto* in = static_cast<const unsigned char*>(src);
    int32_t wanted = *count;
    int32_t done = 0;
    int16_t err = 0;
    while (done < wanted) {
        ssize_t n = ::write(fFd, in + done, size_t(wanted - done));
        if (n < 0 && errno == EINTR) continue;
        // A write that takes no bytes is treated as a full disk; otherwise the loop would not end.
        if (n <= 0) {
            err = WriteErrorCode(n < 0 ? errno : ENOSPC);
            break;
        }
        done += int32_t(n);
    }
    fMark += done;
    if (fLength >= 0 && fMark > fLength) fLength = fMark;
    if (err) fLength = -1; // a failed write may have left part of its bytes
    *count = done;
    return err;
}

int16_t TFile::GetDataMark(int32_t& mark) {
    return MarqueFichier(mark);
}

int16_t TFile::SetDataMark(int32_t offset, int16_t mode) {
    if (fFd < 0) return kErrNotOpen;
    int32_t length = 0;
    if (int16_t err = GetDataLength(length)) return err;
    int64_t base;
    switch (mode) {
    case kFromStart:
        base = 0;
        break;
    case kFromEnd:
        base = length;
        break;
    case kFromMark: {
        int32_t mark = 0;
        // Qualified so that an override in a derived class, which may count its position
        // differently, is not asked: the offset is from the descriptor's own mark.
        if (int16_t err = TFile::GetDataMark(mark)) return err;
        base = mark;
        break;
    }
    default:
        return kErrParam;
    }
    int64_t target = base + offset;
    if (target < 0) return kErrPosition;
    int16_t err = 0;
    // With a length of 100 and the mark at 90, an offset of 20 gives 110: the mark still moves, to
    // 100, and kErrEndOfFile is answered.
    if (target > length) {
        target = length;
        err = kErrEndOfFile;
    }
    if (::lseek(fFd, off_t(target), SEEK_SET) < 0) return kErrIO;
    fMark = target;
    return err;
}

int16_t TFile::GetDataLength(int32_t& length) {
    if (fFd < 0) return kErrNotOpen;
    if (fLength < 0) {
        struct stat st;
        if (::fstat(fFd, &st) != 0) return kErrIO;
        fLength = st.st_size;
    }
    if (fLength > INT32_MAX) return kErrPosition;
    length = int32_t(fLength);
    return 0;
}

int16_t TFile::SetDataLength(int32_t length) {
    if (fFd < 0) return kErrNotOpen;
    if (length < 0) return kErrParam;
    if (::ftruncate(fFd, off_t(length)) != 0) {
        fLength = -1;
        return errno == EBADF ? kErrWritePermission : kErrIO;
    }
    fLength = length;
    return 0;
}

bool TFile::IsLocked() const {
    struct stat st;
    return !fPath.empty() && ::stat(fPath.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}
