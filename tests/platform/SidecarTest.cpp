// Resource forks in their classic layout and AppleDouble sidecars: what is written reads back
// whole, and damaged bytes are refused with an error, never read past their end.

#include "platform/files/AppleDouble.h"
#include "platform/files/ResourceFork.h"
#include "platform/files/TFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pf = platform::files;

namespace {

constexpr int32_t kPICT = 0x50494354;
constexpr int32_t kSTR = 0x53545223; // 'STR#'

// Three resources chosen for their differences: a named one, one with an attribute and no name,
// and one with a negative id, an empty name and no data. The damage cases below count on these
// sizes and this order.
pf::ResourceFork TwoTypes() {
    pf::ResourceFork fork;
    fork.Set({kPICT, 128, 0, std::string("Preview"), "ABCD"});
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    fork.Set({kSTR, 240, 0x20, std::nullopt, std::string("\x00\x01\x03one", 6)});
    fork.Set({kPICT, -1, 0, std::string(), ""});
    return fork;
}

// Bytes written over a valid encoding at an offset.
struct Corruption {
    const char* what;
    size_t at;
    // The list does not own its bytes; they last as long as the table because each case is
    // brace-initialised in place.
    std::initializer_list<uint8_t> bytes;
};

// Overwrites without growing the string, so the offset plus the count of bytes must stay within
// it.
void Put(std::string& b, size_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t v : bytes)
        b[at++] = char(v);
}

} // namespace

TEST(ResourceFork, WhatIsWrittenReadsBackWhole) {
    std::string bytes;
    ASSERT_EQ(TwoTypes().Encode(&bytes), 0);
    pf::ResourceFork read;
    ASSERT_EQ(pf::ResourceFork::Decode(bytes, &read), 0);
    ASSERT_EQ(read.Resources().size(), 3u);
    const auto* str = read.Find(kSTR, 240);
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(str->data, std::string("\x00\x01\x03one", 6));
    EXPECT_EQ(str->attributes, 0x20);
    // A missing name and an empty one must stay distinct through the round trip.
    EXPECT_FALSE(str->name);
    EXPECT_EQ(read.Find(kPICT, -1)->name, "");
    EXPECT_EQ(read.Find(kPICT, 128)->data, "ABCD");
    // No resource: an empty map.
    ASSERT_EQ(pf::ResourceFork().Encode(&bytes), 0);
    // The map alone: 28 bytes before the type list and the 2 bytes of its type count.
    EXPECT_EQ(bytes.size(), 256u + 30u);
    // The target still holds three resources, so an empty result shows that Decode replaces them.
    ASSERT_EQ(pf::ResourceFork::Decode(bytes, &read), 0);
    EXPECT_TRUE(read.Resources().empty());
}

TEST(ResourceFork, DamagedBytesAreRefused) {
    std::string good;
    ASSERT_EQ(TwoTypes().Encode(&good), 0);
    // Layout of this fork: data at 256 (3 resources: 8, 10 and 4 bytes = 22), map at 278, type
    // list at map + 28, two types (PICT with references at 18, STR# at 42), names at map + 28
    // + 18 + 36.
    const size_t map = 256 + 22;
    const size_t types = map + 28;
    // The type count takes 2 bytes and each of the two types 8, so 2 + 2 * 8 = 18.
    const size_t refs = types + 18;
    // Numbers are big-endian. The header holds the data offset, map offset, data length and map
    // length, 4 bytes each. A type entry has its code, its count at + 4 and its reference offset
    // at + 6; a 12-byte reference has its id, its name offset at + 2 and its data offset at + 5.
    // The last case turns the second PICT id, -1, into 0x0080 = 128, which the first already has.
    const Corruption cases[] = {
        {"data beyond the file", 8, {0x00, 0x01, 0x00, 0x00}},
        {"map beyond the file", 4, {0x7F, 0xFF, 0xFF, 0xF0}},
        {"map too short", 12, {0, 0, 0, 29}},
        {"type list beyond the map", map + 24, {0xFF, 0x00}},
        {"name list beyond the map", map + 26, {0xFF, 0x00}},
        {"too many types", types, {0x01, 0x00}},
        {"references beyond the map", types + 2 + 6, {0x7F, 0x00}},
        {"too many references", types + 2 + 4, {0x10, 0x00}},
        {"name beyond the names", refs + 2, {0x7F, 0x00}},
        {"data beyond the data", refs + 5, {0x00, 0x10, 0x00}},
        {"length beyond the data", 256, {0x00, 0x00, 0x10, 0x00}},
        {"one id twice", refs + 12, {0x00, 0x80}},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        Put(bad, c.at, c.bytes);
        // Starts filled, so that a Decode that cleared its output before finding the damage would
        // be noticed.
        pf::ResourceFork read = TwoTypes();
        EXPECT_EQ(pf::ResourceFork::Decode(bad, &read), pf::kErrResourceMap) << c.what;
        EXPECT_EQ(read.Resources().size(), 3u) << c.what << ": out changed";
    }
    // 0 and 15 cut the 16-byte header, 16 leaves only the header, 200 ends before the data at 256,
    // and 300 ends 22 bytes into the map.
    for (size_t n : {0u, 15u, 16u, 200u, 300u}) {
        pf::ResourceFork read;
        EXPECT_EQ(pf::ResourceFork::Decode(good.substr(0, n), &read), pf::kErrResourceMap) << n;
    }
}

TEST(AppleDouble, EntriesOfOtherKindsAreKeptAndDamageRefused) {
    pf::AppleDouble sidecar;
    sidecar.SetTypeAndCreator(0x4B463031, 0x4B4F5231);
    sidecar.hasResourceFork = true;
    sidecar.resources = TwoTypes();
    sidecar.otherEntries.emplace_back(3, "House.kor"); // real name
    std::string bytes;
    ASSERT_EQ(sidecar.Encode(&bytes), 0);
    pf::AppleDouble read;
    ASSERT_EQ(pf::AppleDouble::Decode(bytes, &read), 0);
    EXPECT_EQ(read.GetType(), 0x4B463031);
    EXPECT_EQ(read.GetCreator(), 0x4B4F5231);
    ASSERT_EQ(read.otherEntries.size(), 1u);
    EXPECT_EQ(read.otherEntries[0].second, "House.kor");
    EXPECT_EQ(read.resources.Resources().size(), 3u);

    // The header is 26 bytes, with the entry count at 24. Entries of 12 bytes follow: id, offset
    // at + 4, length at + 8. The last case shortens the second entry, the resource fork, to 16
    // bytes, its header alone.
    const Corruption cases[] = {
        {"magic", 0, {0x00, 0x05, 0x16, 0x00}},
        {"version 1", 4, {0x00, 0x01, 0x00, 0x00}},
        {"entry count beyond the file", 24, {0x7F, 0xFF}},
        {"entry beyond the file", 26 + 4, {0x00, 0xFF, 0xFF, 0xFF}},
        {"Finder information of 31 bytes", 26 + 8, {0x00, 0x00, 0x00, 0x1F}},
        {"damaged resource fork", 26 + 12 + 8, {0x00, 0x00, 0x00, 0x10}},
    };
    for (const auto& c : cases) {
        std::string bad = bytes;
        Put(bad, c.at, c.bytes);
        EXPECT_EQ(pf::AppleDouble::Decode(bad, &read), pf::kErrResourceMap) << c.what;
    }
}

TEST(AppleDouble, SidecarLivesBesideItsFile) {
    TempFolder folder;
    const auto file = folder.Path() / "House.kor";
    EXPECT_EQ(pf::SidecarPath(file), folder.Path() / "._House.kor");
    pf::AppleDouble read;
    EXPECT_EQ(pf::ReadSidecar(file, &read), pf::kErrFileNotFound);
    EXPECT_FALSE(pf::HasSidecar(file));
    pf::AppleDouble sidecar;
    sidecar.SetTypeAndCreator(1, 2);
    ASSERT_EQ(pf::WriteSidecar(file, sidecar), 0);
    EXPECT_TRUE(pf::HasSidecar(file));
    ASSERT_EQ(pf::ReadSidecar(file, &read), 0);
    EXPECT_EQ(read.GetCreator(), 2);
    EXPECT_FALSE(read.hasResourceFork);
    // Only the sidecar is in the folder: the temporary file was renamed over it.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        (void)e;
        ++files;
    }
    // House.kor itself was never created, so the one file counted is the sidecar.
    EXPECT_EQ(files, 1u);
    // A folder that does not exist.
    EXPECT_EQ(pf::WriteSidecar(folder.Path() / "none" / "House.kor", sidecar),
              pf::kErrFileNotFound);
}
