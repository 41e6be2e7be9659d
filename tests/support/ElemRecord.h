#pragma once
// Helpers of the element record tests: an element's record as written (its size checked against
// what the element says it needs), a hand-written fixture with the in-memory record size put in
// its place, a record read into a base, and the common settings the fixtures hold.

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/ElemParam.h"
#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace test_records {

inline std::string RecordOf(ElemBase* e) {
    int32_t need = 0;
    e->DoNeedDiskSpace(need);
    e->DoNeedDiskSpaceHistoriques(need);
    std::string bytes = BytesWrittenBy([&](TKorFile* f) { return e->WriteElemBase(f); });
    EXPECT_EQ(int32_t(bytes.size()), need);
    return bytes;
}

// A fixture with the in-memory record size put in its place (bytes 8 to 11).
inline std::string Fixture(const char* name, uint32_t recordSize) {
    std::string bytes = LoadHexFixture(name);
    std::memcpy(bytes.data() + 8, &recordSize, 4);
    return bytes;
}

inline OSErr Lire(BaseDD& base, const std::string& bytes, OSErr* code) {
    return ReadFromBytes(
        bytes, [&](TKorFile* f) { return base.ReadElement(f, int32_t(bytes.size()), code); });
}

// The common settings the record fixtures hold: layer 3, reference -7, drawing 40, plane 7 and
// both attribute bytes, so that every field shows in the record.
inline ElemParam Reglages() {
    ElemParam p;
    p.fCalque = EUShort(3);
    p.fReference = ELong(-7);
    p.fDessins.SetON(40);
    p.fNoPlan = EULong(7);
    p.fAttr1 = 0x21;
    p.fAttr2 = 0x22;
    return p;
}

} // namespace test_records
