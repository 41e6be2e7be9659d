// The program's library lists: the list chunk byte for byte against a fixture written by hand,
// the libraries read back with the document, the three path kinds and the fallback of a name that
// moved under the document's folder, a library that names the document itself, a missing library
// asked about (removed with its users, or kept), damaged chunks, and a document with a 3D
// accessory saved and reopened with its library.

#include "FichierTestSupport.h"

#include "elements/building/Accessoire3D.h"
#include "files/BddListeKor.h"
#include "files/names/TFileName.h"
#include "model/services/Questions.h"

#include "support/TempFolder.h"

#include "platform/files/AppleDouble.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace files_tests;
namespace kor = fichier_kor;

namespace {

// The tests build libraries and documents as real files in a temporary folder, with App holding
// the application and Projets the documents, then move, delete or alter them and read the result
// back. Most start from Maison, which writes a house naming two libraries and one erased entry.
// The application's name, the question hook and the counts of libraries not found are global, so
// SetUp and TearDown install and restore what they change, and some tests reset the counts before
// a read. Answers to questions are queued in gReponses before the call that asks them.
std::vector<int32_t> gReponses;
std::vector<std::string> gQuestions;

// Stands in for the question window. It records the template number and text, then takes the next
// queued answer: with {remo, cncl} the first question gets remo and the second cncl. An empty
// queue answers 0.
int32_t Repond(int16_t templateId, const std::string& text) {
    gQuestions.push_back(std::to_string(templateId) + " " + text);
    if (gReponses.empty()) return 0;
    const int32_t r = gReponses.front();
    gReponses.erase(gReponses.begin());
    return r;
}

class ListesBibliotheques : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        // Must come before a test makes a document: Liste expects the document's accessory list to
        // be a BddListeKor.
        BddListeKor::Installer();
        gSauvee = gTFN_Application;
        fs::create_directories(Dossier("App"));
        fs::create_directories(Dossier("App/Libs"));
        fs::create_directories(Dossier("Projets/Libs"));
        // A file has to stand at the application's path because library names can be relative to
        // its folder: App/Libs/Table is stored as {Kor}:Libs:Table.
        std::ofstream(Dossier("App/Kor")) << "app";
        gTFN_Application = TFileName();
        gTFN_Application.IFileName(Dossier("App/Kor"), false, 0);
        gQuestionWindowChoix = &Repond;
        gQuestions.clear();
        gReponses.clear();
    }
    // Undoes SetUp before the base class cleans up, so that no later test meets this hook, this
    // application name or these lists.
    void TearDown() override {
        gQuestionWindowChoix = nullptr;
        gTFN_Application = gSauvee;
        BddListeKor::Desinstaller();
        AvecLancement::TearDown();
    }

    fs::path Dossier(const std::string& nom) const { return dossier.Path() / nom; }

    // A library document of n blocks 1000 apart along x, each (1000, 500, 800).
    void Bibliotheque(const std::string& nom, int n) {
        DocTest doc(2);
        for (int i = 0; i < n; ++i) {
            // The block is constructed in memory handed out by the base and then added to it, so
            // it is not deleted here. Unlock comes once b is no longer used.
            void* place = doc.base->GetNouveau(sizeof(Bloc));
            auto* b =
                ::new (place) Bloc(XPoint3(1000.0 * i, 0, 0), XPoint3(1000.0 * i + 1000, 500, 800));
            b->IBloc(doc.base.get(), nullptr);
            ASSERT_EQ(doc.base->AjouterElement(b, 1, 0), 0);
            doc.base->Unlock();
        }
        Ecrire(doc, Dossier(nom));
    }

    // Tests save over an existing document, so the old file is removed first; removing one that
    // does not exist is not an error. The function must return void, as the ASSERT macros require,
    // and a failed one leaves only this function, not the calling test.
    static void Ecrire(KorDocData& doc, const fs::path& chemin) {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(chemin);
        fs::remove(chemin);
        ASSERT_EQ(file.CreateFile(), 0);
        ASSERT_EQ(file.OpenDataFork(platform::files::kPermReadWrite), 0);
        ASSERT_EQ(kor::WriteDocument(doc, &file), 0);
        ASSERT_EQ(file.CloseDataFork(), 0);
    }

    // A failed opening returns at once. After that, the result of the read is kept while the file
    // is closed, so a damaged document does not leave it open.
    static OSErr Lire(KorDocData& doc, const fs::path& chemin) {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(chemin);
        if (OSErr err = file.OpenDataFork(platform::files::kPermRead)) return err;
        const OSErr err = kor::ReadDocument(doc, &file);
        file.CloseDataFork();
        return err;
    }

    static BddListeKor& Liste(DocTest& doc) {
        auto* l = dynamic_cast<BddListeKor*>(doc.base->GetAcc3Liste());
        EXPECT_NE(l, nullptr);
        return *l;
    }

    // Copies the name before unlocking, and unlocks even when there is no entry. An unknown number
    // gives an empty name.
    static std::string Nom(BddListe& l, uint32_t id) {
        std::string nom;
        if (ElemListe* e = l.GetElement(id)) e->GetName(nom);
        l.Unlock();
        return nom;
    }

    // The document "Projets/Maison" naming Table (kind 0), Chaise (kind 1) and an erased entry.
    void Maison() {
        Bibliotheque("App/Libs/Table", 2);
        Bibliotheque("Projets/Libs/Chaise", 1);
        DocTest doc(3);
        BddListeKor& l = Liste(doc);
        // The house is not written yet, but its full name is already needed: a name of kind 1 is
        // stored relative to the document's folder.
        const std::string maison = GetFullNameC(Dossier("Projets/Maison"));
        EXPECT_EQ(l.AjouterBibliotheque(Dossier("App/Libs/Table"), 0, ""), 1u);
        EXPECT_EQ(l.AjouterBibliotheque(Dossier("Projets/Libs/Chaise"), 1, maison), 2u);
        EXPECT_EQ(l.AjouterBibliotheque(Dossier("Projets/Libs/Chaise"), 1, maison), 2u)
            << "the same name is the same entry";
        // Entries are compared by stored name and not by the file they lead to. The chair under
        // kind 2 is therefore a third entry, although kind 1 already names the same file.
        EXPECT_EQ(l.AjouterBibliotheque(Dossier("Projets/Libs/Chaise"), 2, ""), 3u);
        // Erasing keeps the slot, so the numbers of the other entries do not shift; the list still
        // counts three when read back.
        EXPECT_EQ(l.EffacerEntree(3), 1);
        Ecrire(doc, Dossier("Projets/Maison"));
    }

    TempFolder dossier;
    TFileName gSauvee;
};

TEST_F(ListesBibliotheques, TheListChunkAsStoredAndTheLibrariesReadBack) {
    Maison();
    const std::string octets = ReadFileBytes(Dossier("Projets/Maison"));
    const Chunk acc1 = Trouve(Chunks(octets), "ACC1");
    const std::string attendu = LoadHexFixture("files/ACC1-bibliotheques.hex");
    EXPECT_SAME_BYTES(octets.substr(acc1.offset, acc1.Fin() - acc1.offset), attendu);

    DocTest doc;
    // Read from its own path, since {File} names are resolved from the folder the document was
    // opened in.
    ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
    EXPECT_EQ(gAccessoireNotFound[0], 0);
    BddListeKor& l = Liste(doc);
    ASSERT_EQ(l.GetNbElem(), 3u);
    EXPECT_EQ(Nom(l, 1), "{Kor}:Libs:Table");
    EXPECT_EQ(Nom(l, 2), "{File}:Libs:Chaise");
    EXPECT_EQ(Nom(l, 3), "Unused");
    ASSERT_NE(l.GetAccBase(1), nullptr);
    EXPECT_EQ(l.GetAccBase(1)->GetNbElem(), 2u);
    ASSERT_NE(l.GetAccBase(2), nullptr);
    EXPECT_EQ(l.GetAccBase(2)->GetNbElem(), 1u);
    EXPECT_EQ(l.GetAccBase(3), nullptr);
    // Numbers start at 1, so 0 and 4 lie just outside the three entries.
    EXPECT_EQ(l.GetAccBase(0), nullptr);
    EXPECT_EQ(l.GetAccBase(4), nullptr);

    // Written again: the same chunk.
    Ecrire(doc, Dossier("Projets/Maison2"));
    const std::string encore = ReadFileBytes(Dossier("Projets/Maison2"));
    const Chunk acc1b = Trouve(Chunks(encore), "ACC1");
    EXPECT_SAME_BYTES(encore.substr(acc1b.offset, acc1b.Fin() - acc1b.offset), attendu);
}

TEST_F(ListesBibliotheques, ANameMovedUnderTheDocumentsFolderBecomesRelativeToIt) {
    Maison();
    // After the move {Kor}:Libs:Table leads nowhere. The part after the root, Libs:Table, is tried
    // under the document's folder, and the entry takes the name that worked. A library found this
    // way does not count as missing.
    fs::rename(Dossier("App/Libs/Table"), Dossier("Projets/Libs/Table"));
    DocTest doc;
    ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
    EXPECT_EQ(gAccessoireNotFound[0], 0);
    BddListeKor& l = Liste(doc);
    EXPECT_EQ(Nom(l, 1), "{File}:Libs:Table");
    ASSERT_NE(l.GetAccBase(1), nullptr);
    EXPECT_EQ(l.GetAccBase(1)->GetNbElem(), 2u);
}

TEST_F(ListesBibliotheques, AMissingLibraryIsAskedAboutRemovedWithItsUsersOrKept) {
    Maison();
    // The house places the chair (entry 2) once.
    {
        DocTest doc;
        ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
        void* place = doc.base->GetNouveau(sizeof(Accessoire3D));
        auto* a = ::new (place) Accessoire3D;
        // The last argument is the number of the library entry, here the chair.
        a->IAccessoire(doc.base.get(), nullptr, 2);
        ASSERT_EQ(doc.base->AjouterElement(a, 1, 0), 0);
        doc.base->Unlock();
        Ecrire(doc, Dossier("Projets/Maison"));
    }
    fs::remove(Dossier("Projets/Libs/Chaise"));

    // Removal declined at the confirmation: the entry stays with its use counted.
    {
        ResetBibliothequesNotFound();
        DocTest doc;
        ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
        EXPECT_EQ(gAccessoireNotFound[0], 1);
        BddListeKor& l = Liste(doc);
        EXPECT_EQ(Nom(l, 2), "{File}:Libs:Chaise") << "kept as it was";
        EXPECT_EQ(l.GetAccBase(2), nullptr);
        // The first answer asks for removal and the second declines to confirm it. Two questions
        // must therefore be recorded, template 1060 and then 1054.
        gReponses = {FourCC("remo"), FourCC("cncl")};
        EXPECT_FALSE(l.UpdateAll(*doc.base));
        ASSERT_EQ(gQuestions.size(), 2u);
        EXPECT_EQ(gQuestions[0].substr(0, 5), "1060 ");
        EXPECT_EQ(gQuestions[1].substr(0, 5), "1054 ");
        auto* e = l.GetElement<ElemBddListe>(2);
        // The placed accessory still counts as a use, which is what keeps the entry from being
        // erasable.
        EXPECT_EQ(e->GetCompteur(), 1);
        EXPECT_FALSE(e->EstEffacable());
        l.Unlock();
        EXPECT_FALSE(doc.base->GetElem(1)->Is(ElemBase::kMort));
        doc.base->Unlock();
    }
    // Removal confirmed: the accessory is gone and the entry erased.
    {
        gQuestions.clear();
        DocTest doc;
        // The previous block did not save, so this one starts from the same house, with its
        // accessory and its missing chair.
        ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
        BddListeKor& l = Liste(doc);
        gReponses = {FourCC("remo"), FourCC("remo")};
        EXPECT_TRUE(l.UpdateAll(*doc.base));
        EXPECT_EQ(Nom(l, 2), "Unused");
        EXPECT_EQ(doc.base->GetNbUseAcc(2), 0u);
        EXPECT_EQ(Nom(l, 1), "{Kor}:Libs:Table") << "the other entries keep their IDs";
    }
    // 'stop' asks no more; no window at all leaves everything.
    {
        gQuestions.clear();
        // With no hook nobody can answer. UpdateAll must take that as keeping the entry, and
        // return false as it does for a declined removal.
        gQuestionWindowChoix = nullptr;
        DocTest doc;
        ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
        EXPECT_FALSE(Liste(doc).UpdateAll(*doc.base));
        EXPECT_EQ(Nom(Liste(doc), 2), "{File}:Libs:Chaise");
    }
}

TEST_F(ListesBibliotheques, ALibraryNamingTheDocumentItselfIsRefusedNotReadAgain) {
    Maison();
    // Table names the house as its own library: reading the house reads Table, whose entry for
    // the house is refused.
    {
        DocTest doc;
        ASSERT_EQ(Lire(doc, Dossier("App/Libs/Table")), 0);
        EXPECT_EQ(Liste(doc).AjouterBibliotheque(Dossier("Projets/Maison"), 2, ""), 1u);
        Ecrire(doc, Dossier("App/Libs/Table"));
    }
    ResetBibliothequesNotFound();
    DocTest doc;
    ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
    EXPECT_EQ(gAccessoireNotFound[0], 0);
    // The index is the depth of nesting: 0 counts the house's own libraries, 1 those named by its
    // libraries. Table itself loads and only its entry for the house fails.
    EXPECT_EQ(gAccessoireNotFound[1], 1) << "the cycle, one level down";
    BaseDD* table = Liste(doc).GetAccBase(1);
    ASSERT_NE(table, nullptr);
    auto* sous = dynamic_cast<BddListeKor*>(table->GetAcc3Liste());
    ASSERT_NE(sous, nullptr);
    // The refused entry stays in Table's list; only its base is not loaded.
    EXPECT_EQ(sous->GetNbElem(), 1u);
}

TEST_F(ListesBibliotheques, DamagedChunksAreErrorsNeverCrashes) {
    Maison();
    const std::string octets = ReadFileBytes(Dossier("Projets/Maison"));
    const Chunk acc1 = Trouve(Chunks(octets), "ACC1");
    struct Cas {
        const char* nom;
        size_t at;
        int32_t valeur;
    };
    // The chunk's length is 4 bytes in and its entry count 8 bytes in. The list holds three
    // entries, so a count of 4 already asks for one more than the bytes can supply.
    for (const Cas& c : {Cas{"count beyond the bytes", acc1.offset + 8, 4},
                         Cas{"count of nothing", acc1.offset + 8, 0x7FFFFFFF},
                         Cas{"length beyond the file", acc1.offset + 4, 0x7FFFFFF0}}) {
        SCOPED_TRACE(c.nom);
        std::string abime = octets;
        PutLong(abime, c.at, c.valeur);
        DocTest doc;
        EXPECT_NE(Lit(doc, abime), 0);
    }
    // A name of 255 characters comes back cut at 251.
    std::string longue = octets;
    // The first name follows the 8-byte chunk head, the 4-byte count and 4 bytes of the entry. It
    // is overwritten in place, so the chunk keeps its size and stays readable.
    const size_t nom = acc1.offset + 12 + 4;
    for (size_t i = 0; i < 255; ++i)
        longue[nom + i] = 'a';
    DocTest doc;
    ASSERT_EQ(Lit(doc, longue), 0);
    auto* e = Liste(doc).GetElement<ElemBddListe>(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetRelatifName().size(), 251u);
    Liste(doc).Unlock();
    // The long name and the chair, whose name is relative to a file read from elsewhere.
    EXPECT_EQ(gAccessoireNotFound[0], 2);
}

TEST_F(ListesBibliotheques, ADocumentWithAnAccessorySavesAndReopensWithItsLibrary) {
    Maison();
    {
        DocTest doc;
        ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
        void* place = doc.base->GetNouveau(sizeof(Accessoire3D));
        auto* a = ::new (place) Accessoire3D;
        a->IAccessoire(doc.base.get(), nullptr, 1);
        a->SetOrigine(XPoint3(5000, 0, 0));
        a->SetInsertPtType(3);
        a->SetRepetition(XVecteur3(0, 1000, 0), 2, XVecteur3(), 1);
        ASSERT_EQ(doc.base->AjouterElement(a, 1, 0), 0);
        doc.base->Unlock();
        Ecrire(doc, Dossier("Projets/Maison"));
    }
    const std::string premier = ReadFileBytes(Dossier("Projets/Maison"));
    DocTest doc;
    ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
    // Written again as it was read: the same elements.
    Ecrire(doc, Dossier("Projets/Maison3"));
    const std::string second = ReadFileBytes(Dossier("Projets/Maison3"));
    const Chunk d1 = Trouve(Chunks(premier), "DATA");
    const Chunk d2 = Trouve(Chunks(second), "DATA");
    // Compares from the DATA chunk to the end of the file, so whatever follows the elements must
    // match too.
    EXPECT_SAME_BYTES(second.substr(d2.offset), premier.substr(d1.offset));
    auto* a = dynamic_cast<Accessoire3D*>(doc.base->GetElem(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBibID(), 1u);
    // The library of two blocks (0, 0, 0)-(2000, 500, 800) at (5000, 0, 0), twice 1000 apart
    // along y.
    ASSERT_EQ(a->CalculEncombrement(), 1);
    XPoint3 min, max;
    a->GetEncombrement(&min, &max);
    EXPECT_EQ(min, XPoint3(5000, 0, 0));
    // x ends at 5000 + 2000. The second copy starts 1000 further along y and is 500 deep, which
    // gives 1500; the height stays 800.
    EXPECT_EQ(max, XPoint3(7000, 1500, 800));
    doc.base->Unlock();
}

TEST_F(ListesBibliotheques, ThePreviewIsTakenOnlyFromANoteThatHoldsItsId) {
    Maison();
    DocTest doc;
    ASSERT_EQ(Lire(doc, Dossier("Projets/Maison")), 0);
    // A missing entry gives "?", so that it cannot pass for an entry without a preview, which
    // gives an empty string.
    auto apercu = [&] {
        auto* e = Liste(doc).GetElement<ElemBddListe>(1);
        const std::string pict = e ? e->GetPictHandle() : "?";
        Liste(doc).Unlock();
        return pict;
    };
    EXPECT_EQ(apercu(), "") << "no resources";
    namespace pf = platform::files;
    auto sidecar = [&](std::string note) {
        pf::AppleDouble a;
        a.hasResourceFork = true;
        a.resources.Set({int32_t(FourCC("pnot")), 0, 0, std::nullopt, std::move(note)});
        // The picture is stored in both cases below, so the note alone decides whether a preview
        // is found.
        a.resources.Set({int32_t(FourCC("PICT")), -1999, 0, std::string("Preview"), "image"});
        ASSERT_EQ(pf::WriteSidecar(Dossier("App/Libs/Table"), a), 0);
    };
    // A note of 11 bytes cannot hold the id at byte 10.
    sidecar(std::string(11, '\0'));
    EXPECT_EQ(apercu(), "");
    // -1999 is 0xF831.
    std::string note(12, '\0');
    // The id takes two bytes, high byte first, at positions 10 and 11, so 12 bytes is the shortest
    // note that can hold it.
    note[10] = char(0xF8);
    note[11] = char(0x31);
    sidecar(note);
    // The document was read before any sidecar existed, so the preview has to be looked up when
    // asked for and not kept from loading.
    EXPECT_EQ(apercu(), "image");
}

} // namespace
