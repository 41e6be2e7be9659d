#pragma once
// Saving a file without putting the old one at risk. The new content goes to a temporary file in
// the target's folder; only when every write and the flush to the disk have succeeded is it
// renamed over the target, which the system does in one step. Whenever anything fails, and when a
// save is abandoned, the temporary file is removed and the old file stays exactly as it was.
//
//     SafeSave save(path);
//     int16_t err = save.Prepare(); // nothing is written when this fails
//     if (!err) err = save.Write(bytes, n);
//     err = save.Commit(err);       // renames, or removes the temporary file
//
// Every code is one of the file calls' codes (TFile.h), 0 for success.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class TFile;

namespace platform::files {

class SafeSave {
public:
    explicit SafeSave(std::filesystem::path target);
    // The new file gets exactly this mode (0600: private to the user), whatever the file it
    // replaces had; set before Prepare.
    void SetMode(unsigned mode) { fMode = int(mode & 07777); }
    ~SafeSave(); // a save neither committed nor discarded is discarded
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Creates the temporary file beside the target. A symbolic link is followed (so that the
    // link stays, and a link to a file not there yet makes that file), as the kernel's rule for
    // shared folders allows: a link in a sticky folder that everyone may write is followed only
    // when the user or the folder's owner owns it; another's is refused with kErrUnsafeLink.
    // The new file takes the permissions, owner and group of the file it replaces. A file that
    // is shared in a way a replacement would break (other hard links to it, or an owner or group
    // the user may not give a new file) is written through instead: the new content still goes
    // to the temporary file first and is copied over the file's own bytes only at the commit,
    // once room for it is reserved. kErrPermission when the target is locked (its owner may not
    // write it) or the folder refuses a new file, kErrNotAFile when the target is a folder,
    // kErrFileNotFound when the folder is missing, kErrAlreadyOpen when already prepared.
    int16_t Prepare();
    // Whether the commit writes the file through (see Prepare).
    bool WritesThrough() const { return fEnPlace; }

    // The file the save replaces, and the temporary file (empty unless prepared).
    const std::filesystem::path& Target() const { return fTarget; }
    const std::filesystem::path& TempPath() const { return fTemp; }

    // Appends n bytes to the temporary file. The first failure is kept: every later write and
    // the commit answer it.
    int16_t Write(const void* bytes, size_t n);

    // Ends the save. When writeError (the caller's own writes through another stream) is 0 and
    // every Write succeeded, the temporary file is flushed to the disk and renamed over the
    // target, and 0 is answered. Otherwise, or when a step fails, the temporary file is removed,
    // the target is untouched and the first error is answered.
    int16_t Commit(int16_t writeError = 0);
    // Removes the temporary file; the target is untouched.
    void Discard();

private:
    // The new content copied over the target's own bytes; touched tells whether they began to
    // change. 0, or the first error.
    int16_t EcrireAuTravers(bool& touched);

    std::filesystem::path fTarget;
    std::filesystem::path fTemp;
    int fFd = -1;
    int16_t fError = 0;
    int fMode = -1; // the mode the new file gets; -1: that of the replaced file, or the usual
    // The target written through at the commit, and the file Prepare found there.
    bool fEnPlace = false;
    uint64_t fDevice = 0;
    uint64_t fInode = 0;
};

// The name of a temporary file of the save of target (hidden, after the target, then the
// save's own mark and a random tail), and whether a name is one: only such files are removed as
// left over by a save killed part-way.
std::string TemporaryName(const std::string& target, const std::string& tail);
bool IsTemporaryName(const std::string& name, const std::string& target);

// Saves through a stream of the framework's file class, whose path names the target: prepares
// the save, points the stream at the temporary file, opens its data fork for writing, lets write
// fill it, closes it (the close answers any write the stream could not make) and commits. The
// stream points at the target again afterwards. Answers the first error.
int16_t SaveThrough(TFile& file, const std::function<int16_t()>& write);

// A standard library stream for writing that replaces the file only when it is closed after
// every write succeeded (fclose answers EOF otherwise, and the old file stays). Null when the
// save cannot be prepared.
std::FILE* OpenSafeStream(const std::filesystem::path& target);

// Writes a whole file of the given bytes through a SafeSave (with a fixed mode when mode is 0 or
// more). 0, or the first error.
int16_t WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, int mode = -1);

} // namespace platform::files
