// The element chunk read with the helper thread that touches the records' room ahead of the
// reader: the records read are those read without it, byte for byte, in a chunk large enough for
// the room to grow (and move) during the reading; a damaged chunk still gives its error and leaves
// the base as it was.

#include "ElemTestKinds.h"

#include "foundation/AidePages.h"
#include "foundation/TKorFile.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kData = FourCC("DATA");
// The stored size of a Kind3D record (the chunk's last one).
constexpr size_t kRecord3D = 84;

void Put32(std::string& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

std::string Chunk(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, kData); });
}

OSErr Read(BaseDD& base, const std::string& chunk) {
    return ReadFromBytes(
        chunk.substr(4), [&](TKorFile* f) { return base.ReadListe(f); }, nullptr);
}

class ElemChunkAideTest : public ::testing::Test {
protected:
    void TearDown() override { AidePages::FixerMode(AidePages::Mode::Auto); }

    // n elements: plain ones of every colour and segments with histories, a plain one last. The
    // records take about twice as much room in memory as in the chunk: the room reserved for the
    // chunk grows during the reading.
    static std::string Document(uint32_t n) {
        BaseDD b;
        EXPECT_EQ(b.IBaseDD(nullptr, 0, 0), 0);
        b.AgrandirTable(n);
        for (uint32_t i = 0; i < n; ++i) {
            if (i % 3 == 1 && i + 1 < n) {
                Historique* h = nullptr;
                auto* s = NouvelElement<KindSeg>(b, true, 3000 + i % 50, 2, 1 + i % 4, &h);
                h->SetPntC(Libre(i, 2.0 * i, 0), 1);
                h->SetPntC(Libre(i + 0.5, -1.0 * i, 3), 2);
                h->SetParam(0.25 * i, 1);
                s->SetCouleur(i);
                Ajoute(b, s);
            } else {
                auto* e = NouvelElement<Kind3D>(b);
                e->SetCouleur(0xFFFFFF - i);
                e->SetCalque(1 + i % 7);
                Ajoute(b, e);
            }
            b.Unlock();
        }
        std::string chunk = Chunk(b);
        b.Unlock();
        return chunk;
    }
    static void Occupy(BaseDD& b) {
        ASSERT_EQ(b.IBaseDD(nullptr, 0, 0), 0);
        Kind3D* e = NouvelElement<Kind3D>(b);
        e->SetCouleur(0xABCDEF);
        Ajoute(b, e);
        b.Unlock();
    }

    ScopedTestKinds kinds;
};

TEST_F(ElemChunkAideTest, TheRecordsReadWithTheHelperAreThoseReadWithout) {
    for (uint32_t n : {3000u, 15000u}) {
        const std::string chunk = Document(n);
        std::string lus[2];
        for (int avecAide = 0; avecAide < 2; ++avecAide) {
            AidePages::FixerMode(avecAide ? AidePages::Mode::Toujours : AidePages::Mode::Jamais);
            const uint64_t avant = AidePages::Demarrages();
            BaseDD b;
            Occupy(b);
            ASSERT_EQ(Read(b, chunk), 0) << n;
            ASSERT_EQ(b.GetNbElem(), n);
            EXPECT_FALSE(b.IsLocked());
            EXPECT_EQ(b.GetElem(n)->GetCouleur(true), 0xFFFFFFu - (n - 1));
            b.Unlock();
            if (avecAide)
                // Started for the room, and again after each time the room grew.
                EXPECT_GE(AidePages::Demarrages(), avant + 2) << n;
            else
                EXPECT_EQ(AidePages::Demarrages(), avant);
            lus[avecAide] = Chunk(b);
            b.Unlock();
        }
        EXPECT_EQ(lus[0], chunk) << n;
        EXPECT_EQ(lus[1], chunk) << n;
    }
}

TEST_F(ElemChunkAideTest, ADamagedChunkStillGivesItsErrorWithTheHelperRunning) {
    AidePages::FixerMode(AidePages::Mode::Toujours);
    const std::string good = Document(15000);
    const uint32_t count = uint32_t(15000);
    std::string moreRecords = good;
    Put32(moreRecords, 8, count + 1);
    std::string pastChunk = good;
    Put32(pastChunk, good.size() - kRecord3D + 4, uint32_t(kRecord3D + 8));
    // Cut two thirds of the way through, the chunk's length saying so.
    std::string cut = good.substr(0, good.size() * 2 / 3);
    Put32(cut, 4, uint32_t(cut.size() - 8));
    struct Cas {
        const char* what;
        const std::string& bytes;
    };
    const Cas cases[] = {
        {"a count beyond the records", moreRecords},
        {"the last record running past the chunk", pastChunk},
        {"the chunk cut inside a record", cut},
    };
    for (const Cas& c : cases) {
        BaseDD b;
        Occupy(b);
        const uint64_t avant = AidePages::Demarrages();
        EXPECT_NE(Read(b, c.bytes), 0) << c.what;
        EXPECT_GT(AidePages::Demarrages(), avant) << c.what;
        ASSERT_EQ(b.GetNbElem(), 1u) << c.what;
        EXPECT_EQ(b.GetElem(1)->GetCouleur(true), 0xABCDEFu) << c.what;
        b.Unlock();
        EXPECT_FALSE(b.IsLocked()) << c.what;
    }
}

} // namespace
