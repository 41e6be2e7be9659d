#pragma once
// The framework's file class, data-fork part: a file named by its path, with its Finder type
// and creator, whose data is read and written through a POSIX descriptor. Every call answers an
// error code of the system's file calls (0 for success, the codes below otherwise).

#include <cstdint>
#include <filesystem>

namespace platform::files {

// Error codes of the file calls.
enum : int16_t {
    kErrDiskFull = -34,        // no room left on the volume
    kErrIO = -36,              // the system reported an input or output error
    kErrNotOpen = -38,         // the data fork is not open
    kErrEndOfFile = -39,       // the end of the file came before the request was met
    kErrPosition = -40,        // a position before the start of the file, or out of range
    kErrFileNotFound = -43,    // no such file
    kErrAlreadyOpen = -49,     // the data fork is already open
    kErrParam = -50,           // a bad argument (negative count, unknown mode, bad name)
    kErrPermission = -54,      // the file cannot be opened with the permission asked
    kErrWritePermission = -61, // a write on a data fork opened for reading
    kErrNotAFile = -1302,      // the path names a folder or a special file
    kErrUnsafeLink = -1303,    // a link of another user in a shared folder: not followed
};

// Open permissions.
enum : int8_t {
    kPermCurrent = 0,   // read and write when allowed, else read only
    kPermRead = 1,      // read only
    kPermWrite = 2,     // read and write (a write-only stream still reads back its own data)
    kPermReadWrite = 3, // read and write
};

// Positioning modes of SetDataMark.
enum : int16_t {
    kFromStart = 1,
    kFromEnd = 2,
    kFromMark = 3,
};

// The code of a system error number met opening a file, and met writing one.
int16_t OpenErrorCode(int error);
int16_t WriteErrorCode(int error);

} // namespace platform::files

class TFile {
public:
    TFile(int32_t fileType, int32_t creator);
    virtual ~TFile(); // closes the data fork
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    void Specify(const std::filesystem::path& path);
    const std::filesystem::path& GetPath() const { return fPath; }
    int32_t GetFileType() const { return fFileType; }
    int32_t GetCreator() const { return fCreator; }

    bool Exists() const;
    // Creates the file, empty, when it does not exist; an existing file is left as it is.
    int16_t CreateFile();

    virtual int16_t OpenDataFork(int8_t permission);
    virtual int16_t CloseDataFork();
    bool IsDataForkOpen() const { return fFd >= 0; }

    // Reads *count bytes at the file mark; lowers *count to what was read and answers
    // kErrEndOfFile when the end came first.
    int16_t ReadData(void* dst, int32_t* count);
    // Writes *count bytes at the file mark, all of them or an error (*count says how many went).
    int16_t WriteData(const void* src, int32_t* count);

    // The file mark: where the next ReadData or WriteData takes place.
    virtual int16_t GetDataMark(int32_t& mark);
    // Moves the mark (modes kFromStart, kFromEnd, kFromMark); a position beyond the end stops
    // at the end and answers kErrEndOfFile, one before the start answers kErrPosition.
    virtual int16_t SetDataMark(int32_t offset, int16_t mode);
    int16_t GetDataLength(int32_t& length);
    int16_t SetDataLength(int32_t length);

    // Locked: the file exists and its owner may not write it.
    bool IsLocked() const;
    virtual bool IsStationery() const { return fStationery; }
    void SetStationery(bool on) { fStationery = on; }

protected:
    // GetDataMark's answer without the call, for the stream that keeps its own position on top.
    int16_t MarqueFichier(int32_t& mark) const {
        if (fFd < 0) return platform::files::kErrNotOpen;
        if (fMark > INT32_MAX) return platform::files::kErrPosition;
        mark = int32_t(fMark);
        return 0;
    }

private:
    std::filesystem::path fPath;
    int32_t fFileType;
    int32_t fCreator;
    int fFd = -1;
    bool fStationery = false;
    // The mark and the length as this descriptor last left them, so that position queries need no
    // system call: only this object moves the mark, and while the fork is open only it changes the
    // file. A length of -1 is not known yet.
    int64_t fMark = 0;
    int64_t fLength = -1;
};
