#pragma once
// The 32-byte header of eight four-character codes at the start of every document and
// preference file: file type, creator, kind of content, format code, year code, two revision
// codes and a reserved code.

#include "foundation/FourCC.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TKorFile;

class FileHead {
public:
    static constexpr int32_t kSize = 32;

    constexpr FileHead() = default; // all eight codes 0
    constexpr FileHead(int32_t type, int32_t creator, int32_t kind, int32_t format, int32_t year,
                       int32_t revision1, int32_t revision2, int32_t reserved = 0)
        : fCodes{uint32_t(type), uint32_t(creator),   uint32_t(kind),      uint32_t(format),
                 uint32_t(year), uint32_t(revision1), uint32_t(revision2), uint32_t(reserved)} {}

    // Code i, from 1 (file type) to 8 (reserved).
    int32_t GetCode(int i) const { return int32_t(fCodes[std::size_t(i - 1)]); }
    void SetCode(int i, int32_t code) { fCodes[std::size_t(i - 1)] = uint32_t(code); }

    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);
    void DoNeedDiskSpace(int32_t& size) const { size += kSize; }

    bool operator!=(const FileHead& other) const { return fCodes != other.fCodes; }
    bool operator==(const FileHead& other) const { return fCodes == other.fCodes; }

    // Called on the header read from a file: the creator, the kind and the format code equal
    // the expected ones, and the file is not newer than expected in all three of the year and
    // revision codes. The file type and the reserved code are not compared, so one expected
    // header accepts drawing and page-layout documents alike.
    bool IsCompatible(const FileHead& expected) const;

private:
    std::array<uint32_t, 8> fCodes{};
};

// The headers the application writes.
extern const FileHead gPrefDataHead;    // drawing documents
extern const FileHead gPrefDataHeadLay; // page-layout documents
extern const FileHead gPrefUserAppHead; // application preferences
extern const FileHead gPrefUserDocHead; // document preferences
