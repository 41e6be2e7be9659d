// The native document file as a whole: a new document against its hand-written layout, the
// space estimate against what is written, the parameter chunk left out on request, a document of
// every kind of element saved, read and saved again to the same bytes with its parameters, and
// a save the disk refuses.

#include "FichierTestSupport.h"

#include "files/AnnexParam.h"
#include "foundation/FileHead.h"
#include "model/lists/DListe.h"
#include "model/elements/ElemRelation.h"
#include "model/lists/LCalque.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/TriParam.h"

#include "platform/files/Folders.h"
#include "platform/files/TFile.h"
#include "platform/memory/Memory.h"

#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace files_tests;
namespace kor = fichier_kor;

namespace {

constexpr const char* kFixture = "files/Document-nouveau.hex";

// The header record as the layout fixture holds it.
void EnteteDuFixture() {
    gFileEntete.SetDate("Jan  2 2024");
    const char* codes[] = {"mach", "sysv", "sysu", "sysa", "cput", "cpuf", "os  ",
                           "ram ", "lram", "rom ", "romv", "pclk", "hdwr", "fsm ",
                           "addr", "alis", "grfx", "qd  ", "q3v ", "font"};
    const FileEntete::Long champs[] = {FileEntete::kMachine,
                                       FileEntete::kSysteme,
                                       FileEntete::kSystemeMaj,
                                       FileEntete::kSystemeArchitecture,
                                       FileEntete::kProcesseur,
                                       FileEntete::kFamilleProcesseur,
                                       FileEntete::kAttributsSysteme,
                                       FileEntete::kMemoirePhysique,
                                       FileEntete::kMemoireLogique,
                                       FileEntete::kTailleROM,
                                       FileEntete::kVersionROM,
                                       FileEntete::kHorloge,
                                       FileEntete::kAttributsMateriel,
                                       FileEntete::kVersionFichiers,
                                       FileEntete::kAdressage,
                                       FileEntete::kAttributsAlias,
                                       FileEntete::kVersionGraphisme,
                                       FileEntete::kVersionQuickDraw,
                                       FileEntete::kVersionQuickDraw3D,
                                       FileEntete::kAttributsPolices};
    for (size_t i = 0; i < std::size(champs); ++i) {
        const char* c = codes[i];
        gFileEntete.Set(champs[i],
                        int32_t(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
                                uint32_t(uint8_t(c[2])) << 8 | uint8_t(c[3])));
    }
}

// The file with the flags of every element record but the joins given the display bits
// kAffDessin and kAffClip (the flags lie 44 bytes into each record, after the common fields
// before them).
std::string AvecBitsAffichage(std::string bytes) {
    const Chunk data = Trouve(Chunks(bytes), "DATA");
    const int32_t n = GetLong(bytes, data.offset + 8);
    size_t at = data.offset + 12;
    for (int32_t i = 0; i < n; ++i) {
        const auto type = uint32_t(GetLong(bytes, at));
        const bool raccord = type == ElemRelation::kTypeRaccordL ||
                             type == ElemRelation::kTypeRaccordT ||
                             type == ElemRelation::kTypeRaccordX;
        const int32_t flags = GetLong(bytes, at + 44);
        if (!raccord)
            PutLong(bytes, at + 44, flags | int32_t(ElemBase::kAffDessin | ElemBase::kAffClip));
        at += 8 + size_t(GetLong(bytes, at + 4));
    }
    return bytes;
}

class FichierKorTest : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        dossier.InstallAsXdgHome();
    }

    // A new document whose settings come from the user's preference file, as the document
    // object makes them.
    std::unique_ptr<DocTest> Nouveau(int i = 0) {
        auto chemin = platform::files::PreferencesFolder() / "KorUserDoc.prf";
        fs::create_directories(chemin.parent_path());
        std::ofstream(chemin, std::ios::binary) << LoadHexFixture("model/KorUserDoc.hex");
        auto doc = std::make_unique<DocTest>(i);
        doc->prefs.reset(
            PreferenceDoc::InitDocumentPrefs(doc->GetDoc(), PreferenceDoc::kFichierDessin));
        EXPECT_NE(doc->prefs, nullptr);
        return doc;
    }

    TempFolder dossier;
};

} // namespace

// ---- A new document

TEST_F(FichierKorTest, ANewDocumentIsWrittenAsItsHandWrittenLayout) {
    auto doc = Nouveau();
    EnteteDuFixture();
    SetAnnexparam(*doc->base, nullptr, 0);
    doc->base->Modified(1);
    const std::string attendu = LoadHexFixture(kFixture);
    const std::string octets = Ecrit(*doc);
    ASSERT_EQ(octets.size(), attendu.size());
    EXPECT_SAME_BYTES(octets, attendu);
    EXPECT_FALSE(doc->base->IsModified()) << "a whole save leaves the document unchanged";

    // The chunks in their order with their lengths.
    std::string ordre;
    for (const Chunk& c : Chunks(octets))
        ordre += c.tag + " ";
    EXPECT_EQ(ordre, "KF01 PRM8 ENV1 CUT2 ACC1 HUI1 AC21 CAL1 STX1 SCO1 RCAL DLS5 HAC1 DATA FINI ");
    EXPECT_EQ(Trouve(Chunks(octets), "KF01").longueur, 148);
    EXPECT_EQ(Trouve(Chunks(octets), "PRM8").longueur, 218 + PreferenceDoc::kTailleBloc);

    // The estimate counts every chunk: it is the file's size.
    int32_t taille = 0;
    kor::DoNeedDiskSpaceDocument(*doc, taille);
    EXPECT_EQ(taille, int32_t(octets.size()));

    // A page layout differs by its first code alone.
    doc->layout = true;
    std::string layout = attendu;
    layout.replace(0, 4, Code("KFLY"));
    EXPECT_SAME_BYTES(Ecrit(*doc), layout);
}

TEST_F(FichierKorTest, TheCompactPreferenceLeavesTheParametersOut) {
    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    pref.fSauveCompacte = 1;
    gPref = &pref;
    auto doc = Nouveau();
    EnteteDuFixture();
    doc->base->SetValeurDocument(1200);
    std::string attendu = LoadHexFixture(kFixture);
    const Chunk prm8 = Trouve(Chunks(attendu), "PRM8");
    attendu.erase(prm8.offset, prm8.Fin() - prm8.offset);
    const std::string octets = Ecrit(*doc);
    EXPECT_SAME_BYTES(octets, attendu);
    int32_t taille = 0;
    kor::DoNeedDiskSpaceDocument(*doc, taille);
    EXPECT_EQ(taille, int32_t(octets.size()));

    // Read back, the document keeps the parameters of a new base.
    DocTest lu(1);
    ASSERT_EQ(Lit(lu, octets), 0);
    EXPECT_EQ(lu.base->GetValeurDocument(), 0);
    EXPECT_EQ(lu.base->GetEchelle().Get(), 100);
    EXPECT_EQ(lu.base->GetNbElem(), 0u);
    gPref = nullptr;
}

// ---- Save, read, save

TEST_F(FichierKorTest, ADocumentOfEveryKindSavesReadsAndSavesToTheSameBytes) {
    DocTest doc;
    RemplirDocument(*doc.base);
    const uint32_t nombre = doc.base->GetNbElem();
    ASSERT_EQ(nombre, 12u);
    BaseDD& b = *doc.base;
    b.SetUniteLongeurIndex(3);
    b.SetCouleurUniforme(1, 0x123456);
    b.SetCouleurFond(0xABCDEF);
    b.SetPointsReference(XPoint3(-1, -2, -3), XPoint3(4, 5, 6));
    b.SetClipBoite(1);
    b.GetCadreX() = ELBDD(1500);
    b.GetCadreY() = ELBDD(-2500);
    b.GetEchelle() = EReel(50);
    b.SetIndexPhoto(2);
    b.SetPhoto(PhotoBase(XPoint3(1, 2, 3), XPoint3(4, 5, 6), 3, 700, XPoint2(7, 8)));
    b.SetPlanTravail(XPoint3(0, 0, 3000), XVecteur3(0, 1000, 0));
    b.SetValeurDocument(1200);
    doc.prefs->GetTriParam()->fTriCalques = 2;

    const std::string premier = Ecrit(doc);
    DocTest lu(1);
    lu.prefs->GetTriParam()->fTriCalques = 0;
    ASSERT_EQ(Lit(lu, premier), 0);
    EXPECT_EQ(lu.remplacements, 1);
    EXPECT_TRUE(lu.alertes.empty());
    ASSERT_EQ(lu.base->GetNbElem(), nombre);
    for (uint32_t id = 1; id <= nombre; ++id) {
        EXPECT_EQ(lu.base->GetElem(id)->GetType(), b.GetElem(id)->GetType()) << id;
        EXPECT_FALSE(lu.base->GetElem(id)->Is(ElemBase::kMort)) << id;
    }
    lu.base->Unlock();
    b.Unlock();
    const BaseDD& r = *lu.base;
    EXPECT_EQ(r.GetUniteLongeurIndex(), 3u);
    EXPECT_TRUE(r.GetUseCouleurUniforme());
    EXPECT_EQ(r.GetCouleurUniforme(), 0x123456u);
    EXPECT_EQ(r.GetCouleurFond(), 0xABCDEFu);
    XPoint3 min, max;
    r.GetPointsReference(&min, &max);
    EXPECT_EQ(min, XPoint3(-1, -2, -3));
    EXPECT_EQ(max, XPoint3(4, 5, 6));
    EXPECT_TRUE(r.GetClipBoite());
    EXPECT_EQ(lu.base->GetCadreX().Get(), 1500);
    EXPECT_EQ(lu.base->GetCadreY().Get(), -2500);
    EXPECT_EQ(lu.base->GetEchelle().Get(), 50);
    EXPECT_EQ(r.GetIndexPhoto(), 2);
    EXPECT_EQ(r.GetPhoto(), b.GetPhoto());
    XPoint3 o;
    XVecteur3 n;
    r.GetPlanTravail(&o, &n);
    EXPECT_EQ(o, XPoint3(0, 0, 3000));
    EXPECT_EQ(n, XVecteur3(0, 1000, 0));
    EXPECT_EQ(r.GetValeurDocument(), 1200);
    EXPECT_EQ(lu.prefs->GetTriParam()->fTriCalques, 2) << "the settings come with the document";

    // Saved again, the document gives the same bytes, but for the two display bits that reading
    // sets on every element but the joins (in the current drawing, inside the clip), which the
    // elements did not all have. Read and saved once more, nothing changes at all.
    const std::string second = Ecrit(lu);
    EXPECT_SAME_BYTES(second, AvecBitsAffichage(premier));
    DocTest relu(2);
    ASSERT_EQ(Lit(relu, second), 0);
    EXPECT_SAME_BYTES(Ecrit(relu), second);
}

// A stream that could not have its buffer (memory short as it opened) writes and reads each
// field on its own: a record's parts then take the way field by field that a damaged file or a
// failed write meets, and a document of every kind must give the same bytes and elements that
// way as through the buffer.
TEST_F(FichierKorTest, ADocumentOfEveryKindIsTheSameWrittenAndReadFieldByField) {
    namespace mem = platform::memory;
    auto ouvrirSansTampon = [](TKorFile& f, int8_t permission) {
        mem::SetAllocationLimit(mem::BytesInUse() + 1024);
        const OSErr err = f.OpenDataFork(permission);
        mem::SetAllocationLimit(0);
        EXPECT_FALSE(f.IsBuffered());
        return err;
    };
    DocTest doc;
    RemplirDocument(*doc.base);
    const std::string premier = Ecrit(doc);

    TempFolder dossier;
    const fs::path chemin = dossier.Path() / "sans-tampon.kor";
    {
        TKorFile f(FourCC("KF01"), FourCC("KOR1"));
        f.Specify(chemin);
        ASSERT_EQ(f.CreateFile(), 0);
        ASSERT_EQ(ouvrirSansTampon(f, platform::files::kPermReadWrite), 0);
        ASSERT_EQ(kor::WriteDocument(doc, &f), 0);
        ASSERT_EQ(f.CloseDataFork(), 0);
    }
    EXPECT_SAME_BYTES(ReadFileBytes(chemin), premier);

    DocTest parTampon(1);
    ASSERT_EQ(Lit(parTampon, premier), 0);
    DocTest champParChamp(2);
    {
        TKorFile f(0, 0);
        f.Specify(chemin);
        ASSERT_EQ(ouvrirSansTampon(f, platform::files::kPermRead), 0);
        ASSERT_EQ(kor::ReadDocument(champParChamp, &f), 0);
        f.CloseDataFork();
    }
    ASSERT_EQ(champParChamp.base->GetNbElem(), doc.base->GetNbElem());
    EXPECT_SAME_BYTES(Ecrit(champParChamp), Ecrit(parTampon));
}

// ---- A save the disk refuses

TEST_F(FichierKorTest, AWriteThatFailsIsReportedAndTheDocumentStaysChanged) {
    DocTest doc;
    RemplirDocument(*doc.base);
    doc.base->Modified(1);
    const fs::path chemin = dossier.Path() / "lecture-seule.kor";
    std::ofstream(chemin) << "old";
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(chemin);
    ASSERT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
    EXPECT_NE(kor::WriteDocument(doc, &file), 0);
    EXPECT_TRUE(doc.base->IsModified());
    file.CloseDataFork();
    EXPECT_EQ(ReadFileBytes(chemin), "old");
}

// ---- The type codes

// The table of stored type codes as the launches fill it: each code builds the kind that writes
// the current code, with a dated reader for an older layout. The accessories (5, 0x11 and its
// versions) come with the accessory kinds, which are not built yet.
TEST_F(FichierKorTest, EveryStoredTypeCodeReadsAsItsKind) {
    struct Code {
        uint32_t stocke;
        uint32_t courant;
        bool date;
    };
    const Code codes[] = {
        {1, 1, false},
        {2, 2, false},
        {3, 3, false},
        {4, 0x10000004, true},
        {6, 6, false},
        {7, 7, false},
        {0xA, 0xA, false},
        {0xB, 0x2000000B, true},
        {0xD, 0x1000000D, true},
        {0xF, 0xF, false},
        {0x10, 0x10, false},
        {5, 5, false},
        {0x11, 0x20000011, true},
        {0x10000011, 0x20000011, true},
        {0x20000011, 0x20000011, false},
        {0x10B, 0x1000010B, true},
        {0x10C, 0x10C, false},
        {0x20C, 0x1000020C, true},
        {0x1000, 0x1000, false},
        {0x10000004, 0x10000004, false},
        {0x1000000B, 0x2000000B, true},
        {0x1000000D, 0x1000000D, false},
        {0x1000010B, 0x1000010B, false},
        {0x1000020C, 0x1000020C, false},
        {0x2000000B, 0x2000000B, false},
    };
    for (const Code& c : codes) {
        SCOPED_TRACE(c.stocke);
        ElemTypeTable::Lecture lecture;
        ASSERT_TRUE(ElemTypeTable::Trouver(c.stocke, &lecture));
        EXPECT_EQ(lecture.genre->code, c.courant);
        EXPECT_EQ(lecture.lire != nullptr, c.date);
    }
}

// ---- A document about to be opened

// The elements' chunk's length and record count are found by walking the chunks' heads of the
// hand-written new document; a damaged or foreign file gives none, and nothing is read past its
// end.
TEST_F(FichierKorTest, TheElementsChunkIsFoundByTheChunksHeads) {
    const std::string fixture = LoadHexFixture(kFixture);
    const std::vector<Chunk> chunks = Chunks(fixture);
    const Chunk data = Trouve(chunks, "DATA");
    const Chunk prm = Trouve(chunks, "PRM8");
    auto ecrit = [&](const std::string& octets) {
        const fs::path chemin = dossier.Path() / "annonce.kor";
        std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
        return chemin;
    };
    int32_t longueur = 0;
    uint32_t nombre = 7;
    ASSERT_TRUE(kor::EnteteElements(ecrit(fixture), &longueur, &nombre));
    EXPECT_EQ(longueur, data.longueur);
    EXPECT_EQ(nombre, uint32_t(GetLong(fixture, data.offset + 8)));
    // The same chunk with the most records its length holds.
    std::string plein = fixture;
    PutLong(plein, data.offset + 8, (data.longueur - 4) / 12);
    ASSERT_TRUE(kor::EnteteElements(ecrit(plein), &longueur, &nombre));
    EXPECT_EQ(nombre, uint32_t((data.longueur - 4) / 12));

    std::string etranger = fixture;
    etranger.replace(4, 4, "XXXX");
    std::string trop = fixture;
    PutLong(trop, prm.offset + 4, int32_t(fixture.size()));
    std::string negatif = fixture;
    PutLong(negatif, prm.offset + 4, -8);
    std::string nombreux = fixture;
    PutLong(nombreux, data.offset + 8, (data.longueur - 4) / 12 + 1);
    struct Cas {
        const char* quoi;
        std::string octets;
    };
    const Cas cas[] = {
        {"not a native document", etranger},
        {"cut within the elements' chunk", fixture.substr(0, data.offset + 8 + 2)},
        {"cut before the elements' chunk", fixture.substr(0, data.offset)},
        {"a chunk longer than the file", trop},
        {"a chunk of a negative length", negatif},
        {"more records than the chunk holds", nombreux},
        {"empty", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_FALSE(kor::EnteteElements(ecrit(c.octets), &longueur, &nombre));
        EXPECT_EQ(longueur, -1);
    }
    EXPECT_FALSE(kor::EnteteElements(dossier.Path() / "absent.kor", &longueur, &nombre));
    EXPECT_FALSE(kor::EnteteElements(dossier.Path(), &longueur, &nombre)) << "a folder";
}

// A document about to be opened whose records take a large block has its records' room made
// ready (its elements' chunk and 128 bytes a record, and a sixteenth of the chunk), which holds
// its records and which its reading then takes; a small document, a foreign file or a cancelled
// choice leaves nothing made ready.
TEST_F(FichierKorTest, ADocumentAboutToBeOpenedHasItsRecordsMemoryMadeReady) {
    namespace mem = platform::memory;
    auto doc = Nouveau();
    Attribut attribut;
    ElemParam param;
    constexpr uint32_t kSegments = 12000;
    for (uint32_t i = 0; i < kSegments; ++i) {
        const XPoint3 a(100.0 * i, 0, 0), b(100.0 * i, 500, 0);
        AjouteSeg(*doc->base, &a, &b, attribut, &param);
    }
    const std::string octets = Ecrit(*doc);
    const Chunk data = Trouve(Chunks(octets), "DATA");
    ASSERT_GT(data.longueur, 1 << 20);
    const fs::path chemin = dossier.Path() / "grand.kor";
    std::ofstream(chemin, std::ios::binary) << octets;

    kor::AnnoncerOuverture(chemin);
    const uint64_t l = uint64_t(data.longueur);
    const uint64_t n = doc->base->GetNbElem();
    const uint64_t attendu = (std::min(l + l / 16 + 128 * n, 2 * l) + 4095) / 4096 * 4096;
    EXPECT_EQ(mem::WarmUpBytes(), attendu);
    auto lu = Nouveau(1);
    ASSERT_EQ(Lit(*lu, octets), 0);
    EXPECT_EQ(lu->base->GetNbElem(), doc->base->GetNbElem());
    EXPECT_EQ(mem::WarmUpBytes(), 0u) << "the records' room took it";
    EXPECT_LE(lu->base->GetTailleData(), attendu) << "the records fit in it";

    kor::AnnoncerOuverture(chemin);
    EXPECT_EQ(mem::WarmUpBytes(), attendu);
    kor::AnnoncerOuverture({});
    EXPECT_EQ(mem::WarmUpBytes(), 0u) << "the choice cancelled";

    const fs::path petit = dossier.Path() / "petit.kor";
    std::ofstream(petit, std::ios::binary) << LoadHexFixture(kFixture);
    const fs::path etranger = dossier.Path() / "notes.txt";
    std::ofstream(etranger) << std::string(3 << 20, 'x');
    for (const fs::path& p : {petit, etranger}) {
        kor::AnnoncerOuverture(p);
        EXPECT_EQ(mem::WarmUpBytes(), 0u) << p;
    }
}
