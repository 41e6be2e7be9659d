// The deform tools' base: when it goes, the element it held is drawn again and the base that
// held it locked is unlocked; without an element (or with one that is gone) nothing changes.

#include "FauxElement.h"

#include "tools/commun/Fonction.h"

#include "drawing/TDessin.h"

#include <gtest/gtest.h>

namespace tools_tests {
namespace {

class Hote : public FonctionHote {
public:
    explicit Hote(BaseDD& b) : base(b) {}
    BaseDD* GetBase() override { return &base; }
    TDessin* GetDessin() override { return &dessin; }
    void AfficheMessageSon(int16_t, uint32_t) override {}
    BaseDD& base;
    TDessin dessin;
};

class Deformer : public FoncDeformer {
public:
    void Prend(uint32_t id) { fIdElem = id; }
};

using FoncDeformerTest = AvecFaux;

TEST_F(FoncDeformerTest, LeavingDrawsTheHeldElementAgainAndUnlocksTheBase) {
    const uint32_t id = AjouteADistance(0);
    ASSERT_EQ(id, 1u);
    Hote hote(base);
    Deformer tool;
    ASSERT_EQ(tool.IFonction(&hote, 0), 0);
    EXPECT_EQ(tool.GetNbClickMax(), 1);
    EXPECT_EQ(tool.Do(), -1);
    struct Cas {
        uint32_t id;
        bool unlocked;
    };
    // No element, an element that is not there: the base stays locked; the element: unlocked.
    for (const Cas c : {Cas{0, false}, Cas{7, false}, Cas{id, true}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(base.GetElem(id), nullptr); // takes a lock
        ASSERT_TRUE(base.IsLocked());
        tool.Prend(c.id);
        tool.DoBeforeDelete(0);
        EXPECT_EQ(!base.IsLocked(), c.unlocked);
        base.Unlock();
    }
}

} // namespace
} // namespace tools_tests
