#include "model/settings/ElemParam.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

TEST(ElemParam, DefaultsAndDiskForm) {
    ElemParam p;
    EXPECT_EQ(uint16_t(p.fCalque), 1);
    EXPECT_EQ(int32_t(p.fReference), 0);
    EXPECT_TRUE(p.fDessins.IsOn(1));
    EXPECT_FALSE(p.fDessins.IsOn(2));
    EXPECT_EQ(uint32_t(p.fNoPlan), 0u);
    EXPECT_EQ(p.fAttr1, 0);
    EXPECT_EQ(p.fAttr2, 0);
    EXPECT_EQ(p.GetKind(), ElemParam::kElemParam);
    EXPECT_EQ(MltFaceParam().GetKind(), 112);

    int32_t size = 0;
    p.DoNeedDiskSpace(size);
    EXPECT_EQ(size, 48);
    std::string bytes = BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
    EXPECT_EQ(bytes, LoadHexFixture("model/ElemParam-default.hex")) << HexDump(bytes);
}

TEST(ElemParam, RoundTripKeepsStoredFieldsAndTheKind) {
    MltFaceParam p;
    p.fCalque.Set(7);
    p.fReference.Set(-42);
    p.fDessins.SetON(100);
    p.fNoPlan.Set(3);
    p.fAttr1 = 9;
    p.fAttr2 = 200;
    std::string bytes = BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
    ASSERT_EQ(bytes.size(), 48u);

    ElemParam q;
    int32_t left = -1;
    EXPECT_EQ(ReadFromBytes(
                  bytes, [&](TKorFile* f) { return q.Read(f); }, &left),
              0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(uint16_t(q.fCalque), 7);
    EXPECT_EQ(int32_t(q.fReference), -42);
    EXPECT_TRUE(q.fDessins.IsOn(100));
    EXPECT_EQ(uint32_t(q.fNoPlan), 3u);
    EXPECT_EQ(q.fAttr1, 9);
    EXPECT_EQ(q.fAttr2, 200);
    EXPECT_EQ(q.GetKind(), ElemParam::kElemParam); // the tag is not stored

    // A short file fails the read.
    ElemParam r;
    EXPECT_NE(ReadFromBytes(bytes.substr(0, 40), [&](TKorFile* f) { return r.Read(f); }), 0);
}
