// Settings of the hidden-line views, of sections and of the OpenGL view.

#include "model/settings/CoupeParam.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PersParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TAngle.h"

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Palette colours worked out from the system colour table (6x6x6 cube in steps of 0x33 from
// white, then the red, green, blue and grey ramps, black last) and the mapping of the colour
// numbers: 0 black, 3 entry 187, 4 entry 217, 5 entry 67, 7 entry 43, 51 to 53 entries 39 to 41.
constexpr uint32_t kColour0 = 0x000000;
// Cube entries split as 36 * red + 6 * green + blue, each digit counting steps of 0x33 down from
// FF. Entry 187 is 5 * 36 + 1 * 6 + 1, so red falls to 00 while green and blue stop at CC.
constexpr uint32_t kColour3 = 0x00CCCC;
// Entry 217 lies past the cube, whose 215 entries end at 214. It is the third step of the red
// ramp, after EE and DD.
constexpr uint32_t kColour4 = 0xBB0000;
constexpr uint32_t kColour5 = 0xCC00CC;
constexpr uint32_t kColour7 = 0xCCCCCC;
constexpr uint32_t kColour51 = 0xCCFF66;
constexpr uint32_t kColour52 = 0xCCFF33;
constexpr uint32_t kColour53 = 0xCCFF00;

// The values the PersParam fixture holds.
void SetFixtureValues(PersParam& p) {
    // The one-byte and integer fields get mostly consecutive values, so two fields exchanged in
    // the stored order change the bytes and fail the comparison with the fixture.
    p.fSegments = 0x11;
    p.fDessin1 = 0x12;
    p.fDessin2 = 0x13;
    p.fMono = 0x14;
    p.fCouleur.Set(0x112233);
    p.fCouleur2.Set(0x445566);
    p.fFaces = 0x15;
    // This breaks the run of values because reading derives fMenuOmbre from it: mode 2 must give
    // menu item 3.
    p.fOmbre = 2;
    p.fSelection = 0x17;
    p.fReserve = 0x18;
    p.fJour.Set(3);
    p.fMois.Set(11);
    p.fAn.Set(1999);
    p.fHeure.Set(9);
    p.fMinute.Set(31);
    // 0.5, -1.25 and 2.0 are exact in binary, so the values read back can be compared with
    // EXPECT_EQ.
    p.fLatitude.Set(0.5);
    p.fAttenuation.Set(60);
    p.fAmplification.Set(20);
    p.fNord.Set(-1.25);
    p.fVisee.Set(2.0);
    p.fEnvironnement.Set(4);
    p.fCoupe.Set(5);
    p.fModeVuePers = 0x19;
    p.fSens = 0x1A;
    p.fDialogue = 0x1B;
    p.fOptions[0] = 0x1C;
    p.fOptions[1] = 0x1D;
    p.fOptions[2] = 0x1E;
    p.fTypeResultat = 7;
    // Flag 128 is already on by default, so the stored set holds both 33 and 128.
    p.fDessins.SetON(33);
}

// The values the CoupeParam fixture holds.
void SetFixtureValues(CoupeParam& c) {
    c.fNbPlans.Set(3);
    // The leading digits name the field and the last digit the slot: fSEpaisTr[3] is 0x23 and
    // fTraitTr[3] is 203. A mismatch therefore shows at once which array or index went astray.
    for (int i = 0; i < CoupeParam::kNbTranches; ++i) {
        c.fSCouleurTr[i] = uint8_t(0x10 + i);
        c.fCouleurTr[i].Set(0xA0A000u + uint32_t(i));
        c.fSEpaisTr[i] = uint8_t(0x20 + i);
        c.fEpaisTr[i].Set(int16_t(100 + i));
        c.fSTraitTr[i] = uint8_t(0x30 + i);
        c.fTraitTr[i].Set(int16_t(200 + i));
        c.fModeTr[i] = 10 + i;
    }
    // Same scheme as for the slices, continued from 0x40 so that no one-byte value of a plane
    // equals one of a slice.
    for (int j = 0; j < CoupeParam::kNbPlans; ++j) {
        c.fSCouleurPl[j] = uint8_t(0x40 + j);
        c.fCouleurPl[j].Set(0xB0B000u + uint32_t(j));
        c.fSEpaisPl[j] = uint8_t(0x50 + j);
        c.fEpaisPl[j].Set(int16_t(300 + j));
        c.fSTraitPl[j] = uint8_t(0x60 + j);
        c.fTraitPl[j].Set(int16_t(400 + j));
        c.fDecalPl[j].Set(1234.5 + j);
        c.fSHachPl[j] = uint8_t(0x70 + j);
        c.fHachPl[j].Set(uint32_t(5 + j));
        c.fActifPl[j] = uint8_t(0x80 + j);
    }
}

// Each test calls ResetClutMaps first, because the expected default colours are worked out from
// the system table and must not depend on maps left by an earlier test.
class ViewParam : public ::testing::Test {
protected:
    void SetUp() override { ResetClutMaps(); }
};

} // namespace

// Checks a freshly built record, including the fields that are never stored and so have only these
// defaults to start from.
TEST_F(ViewParam, PersParamDefaults) {
    PersParam p;
    for (ELBDD& l : p.fLongueurs)
        EXPECT_EQ(double(l), 0);
    EXPECT_EQ(p.fTypeResultat, 1);
    EXPECT_EQ(p.fDialogue, 0);
    EXPECT_EQ(p.fHauteurObs, 168000);
    EXPECT_EQ(p.fHauteurCible, 168000);
    EXPECT_EQ(p.fSegments, 1);
    EXPECT_EQ(p.fMono, 0);
    EXPECT_EQ(uint32_t(p.fCouleur), kColour0);
    EXPECT_EQ(uint32_t(p.fCouleur2), kColour4);
    EXPECT_EQ(p.fFaces, 0);
    EXPECT_EQ(p.fOmbre, 0);
    EXPECT_EQ(uint16_t(p.fMenuOmbre), 1);
    EXPECT_EQ(p.fDessin1, 1);
    EXPECT_EQ(p.fDessin2, 1);
    EXPECT_EQ(p.fSelection, 0);
    EXPECT_EQ(p.fAutoCentre, 0);
    EXPECT_EQ(p.fReserve, 0);
    // Each row refers to the field inside p, so one loop can check the value together with both
    // limits. Hour and minute are item numbers starting at 1, which is why they run to 24 and 60;
    // the year takes the whole 16-bit range.
    struct Date {
        EShort& field;
        int16_t value, min, max;
    } dates[] = {{p.fJour, 14, 1, 31},
                 {p.fMois, 7, 1, 12},
                 {p.fAn, 2000, -32768, 32767},
                 {p.fHeure, 15, 1, 24},
                 {p.fMinute, 1, 1, 60}};
    for (const Date& d : dates) {
        EXPECT_EQ(int16_t(d.field), d.value);
        EXPECT_EQ(d.field.Min(), d.min);
        EXPECT_EQ(d.field.Max(), d.max);
    }
    // kPi / 4 is a computed value, so this comparison allows a few units in the last place, while
    // the limit below must match exactly.
    EXPECT_DOUBLE_EQ(double(p.fLatitude), kPi / 4);
    EXPECT_EQ(p.fLatitude.Min(), -kPi);
    EXPECT_EQ(uint16_t(p.fAttenuation), 75);
    EXPECT_EQ(uint16_t(p.fAmplification), 0);
    EXPECT_EQ(double(p.fNord), 0);
    EXPECT_DOUBLE_EQ(double(p.fVisee), kPi / 2);
    EXPECT_EQ(uint16_t(p.fEnvironnement), 0);
    EXPECT_EQ(uint16_t(p.fCoupe), 0);
    EXPECT_EQ(p.fSens, 0);
    EXPECT_EQ(p.fModeVuePers, 0);
    EXPECT_EQ(p.fVuePersActive, 0);
    EXPECT_EQ(p.fAuto, 0);
    EXPECT_EQ(p.fOptions[0], 0);
    EXPECT_EQ(p.fOptions[1], 0);
    EXPECT_EQ(p.fOptions[2], 1);
    // Flags are numbered from 1 to kCount inclusive. Every one is visited, to prove that 128 is
    // the only one on; the number is printed on failure.
    for (uint32_t n = 1; n <= DFlag::kCount; ++n)
        EXPECT_EQ(p.fDessins.IsOn(n), n == 128) << n;
}

TEST_F(ViewParam, SunDateIsTheDateWithHourAndMinuteOneBelowTheirItems) {
    PersParam p;
    // The default items 15 and 1 give 14:00; day, month and year are taken unshifted.
    EXPECT_EQ(p.GetDateHeliodon(), BDate(2000, 7, 14, 14, 0, 0));
    p.fJour.Set(1);
    p.fMois.Set(12);
    p.fAn.Set(1998);
    // The ends of both ranges: hour item 1 must give 0 and minute item 60 must give 59, so neither
    // runs over into another hour or day.
    p.fHeure.Set(1);
    p.fMinute.Set(60);
    EXPECT_EQ(p.GetDateHeliodon(), BDate(1998, 12, 1, 0, 59, 0));
}

TEST_F(ViewParam, PersParamStoredOrder) {
    PersParam p;
    SetFixtureValues(p);
    p.fAutoCentre = 1; // not stored
    const std::string fixture = LoadHexFixture("model/PersParam.hex");
    EXPECT_EQ(StoredBytes(p), fixture) << HexDump(StoredBytes(p));

    // Read into a record whose unstored fields differ from the writer's.
    PersParam q;
    // These values also differ from the constructor's defaults, so the checks below catch a reader
    // that resets unstored fields as well as one that overwrites them. fAutoCentre works the other
    // way round: it is 1 in the writer and stays 0 here.
    q.fLongueurs[3].Set(777);
    q.fHauteurObs = 5;
    q.fHauteurCible = 6;
    q.fVuePersActive = 1;
    q.fAuto = 1;
    // The narrow limits are a marker: finding 65535 as the maximum after reading proves that the
    // whole item was replaced, not just its value.
    q.fMenuOmbre.SetLimits(1, 3);
    ReadRecord(q, fixture);
    EXPECT_EQ(q.fSegments, 0x11);
    EXPECT_EQ(q.fDessin1, 0x12);
    EXPECT_EQ(q.fDessin2, 0x13);
    EXPECT_EQ(q.fMono, 0x14);
    EXPECT_EQ(uint32_t(q.fCouleur), 0x112233u);
    EXPECT_EQ(uint32_t(q.fCouleur2), 0x445566u);
    EXPECT_EQ(q.fFaces, 0x15);
    EXPECT_EQ(q.fOmbre, 2);
    EXPECT_EQ(q.fSelection, 0x17);
    EXPECT_EQ(q.fReserve, 0x18);
    // Items 9 and 31 come back as 8:30, which checks the five stored date fields in one
    // comparison.
    EXPECT_EQ(q.GetDateHeliodon(), BDate(1999, 11, 3, 8, 30, 0));
    EXPECT_EQ(double(q.fLatitude), 0.5);
    EXPECT_EQ(uint16_t(q.fAttenuation), 60);
    EXPECT_EQ(uint16_t(q.fAmplification), 20);
    EXPECT_EQ(double(q.fNord), -1.25);
    EXPECT_EQ(double(q.fVisee), 2.0);
    EXPECT_EQ(uint16_t(q.fEnvironnement), 4);
    EXPECT_EQ(uint16_t(q.fCoupe), 5);
    EXPECT_EQ(q.fModeVuePers, 0x19);
    EXPECT_EQ(q.fSens, 0x1A);
    EXPECT_EQ(q.fDialogue, 0x1B);
    EXPECT_EQ(q.fOptions[0], 0x1C);
    EXPECT_EQ(q.fOptions[1], 0x1D);
    EXPECT_EQ(q.fOptions[2], 0x1E);
    EXPECT_EQ(q.fTypeResultat, 7);
    EXPECT_EQ(q.fDessins, p.fDessins);
    // Not stored: the reading record's values stay, and the shading menu is rebuilt fresh from
    // the shadow mode 2.
    EXPECT_EQ(double(q.fLongueurs[3]), 777);
    EXPECT_EQ(q.fHauteurObs, 5);
    EXPECT_EQ(q.fHauteurCible, 6);
    EXPECT_EQ(q.fAutoCentre, 0);
    EXPECT_EQ(q.fVuePersActive, 1);
    EXPECT_EQ(q.fAuto, 1);
    // Menu items count from 1, so shadow mode 2 gives item 3, just as the default mode 0 goes with
    // item 1.
    EXPECT_EQ(uint16_t(q.fMenuOmbre), 3);
    EXPECT_EQ(q.fMenuOmbre.Max(), 65535);
}

TEST_F(ViewParam, PersParamCopiesEveryFieldWithItsLimits) {
    PersParam p;
    SetFixtureValues(p);
    // Lengths, heights, menu and limits do not appear in the stored bytes, so comparing bytes
    // would not notice a copy that drops them. They are set here and checked one by one below.
    p.fLongueurs[11].Set(42);
    p.fHauteurObs = 1;
    p.fAuto = 1;
    p.fMenuOmbre = EUShort(3);
    // The fixture's day, 3, lies inside the new limits, so narrowing them leaves a valid value.
    p.fJour.SetLimits(2, 20);

    PersParam copy(p);
    // Built with defaults first, so the assignment has to overwrite existing values and limits,
    // unlike the copy constructor above.
    PersParam assigned;
    assigned = p;
    for (PersParam* r : {&copy, &assigned}) {
        EXPECT_EQ(StoredBytes(*r), StoredBytes(p));
        EXPECT_EQ(double(r->fLongueurs[11]), 42);
        EXPECT_EQ(r->fHauteurObs, 1);
        EXPECT_EQ(r->fAuto, 1);
        EXPECT_EQ(uint16_t(r->fMenuOmbre), 3);
        EXPECT_EQ(r->fJour.Min(), 2);
        EXPECT_EQ(r->fJour.Max(), 20);
    }
}

TEST_F(ViewParam, CoupeParamDefaults) {
    CoupeParam c;
    EXPECT_EQ(int16_t(c.fNbPlans), 1);
    // Only slice 1 has its colour flag set, and only slice 0 has mode 3. The colours follow the
    // numbers 0, 7, 3, 4 and 5, not the slice index.
    const uint8_t sCouleurTr[] = {0, 1, 0, 0, 0};
    const uint32_t couleursTr[] = {kColour0, kColour7, kColour3, kColour4, kColour5};
    const int32_t modes[] = {3, 1, 1, 1, 1};
    for (int i = 0; i < CoupeParam::kNbTranches; ++i) {
        EXPECT_EQ(c.fSCouleurTr[i], sCouleurTr[i]);
        EXPECT_EQ(uint32_t(c.fCouleurTr[i]), couleursTr[i]) << i;
        EXPECT_EQ(c.fSEpaisTr[i], 0);
        EXPECT_EQ(int16_t(c.fEpaisTr[i]), 0);
        EXPECT_EQ(c.fSTraitTr[i], 0);
        EXPECT_EQ(int16_t(c.fTraitTr[i]), 0);
        EXPECT_EQ(c.fModeTr[i], modes[i]);
    }
    // Plane 0 takes colour 0 and the others colours 51 to 53. The offsets grow by 50000 per plane,
    // and only plane 0 starts with its colour flag and a hatch.
    const uint32_t couleursPl[] = {kColour0, kColour51, kColour52, kColour53};
    const double decal[] = {0, 50000, 100000, 150000};
    for (int j = 0; j < CoupeParam::kNbPlans; ++j) {
        EXPECT_EQ(c.fSCouleurPl[j], j == 0 ? 1 : 0);
        EXPECT_EQ(uint32_t(c.fCouleurPl[j]), couleursPl[j]) << j;
        EXPECT_EQ(c.fSEpaisPl[j], 1);
        EXPECT_EQ(int16_t(c.fEpaisPl[j]), 1);
        EXPECT_EQ(c.fSTraitPl[j], 0);
        EXPECT_EQ(int16_t(c.fTraitPl[j]), 0);
        EXPECT_EQ(double(c.fDecalPl[j]), decal[j]);
        EXPECT_EQ(c.fDecalPl[j].GetTag(), EValue::kTagLength);
        EXPECT_EQ(c.fSHachPl[j], j == 0 ? 1 : 0);
        EXPECT_EQ(uint32_t(c.fHachPl[j]), j == 0 ? 1u : 0u);
        EXPECT_EQ(c.fActifPl[j], 1);
    }
    // The total is fixed by the stored layout, so a field added, dropped or resized fails here
    // even when every default is right.
    EXPECT_EQ(StoredBytes(c).size(), 421u);
}

TEST_F(ViewParam, CoupeParamStoredOrderAndCopies) {
    CoupeParam c;
    SetFixtureValues(c);
    const std::string fixture = LoadHexFixture("model/CoupeParam.hex");
    EXPECT_EQ(StoredBytes(c), fixture) << HexDump(StoredBytes(c));

    // The reading record starts from defaults that differ from the fixture throughout, so a field
    // the reader skips cannot pass by chance.
    CoupeParam r;
    ReadRecord(r, fixture);
    EXPECT_EQ(int16_t(r.fNbPlans), 3);
    for (int i = 0; i < CoupeParam::kNbTranches; ++i) {
        EXPECT_EQ(r.fSCouleurTr[i], 0x10 + i);
        EXPECT_EQ(uint32_t(r.fCouleurTr[i]), 0xA0A000u + uint32_t(i));
        EXPECT_EQ(r.fSEpaisTr[i], 0x20 + i);
        EXPECT_EQ(int16_t(r.fEpaisTr[i]), 100 + i);
        EXPECT_EQ(r.fSTraitTr[i], 0x30 + i);
        EXPECT_EQ(int16_t(r.fTraitTr[i]), 200 + i);
        EXPECT_EQ(r.fModeTr[i], 10 + i);
    }
    for (int j = 0; j < CoupeParam::kNbPlans; ++j) {
        EXPECT_EQ(r.fSCouleurPl[j], 0x40 + j);
        EXPECT_EQ(uint32_t(r.fCouleurPl[j]), 0xB0B000u + uint32_t(j));
        EXPECT_EQ(r.fSEpaisPl[j], 0x50 + j);
        EXPECT_EQ(int16_t(r.fEpaisPl[j]), 300 + j);
        EXPECT_EQ(r.fSTraitPl[j], 0x60 + j);
        EXPECT_EQ(int16_t(r.fTraitPl[j]), 400 + j);
        EXPECT_EQ(double(r.fDecalPl[j]), 1234.5 + j);
        EXPECT_EQ(r.fSHachPl[j], 0x70 + j);
        EXPECT_EQ(uint32_t(r.fHachPl[j]), uint32_t(5 + j));
        EXPECT_EQ(r.fActifPl[j], 0x80 + j);
    }

    // Set after the fixture comparison, as limits belong to the copy test alone. The slot held
    // 102, outside -5 to 5, but the loop takes the bytes of c afresh, so copies are compared with
    // its state after this call.
    c.fEpaisTr[2].SetLimits(-5, 5);
    CoupeParam copy(c);
    CoupeParam assigned;
    assigned = c;
    for (CoupeParam* k : {&copy, &assigned}) {
        EXPECT_EQ(StoredBytes(*k), StoredBytes(c));
        EXPECT_EQ(k->fEpaisTr[2].Max(), 5);
    }
}

TEST_F(ViewParam, SectionColoursAreConvertedButPerspectiveColoursAreNot) {
    // In a file of an old colour level a colour up to 255 is an index into the colour table:
    // entry 4 is (FFFF, FFFF, 3333).
    CoupeParam c;
    // One slice and one plane are enough to show that both colour arrays are converted: entry 4 is
    // four steps down in blue, FF - 4 * 33 = 33.
    c.fCouleurTr[0].Set(4);
    c.fCouleurPl[3].Set(4);
    CoupeParam cr;
    // The last argument, 0, has the bytes read as a file of an old colour level.
    ReadRecord(cr, StoredBytes(c), 0);
    EXPECT_EQ(uint32_t(cr.fCouleurTr[0]), 0xFFFF33u);
    EXPECT_EQ(uint32_t(cr.fCouleurPl[3]), 0xFFFF33u);
    // Converted by mistake, the default hatch 1 would become cube entry 1, FFFFCC.
    EXPECT_EQ(uint32_t(cr.fHachPl[0]), 1u); // a hatch number is no colour

    PersParam p;
    p.fCouleur.Set(4);
    p.fCouleur2.Set(4);
    PersParam pr;
    // Same level and same stored 4 as for the section, yet both colours must come back as the
    // plain number 4.
    ReadRecord(pr, StoredBytes(p), 0);
    EXPECT_EQ(uint32_t(pr.fCouleur), 4u);
    EXPECT_EQ(uint32_t(pr.fCouleur2), 4u);
}

TEST_F(ViewParam, PlaneCountIsKeptInsideThePlanes) {
    CoupeParam c;
    // Covers both ends of the valid range, zero, one above, the largest 16-bit value and a
    // negative count: GetNbPlans brings the count into 0 to 4.
    const struct {
        int16_t stored;
        int planes;
    } cases[] = {{1, 1}, {4, 4}, {0, 0}, {5, 4}, {32767, 4}, {-3, 0}};
    for (const auto& k : cases) {
        c.fNbPlans = EShort(k.stored);
        CoupeParam r;
        ReadRecord(r, StoredBytes(c));
        // Reading does not correct the count; only GetNbPlans does. Code that walks the plane
        // arrays must use it, since the raw field may hold 32767 for four slots.
        EXPECT_EQ(int16_t(r.fNbPlans), k.stored); // read as stored
        EXPECT_EQ(r.GetNbPlans(), k.planes) << k.stored;
    }
}

TEST_F(ViewParam, OpenGLParamDefaults) {
    OpenGLParam g;
    EXPECT_EQ(g.GetKind(), ElemParam::kElemParam);
    EXPECT_EQ(uint16_t(g.fCalque), 1);
    EXPECT_EQ(g.fOption1, 0);
    EXPECT_EQ(g.fLissage, 1);
    EXPECT_EQ(g.fOption2, 0);
    EXPECT_EQ(g.fAcceleration, 0);
    EXPECT_EQ(double(g.fLumX), -1000000);
    EXPECT_EQ(double(g.fLumY), -3000000);
    EXPECT_EQ(double(g.fLumZ), 2000000);
    EXPECT_EQ(g.fInfini, 1);
    // References let one loop check value and limits of each field in place. The default of
    // fBrillance, 0, lies below its minimum of 0.0001, so a default is not necessarily inside its
    // limits.
    const struct {
        EReel& value;
        double v, min, max;
    } reals[] = {{g.fAmbiant, 0.5, 0.001, 10},     {g.fDiffus, 0.2, 0.001, 100},
                 {g.fSpeculaire, 0.2, 0.001, 100}, {g.fBrillance, 0, 0.0001, 128},
                 {g.fConstante, 0.1, 0.001, 100},  {g.fLigne, 0.025, 0.001, 100}};
    for (const auto& r : reals) {
        // The comparison is exact, so the fields must keep full double precision: 0.2 or 0.025
        // held in single precision would differ.
        EXPECT_EQ(double(r.value), r.v);
        EXPECT_EQ(r.value.Min(), r.min);
        EXPECT_EQ(r.value.Max(), r.max);
    }
}
