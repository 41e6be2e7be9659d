// The element chunk of a database: written byte for byte as the hand-written fixture says, read
// back equal, written again identically; an empty base; damaged chunks, which leave the base as it
// was; records that cannot be read, which keep their place, are counted and are written back as
// they were read.

#include "ElemTestKinds.h"

#include "foundation/TKorFile.h"
#include "model/elements/ElemInconnu.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kData = FourCC("DATA");
// Where the in-memory record sizes lie in the fixture: 12 bytes of chunk header, then 8 into each
// record.
constexpr size_t kTaille1 = 12 + 8;
constexpr size_t kTaille2 = 12 + 84 + 8;

void Put32(std::string& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// The fixture with the in-memory sizes of the test kinds put in their places.
std::string Fixture() {
    std::string bytes = LoadHexFixture("model/BaseDD-DATA.hex");
    Put32(bytes, kTaille1, uint32_t(sizeof(Kind3D)));
    Put32(bytes, kTaille2, uint32_t(sizeof(KindSeg) + Historique::Taille(1, 1)));
    return bytes;
}

// The chunk with a record of an unknown kind between known ones, the in-memory sizes of the known
// records put in their places.
std::string FixtureInconnu() {
    std::string bytes = LoadHexFixture("model/BaseDD-DATA-inconnu.hex");
    for (size_t record : {12, 96, 267})
        Put32(bytes, record + 8, uint32_t(sizeof(Kind3D)));
    return bytes;
}

std::string Chunk(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, kData); });
}

// Reads a chunk (its tag skipped, as the document reader consumes it) followed by `after`.
OSErr Read(BaseDD& base, const std::string& chunk, int32_t* left, const std::string& after = "") {
    return ReadFromBytes(
        chunk.substr(4) + after, [&](TKorFile* f) { return base.ReadListe(f); }, left);
}

class ElemChunkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    }
    void TearDown() override {
        base.Unlock();
        lue.Unlock();
    }

    // The two elements of the fixture, built by one operation.
    void Build(BaseDD& b) {
        Kind3D* father = NouvelElement<Kind3D>(b);
        father->SetCalque(1);
        father->SetCouleur(0xFF0000);
        Ajoute(b, father, 1);
        b.Unlock();
        Historique* h = nullptr;
        KindSeg* child = NouvelElement<KindSeg>(b, true, 3001, 1, 1, &h);
        PntC p;
        XPoint3 at(10, 0, 0);
        p.Init(eExtremite, &at, 1, 1, 0, 0, nullptr, 0, 0);
        h->SetPntC(p, 1);
        h->SetParam(2.5, 1);
        child->SetCalque(1);
        child->SetCouleur(0x123456);
        child->SetTexture(1);
        child->SetIDPere(1);
        Ajoute(b, child, 0);
        b.Unlock();
        b.GetElem(1)->MiseAJourFamille(0);
        b.Unlock();
    }
    // A base holding one element of its own, with function counter 7.
    void Occupy(BaseDD& b) {
        Kind3D* e = NouvelElement<Kind3D>(b);
        e->SetCouleur(0xABCDEF);
        Ajoute(b, e);
        b.Unlock();
        b.SetNOFonc(7);
    }
    void CheckOccupied(BaseDD& b) {
        ASSERT_EQ(b.GetNbElem(), 1u);
        EXPECT_EQ(b.GetElem(1)->GetCouleur(true), 0xABCDEFu);
        EXPECT_EQ(b.GetNOFonc(), 7u);
        b.Unlock();
    }

    ScopedTestKinds kinds;
    BaseDD base;
    BaseDD lue;
};

TEST_F(ElemChunkTest, TheChunkIsWrittenAsStoredReadBackAndWrittenAgainIdentically) {
    Build(base);
    const std::string expected = Fixture();
    int32_t need = 0;
    base.DoNeedDataDiskSpace(need);
    EXPECT_EQ(need, int32_t(expected.size()));
    const std::string bytes = Chunk(base);
    EXPECT_EQ(bytes, expected) << HexDump(bytes);
    EXPECT_FALSE(base.IsLocked());

    Occupy(lue);
    int32_t left = -1;
    ASSERT_EQ(Read(lue, expected, &left), 0);
    EXPECT_EQ(left, 0);
    ASSERT_EQ(lue.GetNbElem(), 2u) << "the records read replace those held";
    EXPECT_FALSE(lue.IsLocked());
    EXPECT_EQ(lue.GetNOFonc(), 7u) << "the counter stays above every birth read";
    auto* father = dynamic_cast<Kind3D*>(lue.GetElem(1));
    auto* child = dynamic_cast<KindSeg*>(lue.GetElem(2));
    ASSERT_NE(father, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(father->GetBase(), &lue);
    EXPECT_EQ(father->GetCouleur(true), 0xFF0000u);
    EXPECT_EQ(lue.GetElem(1)->GetFirstEnfant(), child);
    EXPECT_EQ(child->GetNaissance(), 1u);
    Historique* h = nullptr;
    ASSERT_EQ(child->GetHistorique(&h), 0);
    EXPECT_EQ(h->GetNumFonction(), 3001u);
    EXPECT_EQ(child->GetTaille(), sizeof(KindSeg) + 88);
    // Regenerated from its father's point 1 (Kind3D has none: the stored point stands in).
    EXPECT_EQ(child->ExecuteHistos(), 0);
    EXPECT_EQ(child->a, XPoint3(10, 0, 0));
    lue.Unlock();

    // A second write of what was read gives the same bytes.
    BaseDD again;
    ASSERT_EQ(again.IBaseDD(nullptr, 0, 0), 0);
    ASSERT_EQ(Read(again, expected, nullptr), 0);
    EXPECT_EQ(Chunk(again), expected);
}

TEST_F(ElemChunkTest, AnEmptyBaseWritesAnEmptyChunk) {
    const std::string empty = Chunk(base);
    EXPECT_EQ(empty, ParseHexFixture("41 54 41 44  04 00 00 00  00 00 00 00"));
    Occupy(lue);
    int32_t left = -1;
    ASSERT_EQ(Read(lue, empty, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(lue.GetNbElem(), 0u);
}

TEST_F(ElemChunkTest, ADamagedChunkLeavesTheBaseAsItWas) {
    const std::string good = Fixture();
    const std::string after = "INIF"; // what follows the chunk
    struct Cas {
        const char* what;
        std::string bytes;
        int32_t left; // bytes left after the reading
    };
    std::string moreRecords = good;
    Put32(moreRecords, 8, 3);
    std::string hugeCount = good;
    Put32(hugeCount, 8, 1000);
    std::string pastFile = good;
    Put32(pastFile, 4, 264 + 100);
    std::string pastChunk = good;
    Put32(pastChunk, 12 + 84 + 4, 168 + 8);
    std::string trailing = good + std::string(4, '\0');
    Put32(trailing, 4, 264 + 4);
    std::string tooShort = good.substr(0, 8);
    Put32(tooShort, 4, 0);
    std::string headerCut = good.substr(0, 12 + 84 + 6);
    Put32(headerCut, 4, 84 + 4 + 6);
    const Cas cases[] = {
        {"a count beyond the records", moreRecords, 4},
        {"a count the bytes cannot hold", hugeCount, 4},
        {"a length beyond the file", pastFile, 0},
        {"a record running past the chunk", pastChunk, 4},
        {"bytes after the records", trailing, 4},
        {"a length below the count", tooShort, 4},
        {"a record header cut short", headerCut, 4},
    };
    for (const Cas& c : cases) {
        BaseDD b;
        ASSERT_EQ(b.IBaseDD(nullptr, 0, 0), 0);
        Occupy(b);
        int32_t left = -1;
        EXPECT_NE(Read(b, c.bytes, &left, after), 0) << c.what;
        EXPECT_EQ(left, c.left) << c.what;
        CheckOccupied(b);
        EXPECT_FALSE(b.IsLocked()) << c.what;
    }
}

TEST_F(ElemChunkTest, ARecordThatCannotBeReadKeepsItsPlace) {
    std::string bytes = Fixture();
    bytes[12] = char(0xEE); // record 1: a type code no kind reads
    int32_t left = -1;
    ASSERT_EQ(Read(lue, bytes, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(lue.GetNbIllisibles(), 1u);
    ASSERT_EQ(lue.GetNbElem(), 2u);
    EXPECT_TRUE(lue.GetElem(1)->Is(ElemBase::kMort));
    EXPECT_FALSE(lue.GetElem(2)->Is(ElemBase::kMort));
    EXPECT_EQ(lue.GetElem(2)->GetIDPere(), 1u) << "the IDs after it did not move";
    lue.Unlock();
    EXPECT_EQ(Chunk(lue), bytes);
}

TEST_F(ElemChunkTest, ARecordOfAnUnknownKindIsCountedAndWrittenBackUnchanged) {
    const std::string bytes = FixtureInconnu();
    int32_t left = -1;
    ASSERT_EQ(Read(lue, bytes, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(lue.GetNbIllisibles(), 1u);
    ASSERT_EQ(lue.GetNbElem(), 4u);
    auto* inconnu = dynamic_cast<ElemInconnu*>(lue.GetElem(3));
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->GetTypeFichier(), 0x300000F9u);
    EXPECT_EQ(inconnu->GetType(), 0u) << "taken for no kind";
    EXPECT_TRUE(inconnu->Is(ElemBase::kMort));
    EXPECT_FALSE(inconnu->Is(ElemBase::kVivant));
    EXPECT_FALSE(inconnu->EstEffacable());
    EXPECT_EQ(inconnu->GetIDPere(), 0u) << "none of its fields is taken";
    EXPECT_EQ(inconnu->GetNaissance(), 0u);
    EXPECT_EQ(lue.GetNOFonc(), 3u);
    EXPECT_EQ(lue.GetElem(4)->GetIDPere(), 2u);
    EXPECT_EQ(lue.GetElem(4)->GetCouleur(true), 0x123456u);
    lue.Unlock();
    const std::string written = Chunk(lue);
    EXPECT_EQ(written, bytes) << HexDump(written);

    // A base that reads without trouble counts none.
    ASSERT_EQ(Read(lue, Fixture(), nullptr), 0);
    EXPECT_EQ(lue.GetNbIllisibles(), 0u);
}

TEST_F(ElemChunkTest, ACompactionKeepsAnUnknownRecordAndRenumbersItsFamilyLinks) {
    const std::string bytes = FixtureInconnu();
    ASSERT_EQ(Read(lue, bytes, nullptr), 0);
    lue.Compacter();
    ASSERT_EQ(lue.GetNbElem(), 3u) << "only the killed record went";
    // Record 1 gone, every ID one lower: the father's first child, the unknown record's father
    // and father brother, the last record's father.
    std::string expected = bytes.substr(0, 12) + bytes.substr(96);
    Put32(expected, 4, 343 - 84);
    Put32(expected, 8, 3);
    Put32(expected, 12 + 34, 2);
    Put32(expected, 96 + 18, 1);
    Put32(expected, 96 + 22, 3);
    Put32(expected, 183 + 18, 1);
    const std::string written = Chunk(lue);
    EXPECT_EQ(written, expected) << HexDump(written);
}

TEST_F(ElemChunkTest, ANegativeUseCountIsRefusedAndNothingOfTheRecordIsTaken) {
    std::string bytes = Fixture();
    Put32(bytes, 96 + 38, 0xFFFFFFFF); // record 2: use count -1
    ASSERT_EQ(Read(lue, bytes, nullptr), 0);
    EXPECT_EQ(lue.GetNbIllisibles(), 1u);
    ASSERT_EQ(lue.GetNbElem(), 2u);
    ElemBase* e = lue.GetElem(2);
    EXPECT_NE(dynamic_cast<ElemInconnu*>(e), nullptr);
    EXPECT_TRUE(e->Is(ElemBase::kMort));
    EXPECT_EQ(e->GetNbUtilisation(), 0);
    EXPECT_EQ(e->GetIDPere(), 0u);
    EXPECT_EQ(e->GetCouleur(true), 0u);
    EXPECT_FALSE(e->HasHistorique());
    lue.Unlock();
    EXPECT_EQ(Chunk(lue), bytes) << "the record is written back as it was read";
}

} // namespace

// A kind whose record writes four bytes more than its size declares.
class KindBavard : public Kind3D {
public:
    OSErr Write(TKorFile* file) override {
        const OSErr err = Kind3D::Write(file);
        const int32_t extra = 0;
        return OSErr(err | file->Write(&extra));
    }
};

TEST_F(ElemChunkTest, ARecordWritingMoreThanItDeclaresFailsTheChunk) {
    Build(base);
    Ajoute(base, NouvelElement<KindBavard>(base));
    base.Unlock();
    const std::string bytes = BytesWrittenBy([&](TKorFile* f) {
        EXPECT_EQ(base.WriteListe(f, kData), Liste::kErrChunk);
        return 0;
    });
    EXPECT_FALSE(base.IsLocked());
}

// Records of several sizes over several of the stream's buffers, the chunk written between
// other bytes: its length is that of its records, each header is read whole whatever its place in
// the buffer, and what is read is written again byte for byte.
TEST_F(ElemChunkTest, ALargeChunkAmongOtherBytesReadsAndWritesAgainIdentically) {
    constexpr uint32_t kNombre = 3000 * uint32_t(TKorFile::kBufferSize / 65536);
    for (uint32_t i = 0; i < kNombre; ++i) {
        if (i % 3 == 0) {
            Kind3D* e = NouvelElement<Kind3D>(base);
            e->SetCalque(i % 7);
            e->SetCouleur(i);
            Ajoute(base, e);
        } else {
            // Histories of 1 to 5 points and 1 to 3 parameters: records of five sizes.
            const uint32_t n = 1 + i % 5;
            const uint32_t m = 1 + i % 3;
            Historique* h = nullptr;
            KindSeg* s = NouvelElement<KindSeg>(base, true, 3000 + i, n, m, &h);
            for (uint32_t k = 1; k <= n; ++k)
                h->SetPntC(Libre(double(i), double(k), 0), k);
            for (uint32_t k = 1; k <= m; ++k)
                h->SetParam(double(i) + 0.5 * k, k);
            s->SetCouleur(0x10000 + i);
            Ajoute(base, s);
        }
        base.Unlock();
    }
    const std::string seul = Chunk(base);
    int32_t need = 0;
    base.DoNeedDataDiskSpace(need);
    ASSERT_EQ(int32_t(seul.size()), need);
    ASSERT_GT(seul.size(), 3u * TKorFile::kBufferSize);

    // Written after a buffer's worth and some more (the buffer flushed before the chunk's end) and
    // followed by more.
    const std::string avant(size_t(TKorFile::kBufferSize) + 4464, 'a');
    const std::string apres = "INIF";
    const std::string entre = BytesWrittenBy([&](TKorFile* f) {
        int32_t n = int32_t(avant.size());
        OSErr err = f->Write(avant.data(), &n);
        err = OSErr(err | base.WriteListe(f, kData));
        int32_t k = int32_t(apres.size());
        return OSErr(err | f->Write(apres.data(), &k));
    });
    EXPECT_EQ(entre, avant + seul + apres);

    int32_t left = -1;
    ASSERT_EQ(Read(lue, seul, &left, apres), 0);
    EXPECT_EQ(left, 4);
    ASSERT_EQ(lue.GetNbElem(), kNombre);
    for (uint32_t id : {1u, 2u, 1500u, 2999u, kNombre}) {
        ElemBase* e = lue.GetElem(id);
        EXPECT_EQ(e->GetCouleur(true), (id - 1) % 3 == 0 ? id - 1 : 0x10000 + id - 1) << id;
        Historique* h = nullptr;
        EXPECT_EQ(e->GetHistorique(&h) == 0, (id - 1) % 3 != 0) << id;
        if ((id - 1) % 3 != 0) EXPECT_EQ(h->GetNbPntC(), 1 + (id - 1) % 5) << id;
    }
    lue.Unlock();
    EXPECT_EQ(Chunk(lue), seul);
}
