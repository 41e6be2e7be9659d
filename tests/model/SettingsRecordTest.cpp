// What every stored settings record shares: its stored size, and failures that show in the
// answer of Write and Read.

#include "model/settings/BaseParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/DWGDXFParam.h"
#include "model/settings/DepParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/ImportParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RotParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RecordCase {
    const char* name;
    int32_t size;
    std::function<std::string()> bytes;                // a fresh record's stored bytes
    std::function<OSErr(TKorFile*)> write;             // a fresh record's Write
    std::function<OSErr(const std::string&)> readFrom; // a fresh record's Read of the bytes
};

template <class R> RecordCase Case(const char* name, int32_t size) {
    return {name, size,
            [] {
                R r;
                return StoredBytes(r);
            },
            [](TKorFile* f) {
                R r;
                return r.Write(f);
            },
            [](const std::string& bytes) {
                R r;
                return ReadFromBytes(bytes, [&](TKorFile* f) { return r.Read(f); });
            }};
}

} // namespace

TEST(SettingsRecord, StoredSizesAndFailures) {
    const RecordCase cases[] = {
        Case<PersParam>("PersParam", 184),     Case<CoupeParam>("CoupeParam", 421),
        Case<PrefSnap>("PrefSnap", 10),        Case<PrefAff>("PrefAff", 62),
        Case<SelectParam>("SelectParam", 187), Case<GreenParam>("GreenParam", 55),
        Case<ProjParam>("ProjParam", 52),      Case<RotParam>("RotParam", 84),
        Case<DepParam>("DepParam", 108),       Case<BaseParam>("BaseParam", 1),
        Case<TriParam>("TriParam", 6),         Case<PrintingParam>("PrintingParam", 207),
        Case<WindowParam>("WindowParam", 502), Case<ImportParam>("ImportParam", 69),
        Case<DWGDXFParam>("DWGDXFParam", 54),
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // DoNeedDiskSpace equals the bytes written (StoredBytes checks it), which are the
        // record's stored size.
        std::string bytes = c.bytes();
        EXPECT_EQ(int32_t(bytes.size()), c.size);
        EXPECT_EQ(c.readFrom(bytes), 0);
        // One byte short: the read reports it.
        EXPECT_NE(c.readFrom(bytes.substr(0, bytes.size() - 1)), 0);
        // A stream whose writes fail: the write reports it.
        EXPECT_NE(WriteOnFailingStream(c.write), 0);
    }
}
