// Settings records of the drafting tools: segments, circles and arcs, contours and rooms, texts
// and dimensions.

#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/SegParam.h"
#include "model/settings/TexteParam.h"

#include "foundation/Messages.h"

#include "RecordDiskFormTest.h"

namespace {

// The values of the ContourParam-set fixture.
void SetContourFields(ContourParam& p) {
    // These values serve both the typed suite's Change and NameAndSidesOnDisk, so changing one
    // also means changing the ContourParam-set fixture and the expectations of that test.
    p.fTexture.Set(1);
    p.fEpaisseur.Set(2);
    p.fHachure.Set(3);
    p.fCouleur.Set(0x123456);
    p.fFerme = 0;
    p.fSwitch2 = 2;
    p.fSwitch3 = 3;
    p.fContour = 0;
    p.fReserve.Set(9);
    p.fRayon.Set(30000);
    p.fHauteur.Set(260000);
    p.fCotes.Set(8);
    p.fNom.SetStr("Kitchen");
    // fUnique is left out on purpose: reading a record does not bring it back, as
    // LongNameRoundTripAndTheSingleSwitch shows.
    p.fCouleurInt.Set(0x789ABC);
}

} // namespace

template <> struct RecordTraits<SegParam> {
    static constexpr const char* kFixture = "model/SegParam-default.hex";
    static constexpr int32_t kSize = 164;
    static void Change(SegParam& p) {
        ChangeElemParam(p);
        p.fTexture.Set(2);
        p.fEpaisseur.Set(3);
        // The three bytes differ, so putting them in another order would give another value.
        p.fCouleur.Set(0x010203);
        p.fPas.Set(500);
        p.fNombre.Set(12);
        p.fLongueur.Set(4500);
        p.fAngle.SetAngleDegres(100);
        p.fTypeCreation = 1;
        p.fReserveLong = -9;
    }
    // The pointers lead into p itself, so they are valid only as long as the record lives.
    static std::vector<EULong*> ConvertedColors(SegParam& p) { return {&p.fCouleur}; }
    static std::vector<EULong*> PlainColors(SegParam&) { return {}; }
};

template <> struct RecordTraits<CercleParam> {
    static constexpr const char* kFixture = "model/CercleParam-default.hex";
    static constexpr int32_t kSize = 144;
    static void Change(CercleParam& p) {
        ChangeElemParam(p);
        p.fTexture.Set(4);
        p.fEpaisseur.Set(1);
        p.fCouleur.Set(0xABCDEF);
        // A negative start angle makes the record carry a signed value.
        p.fAngleDebut.Set(-10);
        p.fAngleFin.Set(170);
        p.fRayon.Set(321);
    }
    static std::vector<EULong*> ConvertedColors(CercleParam& p) { return {&p.fCouleur}; }
    static std::vector<EULong*> PlainColors(CercleParam&) { return {}; }
};

template <> struct RecordTraits<ContourParam> {
    static constexpr const char* kFixture = "model/ContourParam-default.hex";
    // The name alone may hold 2047 characters, which makes this record far larger than the others
    // here, at 144 to 175 bytes.
    static constexpr int32_t kSize = 2224;
    static void Change(ContourParam& p) {
        ChangeElemParam(p);
        SetContourFields(p);
    }
    // This is the one record here with two converted colours; both have to be listed.
    static std::vector<EULong*> ConvertedColors(ContourParam& p) {
        return {&p.fCouleur, &p.fCouleurInt};
    }
    // The hatch is an index into the hatch styles, never a colour.
    static std::vector<EULong*> PlainColors(ContourParam& p) { return {&p.fHachure}; }
};

template <> struct RecordTraits<TexteParam> {
    static constexpr const char* kFixture = "model/TexteParam-default.hex";
    static constexpr int32_t kSize = 175;
    static void Change(TexteParam& p) {
        ChangeElemParam(p);
        p.fCouleur.Set(0x0F0F0F);
        p.fStyle.Set(2);
        p.fHauteur.Set(3500);
        p.fHauteurPropre = 1;
        // Three different values, so entries stored in the wrong order would show.
        p.fExtremites[0].Set(2);
        p.fExtremites[1].Set(3);
        p.fExtremites[2].Set(4);
        p.fExtension.Set(1200);
        p.fAttache.Set(5);
        p.fEncadre.Set(0);
        p.fDecalage.Set(-40);
    }
    static std::vector<EULong*> ConvertedColors(TexteParam& p) { return {&p.fCouleur}; }
    // fStyle has the same type as a colour field but is listed apart from the converted ones, like
    // the contour's hatch.
    static std::vector<EULong*> PlainColors(TexteParam& p) { return {&p.fStyle}; }
};

template <> struct RecordTraits<CotaParam> {
    static constexpr const char* kFixture = "model/CotaParam-default.hex";
    static constexpr int32_t kSize = 169;
    static void Change(CotaParam& p) {
        ChangeElemParam(p);
        p.fCouleur.Set(0x00FF00);
        p.fStyle.Set(3);
        p.fLongueurs[0].Set(10);
        p.fLongueurs[1].Set(20);
        p.fLongueurs[2].Set(30);
        p.fAngle.SetAngleDegres(90);
        p.fHistorique = 0;
    }
    static std::vector<EULong*> ConvertedColors(CotaParam& p) { return {&p.fCouleur}; }
    static std::vector<EULong*> PlainColors(CotaParam& p) { return {&p.fStyle}; }
};

using DraftingRecords =
    ::testing::Types<SegParam, CercleParam, ContourParam, TexteParam, CotaParam>;
// Runs every test of the RecordDiskForm suite once for each type in the list. A record added to
// the list needs its own RecordTraits specialization, declared above this line.
INSTANTIATE_TYPED_TEST_SUITE_P(Drafting, RecordDiskForm, DraftingRecords);

TEST(DraftingParam, KindTagsAndLayers) {
    struct Case {
        ElemParam& record;
        uint16_t kind;
    };
    SegParam seg;
    CercleParam cercle;
    ContourParam contour;
    TexteParam texte;
    CotaParam cota;
    // Each Case is copied by the loop, but its member is a reference, so the checks look at the
    // records declared above, without slicing them to ElemParam.
    for (auto [record, kind] : {Case{seg, 103}, Case{cercle, 104}, Case{contour, 110},
                                Case{texte, 105}, Case{cota, 106}}) {
        EXPECT_EQ(record.GetKind(), kind);
        EXPECT_EQ(uint16_t(record.fCalque), 1) << kind;
    }
}

TEST(SegParam, ReadPutsTheCountLimitsBack) {
    // A count of 70 stored with the limits 5 and 50: the value stays, the limits become 0 and
    // 100 again. The count lies after 48 + 6 + 6 + 12 + 24 bytes.
    std::string bytes = LoadHexFixture("model/SegParam-default.hex");
    // The count, its lower limit and its upper limit are little-endian integers of four bytes at
    // 96, 100 and 104. Writing the low byte is enough because the stored values are below 256.
    bytes[96] = 70;
    bytes[100] = 5;
    bytes[104] = 50;
    SegParam p;
    // Limits that neither the record nor the expected result has: after the read, neither 1 and 2
    // nor the stored 5 and 50 may remain. The value 70 lies outside both ranges and must still
    // come through unclamped.
    p.fNombre.SetLimits(1, 2);
    EXPECT_EQ(ReadInto(p, bytes), 0);
    EXPECT_EQ(uint32_t(p.fNombre), 70u);
    EXPECT_EQ(p.fNombre.Min(), 0);
    EXPECT_EQ(p.fNombre.Max(), 100);

    // Other limits are kept as stored: the step's lower limit 10 (the double at 72 + 8) becomes 3.
    bytes[80 + 6] = 0x08;
    // With the low bytes zero, the little-endian double 0x4024000000000000 is 10 and
    // 0x4008000000000000 is 3, so only the top two bytes need setting.
    bytes[80 + 7] = 0x40;
    SegParam q;
    EXPECT_EQ(ReadInto(q, bytes), 0);
    EXPECT_EQ(q.fPas.Min(), 3);

    // A failed read still leaves the count limits as they must be.
    SegParam r;
    r.fNombre.SetLimits(7, 9);
    // 60 bytes end after the first 48 + 6 + 6, well before the count at 96. The limits must
    // therefore be put back even when the count itself is never reached.
    EXPECT_NE(ReadInto(r, bytes.substr(0, 60)), 0);
    EXPECT_EQ(r.fNombre.Min(), 0);
    EXPECT_EQ(r.fNombre.Max(), 100);
}

TEST(ContourParam, NameAndSidesOnDisk) {
    // Records live in their own blocks: the largest one is made the way the preferences make it.
    ContourParam* fresh = new ContourParam;
    ASSERT_NE(fresh, nullptr);
    // The default name is taken from message 305. The next check pins its text, so rewording the
    // message breaks that one and not this one.
    EXPECT_EQ(fresh->fNom.Text(), GetKorMessage(305));
    EXPECT_EQ(fresh->fNom.Text(), "Room");
    delete fresh;

    ContourParam p;
    SetContourFields(p);
    std::string fixture = LoadHexFixture("model/ContourParam-set.hex");
    EXPECT_EQ(WrittenBytes(p), fixture) << HexDump(WrittenBytes(p));

    ContourParam q;
    // Reads the stored fixture rather than the bytes just written, so a mistake made the same way
    // in writing and reading cannot cancel itself out.
    EXPECT_EQ(ReadInto(q, fixture), 0);
    EXPECT_EQ(int16_t(q.fTexture), 1);
    EXPECT_EQ(int16_t(q.fEpaisseur), 2);
    EXPECT_EQ(uint32_t(q.fHachure), 3u);
    EXPECT_EQ(uint32_t(q.fCouleur), 0x123456u);
    EXPECT_EQ(q.fFerme, 0);
    EXPECT_EQ(q.fSwitch2, 2);
    EXPECT_EQ(q.fSwitch3, 3);
    EXPECT_EQ(q.fContour, 0);
    EXPECT_EQ(uint32_t(q.fReserve), 9u);
    EXPECT_EQ(q.fRayon.Get(), 30000);
    EXPECT_EQ(q.fHauteur.Get(), 260000);
    EXPECT_EQ(uint32_t(q.fCotes), 8u);
    EXPECT_EQ(q.fNom.Text(), "Kitchen");
    EXPECT_EQ(uint32_t(q.fCouleurInt), 0x789ABCu);
}

TEST(ContourParam, LongNameRoundTripAndTheSingleSwitch) {
    // The longest name the text holds, with Mac Roman letters ("é" is 0x8E).
    std::string name;
    // Every seventh character, from the first, is 0x8E and the others follow the alphabet: i = 0
    // gives 0x8E, 1 gives 'b', 7 gives 0x8E and 8 gives 'i'. A lost or shifted character therefore
    // changes the text.
    for (int i = 0; i < 2047; ++i)
        name += i % 7 == 0 ? char(0x8E) : char('a' + i % 26);
    ContourParam p;
    p.fNom.SetStr(name);
    p.fUnique = 0;
    // Makes sure the text took all 2047 characters before the disk is involved; otherwise the
    // comparison after reading would prove nothing about the full length.
    ASSERT_EQ(p.fNom.Text(), name);

    ContourParam q;
    // The opposite of the writer's 0: the 1 must survive the read, since this switch belongs to
    // the object and not to the stored record.
    q.fUnique = 1;
    EXPECT_EQ(ReadInto(q, WrittenBytes(p)), 0);
    EXPECT_EQ(q.fNom.Text(), name);
    EXPECT_EQ(q.fUnique, 1);
    // A new record starts at 0, so the 1 checked above can only be the one set by hand.
    EXPECT_EQ(ContourParam().fUnique, 0);
}
