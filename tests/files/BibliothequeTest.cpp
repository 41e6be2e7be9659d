// Library documents read on behalf of a document: the libraries not found counted in the slot of
// their level (the document's own lists, or those of its libraries), a document that names
// itself through its libraries refused instead of read again, a chain of libraries cut at the
// deepest level allowed, and the plain library list counting the entries it cannot load.

#include "FichierTestSupport.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace files_tests;
namespace kor = fichier_kor;

namespace {

// What the libraries' loading met: each path tried with the reading's code.
std::vector<std::pair<std::string, OSErr>> gChargements;

// A library entry as the list chunk stores it: its use count, then the library's path.
class EntreeTest : public ElemListe {
public:
    EntreeTest() { SetTaille(sizeof(EntreeTest)); }
    OSErr Read(TKorFile* file) override {
        int32_t n = int32_t(sizeof fNom);
        return OrErr({file->Read(&fCompteur), file->Read(fNom, &n)});
    }
    OSErr Write(TKorFile* file) override {
        int32_t n = int32_t(sizeof fNom);
        return OrErr({file->Write(&fCompteur), file->Write(fNom, &n)});
    }
    void DoNeedDiskSpace(int32_t& total) const override { total += 260; }

    int32_t fCompteur = 0;
    char fNom[256] = {};
};

// A library list whose reader loads each entry's document, as the building's list does: a
// library that cannot be read is counted as not found in the slot of the level being read.
class ListeTest : public BddListe {
public:
    OSErr ReadListe(TKorFile* file) override { return ReadChunk(file, &Lire, nullptr, 260); }

    static OSErr Lire(Liste& into, TKorFile* file, void*) {
        if (OSErr err = ReadOneOf<EntreeTest>(into, file, nullptr)) return err;
        auto* entree = into.GetElement<EntreeTest>(into.GetNbElem());
        const std::string chemin = entree->fNom;
        into.Unlock();
        TKorFile bibliotheque(FourCC("KF01"), FourCC("KOR1"));
        bibliotheque.Specify(chemin);
        OSErr err = bibliotheque.OpenDataFork(platform::files::kPermRead);
        if (!err) {
            DocTest doc(7);
            err = kor::ReadDocument(doc, &bibliotheque);
            bibliotheque.CloseDataFork();
        }
        gChargements.emplace_back(fs::path(chemin).filename().string(), err);
        if (err) ++gElemBddListeNotFound[gNiveauBuf];
        return 0;
    }
};

class Bibliotheques : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        gChargements.clear();
        BddListe::gFabrique = []() -> BddListe* { return new ListeTest; };
    }
    void TearDown() override {
        BddListe::ResetFabrique();
        AvecLancement::TearDown();
    }

    std::string Chemin(const std::string& nom) const { return (dossier.Path() / nom).string(); }

    // A document file named nom whose 3D accessory list names the documents acc and whose
    // door-frame list names hui.
    void Document(const std::string& nom, const std::vector<std::string>& acc,
                  const std::vector<std::string>& hui = {}) {
        DocTest doc(3);
        auto ajoute = [&](BddListe* liste, const std::vector<std::string>& noms) {
            for (const std::string& n : noms) {
                auto* e = liste->Nouveau<EntreeTest>();
                ASSERT_NE(e, nullptr);
                const std::string chemin = Chemin(n);
                chemin.copy(e->fNom, sizeof e->fNom - 1);
                ASSERT_NE(liste->AjouterNouveau(), 0u);
                liste->Unlock();
            }
        };
        ajoute(doc.base->GetAcc3Liste(), acc);
        ajoute(doc.base->GetHuiListe(), hui);
        const std::string octets = Ecrit(doc);
        std::ofstream(Chemin(nom), std::ios::binary) << octets;
    }

    OSErr LitEnPremier(const std::string& nom) {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(Chemin(nom));
        EXPECT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
        DocTest doc(0);
        return kor::ReadDocument(doc, &file);
    }

    TempFolder dossier;
};

} // namespace

TEST_F(Bibliotheques, MissingLibrariesAreCountedInTheSlotOfTheirLevel) {
    // A names B, then a missing file; B names A (itself through A) and another missing file;
    // A's door frames name a third missing file.
    Document("A", {"B", "manque1"}, {"manque3"});
    Document("B", {"A", "manque2"});
    ASSERT_EQ(LitEnPremier("A"), 0);
    const std::vector<std::pair<std::string, OSErr>> attendu = {
        {"A", kor::kErrImbrication},    // B's entry: A is being read
        {"manque2", kErrFileNotFound},  // B's own missing library
        {"B", 0},                       // A's entry: B read
        {"manque1", kErrFileNotFound},  // A's own missing library, after B
        {"manque3", kErrFileNotFound}}; // A's door frame
    EXPECT_EQ(gChargements, attendu);
    EXPECT_EQ(gAccessoireNotFound[0], 1) << "the document's own list";
    EXPECT_EQ(gAccessoireNotFound[1], 2) << "the lists of its libraries";
    EXPECT_EQ(gHuisserieNotFound[0], 1);
    EXPECT_EQ(gHuisserieNotFound[1], 0);
    EXPECT_EQ(gAccessoire2NotFound[0] + gAccessoire2NotFound[1], 0);
    EXPECT_EQ(gNiveau, 0);
    EXPECT_EQ(gNiveauMax, 2);
    EXPECT_EQ(gNiveauBuf, 0);
}

TEST_F(Bibliotheques, AChainOfLibrariesStopsAtTheDeepestLevelAllowed) {
    for (int i = 1; i <= 7; ++i)
        Document("D" + std::to_string(i),
                 i < 7 ? std::vector<std::string>{"D" + std::to_string(i + 1)}
                       : std::vector<std::string>{});
    ASSERT_EQ(LitEnPremier("D1"), 0);
    ASSERT_EQ(gChargements.size(), 5u);
    EXPECT_EQ(gChargements[0], std::make_pair(std::string("D6"), kor::kErrImbrication))
        << "a document and four levels of libraries";
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(gChargements[i].second, 0) << gChargements[i].first;
    EXPECT_EQ(gAccessoireNotFound[0], 0);
    EXPECT_EQ(gAccessoireNotFound[1], 1);
    EXPECT_EQ(gNiveauMax, kor::kProfondeurMax);
    EXPECT_EQ(gNiveau, 0);
}

TEST_F(Bibliotheques, ThePlainListCountsTheEntriesItCannotLoad) {
    Document("E", {"X", "Y", "Z"});
    BddListe::ResetFabrique();
    std::string octets = ReadFileBytes(Chemin("E"));
    // The second entry erased: its use count 0xFFFFFF.
    const Chunk acc1 = Trouve(Chunks(octets), "ACC1");
    PutLong(octets, acc1.offset + 12 + 260, 0xFFFFFF);
    DocTest doc;
    ASSERT_EQ(Lit(doc, octets), 0);
    EXPECT_EQ(doc.base->GetAcc3Liste()->GetNbElem(), 0u);
    EXPECT_EQ(gAccessoireNotFound[0], 2) << "the erased entry is not counted";
    EXPECT_TRUE(gChargements.empty());
}
