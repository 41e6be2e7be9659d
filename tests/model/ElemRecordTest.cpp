// Element records: the common parts of each intermediate class with a history behind them,
// written byte for byte as the hand-written fixtures say and read back equal; the type-code
// table with its dated readers and unknown codes; and damaged records, whose history counts and
// lengths are checked against the bytes the record holds. A record that cannot be read is kept as
// its bytes.

#include "support/ElemRecord.h"
#include "ElemTestKinds.h"

#include "model/elements/ElemInconnu.h"
#include "model/settings/ElemParam.h"

#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The common attributes every fixture holds.
void FillCommon(ElemBase* e) {
    ElemParam p = test_records::Reglages();
    e->SetElemParam(&p);
    e->SetIDPere(10);
    e->SetIDFrereP(11);
    e->SetIDMere(12);
    e->SetIDFrereM(13);
    e->SetIDFils(14);
    e->IncNbUtilisation(2);
    e->SetCouleur(0x123456); // kinds below Element3D
    e->SetTexture(3);        // kinds below ElementTE
    e->SetEpaisseur(2);
    e->SetBrosse(5); // kinds below ElementTEB
}

// The fixture with the in-memory record size put in its place (bytes 8 to 11).
std::string Expected(const char* fixture, uint32_t recordSize) {
    std::string bytes = LoadHexFixture(fixture);
    std::memcpy(bytes.data() + 8, &recordSize, 4);
    return bytes;
}

// Reads records into base from bytes holding one chunk's worth of records; each element's own
// code goes to codes.
OSErr ReadRecords(BaseDD& base, const std::string& bytes, int n, std::vector<OSErr>* codes,
                  int32_t* left = nullptr) {
    return ReadFromBytes(
        bytes,
        [&](TKorFile* f) {
            for (int i = 0; i < n; ++i) {
                OSErr code = 0;
                if (OSErr err = base.ReadElement(f, int32_t(bytes.size()), &code)) return err;
                if (codes) codes->push_back(code);
            }
            return OSErr(0);
        },
        left);
}

class ElemRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    }

    // Writes an element of kind K with the common attributes and the history the fill function
    // gives it, checks it against the fixture, reads the fixture back into another base and
    // checks that the element read writes the same bytes.
    template <class K>
    void CheckKind(const char* fixture, uint32_t n, uint32_t m, uint32_t function,
                   void (*fill)(Historique*)) {
        // Fresh bases for each kind: the first element of each is born first.
        BaseDD base;
        BaseDD lue;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        bool withHistory = fill != nullptr;
        Historique* h = nullptr;
        K* e = NouvelElement<K>(base, withHistory, function, n, m, &h);
        ASSERT_NE(e, nullptr);
        FillCommon(e);
        if (fill) fill(h);
        uint32_t id = Ajoute(base, e);
        e = static_cast<K*>(base.GetElem(id));
        // The addition counted the history's references (element 1 is this one): the fixture
        // holds 2.
        e->IncNbUtilisation(2 - e->GetNbUtilisation());
        std::string expected = Expected(fixture, e->GetTaille());
        std::string bytes = test_records::RecordOf(e);
        base.Unlock();
        EXPECT_EQ(bytes, expected) << HexDump(bytes);

        std::vector<OSErr> codes;
        int32_t left = -1;
        ASSERT_EQ(ReadRecords(lue, expected, 1, &codes, &left), 0);
        EXPECT_EQ(codes, std::vector<OSErr>{0});
        EXPECT_EQ(left, 0);
        ASSERT_EQ(lue.GetNbElem(), 1u);
        auto* read = dynamic_cast<K*>(lue.GetElem(1));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetTaille(), sizeof(K) + read->GetTailleHistorique());
        EXPECT_EQ(read->GetTailleMax(), read->GetTaille());
        EXPECT_EQ(test_records::RecordOf(read), expected);
        lue.Unlock();
    }

    ScopedTestKinds kinds;
    BaseDD base;
    BaseDD lue;
};

TEST_F(ElemRecordTest, EachIntermediateClassWritesItsPartsAndItsHistoryAsStored) {
    CheckKind<KindBase>("model/ElemBase-historique.hex", 1, 0, 3001, [](Historique* h) {
        PntC p;
        XPoint3 at(1.5, -2, 1000);
        XVecteur3 up(0, 0, 1000);
        p.Init(eExtremite, &at, 2, 5, 0, -1, &up, 1, 1);
        h->SetPntC(p, 1);
    });
    CheckKind<Kind3D>("model/Element3D-historique.hex", 2, 1, 1234, [](Historique* h) {
        h->SetPntC(Libre(10, 20, 30), 1);
        PntC x;
        XPoint3 at(0.25, 0, 0);
        XVecteur3 v(1, 2, 3);
        x.Init(eIntersection, &at, 1, 7, 2, 8, &v, 0, 0);
        h->SetPntC(x, 2);
        h->SetParam(2.5, 1);
        EXPECT_EQ(h->GetTaille(), 156u); // 12 + 2 x 68 + 8
    });
    CheckKind<KindTE>("model/ElementTE-historique.hex", 0, 2, 7, [](Historique* h) {
        h->SetParam(1000, 1);
        h->SetParam(-0.5, 2);
    });
    CheckKind<KindTEB>("model/ElementTEB-historique.hex", 1, 1, 2, [](Historique* h) {
        PntC p;
        XPoint3 at(-1, 0, 0.5);
        XVecteur3 v(0, 1000, 0);
        p.Init(eExtremiteAuto, &at, 3, 0, 0, 0, &v, 1, 0);
        h->SetPntC(p, 1);
        h->SetParam(4, 1);
    });
    CheckKind<KindTx>("model/ElementTx-sans-historique.hex", 0, 0, 0, nullptr);
}

TEST_F(ElemRecordTest, FlatKindsWriteTheElement3DPart) {
    // ElementPlat adds no field: its record is the Element3D one under its own type code.
    KindPlat* e = NouvelElement<KindPlat>(base);
    FillCommon(e);
    uint32_t id = Ajoute(base, e);
    std::string bytes = test_records::RecordOf(base.GetElem(id));
    std::string expected = LoadHexFixture("model/ElementTx-sans-historique.hex");
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(12), expected.substr(12));
    EXPECT_EQ(bytes[0], char(kTypeTestPlat));
}

TEST_F(ElemRecordTest, ReservedValuesAreCarriedUnchanged) {
    std::string bytes = Expected("model/Element3D-historique.hex", sizeof(Kind3D) + 156);
    bytes[42] = 0x34; // ElemBase's reserved value 0x1234
    bytes[43] = 0x12;
    bytes[78] = char(0xFE); // Element3D's reserved value -2
    bytes[79] = char(0xFF);
    ASSERT_EQ(ReadRecords(lue, bytes, 1, nullptr), 0);
    auto* e = static_cast<Kind3D*>(lue.GetElem(1));
    EXPECT_EQ(e->GetReserve(), 0x1234);
    EXPECT_EQ(e->GetReserve3D(), -2);
    EXPECT_EQ(test_records::RecordOf(e), bytes);
}

TEST_F(ElemRecordTest, ColoursOfOldFilesComeFromThePalette) {
    std::string bytes = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    bytes[80] = 5; // colour 5: a palette index in a file of colour level 0
    bytes[81] = bytes[82] = bytes[83] = 0;
    ASSERT_EQ(ReadFromBytes(bytes,
                            [&](TKorFile* f) {
                                f->SetColorLevel(0);
                                return lue.ReadElement(f, int32_t(bytes.size()), nullptr);
                            }),
              0);
    EXPECT_EQ(lue.GetElem(1)->GetCouleur(true), Index2BColor(5));
}

TEST_F(ElemRecordTest, ReadingMarksTheElementShownAndStaleAndKeepsTheCounterAbove) {
    std::string bytes = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    uint32_t flags = 0x8003; // selected, pickable, selectable: no display bit, nothing stale
    uint32_t birth = 40, death = 52;
    std::memcpy(bytes.data() + 44, &flags, 4);
    std::memcpy(bytes.data() + 48, &birth, 4);
    std::memcpy(bytes.data() + 52, &death, 4);
    ASSERT_EQ(ReadRecords(lue, bytes, 1, nullptr), 0);
    EXPECT_EQ(lue.GetElem(1)->GetFlags(), 0x8003u | 0x100 | 0x400 | 0x61000);
    EXPECT_EQ(lue.GetNOFonc(), 52u);
}

// ---- The type-code table

class ReaderOld {
public:
    static OSErr Read(ElemBase* e, TKorFile* file) {
        // An older layout: the common part, then one extra byte this kind no longer keeps.
        uint8_t gone = 0;
        return OrErr({e->ElemBase::Read(file), file->Read(&gone)});
    }
};

TEST_F(ElemRecordTest, OlderCodesAreReadByTheirDatedReaders) {
    auto genre = ElemTypeTable::GenreDe<KindBase>(0x100000F8);
    genre.anciens.push_back({0xF8, &ReaderOld::Read});
    ASSERT_EQ(ElemTypeTable::Enregistrer(genre), 0);

    std::string bytes = Expected("model/ElemBase-historique.hex", 0);
    bytes[0] = char(0xF8);
    uint32_t length = 151; // one byte more before the history
    std::memcpy(bytes.data() + 4, &length, 4);
    bytes.insert(78, 1, char(0x55));
    std::vector<OSErr> codes;
    int32_t left = -1;
    ASSERT_EQ(ReadRecords(lue, bytes, 1, &codes, &left), 0);
    EXPECT_EQ(codes, std::vector<OSErr>{0});
    EXPECT_EQ(left, 0);
    ElemBase* e = lue.GetElem(1);
    EXPECT_TRUE(e->HasHistorique());
    EXPECT_EQ(e->GetTailleHistorique(), 80u);
    Historique* h = nullptr;
    e->GetHistorique(&h);
    EXPECT_EQ(h->GetNumFonction(), 3001u);
}

TEST_F(ElemRecordTest, TheTableRefusesEntriesThatCollide) {
    EXPECT_EQ(ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<KindBase>(kTypeTestBase)), 0)
        << "the same code replaces the entry";
    auto clash = ElemTypeTable::GenreDe<Kind3D>(0x1000);
    clash.anciens.push_back({kTypeTestTE, &ReaderOld::Read}); // read by KindTE already
    EXPECT_EQ(ElemTypeTable::Enregistrer(clash), -1);
    ElemTypeTable::Genre empty;
    empty.code = 0x99;
    EXPECT_EQ(ElemTypeTable::Enregistrer(empty), -1);
    ElemTypeTable::Lecture l;
    EXPECT_FALSE(ElemTypeTable::Trouver(0x1000, &l));
    ASSERT_TRUE(ElemTypeTable::Trouver(kTypeTestTE, &l));
    EXPECT_EQ(l.genre->taille, sizeof(KindTE));
    EXPECT_EQ(l.lire, nullptr);
}

TEST_F(ElemRecordTest, AnUnknownCodeIsKeptAsItsBytesAndTheNextRecordsKeepTheirIDs) {
    std::string unknown = Expected("model/ElemBase-historique.hex", 0);
    unknown[0] = 0x77;
    std::string next = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    std::vector<OSErr> codes;
    int32_t left = -1;
    ASSERT_EQ(ReadRecords(lue, unknown + next, 2, &codes, &left), 0);
    EXPECT_EQ(codes, (std::vector<OSErr>{-1, 0}));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(lue.GetNbIllisibles(), 1u);
    ASSERT_EQ(lue.GetNbElem(), 2u);
    ElemBase* kept = lue.GetElem(1);
    EXPECT_TRUE(kept->Is(ElemBase::kMort));
    EXPECT_FALSE(kept->HasHistorique());
    EXPECT_FALSE(kept->EstEffacable());
    EXPECT_EQ(kept->GetTaille(), ElemInconnu::Taille(uint32_t(unknown.size() - 12)));
    EXPECT_EQ(test_records::RecordOf(kept), unknown);
    EXPECT_EQ(lue.GetElem(2)->GetType(), kTypeTestTx);
    EXPECT_EQ(test_records::RecordOf(lue.GetElem(2)), next);
}

// ---- Damaged records

TEST_F(ElemRecordTest, AHistoryLargerThanTheRecordIsNotReadAndTheRecordKeepsItsPlace) {
    std::string bad = Expected("model/Element3D-historique.hex", sizeof(Kind3D) + 156);
    // The stored record size claims 2 GB and the history 50 million points: neither is
    // trusted to size anything.
    uint32_t huge = 0x7FFFFFF0, points = 50000000;
    std::memcpy(bad.data() + 8, &huge, 4);
    std::memcpy(bad.data() + 84, &points, 4);
    std::string next = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    std::vector<OSErr> codes;
    int32_t left = -1;
    ASSERT_EQ(ReadRecords(lue, bad + next, 2, &codes, &left), 0);
    EXPECT_EQ(codes, (std::vector<OSErr>{Historique::kErrTaille, 0}));
    EXPECT_EQ(left, 0);
    ElemBase* e = lue.GetElem(1);
    EXPECT_TRUE(e->Is(ElemBase::kMort));
    EXPECT_FALSE(e->HasHistorique());
    EXPECT_EQ(e->GetCouleur(true), 0u) << "nothing of what was read before the failure stays";
    EXPECT_EQ(e->GetTaille(), ElemInconnu::Taille(uint32_t(bad.size() - 12)));
    EXPECT_EQ(test_records::RecordOf(e), bad) << "kept as it was stored";
    EXPECT_EQ(lue.GetElem(2)->GetType(), kTypeTestTx);
}

TEST_F(ElemRecordTest, AHistoryWhoseParametersOverrunTheRecordIsRefused) {
    std::string bad = Expected("model/ElemBase-historique.hex", 0);
    uint32_t params = 1; // 8 more bytes than the record holds (the next record's)
    std::memcpy(bad.data() + 86, &params, 4);
    std::string next = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    std::vector<OSErr> codes;
    ASSERT_EQ(ReadRecords(lue, bad + next, 2, &codes), 0);
    EXPECT_EQ(codes, (std::vector<OSErr>{Historique::kErrTaille, 0}));
    EXPECT_EQ(lue.GetElem(2)->GetType(), kTypeTestTx);
    EXPECT_EQ(test_records::RecordOf(lue.GetElem(2)), next);
}

TEST_F(ElemRecordTest, ALengthTheChunkCannotHoldEndsTheChunk) {
    std::string bytes = Expected("model/ElementTx-sans-historique.hex", sizeof(KindTx));
    for (int32_t length : {3, 77, -5, 0x7FFFFFF0}) {
        std::string bad = bytes;
        std::memcpy(bad.data() + 4, &length, 4);
        BaseDD other;
        ASSERT_EQ(other.IBaseDD(nullptr, 0, 0), 0);
        EXPECT_EQ(ReadRecords(other, bad, 1, nullptr), BaseDD::kErrRecord) << length;
        EXPECT_EQ(other.GetNbElem(), 0u);
    }
}

TEST_F(ElemRecordTest, AFileEndingInsideARecordFailsIt) {
    std::string bytes = Expected("model/ElemBase-historique.hex", 0);
    // Cut inside the header: the chunk cannot go on.
    EXPECT_EQ(ReadRecords(lue, bytes.substr(0, 5), 1, nullptr), kErrEndOfFile);
    EXPECT_EQ(lue.GetNbElem(), 0u);
    // Cut inside the common part or the history, the chunk claiming the whole record: the
    // record keeps its place, dead and without history.
    for (size_t cut : {size_t(40), size_t(90), bytes.size() - 1}) {
        BaseDD other;
        ASSERT_EQ(other.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        std::string part = bytes.substr(0, cut);
        ASSERT_EQ(ReadFromBytes(part,
                                [&](TKorFile* f) {
                                    return other.ReadElement(f, int32_t(bytes.size()), &code);
                                }),
                  0)
            << cut;
        EXPECT_NE(code, 0) << cut;
        ASSERT_EQ(other.GetNbElem(), 1u) << cut;
        auto* e = dynamic_cast<ElemInconnu*>(other.GetElem(1));
        ASSERT_NE(e, nullptr) << cut;
        EXPECT_TRUE(e->Is(ElemBase::kMort)) << cut;
        EXPECT_FALSE(e->HasHistorique()) << cut;
        // The bytes the file does not hold cannot be kept: a placeholder holds the ID.
        EXPECT_FALSE(e->OctetsConserves()) << cut;
        EXPECT_TRUE(e->EstEffacable()) << cut;
    }
}

} // namespace
