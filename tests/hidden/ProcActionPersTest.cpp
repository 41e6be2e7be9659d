// The primitive collectors: what the counting twins ask for, and what the collectors add to a
// group (a whole circle visible, an arc cut to its quarter turn, segments as they come).

#include "hidden/ProcActionPers.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersCer.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersSeg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Five segments and one arc, as a contour with one rounded corner explodes.
template <class V> void Contour(V& v) {
    for (int i = 0; i < 5; ++i)
        v.ActionSeg(XPoint3(i * 100.0, 0, 0), XPoint3(i * 100.0 + 100, 0, 0));
    v.ActionArc(XPoint3(1000, 0, 0), XPoint3(0, 1000, 0),
                XPoint3(707.1067811865476, 707.1067811865476, 0));
}

TEST(ProcActionPers, CountingTwinsAskForWhatTheCollectorsAdd) {
    ProcActionNbCerPers cer;
    cer.RAZ();
    Contour(cer);
    EXPECT_EQ(cer.GetTailleNecessaire(), 5u * PersSeg::EvalueTaille() + PersCer::EvalueTaille());
    ProcActionNbSegPers seg;
    seg.RAZ();
    Contour(seg);
    EXPECT_EQ(seg.GetTailleNecessaire(), 5u * PersSeg::EvalueTaille());
}

TEST(ProcActionPers, CollectorsFillTheGroup) {
    alignas(16) static char zone[64 * 1024];
    auto* groupe = new (zone) PersGroupe;
    groupe->Init(uint32_t(sizeof zone));
    ProcActionCerPers c;
    c.SetBuffer(groupe);
    Contour(c);
    c.ActionCer(XPoint3(1000, 0, 0), XPoint3(0, 1000, 0), XPoint3(-1000, 0, 0));
    ASSERT_EQ(groupe->GetNb(), 7);
    std::vector<const PersObj*> membres;
    const PersObj* m = groupe->GetFirst();
    for (int32_t i = 0; i < groupe->GetNb(); ++i, m = PersGroupe::Suivant(m))
        membres.push_back(m);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(membres[i]->GetType(), PersObj::kTypeSeg);
    // The quarter arc keeps a quarter of the turn; the whole circle all of it.
    const auto part = [](const PersObj* o) {
        const CoupSeg& k = static_cast<const PersCer*>(o)->GetCoupe();
        double p = 0;
        for (int32_t i = 0; i < k.GetNbSousSegment(); ++i)
            p += double(k.GetFinSousSegment(i) - k.GetDebutSousSegment(i)) / CoupSeg::kFin;
        return p;
    };
    ASSERT_EQ(membres[5]->GetType(), PersObj::kTypeCer);
    EXPECT_NEAR(part(membres[5]), 0.25, 1e-6);
    ASSERT_EQ(membres[6]->GetType(), PersObj::kTypeCer);
    EXPECT_NEAR(part(membres[6]), 1.0, 1e-9);
    // Without a group: an anomaly, nothing added.
    gBilanPers.RAZGenerale();
    ProcActionSegPers sansGroupe;
    EXPECT_EQ(sansGroupe.ActionSeg(XPoint3(0, 0, 0), XPoint3(1, 0, 0)), 0);
    ASSERT_EQ(gBilanPers.GetNbKinds(), 1);
    EXPECT_EQ(gBilanPers.GetKind(0).code, 792);
    gBilanPers.RAZGenerale();
}

} // namespace
