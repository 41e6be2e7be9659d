#pragma once
// A file's Finder information and resources, kept beside it in its AppleDouble sidecar
// "._<name>" (AppleDouble version 2, big-endian as that format defines):
//
//   magic         4  0x00051607
//   version       4  0x00020000
//   filler       16  zeros
//   entry count   2
//   entries          12 each: entry id (4), offset from the file's start (4), length (4)
//
// Entry 9 is the Finder information (32 bytes: type, creator, flags, location, folder, then 16
// bytes of extended information), entry 2 the resource fork in its classic layout
// (ResourceFork.h). Entries of other ids are kept as they are and written back.

#include "platform/files/ResourceFork.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::files {

constexpr uint32_t kAppleDoubleMagic = 0x00051607;
constexpr uint32_t kAppleDoubleVersion = 0x00020000;
constexpr uint32_t kEntryResourceFork = 2;
constexpr uint32_t kEntryFinderInfo = 9;

struct AppleDouble {
    std::array<uint8_t, 32> finderInfo{};
    bool hasResourceFork = false;
    ResourceFork resources;
    std::vector<std::pair<uint32_t, std::string>> otherEntries; // id and bytes, in file order

    int32_t GetType() const;
    int32_t GetCreator() const;
    void SetTypeAndCreator(int32_t type, int32_t creator);

    // Finder information first (at 50), then the resource fork, then the other entries.
    int16_t Encode(std::string* out) const;
    // kErrResourceMap, out unchanged, for a wrong magic or version, an entry beyond the file, a
    // Finder entry that is not 32 bytes, or a resource fork that does not decode.
    static int16_t Decode(std::string_view bytes, AppleDouble* out);
};

// The sidecar of a file: "._<name>" in the same folder.
std::filesystem::path SidecarPath(const std::filesystem::path& file);
bool HasSidecar(const std::filesystem::path& file);
// Reads a file's sidecar: kErrFileNotFound when there is none, kErrIO when it cannot be read,
// kErrResourceMap when it is damaged (out unchanged in every failure).
int16_t ReadSidecar(const std::filesystem::path& file, AppleDouble* out);
// Writes it safely (temporary file, then renamed over the old sidecar).
int16_t WriteSidecar(const std::filesystem::path& file, const AppleDouble& sidecar);

} // namespace platform::files
