// Settings of printing, of the document's windows, of imports and of the DWG/DXF exchange.

#include "model/settings/DWGDXFParam.h"
#include "model/settings/ImportParam.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/WindowParam.h"

#include "foundation/ClutColors.h"

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the settings records for printing, windows, import and DWG/DXF exchange: their default
// values, their exact stored bytes and what a read gives back. The storage tests fill an object
// with distinct values, compare its written bytes with a hex fixture, then read that fixture into
// a fresh object. The constructors, reads and writes under test depend on global state: the colour
// tables, the application's window frame and the font lookup hooks. The fixture therefore resets
// the colour tables before each test and clears the other two after it, so no test sees what
// another installed.
class PrintExchangeParam : public ::testing::Test {
protected:
    void SetUp() override { ResetClutMaps(); }
    void TearDown() override {
        // The frame test points this at one of its local variables, so the pointer must not
        // outlive that test.
        gPrefAppWindowFrame = nullptr;
        // Null hooks restore the state without a font table, which the first object of
        // ImportParamDefaults relies on.
        SetFontIndexHooks(nullptr, nullptr);
    }
};

// The frames and states of the WindowParam fixture (frame 7 aside).
void SetFixtureValues(WindowParam& w) {
    // Each coordinate depends on the index, so a swapped field or a shifted frame shows: frame 9
    // is (9, 19, 29, 39), palette 18 is (118, 218, 318, 418) with state 0.
    for (int i = 0; i < WindowParam::kNbCadres; ++i)
        w.fCadres[i] = LongRect{i, 10 + i, 20 + i, 30 + i};
    for (int k = 0; k < WindowParam::kNbPal; ++k) {
        w.fCadresPal[k] = LongRect{100 + k, 200 + k, 300 + k, 400 + k};
        w.fEtatsPal[k] = int16_t(k % 2);
    }
}

} // namespace

TEST_F(PrintExchangeParam, PrintingParamDefaults) {
    // Colour 3 is table entry 187 (00CCCC); colours 250 to 254 are entries 249 to 253, the grey
    // ramp levels 88, 77, 55, 44, 22.
    const double widths[] = {0.13, 0.19, 0.25, 0.35, 0.5};
    const uint32_t pens[] = {0x888888, 0x777777, 0x555555, 0x444444, 0x222222};
    for (bool layout : {false, true}) {
        PrintingParam p(layout);
        EXPECT_EQ(int16_t(p.fPagesH), 1);
        EXPECT_EQ(int16_t(p.fPagesV), 1);
        // The only default here that follows the constructor argument.
        EXPECT_EQ(p.fCadre, layout ? 1 : 0);
        EXPECT_EQ(uint32_t(p.fCouleur), 0x00CCCCu);
        EXPECT_EQ(p.fSCouleur, 0);
        EXPECT_EQ(p.fSepa, 1);
        for (int i = 0; i < PrintingParam::kNbPlumes; ++i) {
            EXPECT_EQ(double(p.fLargeurPlume[i]), widths[i]);
            EXPECT_EQ(uint32_t(p.fCouleurPlume[i]), pens[i]) << i;
        }
    }
    // Without an argument the constructor behaves as for layout false.
    EXPECT_EQ(PrintingParam().fCadre, 0);
}

TEST_F(PrintExchangeParam, PrintingParamStoresEachPenAsWidthThenColour) {
    PrintingParam p;
    p.fPagesH.Set(2);
    p.fPagesV.Set(3);
    p.fCadre = 1;
    p.fCouleur.Set(0x123456);
    p.fSCouleur = 7;
    p.fSepa = 8;
    for (int i = 0; i < PrintingParam::kNbPlumes; ++i) {
        // Widths run 0.5, 0.75, 1, 1.25, 1.5, all exact in binary, so pen 4 can be compared with
        // 1.5 without a tolerance.
        p.fLargeurPlume[i].Set(0.5 + 0.25 * i);
        p.fCouleurPlume[i].Set(0x010203u + uint32_t(i));
    }
    const std::string fixture = LoadHexFixture("model/PrintingParam.hex");
    EXPECT_EQ(StoredBytes(p), fixture) << HexDump(StoredBytes(p));
    PrintingParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(StoredBytes(r), fixture);
    EXPECT_EQ(int16_t(r.fPagesV), 3);
    EXPECT_EQ(r.fCadre, 1);
    EXPECT_EQ(double(r.fLargeurPlume[4]), 1.5);
    EXPECT_EQ(uint32_t(r.fCouleurPlume[4]), 0x010207u);

    // The colours are read with the conversion of old files: index 4 is (FFFF, FFFF, 3333).
    p.fCouleur.Set(4);
    p.fCouleurPlume[2].Set(4);
    ReadRecord(r, StoredBytes(p), 0);
    EXPECT_EQ(uint32_t(r.fCouleur), 0xFFFF33u);
    EXPECT_EQ(uint32_t(r.fCouleurPlume[2]), 0xFFFF33u);
    // Pen 1 holds 0x010203 + 1, a full colour rather than a small index, and the conversion leaves
    // it as it is.
    EXPECT_EQ(uint32_t(r.fCouleurPlume[1]), 0x010204u);
}

TEST_F(PrintExchangeParam, WindowParamResetClearsEveryFrame) {
    WindowParam w;
    for (const LongRect& r : w.fCadres)
        EXPECT_EQ(r, LongRect());
    // Without other values in place first, a Reset that did nothing could pass.
    SetFixtureValues(w);
    w.Reset();
    for (const LongRect& r : w.fCadres)
        EXPECT_EQ(r, LongRect());
    for (int k = 0; k < WindowParam::kNbPal; ++k) {
        EXPECT_EQ(w.fCadresPal[k], LongRect());
        EXPECT_EQ(w.fEtatsPal[k], 0);
    }
}

TEST_F(PrintExchangeParam, WindowParamFrameSevenIsTheApplicationPreferenceWindow) {
    LongRect prefFrame{-1, -2, -3, -4};
    gPrefAppWindowFrame = &prefFrame;
    WindowParam w;
    SetFixtureValues(w); // frame 7 holds (7, 17, 27, 37)
    const std::string fixture = LoadHexFixture("model/WindowParam.hex");
    // Writing takes frame 7 from the preferences and also copies it into w, replacing (7, 17, 27,
    // 37); the fixture thus holds (-1, -2, -3, -4) there.
    EXPECT_EQ(StoredBytes(w), fixture) << HexDump(StoredBytes(w));
    EXPECT_EQ(w.fCadres[7], prefFrame);

    // Reading puts the stored frame 7 back into the application preferences.
    prefFrame = LongRect{50, 60, 70, 80};
    WindowParam r;
    ReadRecord(r, fixture);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(prefFrame, (LongRect{-1, -2, -3, -4}));
    EXPECT_EQ(r.fCadres[9], (LongRect{9, 19, 29, 39}));
    EXPECT_EQ(r.fCadresPal[18], (LongRect{118, 218, 318, 418}));
    EXPECT_EQ(r.fEtatsPal[17], 1);
    EXPECT_EQ(r.fEtatsPal[18], 0);

    // A failed read leaves them alone.
    prefFrame = LongRect{50, 60, 70, 80};
    WindowParam s;
    // Cut to 400 bytes, the record ends too early and Read returns an error, which the lambda
    // passes out for the check.
    EXPECT_NE(ReadFromBytes(fixture.substr(0, 400), [&](TKorFile* f) { return s.Read(f); }), 0);
    EXPECT_EQ(prefFrame, (LongRect{50, 60, 70, 80}));

    // Without application preferences frame 7 is stored and read as the record holds it.
    gPrefAppWindowFrame = nullptr;
    WindowParam alone;
    SetFixtureValues(alone);
    WindowParam back;
    // The pointer is null during both the write and the read, so frame 7 makes the round trip like
    // the others.
    ReadRecord(back, StoredBytes(alone));
    EXPECT_EQ(back.fCadres[7], (LongRect{7, 17, 27, 37}));
}

TEST_F(PrintExchangeParam, ImportParamDefaults) {
    ImportParam p; // no font table yet: both fonts 1
    EXPECT_EQ(double(p.fRapport), 1);
    EXPECT_EQ(double(p.fLongueur), 1000);
    EXPECT_EQ(int16_t(p.fPolice1), 1);
    EXPECT_EQ(int16_t(p.fPolice2), 1);
    for (uint8_t t : p.fTypes)
        EXPECT_EQ(t, 1);

    // With a font table: "Times" at index 6, the system font (reference 0) at index 2; a table
    // that lacks them gives 0.
    SetFontIndexHooks(
        [](const char* name) -> int16_t { return std::strcmp(name, "Times") ? 0 : 6; },
        [](int16_t ref) -> int16_t { return ref == 0 ? 2 : 0; });
    // The fonts are looked up during construction, so each change of hooks needs a new object to
    // show its effect.
    ImportParam q;
    EXPECT_EQ(int16_t(q.fPolice1), 6);
    EXPECT_EQ(int16_t(q.fPolice2), 2);
    // An index of 0 from the hooks is kept; it does not fall back to the 1 used when there are no
    // hooks.
    SetFontIndexHooks([](const char*) -> int16_t { return 0; },
                      [](int16_t) -> int16_t { return 0; });
    ImportParam r;
    EXPECT_EQ(int16_t(r.fPolice1), 0);
    EXPECT_EQ(int16_t(r.fPolice2), 0);
}

TEST_F(PrintExchangeParam, ImportParamStoredForm) {
    ImportParam p;
    p.fRapport.Set(0.5);
    p.fLongueur.Set(2500);
    p.fPolice1.Set(3);
    p.fPolice2.Set(4);
    for (int i = 0; i < ImportParam::kNbTypes; ++i)
        p.fTypes[i] = uint8_t(i + 1);
    const std::string fixture = LoadHexFixture("model/ImportParam.hex");
    EXPECT_EQ(StoredBytes(p), fixture) << HexDump(StoredBytes(p));
    ImportParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(StoredBytes(r), fixture);
    EXPECT_EQ(int16_t(r.fPolice2), 4);
    // Entry i was set to i + 1, so the 9 means kOuvertures is index 8.
    EXPECT_EQ(r.fTypes[ImportParam::kOuvertures], 9);
}

TEST_F(PrintExchangeParam, DWGDXFParamStoresTheFactorsBeforeTheUnits) {
    DWGDXFParam d;
    EXPECT_EQ(d.fSwitch, 0);
    EXPECT_EQ(d.fUnites, DWGDXFParam::kMetrique);
    EXPECT_EQ(double(d.fFacteur), 1);
    EXPECT_EQ(d.fSwitch2, 0);
    EXPECT_EQ(double(d.fFacteurImport), 1);

    d.fSwitch = 0x0A;
    d.fUnites = DWGDXFParam::kAutomatique;
    d.fFacteur.Set(2.5);
    d.fSwitch2 = 0x0B;
    d.fFacteurImport.Set(0.125);
    const std::string fixture = LoadHexFixture("model/DWGDXFParam.hex");
    // The order of the fields is held by the fixture: a write followed by a read would agree on
    // any order the two share.
    EXPECT_EQ(StoredBytes(d), fixture) << HexDump(StoredBytes(d));
    DWGDXFParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(r.fSwitch, 0x0A);
    // The literal pins the stored number of kAutomatique, so renumbering the constants fails here.
    EXPECT_EQ(r.fUnites, 3);
    EXPECT_EQ(double(r.fFacteur), 2.5);
    EXPECT_EQ(r.fSwitch2, 0x0B);
    EXPECT_EQ(double(r.fFacteurImport), 0.125);
}
