#pragma once
// The disk contract every settings record keeps, as a typed test suite that each record family
// instantiates with its own record types:
// - a fresh record writes exactly its hand-written default fixture, whose length is the record's
//   stored size and what DoNeedDiskSpace adds;
// - a record with every stored field changed reads back into a fresh record so that the fresh
//   one writes the very same bytes, consuming exactly the stored size;
// - a file that ends inside the record makes the read fail;
// - colours are read with or without the colour conversion of old files, as the record says.
//
// Each record type R gets a RecordTraits<R> with:
//   static constexpr const char* kFixture;  // default form, under tests/fixtures/
//   static constexpr int32_t kSize;         // stored size
//   static void Change(R&);                 // gives every stored field a non-default value
//   static std::vector<EULong*> ConvertedColors(R&); // colours read with the conversion
//   static std::vector<EULong*> PlainColors(R&);     // colours read as they stand

#include "model/settings/ElemParam.h"

#include "foundation/ClutColors.h"
#include "foundation/EValue.h"
#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class R> struct RecordTraits;

template <class R> std::string WrittenBytes(const R& record) {
    return BytesWrittenBy([&](TKorFile* f) { return record.Write(f); });
}

template <class R> int32_t NeededSpace(const R& record) {
    int32_t size = 0;
    record.DoNeedDiskSpace(size);
    return size;
}

// Reads bytes into record from a file of the given colour level; left receives what remains.
template <class R>
OSErr ReadInto(R& record, const std::string& bytes, int32_t* left = nullptr,
               uint32_t colorLevel = TKorFile::kColorLevelRGB) {
    return ReadFromBytes(
        bytes,
        [&](TKorFile* f) {
            f->SetColorLevel(colorLevel);
            return record.Read(f);
        },
        left);
}

template <class R> class RecordDiskForm : public ::testing::Test {};
TYPED_TEST_SUITE_P(RecordDiskForm);

TYPED_TEST_P(RecordDiskForm, FreshRecordWritesItsDefaultForm) {
    using Traits = RecordTraits<TypeParam>;
    TypeParam record;
    std::string bytes = WrittenBytes(record);
    EXPECT_EQ(bytes, LoadHexFixture(Traits::kFixture)) << HexDump(bytes);
    EXPECT_EQ(int32_t(bytes.size()), Traits::kSize);
    EXPECT_EQ(NeededSpace(record), Traits::kSize);
    EXPECT_EQ(TypeParam::kDiskSize, Traits::kSize);
}

TYPED_TEST_P(RecordDiskForm, RoundTripKeepsEveryStoredField) {
    using Traits = RecordTraits<TypeParam>;
    TypeParam changed;
    Traits::Change(changed);
    std::string bytes = WrittenBytes(changed);
    ASSERT_EQ(int32_t(bytes.size()), Traits::kSize);
    EXPECT_EQ(NeededSpace(changed), Traits::kSize);
    ASSERT_NE(bytes, LoadHexFixture(Traits::kFixture));

    // Trailing bytes stay in the file: the record takes exactly its own.
    TypeParam fresh;
    int32_t left = -1;
    EXPECT_EQ(ReadInto(fresh, bytes + "tail", &left), 0);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(WrittenBytes(fresh), bytes) << HexDump(WrittenBytes(fresh));
}

TYPED_TEST_P(RecordDiskForm, FileEndingInsideTheRecordFails) {
    using Traits = RecordTraits<TypeParam>;
    std::string bytes = LoadHexFixture(Traits::kFixture);
    for (int32_t cut : {0, 1, Traits::kSize / 2, Traits::kSize - 1}) {
        TypeParam record;
        int32_t left = -1;
        EXPECT_NE(ReadInto(record, bytes.substr(0, size_t(cut)), &left), 0) << "cut at " << cut;
        EXPECT_EQ(left, 0);
    }
}

TYPED_TEST_P(RecordDiskForm, ColoursOfOldFilesAreConvertedWhereTheRecordSays) {
    using Traits = RecordTraits<TypeParam>;
    constexpr uint32_t kIndex = 5;
    const uint32_t converted = Index2BColor(kIndex);
    ASSERT_NE(converted, kIndex);

    TypeParam written;
    for (EULong* c : Traits::ConvertedColors(written))
        c->Set(kIndex);
    for (EULong* c : Traits::PlainColors(written))
        c->Set(kIndex);
    std::string bytes = WrittenBytes(written);

    TypeParam old;
    EXPECT_EQ(ReadInto(old, bytes, nullptr, 0), 0); // colour level 0: palette indexes
    for (EULong* c : Traits::ConvertedColors(old))
        EXPECT_EQ(uint32_t(*c), converted);
    for (EULong* c : Traits::PlainColors(old))
        EXPECT_EQ(uint32_t(*c), kIndex);

    TypeParam current;
    EXPECT_EQ(ReadInto(current, bytes), 0); // colours stored as colours
    for (EULong* c : Traits::ConvertedColors(current))
        EXPECT_EQ(uint32_t(*c), kIndex);
}

REGISTER_TYPED_TEST_SUITE_P(RecordDiskForm, FreshRecordWritesItsDefaultForm,
                            RoundTripKeepsEveryStoredField, FileEndingInsideTheRecordFails,
                            ColoursOfOldFilesAreConvertedWhereTheRecordSays);

// Gives the common element attributes non-default values.
inline void ChangeElemParam(ElemParam& p) {
    p.fCalque.Set(4);
    p.fReference.Set(-7);
    p.fDessins.SetON(9);
    p.fNoPlan.Set(2);
    p.fAttr1 = 3;
    p.fAttr2 = 5;
}
