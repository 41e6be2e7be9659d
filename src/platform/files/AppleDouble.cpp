/*
 * Converts between an in-memory record and the big-endian bytes of a sidecar file, and locates,
 * reads and writes that file. Encoding lays out a header, a table of entries and then their data;
 * decoding checks each table entry against the buffer before copying its bytes. Reading and
 * writing the sidecar go through these two, and a result reaches the caller's object only on
 * success.
 */
#include "platform/files/AppleDouble.h"

#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform::files {
namespace {

constexpr uint32_t kHeaderSize = 26;
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kFinderInfoSize = 32;

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

// The caller makes sure that four bytes exist at this offset. Going through uint8_t stops a
// negative char from sign-extending into the higher bytes.
uint32_t Get32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

} // namespace

int32_t AppleDouble::GetType() const {
    return int32_t(
        Get32(std::string_view(reinterpret_cast<const char*>(finderInfo.data()), 32), 0));
}

int32_t AppleDouble::GetCreator() const {
    return int32_t(
        Get32(std::string_view(reinterpret_cast<const char*>(finderInfo.data()), 32), 4));
}

// Both codes are stored high byte first, the order Get32 reads; the other 24 bytes stay as they
// are.
void AppleDouble::SetTypeAndCreator(int32_t type, int32_t creator) {
    for (int i = 0; i < 4; ++i) {
        finderInfo[size_t(i)] = uint8_t(uint32_t(type) >> (24 - 8 * i));
        finderInfo[size_t(4 + i)] = uint8_t(uint32_t(creator) >> (24 - 8 * i));
    }
}

int16_t AppleDouble::Encode(std::string* out) const {
    std::vector<std::pair<uint32_t, std::string>> entries;
    entries.emplace_back(kEntryFinderInfo,
                         std::string(reinterpret_cast<const char*>(finderInfo.data()), 32));
    if (hasResourceFork) {
        std::string fork;
        if (int16_t err = resources.Encode(&fork)) return err;
        entries.emplace_back(kEntryResourceFork, std::move(fork));
    }
    for (const auto& e : otherEntries)
        entries.push_back(e);

    std::string file;
    Put32(file, kAppleDoubleMagic);
    Put32(file, kAppleDoubleVersion);
    file.append(16, '\0');
    file += char((entries.size() >> 8) & 0xFF);
    file += char(entries.size() & 0xFF);
    // Data start right after the table: with two entries, at 26 + 2 * 12 = 50. The 64-bit sum lets
    // the check below see an end past 32 bits.
    uint64_t at = kHeaderSize + kEntrySize * uint64_t(entries.size());
    for (const auto& e : entries) {
        if (at + e.second.size() > 0xFFFFFFFFull) return kErrResourceAdd;
        Put32(file, e.first);
        Put32(file, uint32_t(at));
        Put32(file, uint32_t(e.second.size()));
        at += e.second.size();
    }
    // Same order as the table, since the offsets were computed from it.
    for (const auto& e : entries)
        file += e.second;
    *out = std::move(file);
    return 0;
}

int16_t AppleDouble::Decode(std::string_view b, AppleDouble* out) {
    if (b.size() < kHeaderSize || Get32(b, 0) != kAppleDoubleMagic ||
        Get32(b, 4) != kAppleDoubleVersion)
        return kErrResourceMap;
    const uint32_t count = (uint32_t(uint8_t(b[24])) << 8) | uint8_t(b[25]);
    if (kHeaderSize + uint64_t(count) * kEntrySize > b.size()) return kErrResourceMap;
    // Filled locally so that a failure midway leaves out untouched; without a Finder entry its 32
    // bytes stay zero.
    AppleDouble ad;
    bool finder = false;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t e = kHeaderSize + size_t(i) * kEntrySize;
        const uint32_t id = Get32(b, e);
        // Held in 64 bits so that offset plus length can't wrap and pass the bounds check.
        const uint64_t at = Get32(b, e + 4), length = Get32(b, e + 8);
        if (at + length > b.size()) return kErrResourceMap;
        std::string_view bytes = b.substr(size_t(at), size_t(length));
        if (id == kEntryFinderInfo && !finder) {
            if (length != kFinderInfoSize) return kErrResourceMap;
            for (size_t k = 0; k < kFinderInfoSize; ++k)
                ad.finderInfo[k] = uint8_t(bytes[k]);
            finder = true;
        } else if (id == kEntryResourceFork && !ad.hasResourceFork) {
            if (int16_t err = ResourceFork::Decode(bytes, &ad.resources)) return err;
            ad.hasResourceFork = true;
        } else {
            // Other ids land here, and so does a second Finder or resource fork entry, so a later
            // Encode writes them back.
            ad.otherEntries.emplace_back(id, std::string(bytes));
        }
    }
    *out = std::move(ad);
    return 0;
}

std::filesystem::path SidecarPath(const std::filesystem::path& file) {
    return file.parent_path() / ("._" + file.filename().string());
}

bool HasSidecar(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(SidecarPath(file), ec);
}

int16_t ReadSidecar(const std::filesystem::path& file, AppleDouble* out) {
    if (!HasSidecar(file)) return kErrFileNotFound;
    std::ifstream in(SidecarPath(file), std::ios::binary);
    if (!in) return kErrIO;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return kErrIO;
    return AppleDouble::Decode(bytes, out);
}

int16_t WriteSidecar(const std::filesystem::path& file, const AppleDouble& sidecar) {
    std::string bytes;
    // Encoding finishes in memory first, so its failure leaves an existing sidecar alone.
    if (int16_t err = sidecar.Encode(&bytes)) return err;
    return WriteFileSafely(SidecarPath(file), bytes);
}

} // namespace platform::files
