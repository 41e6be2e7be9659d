// Settings records of the building tools: blocks, openings, construction points, accessories,
// door frames, joins and block widening.

#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/RaccordParam.h"

#include "RecordDiskFormTest.h"

#include <cmath>

namespace {

// Converts degrees to radians, so 90 * kDeg is kPi / 2. The BlocParam test uses it to compare a
// value set in degrees with GetAngleRadian().
constexpr double kDeg = kPi / 180;

// The values of the Acc3Param-set fixture.
void SetAcc3Fields(Acc3Param& p) {
    p.fEchelleX.Set(2);
    p.fEchelleY.Set(3);
    p.fEchelleZ.Set(4);
    p.fAccessoire.Set(7);
    p.fPasX.Set(5000);
    p.fPasY.Set(6000);
    p.fAngle.Set(0.5);
    p.fPointInsertion.Set(3);
    p.fVertical = 1;
    p.fOctets[0] = 10;
    p.fOctets[1] = 11;
    p.fOctets[2] = 12;
}

// The values of the HuiParam-set fixture.
void SetHuiFields(HuiParam& p) {
    p.fEchelle.Set(1.5);
    p.fHuisserie.Set(5);
    p.fAngle.Set(0.25);
    p.fPointInsertion.Set(2);
    p.fAutoX = 0;
    p.fAutoY = 1;
    p.fAutoZ = 0;
    p.fBcol = 1;
}

} // namespace

// Describes the block record to the typed suite: its fixture, its size in bytes, a function that
// changes its fields, and its colours in two groups. The colour lists hold pointers into the
// record passed in, so they are valid only while that record lives.
template <> struct RecordTraits<BlocParam> {
    static constexpr const char* kFixture = "model/BlocParam-default.hex";
    static constexpr int32_t kSize = 229;
    // Leaves out fModeCentre, fAngleMin and fAngleMax, which are not part of the stored form.
    // FieldsThatAreNotStored relies on this: it sets fModeCentre itself and expects the reader's
    // own values to survive.
    static void Change(BlocParam& p) {
        ChangeElemParam(p);
        p.fCouleur.Set(0x112233);
        p.fBlocLong = -5;
        p.fBase.Set(-300);
        p.fHauteur.SetLimits(5, 1e9);
        p.fHauteur.Set(260000);
        p.fLongueur.Set(90000);
        p.fLargeur.Set(20000);
        p.fAngle.SetAngleDegres(30);
        p.fReserveLong = 77;
        p.fReserveShort = -3;
        p.fAlignement = BlocParam::kDroite;
        p.fRaccordDebut = BlocParam::kRaccordL;
        p.fRaccordFin = BlocParam::kRaccordT;
        p.fVertical = 1;
        p.fFlagBloc = 1;
        p.fActiveRaccords = 1;
        p.fAngle2.SetAngleDegres(-60);
    }
    // The block colour belongs to the converted group, whereas the construction point colour is
    // listed under PlainColors. A colour field goes in one list or the other.
    static std::vector<EULong*> ConvertedColors(BlocParam& p) { return {&p.fCouleur}; }
    static std::vector<EULong*> PlainColors(BlocParam&) { return {}; }
};

template <> struct RecordTraits<OuvParam> {
    static constexpr const char* kFixture = "model/OuvParam-default.hex";
    static constexpr int32_t kSize = 178;
    // fPtrv and fVertical are left out because they are not stored.
    static void Change(OuvParam& p) {
        ChangeElemParam(p);
        p.fLargeur.Set(90000);
        p.fHauteur.Set(210000);
        p.fAllege.Set(10);
        // Equals sill plus height, 10 + 210000, so the three dimensions agree with each other.
        // RecomputeDimension with the sill as the computed value would give 210010 - 210000 = 10
        // again.
        p.fLinteau.Set(210010);
        p.fLongueur5.Set(1234);
        p.fCalcul = OuvParam::kCalculAllege;
        p.fOctets[0] = 1;
        p.fOctets[1] = 2;
        p.fOctets[2] = 3;
        p.fOctets[3] = 4;
        p.fStab = 1;
        p.fDupl = 1;
    }
    static std::vector<EULong*> ConvertedColors(OuvParam&) { return {}; }
    static std::vector<EULong*> PlainColors(OuvParam&) { return {}; }
};

template <> struct RecordTraits<PntBParam> {
    static constexpr const char* kFixture = "model/PntBParam-default.hex";
    // The count starts at byte 132, so it fills the last 12 bytes of the 144.
    static constexpr int32_t kSize = 144;
    static void Change(PntBParam& p) {
        ChangeElemParam(p);
        p.fForce.Set(-5);
        p.fCouleur.Set(0x445566);
        p.fPosition.Set(-250);
        p.fProportion.Set(33.5);
        p.fNombre.Set(17);
    }
    static std::vector<EULong*> ConvertedColors(PntBParam&) { return {}; }
    static std::vector<EULong*> PlainColors(PntBParam& p) { return {&p.fCouleur}; }
};

template <> struct RecordTraits<Acc3Param> {
    static constexpr const char* kFixture = "model/Acc3Param-default.hex";
    static constexpr int32_t kSize = 214;
    static void Change(Acc3Param& p) {
        ChangeElemParam(p);
        SetAcc3Fields(p);
    }
    static std::vector<EULong*> ConvertedColors(Acc3Param&) { return {}; }
    static std::vector<EULong*> PlainColors(Acc3Param&) { return {}; }
};

template <> struct RecordTraits<Acc2Param> {
    static constexpr const char* kFixture = "model/Acc2Param-default.hex";
    static constexpr int32_t kSize = 114;
    // fDessinsAcc and fCalqueSet are not changed here, since a read does not bring them back.
    static void Change(Acc2Param& p) {
        ChangeElemParam(p);
        p.fEchelle.Set(2.5);
        p.fAngle.Set(1.25);
        p.fAccessoire.Set(4);
        p.fDessin.Set(3);
    }
    static std::vector<EULong*> ConvertedColors(Acc2Param&) { return {}; }
    static std::vector<EULong*> PlainColors(Acc2Param&) { return {}; }
};

template <> struct RecordTraits<HuiParam> {
    static constexpr const char* kFixture = "model/HuiParam-default.hex";
    static constexpr int32_t kSize = 118;
    static void Change(HuiParam& p) {
        ChangeElemParam(p);
        SetHuiFields(p);
    }
    static std::vector<EULong*> ConvertedColors(HuiParam&) { return {}; }
    static std::vector<EULong*> PlainColors(HuiParam&) { return {}; }
};

template <> struct RecordTraits<RaccordParam> {
    static constexpr const char* kFixture = "model/RaccordParam-default.hex";
    static constexpr int32_t kSize = 73;
    static void Change(RaccordParam& p) {
        ChangeElemParam(p);
        p.fCoupe.Set(777);
        p.fSwitch = 0;
    }
    static std::vector<EULong*> ConvertedColors(RaccordParam&) { return {}; }
    static std::vector<EULong*> PlainColors(RaccordParam&) { return {}; }
};

template <> struct RecordTraits<ElargirBlocParam> {
    static constexpr const char* kFixture = "model/ElargirBlocParam-default.hex";
    static constexpr int32_t kSize = 48;
    // Has no call to ChangeElemParam, unlike the other records, and the record is also absent from
    // the kind and layer test, which works through ElemParam references.
    static void Change(ElargirBlocParam& p) {
        p.fElargir.Set(1500);
        p.fAngle.SetAngleDegres(-30);
    }
    static std::vector<EULong*> ConvertedColors(ElargirBlocParam&) { return {}; }
    static std::vector<EULong*> PlainColors(ElargirBlocParam&) { return {}; }
};

using BuildingRecords = ::testing::Types<BlocParam, OuvParam, PntBParam, Acc3Param, Acc2Param,
                                         HuiParam, RaccordParam, ElargirBlocParam>;
// Runs each test of the RecordDiskForm suite once per type in the list. A new record needs its
// RecordTraits specialization above this point as well as its entry in the list.
INSTANTIATE_TYPED_TEST_SUITE_P(Building, RecordDiskForm, BuildingRecords);

TEST(BuildingParam, KindTagsAndLayers) {
    struct Case {
        // A reference lets records of different types share one table without slicing them down to
        // ElemParam. The records are locals declared before the loop, so they outlive the table.
        ElemParam& record;
        uint16_t kind;
        uint16_t layer;
    };
    BlocParam bloc;
    OuvParam ouv;
    PntBParam pntB;
    Acc3Param acc3;
    Acc2Param acc2;
    HuiParam hui;
    RaccordParam raccord;
    for (auto [record, kind, layer] :
         {Case{bloc, 101, 1}, Case{ouv, 102, 1}, Case{pntB, 111, 1}, Case{acc3, 107, 1},
          Case{acc2, 109, 1}, Case{hui, 108, 1}, Case{raccord, 113, 2}}) {
        EXPECT_EQ(record.GetKind(), kind);
        EXPECT_EQ(uint16_t(record.fCalque), layer) << kind;
        EXPECT_TRUE(record.fDessins.IsOn(1)) << kind;
    }
}

// A field outside the stored form must keep whatever the reading record held before, neither
// taking the writer's value nor falling back to its default.
TEST(BlocParam, FieldsThatAreNotStored) {
    BlocParam fresh;
    EXPECT_EQ(int16_t(fresh.fModeCentre), 20);
    EXPECT_DOUBLE_EQ(fresh.fAngleMin.GetAngleDegres(), -180);
    // Compared with a tolerance because 179.99 degrees need not survive the conversion to radians
    // and back exactly.
    EXPECT_NEAR(fresh.fAngleMax.GetAngleDegres(), 179.99, 1e-9);
    EXPECT_DOUBLE_EQ(fresh.fAngleMin.GetAngleIntervalleMini(), -kPi);

    BlocParam written;
    RecordTraits<BlocParam>::Change(written);
    written.fModeCentre.Set(9);
    BlocParam reader;
    // 3 differs from both the default 20 and the writer's 9, so finding 3 after the read rules out
    // a reset as well as a load. The 90 degrees below work the same way against the default
    // 179.99.
    reader.fModeCentre.Set(3);
    reader.fAngleMax.SetAngleDegres(90);
    EXPECT_EQ(ReadInto(reader, WrittenBytes(written)), 0);
    EXPECT_EQ(int16_t(reader.fModeCentre), 3);
    EXPECT_DOUBLE_EQ(reader.fAngleMax.GetAngleRadian(), 90 * kDeg);
    EXPECT_EQ(reader.GetKind(), ElemParam::kBlocParam);
}

TEST(BlocParam, CentreModeCycle) {
    BlocParam p;
    p.fModeCentre.Set(3);
    std::vector<int16_t> seen;
    // The cycle has nine modes, so nine steps from 3 must visit each once and end on 3 again. The
    // order is not numeric: 3 goes to 11, then 0, 10, 20 and so on.
    for (int i = 0; i < 9; ++i) {
        p.SwapCentreMode();
        seen.push_back(p.fModeCentre);
    }
    EXPECT_EQ(seen, (std::vector<int16_t>{11, 0, 10, 20, 8, 2, 9, 1, 3}));

    // The default 20 is in the cycle.
    BlocParam fresh;
    fresh.SwapCentreMode();
    EXPECT_EQ(int16_t(fresh.fModeCentre), 8);

    // Modes outside the cycle have no successor, so the call must leave them as they are.
    for (int16_t outside : {4, 5, 7, 12, 19, 21, -1}) {
        p.fModeCentre.Set(outside);
        p.SwapCentreMode();
        EXPECT_EQ(int16_t(p.fModeCentre), outside);
    }
}

TEST(OuvParam, UnstoredSwitchesKeepTheReadersValues) {
    OuvParam fresh;
    EXPECT_EQ(fresh.fPtrv, 0);
    EXPECT_EQ(fresh.fVertical, 0);

    OuvParam reader;
    reader.fPtrv = 1;
    reader.fVertical = 1;
    EXPECT_EQ(ReadInto(reader, WrittenBytes(fresh)), 0);
    EXPECT_EQ(reader.fPtrv, 1);
    EXPECT_EQ(reader.fVertical, 1);
    // The last of the four bytes is 1 in a fresh record, and reading a fresh record's bytes leaves
    // it at 1.
    EXPECT_EQ(reader.fOctets[3], 1);
}

// The rule behind the cases is lintel = sill + height, solved for the chosen value. With the sill
// chosen, 200000 - 150000 gives 50000; with the height, 230000 - 60000 gives 170000; with the
// lintel, 95000 + 120000 gives 215000. When the height is held at its limit 1, sill and lintel
// stay untouched and the sum no longer holds.
TEST(OuvParam, ComputedDimension) {
    // Height 120000, sill 80000, lintel 200000 are the defaults; each case edits one of the
    // three and lets the chosen one follow.
    struct Case {
        int32_t calcul;
        double hauteur, allege, linteau;
        double wantHauteur, wantAllege, wantLinteau;
    };
    for (const Case& c : {
             Case{OuvParam::kCalculAllege, 150000, 80000, 200000, 150000, 50000, 200000},
             Case{OuvParam::kCalculHauteur, 120000, 60000, 230000, 170000, 60000, 230000},
             Case{OuvParam::kCalculLinteau, 120000, 95000, 200000, 120000, 95000, 215000},
             // A sill below 0 is a valid level.
             Case{OuvParam::kCalculAllege, 250000, 0, 200000, 250000, -50000, 200000},
             // The height keeps its lower limit 1 when the lintel falls below the sill.
             Case{OuvParam::kCalculHauteur, 120000, 90000, 80000, 1, 90000, 80000},
             // Any other choice computes nothing.
             Case{3, 120000, 90000, 80000, 120000, 90000, 80000},
             Case{-1, 120000, 90000, 80000, 120000, 90000, 80000},
         }) {
        // A new record per case keeps a computed value from leaking into the next one.
        OuvParam p;
        p.fCalcul = c.calcul;
        p.fHauteur.Set(c.hauteur);
        p.fAllege.Set(c.allege);
        p.fLinteau.Set(c.linteau);
        p.RecomputeDimension();
        // Exact comparison works because these are whole numbers that a double holds without
        // rounding.
        EXPECT_EQ(p.fHauteur.Get(), c.wantHauteur) << c.calcul;
        EXPECT_EQ(p.fAllege.Get(), c.wantAllege) << c.calcul;
        EXPECT_EQ(p.fLinteau.Get(), c.wantLinteau) << c.calcul;
    }
}

TEST(PntBParam, LimitsComeFromTheFileAndAreNotEnforced) {
    // A fresh record's count reads back with its limits 2 and 100 as stored.
    PntBParam reader;
    // Limits other than the stored 2 and 100 are set first, so the check shows that the read
    // replaces them.
    reader.fNombre.SetLimits(0, 1000);
    EXPECT_EQ(ReadInto(reader, LoadHexFixture("model/PntBParam-default.hex")), 0);
    EXPECT_EQ(reader.fNombre.Min(), 2);
    EXPECT_EQ(reader.fNombre.Max(), 100);
    EXPECT_EQ(uint32_t(reader.fNombre), 4u);

    // A stored count beyond its stored limits stays as stored.
    std::string bytes = LoadHexFixture("model/PntBParam-default.hex");
    // The value is stored low byte first. The fixture holds 4, whose higher bytes are zero, so
    // replacing this one byte turns the count into 200.
    bytes[132] = char(200); // the count's value, after 48 + 24 + 12 + 24 + 24 bytes
    PntBParam other;
    EXPECT_EQ(ReadInto(other, bytes), 0);
    EXPECT_EQ(uint32_t(other.fNombre), 200u);
    EXPECT_EQ(other.fNombre.Max(), 100);

    PntBParam fresh;
    // Infinite limits leave the position unbounded on both sides, so negative positions such as
    // the -250 in the traits are in range.
    EXPECT_EQ(fresh.fPosition.Min(), -INFINITY);
    EXPECT_EQ(fresh.fPosition.Max(), INFINITY);
}

TEST(Acc3Param, AccessoryIsStoredBetweenTheScalesAndTheSteps) {
    Acc3Param p;
    SetAcc3Fields(p);
    std::string fixture = LoadHexFixture("model/Acc3Param-set.hex");
    // Comparing with fixed bytes catches a wrong field order that a write followed by a read would
    // hide, because both sides could share the same mistake.
    EXPECT_EQ(WrittenBytes(p), fixture) << HexDump(WrittenBytes(p));

    Acc3Param q;
    // Reads the fixture rather than the output of p, so reading is checked independently of
    // writing.
    EXPECT_EQ(ReadInto(q, fixture), 0);
    EXPECT_EQ(q.fEchelleX.Get(), 2);
    EXPECT_EQ(q.fEchelleY.Get(), 3);
    EXPECT_EQ(q.fEchelleZ.Get(), 4);
    EXPECT_EQ(uint32_t(q.fAccessoire), 7u);
    EXPECT_EQ(q.fPasX.Get(), 5000);
    EXPECT_EQ(q.fPasY.Get(), 6000);
    EXPECT_EQ(q.fAngle.Get(), 0.5);
    EXPECT_EQ(int16_t(q.fPointInsertion), 3);
    EXPECT_EQ(q.fVertical, 1);
    EXPECT_EQ(q.fOctets[0], 10);
    EXPECT_EQ(q.fOctets[1], 11);
    EXPECT_EQ(q.fOctets[2], 12);
}

TEST(HuiParam, DoorFrameIsStoredBeforeTheAngle) {
    HuiParam p;
    SetHuiFields(p);
    std::string fixture = LoadHexFixture("model/HuiParam-set.hex");
    // The dump is printed on a mismatch, which shows where the written bytes depart from the
    // fixture.
    EXPECT_EQ(WrittenBytes(p), fixture) << HexDump(WrittenBytes(p));

    HuiParam q;
    EXPECT_EQ(ReadInto(q, fixture), 0);
    EXPECT_EQ(q.fEchelle.Get(), 1.5);
    EXPECT_EQ(uint32_t(q.fHuisserie), 5u);
    EXPECT_EQ(q.fAngle.Get(), 0.25);
    EXPECT_EQ(int16_t(q.fPointInsertion), 2);
    EXPECT_EQ(q.fAutoX, 0);
    EXPECT_EQ(q.fAutoY, 1);
    EXPECT_EQ(q.fAutoZ, 0);
    EXPECT_EQ(q.fBcol, 1);
}

// The accessory's own drawing set starts without drawings 1, 2 and 128, while the drawing set of
// the element attributes has drawing 1 on. The two sets must not be confused.
TEST(Acc2Param, FieldsThatAreNotStored) {
    Acc2Param fresh;
    for (uint32_t n : {1u, 2u, 128u})
        EXPECT_FALSE(fresh.fDessinsAcc.IsOn(n)) << n;
    EXPECT_EQ(uint32_t(fresh.fValeur1), 0u);
    EXPECT_EQ(uint32_t(fresh.fCalqueSet), 0u);
    EXPECT_TRUE(fresh.fDessins.IsOn(1)); // the element attributes keep drawing 1

    Acc2Param reader;
    reader.fDessinsAcc.SetON(5);
    // The written record holds 0 here, so a 3 after the read shows that the field was not loaded.
    reader.fCalqueSet.Set(3);
    EXPECT_EQ(ReadInto(reader, WrittenBytes(fresh)), 0);
    EXPECT_TRUE(reader.fDessinsAcc.IsOn(5));
    EXPECT_EQ(uint32_t(reader.fCalqueSet), 3u);
}
