// The engine zone: its size and the layout of its five parts for the free-memory figures worked
// out by hand, the bound on the free-memory figure, the launch set-up (tolerances and greyscale
// defaults only once the zone is made), a launch without memory, the pools emptied before a
// computation and the release at exit.

#include "VolumeTestSupport.h"

#include "foundation/ClutColors.h"
#include "foundation/TMemo.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/CoupSegM.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersApel.h"
#include "hidden/PersGroupe.h"
#include "hidden/TabFacM.h"
#include "hidden/VolGroupe.h"
#include "platform/memory/Memory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

namespace mem = platform::memory;

constexpr const char* kSource = "hidden/PersApel";
constexpr const char* kClasse = "Fonc. globales";

TEST(ZonePers, TheZoneIsAFifthOfTheFreeMemoryCutInFiveParts) {
    struct Cas {
        uint64_t libre;
        uint32_t taille, seg, fac, objets;
    };
    // b = size - 25000; segments (b / 20) * 4; facets (b / 10) * 7 with two low bits cleared;
    // objects (b / 40) * 4; masks 15000 and volumes 10000.
    const Cas cas[] = {
        {0, 100000, 15000, 52500, 7500},
        {499999, 100000, 15000, 52500, 7500},
        {500004, 100000, 15000, 52500, 7500},
        {1000000, 200000, 35000, 122500, 17500},
        {1000003, 200000, 35000, 122500, 17500},
        // b = 150001: 30000, 105000, 15000
        {875005, 175001, 30000, 105000, 15000},
        // 1 GiB: b = 214723364
        {uint64_t(1) << 30, 214748364, 42944672, 150306352, 21472336},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.libre);
        DecoupageZonePers d = GetDecoupageZonePers(c.libre);
        EXPECT_EQ(d.taille, c.taille);
        EXPECT_EQ(d.surpluSeg, c.seg);
        EXPECT_EQ(d.surpluFac, c.fac);
        EXPECT_EQ(d.auxilMasque, 15000u);
        EXPECT_EQ(d.auxilObjet, c.objets);
        EXPECT_EQ(d.auxilVolume, 10000u);
        EXPECT_LE(d.surpluSeg + d.surpluFac + d.auxilMasque + d.auxilObjet + d.auxilVolume,
                  d.taille);
    }
    // Beyond the 32-bit range the figure counts as the largest 32-bit one.
    EXPECT_EQ(GetDecoupageZonePers(uint64_t(40) << 30).taille, 858993459u);
}

TEST(ZonePers, TheFreeMemoryFigureIsBoundedSoTheZoneStaysAFewHundredMegabytes) {
    // Whatever the machine has, the default bound of 1 GiB keeps the zone at 214748364 bytes at
    // most.
    ASSERT_EQ(mem::AllocationLimit(), 0u);
    EXPECT_LE(mem::FreeMemory(), uint64_t(1) << 30);
    EXPECT_LE(GetDecoupageZonePers(mem::FreeMemory()).taille, 214748364u);
}

class InitPersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        XPlan::ResetEcart();
        PVX::ResetEpsilon();
        ModifAttribut::ResetGrisaille();
    }
    void TearDown() override {
        if (gZoneBufPers) DeleteBufPers();
        mem::SetAllocationLimit(0);
        XPlan::ResetEcart();
        PVX::ResetEpsilon();
        ModifAttribut::ResetGrisaille();
        gBilanPers.RAZGenerale();
    }
    // The free-memory figure the next set-up reads.
    static void Libre(uint64_t octets) { mem::SetAllocationLimit(mem::BytesInUse() + octets); }

    ScopedXdgHome xdg;
};

TEST_F(InitPersTest, TheLaunchLaysTheZoneOutAndSetsTheTolerances) {
    gBilanPers.SetBug(1, 2, "x", "y"); // reset by the set-up
    Libre(1000000);
    ASSERT_EQ(InitPers(), 0);
    mem::SetAllocationLimit(0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    ASSERT_NE(gZoneBufPers, nullptr);
    EXPECT_EQ(gZoneBufPers->GetLockCount(), 1);
    uint32_t taille = 0;
    gZoneBufPers->GetSize(&taille);
    EXPECT_EQ(taille, 200000u);

    // The parts back to back (each scratch area starts at the next multiple of 8).
    const char* zone = reinterpret_cast<const char*>(CoupSeg::fSurplu);
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(zone) % 8, 0u);
    EXPECT_EQ(reinterpret_cast<const char*>(CoupFac::fSurplu) - zone, 35000);
    EXPECT_EQ(reinterpret_cast<const char*>(EqPers::fAuxil) - zone, 157504);
    EXPECT_EQ(reinterpret_cast<const char*>(PersObj::fAuxil) - zone, 172504);
    EXPECT_EQ(reinterpret_cast<const char*>(VolPers::fAuxil) - zone, 190000);
    EXPECT_EQ(EqPers::fAuxil->GetTailleMax(), 15000u - 4);
    EXPECT_EQ(PersObj::fAuxil->GetTailleMax(), 17500u - 4);
    EXPECT_EQ(VolPers::fAuxil->GetTailleMax(), 10000u);
    EXPECT_EQ(PersObj::fAuxil->GetNb(), 0);
    EXPECT_EQ(VolPers::fAuxil->GetNb(), 0);

    EXPECT_EQ(XPlan::fEcart, 0.1);
    EXPECT_EQ(PVX::epsilon, 2.0);
    EXPECT_EQ(ModifAttribut::fGrisailleTexture, 1);
    EXPECT_EQ(ModifAttribut::fGrisailleEpais, 5);
    EXPECT_EQ(ModifAttribut::fGrisailleBrosse, 0u);
    EXPECT_EQ(ModifAttribut::fGrisailleLayer, 0u);
    EXPECT_EQ(ModifAttribut::fGrisailleCouleur, ColorFromClut(4));
}

TEST_F(InitPersTest, ALaunchWithoutMemoryForTheZoneFailsAndSetsNoTolerance) {
    Libre(50000); // less than the smallest zone
    EXPECT_NE(InitPers(), 0);
    mem::SetAllocationLimit(0);
    EXPECT_EQ(TallyCount(89, kClasse, kSource), 1);
    EXPECT_EQ(XPlan::fEcart, 0.0);
    EXPECT_EQ(PVX::epsilon, 1.0);
    EXPECT_EQ(ModifAttribut::fGrisailleEpais, 0);
    EXPECT_EQ(CoupSeg::fSurplu, nullptr);
}

TEST_F(InitPersTest, ThePoolsAreEmptiedBeforeEachComputation) {
    Libre(1000000);
    ASSERT_EQ(InitPers(), 0);
    mem::SetAllocationLimit(0);
    int32_t s0 = CoupSeg::fSurplu->Cherche();
    int32_t s1 = CoupSeg::fSurplu->Cherche();
    int32_t f0 = CoupFac::fSurplu->Cherche();
    int32_t f1 = CoupFac::fSurplu->Cherche();
    ASSERT_GE(s0, 0);
    ASSERT_GE(f0, 0);
    EXPECT_NE(s0, s1);
    EXPECT_NE(f0, f1);
    RAZBufPers();
    EXPECT_EQ(CoupSeg::fSurplu->Cherche(), s0);
    EXPECT_EQ(CoupFac::fSurplu->Cherche(), f0);
}

TEST_F(InitPersTest, TheReleaseForgetsTheZoneAndWritesTheReport) {
    Libre(1000000);
    ASSERT_EQ(InitPers(), 0);
    mem::SetAllocationLimit(0);
    DeleteBufPers();
    EXPECT_EQ(gZoneBufPers, nullptr);
    EXPECT_EQ(CoupSeg::fSurplu, nullptr);
    EXPECT_EQ(CoupFac::fSurplu, nullptr);
    EXPECT_EQ(EqPers::fAuxil, nullptr);
    EXPECT_EQ(PersObj::fAuxil, nullptr);
    EXPECT_EQ(VolPers::fAuxil, nullptr);
    EXPECT_TRUE(std::filesystem::exists(xdg.Preferences() / "BilanPers.txt"));
    // A second release finds no zone.
    DeleteBufPers();
    EXPECT_EQ(TallyCount(91, kClasse, kSource), 1);
}

} // namespace
