// The snapping grid's settings record.

#include "model/settings/Trame.h"

#include "RecordDiskFormTest.h"

// Plugs Trame into the shared RecordDiskForm suite with a fixture, a disk size and a changed
// record, then checks the default colour separately.
template <> struct RecordTraits<Trame> {
    static constexpr const char* kFixture = "model/Trame-default.hex";
    static constexpr int32_t kSize = 252;
    static void Change(Trame& t) {
        t.fOrigineX.Set(-500);
        t.fOrigineY.Set(600);
        t.fCouleur.Set(0x102030);
        t.fAffiche = 1;
        t.fNombre.Set(7);
        t.fAngle.SetAngleDegres(30);
        t.fCalage = 1;
        t.fType = Trame::kPolaire;
        // The steps all differ, so two exchanged fields would show.
        t.fPasX.Set(1000);
        t.fPasY.Set(2000);
        t.fPasReserve.Set(3000);
        t.fPasTriangle.Set(4000);
        t.fPasAngle.SetAngleDegres(10);
        t.fPasRayon.Set(5000);
        t.fReserve.Set(6);
    }
    static std::vector<EULong*> ConvertedColors(Trame& t) { return {&t.fCouleur}; }
    // Same EULong type as the colour, but it holds a node count.
    static std::vector<EULong*> PlainColors(Trame& t) { return {&t.fNombre}; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Grid, RecordDiskForm, ::testing::Types<Trame>);

TEST(Trame, DefaultColourIsColourNumberFive) {
    Trame t;
    EXPECT_EQ(uint32_t(t.fCouleur), ColorFromClut(5));
    // The literal also catches a change in ColorFromClut itself, which the comparison above would
    // miss.
    EXPECT_EQ(uint32_t(t.fCouleur), 0xCC00CCu);
}
