// The 29 stored settings records one after the other, as a document keeps them: each record's
// stored size and their sum, the block size the document format checks.
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/BaseParam.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/DepParam.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RaccordParam.h"
#include "model/settings/RotParam.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TexteParam.h"
#include "model/settings/Trame.h"
#include "model/settings/TriParam.h"
#include "model/settings/WindowParam.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Ties one record's expected stored size to two calls bound to that record, so that 29 objects of
// different types can sit in one vector and be walked by the same loops.
struct Entry {
    const char* name;
    int32_t size;
    std::function<void(int32_t&)> need;
    std::function<OSErr(TKorFile*)> write;
};

// Both lambdas hold the record by reference, so it must outlive the entry. The test meets this by
// declaring its records before the vector; a temporary passed here would not compile, since r is a
// non-const reference.
template <class R> Entry Make(const char* name, int32_t size, R& r) {
    return Entry{name, size, [&r](int32_t& s) { r.DoNeedDiskSpace(s); },
                 [&r](TKorFile* f) { return r.Write(f); }};
}

} // namespace

TEST(SettingsBlock, TwentyNineRecordsMake6221Bytes) {
    // The records are only default constructed, so the sizes below are those of fresh records.
    ElemParam elem;
    BlocParam bloc;
    OuvParam ouv;
    PntBParam pntb;
    Acc3Param acc3;
    Acc2Param acc2;
    HuiParam hui;
    MltFaceParam mlt;
    SegParam seg;
    CercleParam cercle;
    ContourParam contour;
    TexteParam texte;
    CotaParam cota;
    RaccordParam raccord;
    Trame trame;
    ProjParam proj;
    GreenParam green;
    PrefSnap snap;
    PrefAff aff;
    ElargirBlocParam elargir;
    SelectParam select;
    PersParam pers;
    CoupeParam coupe;
    PrintingParam printing;
    RotParam rot;
    DepParam dep;
    BaseParam base;
    WindowParam window;
    TriParam tri;
    // Block order and stored sizes.
    std::vector<Entry> block = {
        Make("ElemParam", 48, elem),
        Make("BlocParam", 229, bloc),
        Make("OuvParam", 178, ouv),
        Make("PntBParam", 144, pntb),
        Make("Acc3Param", 214, acc3),
        Make("Acc2Param", 114, acc2),
        Make("HuiParam", 118, hui),
        Make("MltFaceParam", 48, mlt),
        Make("SegParam", 164, seg),
        Make("CercleParam", 144, cercle),
        Make("ContourParam", 2224, contour),
        Make("TexteParam", 175, texte),
        Make("CotaParam", 169, cota),
        Make("RaccordParam", 73, raccord),
        Make("Trame", 252, trame),
        Make("ProjParam", 52, proj),
        Make("GreenParam", 55, green),
        Make("PrefSnap", 10, snap),
        Make("PrefAff", 62, aff),
        Make("ElargirBlocParam", 48, elargir),
        Make("SelectParam", 187, select),
        Make("PersParam", 184, pers),
        Make("CoupeParam", 421, coupe),
        Make("PrintingParam", 207, printing),
        Make("RotParam", 84, rot),
        Make("DepParam", 108, dep),
        Make("BaseParam", 1, base),
        Make("WindowParam", 502, window),
        Make("TriParam", 6, tri),
    };
    // Fatal on purpose: with an entry missing or doubled, the sum and the byte count below would
    // tell nothing useful.
    ASSERT_EQ(block.size(), 29u);
    int32_t total = 0;
    for (const Entry& e : block) {
        // Zeroed for each record, so the comparison concerns that record alone and a wrong size is
        // reported under its own name; the running sum is kept apart in total.
        int32_t size = 0;
        e.need(size);
        EXPECT_EQ(size, e.size) << e.name;
        total += size;
    }
    EXPECT_EQ(total, 6221);
    // The records go one after the other into a single stream, in block order. Writing goes on
    // after a failure, and the OR keeps a nonzero answer from being lost; the combined value then
    // only tells failure from success, not which code came first.
    std::string bytes = BytesWrittenBy([&](TKorFile* f) {
        OSErr err = 0;
        for (const Entry& e : block)
            err = OSErr(err | e.write(f));
        return err;
    });
    // Compares what Write really put out with what DoNeedDiskSpace announced. A record whose two
    // methods drift apart by one byte passes the sum above but gives 6220 or 6222 here.
    EXPECT_EQ(bytes.size(), 6221u);
}
