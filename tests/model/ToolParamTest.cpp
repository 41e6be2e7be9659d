// Settings of snapping, display, selection, the working plane, projections, transformations, the
// limit box and the sort order of lists.

#include "model/settings/BaseParam.h"
#include "model/settings/DepParam.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PrefAff.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/ProjParam.h"
#include "model/settings/RotParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TriParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TAngle.h"

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Angles are held in radians; this factor lets the limits below be written in degrees, 15 * kDeg
// being about 0.2618.
constexpr double kDeg = kPi / 180;

// The colour maps and the drawing scale hook are shared by the whole process. Maps are reset
// before each test, and the hook is removed afterwards so that a scale set by one test cannot
// reach the next.
class ToolParam : public ::testing::Test {
protected:
    void SetUp() override { ResetClutMaps(); }
    void TearDown() override { SetDessinScaleHook(nullptr); }
};

// The switches a PrefSnap holds, as a 16-bit pattern (bit i for switch i).
uint32_t Pattern(const PrefSnap& s) {
    uint32_t bits = 0;
    for (int i = 0; i < PrefSnap::kNbSwitches; ++i) {
        // The pattern treats any non-zero byte as on, so a switch holding 2 would pass unnoticed
        // without this check.
        EXPECT_LE(s.fSwitch[i], 1) << i;
        bits |= uint32_t(s.fSwitch[i] != 0) << i;
    }
    return bits;
}

} // namespace

TEST_F(ToolParam, PrefSnapDefaultsAndToggles) {
    PrefSnap s;
    // Snap to ends, snap while moving, automatic histories.
    EXPECT_EQ(Pattern(s), (1u << 4) | (1u << 12) | (1u << 13));

    // Pairs each toggle method with the switch it must flip. Switches 7, 11, 12 and 15 have no
    // entry.
    const struct {
        PrefSnap& (PrefSnap::*swap)();
        int sw;
    } toggles[] = {{&PrefSnap::SwapHist, 0},          {&PrefSnap::SwapSnap, 1},
                   {&PrefSnap::SwapXSnap, 2},         {&PrefSnap::SwapOSnap, 3},
                   {&PrefSnap::SwapSnapExtremite, 4}, {&PrefSnap::SwapLSnap, 5},
                   {&PrefSnap::SwapPSnap, 6},         {&PrefSnap::SwapSnapGreen1, 8},
                   {&PrefSnap::SwapSnapGreen2, 9},    {&PrefSnap::SwapZSnap, 10},
                   {&PrefSnap::SwapAutoHist, 13},     {&PrefSnap::SwapVSnap, 14}};
    for (const auto& t : toggles) {
        PrefSnap r;
        // The pattern is taken before the call because the next line does the toggling inside its
        // expectation. Exclusive or covers both directions: from the default 0x3010, toggling
        // switch 4 gives 0x3000, while toggling switch 0 gives 0x3011. The returned reference must
        // be the object itself, so calls can be chained.
        uint32_t before = Pattern(r);
        EXPECT_EQ(&(r.*t.swap)(), &r);
        EXPECT_EQ(Pattern(r), before ^ (1u << t.sw)) << t.sw;
        (r.*t.swap)();
        EXPECT_EQ(Pattern(r), before) << t.sw;
    }
}

TEST_F(ToolParam, SnapMaskMapsOntoTheSwitches) {
    // Bit i of the mask to switch kSwitchOfBit[i].
    const int kSwitchOfBit[13] = {0, 1, 2, 3, 4, 5, 6, 10, 7, 11, 8, 9, 14};
    // Mask bits and switches agree up to 6 and then part: bit 7 drives switch 10, bit 8 switch 7,
    // bit 12 switch 14. Trying one bit at a time shows up a crossed pair that a full mask would
    // hide.
    for (int bit = 0; bit < 13; ++bit) {
        PrefSnap s;
        // Snapping to ends is on by default, so without this the case of bit 4 would pass even if
        // the mask did nothing.
        s.fSwitch[PrefSnap::kSnapExtremite] = 0;
        EXPECT_EQ(s.IPrefSnap(1u << bit), 0);
        // 12 and 13 keep their defaults (on).
        EXPECT_EQ(Pattern(s), (1u << kSwitchOfBit[bit]) | (1u << 12) | (1u << 13)) << bit;
    }
    // All thirteen bits: switches 0 to 11 and 14 on; 12, 13 and 15 untouched.
    PrefSnap all;
    // Switches 12 and 15 are set against their defaults so that a reset would show. The full mask
    // must leave them as they are, giving 0xEFFF.
    all.fSwitch[12] = 0;
    all.fSwitch[15] = 1;
    all.IPrefSnap(0x1FFF);
    EXPECT_EQ(Pattern(all), 0x0FFFu | (1u << 13) | (1u << 14) | (1u << 15));
    // Bits above 12 are ignored, and 0 turns the mask's switches off.
    all.IPrefSnap(0xFFFFE000u);
    EXPECT_EQ(Pattern(all), (1u << 13) | (1u << 15));
}

TEST_F(ToolParam, PrefSnapStoresTenSwitches) {
    PrefSnap s;
    // Values 1 to 16 are all different, so a skipped or exchanged switch changes the bytes. They
    // also show that a switch is stored as its byte, not reduced to 0 or 1.
    for (int i = 0; i < PrefSnap::kNbSwitches; ++i)
        s.fSwitch[i] = uint8_t(i + 1);
    const std::string fixture = LoadHexFixture("model/PrefSnap.hex");
    EXPECT_EQ(StoredBytes(s), fixture) << HexDump(StoredBytes(s));

    // Switches 7, 8, 9, 11, 14 and 15 are not stored: they keep the reading record's values.
    PrefSnap r;
    // 0x70 lies outside the values 1 to 16, so finding it after the read means the switch was not
    // touched. Switch 10 must come back as 11, while switch 7 keeps 0x70.
    for (int i = 0; i < PrefSnap::kNbSwitches; ++i)
        r.fSwitch[i] = 0x70;
    ReadRecord(r, fixture);
    for (int i = 0; i < PrefSnap::kNbSwitches; ++i) {
        bool stored = i <= 6 || i == 10 || i == 12 || i == 13;
        EXPECT_EQ(r.fSwitch[i], stored ? i + 1 : 0x70) << i;
    }
}

TEST_F(ToolParam, PrefAff) {
    PrefAff a;
    for (int32_t m : a.fModes)
        EXPECT_EQ(m, PrefAff::kComplet);
    EXPECT_EQ(a.fRedessinAuto, 1);
    EXPECT_EQ(a.fForceCouleur, 0);
    EXPECT_EQ(uint32_t(a.fCouleur), 0x000000u); // colour 0, black

    // A different number in each mode makes a wrong order visible; mode 11 becomes 111, which is
    // checked after the read.
    for (int i = 0; i < PrefAff::kNbModes; ++i)
        a.fModes[i] = 100 + i;
    a.fRedessinAuto = 0;
    a.fForceCouleur = 1;
    a.fCouleur.Set(0xABCDEF);
    const std::string fixture = LoadHexFixture("model/PrefAff.hex");
    EXPECT_EQ(StoredBytes(a), fixture) << HexDump(StoredBytes(a));
    PrefAff r;
    ReadRecord(r, fixture);
    EXPECT_EQ(StoredBytes(r), fixture);
    EXPECT_EQ(r.fModes[11], 111);

    // The forced colour is read plainly, even from a file of an old colour level.
    a.fCouleur.Set(4);
    ReadRecord(r, StoredBytes(a), 0);
    EXPECT_EQ(uint32_t(r.fCouleur), 4u);
}

TEST_F(ToolParam, SelectParamDefaults) {
    SelectParam s;
    EXPECT_EQ(double(s.fNiveau1), 400000);
    EXPECT_EQ(double(s.fNiveau2), -100000);
    // The limits belong to the field itself and travel with it; the default must lie between them.
    EXPECT_EQ(int16_t(s.fRayonCalage), 20);
    EXPECT_EQ(s.fRayonCalage.Min(), 1);
    EXPECT_EQ(s.fRayonCalage.Max(), 100);
    EXPECT_EQ(uint32_t(s.fRepetition), 2u);
    EXPECT_EQ(s.fRepetition.Min(), 1);
    EXPECT_EQ(s.fRepetition.Max(), 1000);
    for (EReel& e : s.fEchelle)
        EXPECT_EQ(double(e), 2);
    EXPECT_EQ(s.fMvwp, 1);
    // The angles come from a multiplication by pi / 180, hence the comparison that allows for
    // rounding.
    EXPECT_DOUBLE_EQ(double(s.fPasRotation), 5 * kDeg);
    EXPECT_DOUBLE_EQ(double(s.fAngle2), 30 * kDeg);
    for (uint8_t c : s.fCritere)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(uint32_t(s.fCritCouleur), 0x000000u);
    EXPECT_EQ(uint32_t(s.fCritCalque), 1u);
    EXPECT_EQ(uint32_t(s.fCritReference), 0u);
    // The first set of drawings starts with 1 on and 2 off, while the second has every flag on.
    EXPECT_TRUE(s.fCritDessins[0].IsOn(1));
    EXPECT_FALSE(s.fCritDessins[0].IsOn(2));
    EXPECT_TRUE(s.fCritDessins[1].IsOn(DFlag::kAllFlags));
    EXPECT_EQ(uint32_t(s.fCritStyleTexte), 1u);
    EXPECT_EQ(uint32_t(s.fCritStyleCota), 1u);
    EXPECT_EQ(uint32_t(s.fCritHachure), 1u);
    EXPECT_EQ(int16_t(s.fCritTrait), 0);
    EXPECT_EQ(int16_t(s.fCritEpaisseur), 0);
}

TEST_F(ToolParam, SelectParamStoredOrder) {
    SelectParam s;
    // The fields get different values, the three scales included, so two fields stored in the
    // wrong order would not match the fixture.
    s.fRepetition.Set(7);
    s.fEchelle[0].Set(1.5);
    s.fEchelle[1].Set(2.5);
    s.fEchelle[2].Set(3.5);
    s.fNiveau1.Set(123456);
    s.fNiveau2.Set(-654321);
    s.fRayonCalage.Set(33);
    s.fMvwp = 5;
    s.fPasRotation.Set(0.25);
    s.fAngle2.Set(-0.75);
    s.fCritere[SelectParam::kCritHachure] = 1; // not stored
    const std::string fixture = LoadHexFixture("model/SelectParam.hex");
    EXPECT_EQ(StoredBytes(s), fixture) << HexDump(StoredBytes(s));

    SelectParam r;
    // The criteria are moved off their defaults before reading. Finding them unchanged afterwards
    // shows that the read neither loads them nor resets them.
    r.fCritCalque.Set(9);
    r.fCritDessins[1].SetOFF(5);
    r.fCritTrait.Set(-2);
    ReadRecord(r, fixture);
    EXPECT_EQ(uint32_t(r.fRepetition), 7u);
    EXPECT_EQ(double(r.fEchelle[0]), 1.5);
    EXPECT_EQ(double(r.fEchelle[1]), 2.5);
    EXPECT_EQ(double(r.fEchelle[2]), 3.5);
    EXPECT_EQ(double(r.fNiveau1), 123456);
    EXPECT_EQ(double(r.fNiveau2), -654321);
    EXPECT_EQ(int16_t(r.fRayonCalage), 33);
    EXPECT_EQ(r.fMvwp, 5);
    EXPECT_EQ(double(r.fPasRotation), 0.25);
    EXPECT_EQ(double(r.fAngle2), -0.75);
    // The criteria are not stored.
    EXPECT_EQ(r.fCritere[SelectParam::kCritHachure], 0);
    EXPECT_EQ(uint32_t(r.fCritCalque), 9u);
    EXPECT_FALSE(r.fCritDessins[1].IsOn(5));
    EXPECT_EQ(int16_t(r.fCritTrait), -2);
}

TEST_F(ToolParam, SelectParamReadSetsTheRepeatLimitsAgain) {
    SelectParam s;
    // Limits are stored along with the value. For the repeat count the read puts back 1 to 1000,
    // whatever the file says, but it keeps the value 5; the snap radius takes its limits 2 to 50
    // from the file.
    s.fRepetition.SetLimits(5, 10);
    s.fRepetition.Set(3); // clamped to 5
    s.fRayonCalage.SetLimits(2, 50);
    SelectParam r;
    ReadRecord(r, StoredBytes(s));
    EXPECT_EQ(uint32_t(r.fRepetition), 5u);
    EXPECT_EQ(r.fRepetition.Min(), 1);
    EXPECT_EQ(r.fRepetition.Max(), 1000);
    // Other limits come from the file as they are.
    EXPECT_EQ(r.fRayonCalage.Min(), 2);
    EXPECT_EQ(r.fRayonCalage.Max(), 50);

    // A stored count outside the limits stays as it was stored.
    s.fRepetition = EULong(5000);
    ReadRecord(r, StoredBytes(s));
    EXPECT_EQ(uint32_t(r.fRepetition), 5000u);
    EXPECT_EQ(r.fRepetition.Max(), 1000);
}

TEST_F(ToolParam, SnapRadiusInModelUnits) {
    SelectParam s;
    // The radius in model units is pixels * denominator / numerator: 20 pixels at 1:5000 give
    // 100000, and 33 pixels at 2:1 give 16.5. A numerator of 0 answers 0 instead of dividing.
    const struct {
        int16_t pixels;
        int32_t numerator, denominator;
        double model;
    } cases[] = {
        {20, 1, 5000, 100000},                    // the document's default scale
        {20, 1, 50, 1000},                        // a layout document's default scale
        {33, 2, 1, 16.5},                         // enlarged
        {7, 3, 100, 700.0 / 3}, {20, 0, 5000, 0}, // no scale: no capture
    };
    for (const auto& k : cases) {
        s.fRayonCalage.Set(k.pixels);
        EXPECT_DOUBLE_EQ(s.GetRayonCalage(k.numerator, k.denominator), k.model)
            << k.pixels << " " << k.numerator << ":" << k.denominator;
    }

    // Through the drawing devices' hook.
    s.fRayonCalage.Set(20);
    auto* dessin = reinterpret_cast<TDessin*>(&s); // any address: only the hook looks at it
    EXPECT_EQ(s.GetRayonCalage(dessin), 20);       // no device yet: scale 1 : 1
    // The hook returns the scale through its two reference parameters, and 1:5000 must give the
    // same 100000 as the direct call above.
    SetDessinScaleHook([](TDessin*, int32_t& n, int32_t& d) {
        n = 1;
        d = 5000;
    });
    EXPECT_EQ(s.GetRayonCalage(dessin), 100000);
    // This hook would answer 1:5000 for any drawing, so getting 20 shows that a null drawing is
    // handled as 1:1 without using the hook's scale.
    EXPECT_EQ(s.GetRayonCalage(nullptr), 20);
}

TEST_F(ToolParam, GreenParam) {
    GreenParam g;
    EXPECT_EQ(double(g.fPas), 10000);
    EXPECT_EQ(g.fPas.Min(), 0);
    EXPECT_DOUBLE_EQ(double(g.fPasAngle), 15 * kDeg);
    // The smallest angle step is above zero, unlike the distance step, whose minimum is 0.
    EXPECT_DOUBLE_EQ(g.fPasAngle.Min(), 0.01 * kDeg);
    EXPECT_DOUBLE_EQ(g.fPasAngle.Max(), 90 * kDeg);
    EXPECT_EQ(g.fReserve, 0);
    EXPECT_EQ(g.fSwitch[0], 1);
    EXPECT_EQ(g.fSwitch[1], 0);
    EXPECT_EQ(g.fSwitch[2], 0);
    EXPECT_EQ(uint32_t(g.fReserve2), 0u);
    EXPECT_EQ(g.fModeOpenGL, GreenParam::kSansOpenGL);

    g.fPas.Set(2000);
    g.fPasAngle.Set(0.5);
    // Four different bytes make the stored byte order visible in the fixture.
    g.fReserve = 0x01020304;
    g.fSwitch[0] = 5;
    g.fSwitch[1] = 6;
    g.fSwitch[2] = 7;
    // Neither this field nor the OpenGL mode is stored. They are set off their defaults here, and
    // the record read back must still have 0 and kSansOpenGL, even though its bytes equal the
    // fixture.
    g.fReserve2.Set(8);
    g.fModeOpenGL = GreenParam::kOpenGLFaces;
    const std::string fixture = LoadHexFixture("model/GreenParam.hex");
    EXPECT_EQ(StoredBytes(g), fixture) << HexDump(StoredBytes(g));
    GreenParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(StoredBytes(r), fixture);
    EXPECT_EQ(double(r.fPasAngle), 0.5);
    EXPECT_EQ(r.fReserve, 0x01020304);
    EXPECT_EQ(uint32_t(r.fReserve2), 0u); // not stored
    EXPECT_EQ(r.fModeOpenGL, GreenParam::kSansOpenGL);
}

TEST_F(ToolParam, ProjRotDep) {
    ProjParam p;
    EXPECT_EQ(double(p.fPas), 50000);
    EXPECT_EQ(p.fPas.Min(), 0);
    EXPECT_EQ(p.fPas.Max(), 1000000);
    EXPECT_DOUBLE_EQ(double(p.fAngle), 15 * kDeg);
    EXPECT_DOUBLE_EQ(p.fAngle.Min(), 1 * kDeg);
    EXPECT_DOUBLE_EQ(p.fAngle.Max(), 30 * kDeg);
    EXPECT_EQ(p.fSwitch[0], 1);
    EXPECT_EQ(p.fSwitch[1], 1);
    EXPECT_EQ(p.fSwitch[2], 1);
    EXPECT_EQ(p.fSwitch[3], 0);
    p.fPas.Set(30000);
    // 0.3 radians is about 17 degrees, inside the limits of 1 to 30, so the value reaches the
    // record unclamped.
    p.fAngle.Set(0.3);
    // The switches become 0x21 to 0x24, telling them apart from one another and from the defaults
    // 0 and 1.
    for (int i = 0; i < 4; ++i)
        p.fSwitch[i] = uint8_t(0x21 + i);
    std::string fixture = LoadHexFixture("model/ProjParam.hex");
    EXPECT_EQ(StoredBytes(p), fixture) << HexDump(StoredBytes(p));
    ProjParam pr;
    ReadRecord(pr, fixture);
    EXPECT_EQ(StoredBytes(pr), fixture);
    EXPECT_EQ(pr.fSwitch[3], 0x24);

    RotParam r;
    EXPECT_DOUBLE_EQ(double(r.fAngle), 15 * kDeg);
    // The lower limit of minus pi allows turning either way, so the -0.5 set below is kept as it
    // is.
    EXPECT_EQ(r.fAngle.Min(), -kPi);
    EXPECT_EQ(double(r.fNiveauBas), 0);
    EXPECT_EQ(double(r.fNiveauHaut), 0);
    EXPECT_EQ(uint32_t(r.fNombre), 2u);
    EXPECT_EQ(r.fNombre.Min(), 1);
    EXPECT_EQ(r.fNombre.Max(), 100);
    r.fAngle.Set(-0.5);
    r.fNiveauBas.Set(-1000);
    r.fNiveauHaut.Set(3000);
    r.fNombre.Set(50);
    fixture = LoadHexFixture("model/RotParam.hex");
    EXPECT_EQ(StoredBytes(r), fixture) << HexDump(StoredBytes(r));
    RotParam rr;
    ReadRecord(rr, fixture);
    EXPECT_EQ(StoredBytes(rr), fixture);
    EXPECT_EQ(double(rr.fNiveauHaut), 3000);

    DepParam d;
    EXPECT_EQ(double(d.fX), 100000);
    EXPECT_EQ(double(d.fY), 100000);
    EXPECT_EQ(double(d.fZ), 0);
    EXPECT_EQ(double(d.fW), 0);
    EXPECT_EQ(uint32_t(d.fNombre), 2u);
    EXPECT_EQ(d.fNombre.Min(), 1);
    EXPECT_EQ(d.fNombre.Max(), 100);
    // Four different distances show an exchange of axes in the bytes, which the equal defaults of
    // fX and fY would hide.
    d.fX.Set(1);
    d.fY.Set(2);
    d.fZ.Set(3);
    d.fW.Set(4);
    d.fNombre.Set(9);
    fixture = LoadHexFixture("model/DepParam.hex");
    EXPECT_EQ(StoredBytes(d), fixture) << HexDump(StoredBytes(d));
    DepParam dr;
    ReadRecord(dr, fixture);
    EXPECT_EQ(StoredBytes(dr), fixture);
    EXPECT_EQ(double(dr.fZ), 3);
}

TEST_F(ToolParam, BaseParamStoresOnlyTheVisibleSwitch) {
    BaseParam b;
    EXPECT_EQ(b.fVisible, 0);
    EXPECT_EQ(StoredBytes(b), std::string(1, '\0'));
    b.fVisible = 1;
    // The bounds set here never reach the single stored byte, so the reading record keeps its own:
    // 0 where it has the default, and 3 in fYMax, which was set before the read.
    b.fXMin.Set(-5);
    b.fZMax.Set(7);
    BaseParam r;
    r.fYMax.Set(3);
    ReadRecord(r, StoredBytes(b));
    EXPECT_EQ(r.fVisible, 1);
    EXPECT_EQ(double(r.fXMin), 0);
    EXPECT_EQ(double(r.fZMax), 0);
    EXPECT_EQ(double(r.fYMax), 3);
}

TEST_F(ToolParam, TriParamStoresTheDrawingSortFirst) {
    TriParam t;
    EXPECT_EQ(t.fTriCalques, 0);
    EXPECT_EQ(t.fTriDessins, 0);
    EXPECT_EQ(t.fTriCoupes, 0);
    // The values follow the order of the members, not that of the record. The fixture fixes the
    // stored order; reading back by name alone would not notice if writer and reader both used
    // another one.
    t.fTriCalques = 1;
    t.fTriDessins = 2;
    t.fTriCoupes = 3;
    const std::string fixture = LoadHexFixture("model/TriParam.hex");
    EXPECT_EQ(StoredBytes(t), fixture) << HexDump(StoredBytes(t));
    TriParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(r.fTriCalques, 1);
    EXPECT_EQ(r.fTriDessins, 2);
    EXPECT_EQ(r.fTriCoupes, 3);
}
