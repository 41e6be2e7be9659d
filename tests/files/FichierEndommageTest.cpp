// Damaged and foreign files: every chunk truncated, its length made negative or lying, counts
// that do not match what a chunk holds, a missing end, a foreign head. Each gives its code and
// leaves the document it was read for as it was; chunks the reader does not know are passed over
// and reported once.

#include "FichierTestSupport.h"

#include "model/settings/TriParam.h"

#include <functional>

using namespace files_tests;
namespace kor = fichier_kor;

namespace {

// Builds one intact file from a document filled by RemplirDocument and records where each chunk
// lies in it. The tests damage copies of that file and read them through LitDansUnDocument, which
// checks what the read left behind as well as returning its code.
class FichierEndommage : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        DocTest source;
        RemplirDocument(*source.base);
        bon = Ecrit(source);
        chunks = Chunks(bon);
        // The loops and lookups below depend on this list, so a chunk missing from the source
        // stops the setup here instead of quietly shrinking the tests.
        ASSERT_EQ(chunks.size(), 15u);
    }

    // Reads bytes into a document holding one segment and settings of its own, and checks that
    // a failure leaves all of it, and the program's header record, as they were.
    OSErr LitDansUnDocument(const std::string& octets) {
        DocTest doc(1);
        Attribut attribut;
        const XPoint3 a(0, 0, 0), b(100, 0, 0);
        AjouteSeg(*doc.base, &a, &b, attribut, nullptr);
        doc.base->Unlock();
        // 77 and 5 are marks set on the base and on the settings, so a failed read that had
        // already stored part of what it read would show in either.
        doc.base->SetValeurDocument(77);
        doc.prefs->GetTriParam()->fTriCalques = 5;
        // The address tells whether the base object itself was swapped, which equal contents alone
        // would not show.
        BaseDD* avant = doc.base.get();
        // The header record is a global outside the document, so its format is noted separately.
        // It must be the same after a successful read too.
        const int32_t format = gFileEntete.GetFormat();
        const OSErr err = Lit(doc, octets);
        EXPECT_EQ(gFileEntete.GetFormat(), format);
        EXPECT_EQ(gNiveau, 0);
        // A successful read replaces the base and settings, so the checks below hold only for a
        // failure.
        if (err == 0) return err;
        EXPECT_EQ(doc.remplacements, 0);
        EXPECT_EQ(doc.base.get(), avant);
        EXPECT_EQ(doc.base->GetNbElem(), 1u);
        EXPECT_EQ(doc.base->GetValeurDocument(), 77);
        EXPECT_EQ(doc.prefs->GetTriParam()->fTriCalques, 5);
        EXPECT_TRUE(doc.alertes.empty());
        return err;
    }

    // The offsets in chunks are positions in bon. An edit that changes the size of a copy makes
    // them wrong for whatever lies after the edit.
    std::string bon;
    std::vector<Chunk> chunks;
};

std::string Coupe(const std::string& bytes, size_t n) {
    return bytes.substr(0, n);
}

// A chunk is a 4-byte tag, a 4-byte length, then the payload, so the length is at offset + 4. Only
// the announced length changes; the payload stays as it was.
std::string AvecLongueur(std::string bytes, const Chunk& c, int32_t longueur) {
    PutLong(bytes, c.offset + 4, longueur);
    return bytes;
}

} // namespace

TEST_F(FichierEndommage, TheUndamagedFileReads) {
    // Shows that the source file is good, so the failures in the other tests come from the damage
    // done to it.
    EXPECT_EQ(LitDansUnDocument(bon), 0);
}

TEST_F(FichierEndommage, EveryChunkTruncatedOrWithALyingLength) {
    for (const Chunk& c : chunks) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(LitDansUnDocument(Coupe(bon, c.offset + 2)), kErrEndOfFile) << "in the tag";
        // The end mark is a bare tag of 4 bytes, with no length or payload to damage.
        if (c.tag == "FINI") continue;
        EXPECT_EQ(LitDansUnDocument(Coupe(bon, c.offset + 6)), kErrEndOfFile) << "in the length";
        // The chunk's head is whole here but announces more bytes than remain, so the code is
        // kErrChunk, where a cut inside the head gives kErrEndOfFile.
        EXPECT_EQ(LitDansUnDocument(Coupe(bon, c.offset + 8 + size_t(c.longueur) / 2)),
                  kor::kErrChunk)
            << "in the payload";
        EXPECT_EQ(LitDansUnDocument(AvecLongueur(bon, c, -8)), kor::kErrChunk) << "negative";
        // Four bytes more still lie inside the file: after DATA they are the FINI tag itself. The
        // error therefore comes from the length not matching the content, not from the file's end.
        EXPECT_EQ(LitDansUnDocument(AvecLongueur(bon, c, c.longueur + 4)), kor::kErrChunk)
            << "longer than its content";
        EXPECT_EQ(LitDansUnDocument(AvecLongueur(bon, c, c.longueur - 4)), kor::kErrChunk)
            << "shorter than its content";
        EXPECT_EQ(LitDansUnDocument(AvecLongueur(bon, c, 0x7FFFFFF0)), kor::kErrChunk)
            << "past the end of the file";
    }
}

TEST_F(FichierEndommage, CountsAndInnerLengthsThatDoNotMatch) {
    const Chunk kf01 = Trouve(chunks, "KF01");
    const Chunk prm8 = Trouve(chunks, "PRM8");
    const Chunk cal1 = Trouve(chunks, "CAL1");
    const Chunk data = Trouve(chunks, "DATA");
    const Chunk acc1 = Trouve(chunks, "ACC1");
    struct Cas {
        const char* nom;
        std::function<void(std::string&)> abime;
        OSErr code;
    };
    // Counts open the payload of CAL1, ACC1 and DATA, at offset + 8. In DATA the first record
    // follows at + 12 with its type, then its length at + 16. The settings size fills the last 4
    // bytes of the 218-byte fixed part of PRM8, at 214.
    const Cas cas[] = {
        {"header record count one more", [&](std::string& b) { PutLong(b, kf01.offset + 40, 29); },
         kor::kErrChunk},
        {"header record count 0", [&](std::string& b) { PutLong(b, kf01.offset + 40, 0); },
         kor::kErrChunk},
        {"settings size one more", [&](std::string& b) { PutLong(b, prm8.offset + 8 + 214, 6222); },
         kor::kErrChunk},
        {"settings size negative", [&](std::string& b) { PutLong(b, prm8.offset + 8 + 214, -1); },
         kor::kErrChunk},
        {"parameters shorter than their fixed part",
         [&](std::string& b) {
             // The chunk's length is rewritten to match the 100 bytes put in, so the outer length
             // is true and only the missing fixed part can cause the error.
             b.erase(prm8.offset + 8, prm8.longueur);
             b.insert(prm8.offset + 8, std::string(100, '\0'));
             PutLong(b, prm8.offset + 4, 100);
         },
         kor::kErrChunk},
        {"three layers announced, two held",
         [&](std::string& b) { PutLong(b, cal1.offset + 8, 3); }, kor::kErrChunk},
        {"one layer announced, two held", [&](std::string& b) { PutLong(b, cal1.offset + 8, 1); },
         kor::kErrChunk},
        {"a library entry announced, none held",
         [&](std::string& b) { PutLong(b, acc1.offset + 8, 1); }, kor::kErrChunk},
        {"one element more announced", [&](std::string& b) { PutLong(b, data.offset + 8, 13); },
         kor::kErrChunk},
        {"one element fewer announced", [&](std::string& b) { PutLong(b, data.offset + 8, 11); },
         kor::kErrChunk},
        {"an element count beyond what the chunk can hold",
         [&](std::string& b) { PutLong(b, data.offset + 8, 0x10000000); }, kor::kErrChunk},
        {"the first record longer than the chunk",
         [&](std::string& b) { PutLong(b, data.offset + 16, 0x01000000); }, kor::kErrChunk},
        {"the first record with a negative length",
         [&](std::string& b) { PutLong(b, data.offset + 16, -20); }, kor::kErrChunk},
        {"the end tag missing", [&](std::string& b) { b.resize(b.size() - 4); }, kErrEndOfFile},
        {"an unknown chunk with a negative length",
         [&](std::string& b) {
             std::string chunk = Code("ZZZZ") + std::string(4, '\0');
             PutLong(chunk, 4, -8);
             b.insert(data.offset, chunk);
         },
         kor::kErrChunk},
        {"the unit chunk of the first version with a long payload",
         [&](std::string& b) {
             // The length of 8 is true to the payload, so the refusal concerns the size this chunk
             // may have.
             std::string chunk = Code("PRM1") + std::string(12, '\0');
             PutLong(chunk, 4, 8);
             b.insert(data.offset, chunk);
         },
         kor::kErrChunk},
        {"another creator", [&](std::string& b) { b.replace(4, 4, Code("ABCD")); },
         kor::kErrPasNatif},
        {"a newer format in all three places",
         [&](std::string& b) {
             // These bytes belong to the 32-byte head before the first chunk, so the refusal is
             // kErrPasNatif and not kErrChunk.
             b.replace(16, 4, Code("2001"));
             b.replace(20, 4, Code("0007"));
             b.replace(24, 4, Code("0009"));
         },
         kor::kErrPasNatif},
        {"a file shorter than its head", [&](std::string& b) { b.resize(20); }, kor::kErrPasNatif},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case damages a fresh copy, so the damage does not add up and the offsets taken from
        // bon stay right.
        std::string octets = bon;
        c.abime(octets);
        EXPECT_EQ(LitDansUnDocument(octets), c.code);
    }
}

// Chunks of a later version are reported once, kept, and written back unchanged by the next save
// (after the element chunk, in the order they were read); a known chunk the program skips (the
// older sections) is not.
TEST_F(FichierEndommage, ChunksTheReaderDoesNotKnowAreKeptWrittenBackAndReportedOnce) {
    const Chunk data = Trouve(chunks, "DATA");
    std::string octets = bon;
    // Tag, length and 6 bytes of payload make 14 bytes; inserted twice, they test that two unknown
    // chunks give one alert.
    std::string inconnu = Code("XYZ1") + std::string(4, '\0') + "abcdef";
    PutLong(inconnu, 4, 6);
    octets.insert(data.offset, inconnu + inconnu);
    std::string vide = Code("CUT1") + std::string(4, '\0') + "1234";
    PutLong(vide, 4, 4);
    // Inserted at the same offset as the pair, this chunk lands before it: CUT1, XYZ1, XYZ1, DATA.
    octets.insert(data.offset, vide);

    DocTest doc(1);
    ASSERT_EQ(Lit(doc, octets), 0);
    EXPECT_EQ(doc.alertes, std::vector<int16_t>{kor::kAlerteChunk})
        << "the older sections chunk is known";
    EXPECT_EQ(doc.base->GetNbElem(), 12u);
    ASSERT_EQ(doc.base->GetChunksInconnus().size(), 2u);
    const std::string resauve = Ecrit(doc);
    const Chunk fin = Trouve(Chunks(resauve), "DATA");
    // Everything after DATA is compared, so this also proves that CUT1 was not written back there.
    EXPECT_EQ(resauve.substr(fin.Fin()), inconnu + inconnu + Code("FINI"));
    // The estimate counts them.
    int32_t estimee = 0;
    kor::DoNeedDiskSpaceDocument(doc, estimee);
    EXPECT_EQ(size_t(estimee), resauve.size());

    // Without a document nothing is posted, and the base still reads.
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    bool alerte = false;
    // ReadListes starts at the chunks, so the 32-byte head is dropped first. With no document to
    // receive the alert, it comes back through the flag.
    EXPECT_EQ(ReadFromBytes(octets.substr(32),
                            [&](TKorFile* f) { return kor::ReadListes(base, f, &alerte); }),
              0);
    EXPECT_TRUE(alerte);
    EXPECT_EQ(base.GetNbElem(), 12u);
    base.Unlock();
}
