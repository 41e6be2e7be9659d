// The quantity take-off: the text of a small model whose quantities are worked out by hand, the
// section openings of an empty model, and a failed write.

#include "FichierTestSupport.h"

#include "files/export/MetreExport.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Contour.h"
#include "files/BddListeKor.h"
#include "files/names/TFileName.h"
#include "foundation/Unite.h"
#include "model/lists/LCalque.h"
#include "platform/files/SafeSave.h"
#include "platform/system/Locale.h"

#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <cstdio>
#include <fstream>

namespace files_tests {
namespace {

namespace fs = std::filesystem;

class Metre : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        // A user whose locale writes a decimal comma, unless a test says otherwise.
        platform::system::OverrideDecimalSeparator(",");
        // The program's library lists, whose entries name their library documents.
        BddListeKor::Installer();
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        base.GetUniteLongeur()->Initm100(); // lengths as "X,XX" (metres)
    }
    void TearDown() override {
        platform::system::OverrideDecimalSeparator(std::nullopt);
        base.Unlock();
        BddListeKor::Desinstaller();
        AvecLancement::TearDown();
    }

    // The entry of a library list naming the library file of that name (full path kind).
    uint32_t Bibliotheque(BddListe* liste, const char* nom) {
        auto* l = dynamic_cast<BddListeKor*>(liste);
        EXPECT_NE(l, nullptr);
        if (!l) return 0;
        std::ofstream(dossier.Path() / nom) << "library";
        return l->AjouterBibliotheque(dossier.Path() / nom, 2, "");
    }

    // A 3D accessory of library entry bib; a door frame when it has an opening for father.
    uint32_t Accessoire(uint32_t bib, uint32_t ouverture, uint16_t calque) {
        return Sans<Accessoire3D>(base, [&](Accessoire3D& a) {
            a.IAccessoire(&base, nullptr, bib);
            a.SetCalque(calque);
            if (ouverture) {
                a.FlagON(Accessoire3D::kHuisserie);
                a.SetIDPere(ouverture);
            }
        });
    }

    // A block of the axis-parallel box from a to b (model units) on the layer.
    uint32_t Boite(const XPoint3& a, const XPoint3& b, uint16_t calque, int32_t reference) {
        const XPoint3 bas[4] = {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}};
        const XPoint3 haut[4] = {
            {a.x, a.y, b.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}};
        return Sans<Bloc>(base, [&](Bloc& bloc) {
            bloc.IBloc(bas, haut, &base, nullptr, 0);
            bloc.SetCalque(calque);
            bloc.SetReference(reference);
        });
    }

    // A room on the points, of that average height and label template.
    uint32_t Piece(const std::vector<XPoint3>& points, double hauteur, const char* texte) {
        base.Unlock();
        const uint32_t room = uint32_t(sizeof(ContourPiece) + Contour::kTailleEntete +
                                       points.size() * Contour::kTaillePoint);
        void* at = base.GetNouveau(room);
        EXPECT_NE(at, nullptr);
        auto* e = ::new (at) ContourPiece;
        e->SetTaille(uint32_t(sizeof(ContourPiece)));
        e->SetTailleMax(room);
        e->IElemBase(&base, nullptr);
        e->AddNewType(Contour::kPolyligne, uint16_t(points.size()));
        for (const XPoint3& p : points)
            e->AddPt(&p);
        e->SetHauteurMoyenne(hauteur);
        e->SetTexteBase(texte);
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }

    std::string Ecrire(const char* nom) {
        TKorFile f(FourCC("TEXT"), FourCC("KOR "));
        f.Specify(dossier.Path() / nom);
        EXPECT_EQ(WriteMetreFile(base, f), 0);
        return ReadFileBytes(dossier.Path() / nom);
    }

    TempFolder dossier;
    BaseDD base;
};

TEST_F(Metre, AnEmptyModelGivesTheFourSectionOpenings) {
    EXPECT_EQ(Ecrire("vide.txt"),
              "\rRooms: average height, perimeter, area (m2), volume (m3), label\r"
              "\rDoor frames: side, library, width, height, depth\r"
              "\rAccessories: library, layer\r"
              "\rBlocks (walls and slabs)\r"
              "ID\tReference\tLayer\tVolume (m3)\tUnused (0)\tUnused (0)\r");
}

TEST_F(Metre, WallsSlabAndRoomWithQuantitiesWorkedOutByHand) {
    // A wall 4 m long, 0.2 m thick, 2.5 m high: 2 m3. A slab 5 m x 4 m x 0.2 m: 4 m3. A cube of
    // 1 m: 1 m3, on a hidden layer (listed all the same).
    Boite(XPoint3(0, 0, 0), XPoint3(400000, 20000, 250000), 1, 11);
    Boite(XPoint3(0, 0, -20000), XPoint3(500000, 400000, 0), 1, 12);
    const uint32_t cube = Boite(XPoint3(0, 0, 0), XPoint3(100000, 100000, 100000), 2, 13);
    base.GetElem(cube)->FlagOFF(ElemBase::kAffCalque);
    base.Unlock();
    // A room of 4 m x 3 m (its outline closed on its first point), 2.5 m high: perimeter 14 m,
    // area 12 m2, volume 30 m3.
    Piece({XPoint3(0, 0, 0), XPoint3(400000, 0, 0), XPoint3(400000, 300000, 0),
           XPoint3(0, 300000, 0), XPoint3(0, 0, 0)},
          250000, "Living");
    // A segment is in no section.
    const XPoint3 s0(0, 0, 0), s1(1000, 0, 0);
    Attribut attribut;
    ElemParam param;
    AjouteSeg(base, &s0, &s1, attribut, &param);
    base.Unlock();

    // The decimal separator is the user's locale's: a comma here.
    EXPECT_EQ(Ecrire("modele.txt"), LoadHexFixture("files/export-metre.hex"));

    // Python's csv module reads it as a tab-separated table: one room row of five fields, three
    // block rows of six and their heading of six, besides the section headings.
    const std::string script =
        "import csv, sys\n"
        "rows = [r for r in csv.reader(open(sys.argv[1], newline='', encoding='mac_roman'),"
        " delimiter='\\t') if r]\n"
        "print(sum(len(r) == 5 for r in rows), sum(len(r) == 6 for r in rows), len(rows))\n";
    std::ofstream(dossier.Path() / "lire.py") << script;
    std::string sortie;
    if (FILE* p = popen(("python3 " + (dossier.Path() / "lire.py").string() + " " +
                         (dossier.Path() / "modele.txt").string())
                            .c_str(),
                        "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p))
            sortie += buffer;
        EXPECT_EQ(pclose(p), 0);
    }
    EXPECT_EQ(sortie, "1 4 9\n");
}

// Under a locale whose decimal separator is a point (C, English) the reals carry a point, so
// that the user's spreadsheet reads the volumes as numbers, not as texts: Python's float, which
// takes a point only, reads every volume of the block rows. (The lengths of the rooms and door
// frames are written in the document's unit, with the unit's own separator.)
TEST_F(Metre, UnderALocaleWithADecimalPointTheVolumesCarryAPoint) {
    platform::system::OverrideDecimalSeparator(".");
    Boite(XPoint3(0, 0, 0), XPoint3(400000, 20000, 250000), 1, 11);
    Boite(XPoint3(0, 0, 0), XPoint3(100000, 100000, 100000), 1, 12);
    base.Unlock();
    const std::string texte = Ecrire("point.txt");
    EXPECT_NE(texte.find("1\t11\t1\t2.000000\t0.000000\t0.000000\r"), std::string::npos) << texte;
    EXPECT_NE(texte.find("2\t12\t1\t1.000000\t0.000000\t0.000000\r"), std::string::npos) << texte;
    const std::string script =
        "import csv, sys\n"
        "rows = [r for r in csv.reader(open(sys.argv[1], newline='', encoding='mac_roman'),"
        " delimiter='\\t') if len(r) == 6 and r[0].isdigit()]\n"
        "print(sum(float(r[3]) for r in rows))\n";
    std::ofstream(dossier.Path() / "lire.py") << script;
    std::string sortie;
    if (FILE* p = popen(("python3 " + (dossier.Path() / "lire.py").string() + " " +
                         (dossier.Path() / "point.txt").string() + " 2>&1")
                            .c_str(),
                        "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p))
            sortie += buffer;
        EXPECT_EQ(pclose(p), 0) << sortie;
    }
    EXPECT_EQ(sortie, "3.0\n");
}

TEST_F(Metre, DoorFramesWithTheirOpeningsAndAccessoriesWithTheirLayers) {
    const uint32_t porte = Bibliotheque(base.GetHuiListe(), "Porte");
    const uint32_t table = Bibliotheque(base.GetAcc3Liste(), "Table");
    ASSERT_EQ(porte, 1u);
    ASSERT_EQ(table, 1u);
    const uint32_t mobilier = base.GetListeCalque()->AddECalque("Mobilier");
    base.GetListeCalque()->Unlock();
    ASSERT_NE(mobilier, 0u);
    // A wall 4 m long, 0.2 m thick, 2.5 m high holding an opening 0.9 m wide (its corners 0 to 1
    // along the wall), 2.1 m high, through the wall's thickness of 0.2 m.
    const uint32_t mur = Boite(XPoint3(0, 0, 0), XPoint3(400000, 20000, 250000), 1, 11);
    const XPoint3 bas[4] = {
        {100000, 0, 0}, {190000, 0, 0}, {190000, 20000, 0}, {100000, 20000, 0}};
    const XPoint3 haut[4] = {
        {100000, 0, 210000}, {190000, 0, 210000}, {190000, 20000, 210000}, {100000, 20000, 210000}};
    const uint32_t ouverture =
        Sans<Ouv>(base, [&](Ouv& o) { o.IOuv(bas, haut, &base, nullptr, 0, mur); });
    // A table on the furniture layer, the door frame of the opening, and a table on a hidden
    // layer (listed all the same).
    Accessoire(table, 0, uint16_t(mobilier));
    const uint32_t huisserie = Accessoire(porte, ouverture, 1);
    const uint32_t cachee = Accessoire(table, 0, 1);
    base.GetElem(cachee)->FlagOFF(ElemBase::kAffCalque);
    base.Unlock();
    std::string calque1;
    if (ElemListe* c = base.GetListeCalque()->GetElement(1)) c->GetName(calque1);
    base.GetListeCalque()->Unlock();

    const std::string avant = "\rRooms: average height, perimeter, area (m2), volume (m3), label\r"
                              "\rDoor frames: side, library, width, height, depth\r";
    const std::string apres = "\rAccessories: library, layer\r"
                              " Table\tMobilier\r"
                              " Table\t" +
                              calque1 +
                              "\r"
                              "\rBlocks (walls and slabs)\r"
                              "ID\tReference\tLayer\tVolume (m3)\tUnused (0)\tUnused (0)\r"
                              "1\t11\t1\t2,000000\t0,000000\t0,000000\r";
    EXPECT_EQ(Ecrire("portes.txt"), avant + "S\t Porte\t0,90\t2,10\t0,20\r" + apres);
    // Turned once the door frame is mirrored (R); turned again, back to S.
    auto* h = static_cast<Accessoire3D*>(base.GetElem(huisserie));
    h->RotHui(1);
    base.Unlock();
    EXPECT_EQ(Ecrire("portes.txt"), avant + "R\t Porte\t0,90\t2,10\t0,20\r" + apres);
    h = static_cast<Accessoire3D*>(base.GetElem(huisserie));
    h->RotHui(1);
    base.Unlock();
    EXPECT_EQ(Ecrire("portes.txt"), avant + "S\t Porte\t0,90\t2,10\t0,20\r" + apres);
}

TEST_F(Metre, AFailedWriteIsReportedAndTheOldFileStays) {
    for (int i = 0; i < 200; ++i)
        Boite(XPoint3(0, 0, 0), XPoint3(100000, 100000, 100000), 1, i);
    ASSERT_EQ(platform::files::WriteFileSafely(dossier.Path() / "metre.txt", "old"), 0);
    {
        ScopedWriteBudget budget(1000);
        TKorFile f(FourCC("TEXT"), FourCC("KOR "));
        f.Specify(dossier.Path() / "metre.txt");
        EXPECT_NE(WriteMetreFile(base, f), 0);
    }
    EXPECT_EQ(ReadFileBytes(dossier.Path() / "metre.txt"), "old");
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier.Path()))
        ++n;
    EXPECT_EQ(n, 1u);
}

} // namespace
} // namespace files_tests
