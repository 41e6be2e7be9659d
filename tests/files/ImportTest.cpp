// The import of earlier documents: the hand-written 2D drawing (eight entities: a line, an arc
// and a circle, a text, a dimension, an accessory, two point lists) and 3D building go through the
// loaders and the importer into a base; the element counts, the block family links and the log
// lines are those worked out from the fixtures.

#include "AncienTestSupport.h"
#include "FichierTestSupport.h"

#include "support/HexFixture.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Fontes.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "files/BddListeKor.h"
#include "files/import/Importer.h"
#include "files/import/Old2DMacLoader.h"
#include "files/import/Old3DMacLoader.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/settings/ImportParam.h"
#include "model/lists/SCotListe.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleTexte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/AppleDouble.h"
#include "platform/files/Chooser.h"
#include "support/TempFolder.h"

namespace {

class Import : public files_tests::AvecLancement {
protected:
    BaseDD base;
    std::string journal;
    ImportCompteurs n;

    void SetUp() override {
        AvecLancement::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    }

    // Imports the bytes with the loader of kind L.
    template <class L>
    OSErr Importe(const std::string& octets, const ImportParam* settings = nullptr,
                  const std::string& sidecar = "", BaseDD* cible = nullptr) {
        files_tests::FichierAncien f("earlier", octets, sidecar);
        TKorFile file(0, 0);
        file.Specify(f.chemin);
        EXPECT_EQ(file.OpenDataFork(platform::files::kPermRead), 0);
        L loader;
        OSErr err = 0;
        if constexpr (std::is_same_v<L, Old2DMacLoader>)
            err = loader.IOld2DMacLoader(&file);
        else
            err = loader.IOld3DMacLoader(&file);
        EXPECT_EQ(err, 0);
        loader.SetFacteurUnite(1000);
        err = ImporterAncien(&loader, cible ? cible : &base, nullptr, settings, &journal, &n);
        file.CloseDataFork();
        return err;
    }

    uint32_t Type(uint32_t id) {
        const uint32_t t = base.GetElem(id)->GetType();
        base.Unlock();
        return t;
    }
    // The importer's summary: the lines from "Translated Objects".
    std::string Resume() const {
        const auto at = journal.find("Translation error");
        return journal.substr(at != std::string::npos ? at : journal.find("Translated Objects"));
    }
};

TEST_F(Import, TheBuildingGivesBlocksWithTheirOpeningsChained) {
    ASSERT_EQ(Importe<Old3DMacLoader>(LoadHexFixture("files/old3d-building.hex")), 0);
    // Solid 1, its openings 2 and 3, solids 4 and 5.
    ASSERT_EQ(base.GetNbElem(), 5u);
    const uint32_t types[] = {Bloc::kType, Ouv::kType, Ouv::kType, Bloc::kType, Bloc::kType};
    for (uint32_t id = 1; id <= 5; ++id)
        EXPECT_EQ(Type(id), types[id - 1]) << id;
    EXPECT_EQ(base.GetElem(1)->GetIDFils(), 2u);
    EXPECT_EQ(base.GetElem(2)->GetIDFrereP(), 3u);
    EXPECT_EQ(base.GetElem(3)->GetIDFrereP(), 0u);
    EXPECT_EQ(base.GetElem(2)->GetIDPere(), 1u);
    EXPECT_EQ(base.GetElem(3)->GetIDPere(), 1u);
    EXPECT_EQ(base.GetElem(4)->GetIDFils(), 0u);
    base.Unlock();
    EXPECT_EQ(Resume(), "Translated Objects :\t5\n"
                        "              Blocks : 3\n"
                        "            Openings : 2\n");
}

TEST_F(Import, TheDrawingCountsEveryKindAndBuildsItsLinesArcsAndTexts) {
    ASSERT_EQ(Importe<Old2DMacLoader>(LoadHexFixture("files/old2d-drawing.hex"), nullptr,
                                      LoadHexFixture("files/old2d-drawing-sidecar.hex")),
              0);
    EXPECT_EQ(n.visites, 8u);
    EXPECT_EQ(Resume(), "Translated Objects :\t8\n"
                        "               Lines : 1\n"
                        "               Texts : 1\n"
                        "        Arcs/Circles : 2\n"
                        "          Dimensions : 1\n"
                        "               Areas : 2\n"
                        "        Accessorries : 1\n");
    // The accessory is not built; the point list of one point has no outline.
    ASSERT_EQ(base.GetNbElem(), 6u);
    const uint32_t types[] = {Segment3::kType, Cercle::kType,    Cercle::kType,
                              Texte::kType,    CotationL::kType, Contour::kType};
    for (uint32_t id = 1; id <= 6; ++id)
        EXPECT_EQ(Type(id), types[id - 1]) << id;
    EXPECT_NE(journal.find("Accessory not imported : "), std::string::npos) << journal;
    // The line from (200, 100) to (300, -100) file units, layer 3.
    auto* s = static_cast<Segment3*>(base.GetElem(1));
    EXPECT_EQ(s->GetCalque(), 3u);
    base.Unlock();
    // The arc from -90 to 90 degrees stays an arc; the one whose ends meet is a full circle.
    EXPECT_FALSE(static_cast<Cercle*>(base.GetElem(2))->EstPlein());
    EXPECT_TRUE(static_cast<Cercle*>(base.GetElem(3))->EstPlein());
    base.Unlock();
    auto* t = static_cast<Texte*>(base.GetElem(4));
    EXPECT_EQ(t->GetCharTexte(), "Mur");
    const uint32_t style = t->GetStyleIndex();
    base.Unlock();
    // A one-line text of height 3 file units: its style's line spacing is 1.25 times that.
    auto* st = static_cast<StyleTexte*>(base.GetListeStyleTxt()->GetElement(style));
    ASSERT_NE(st, nullptr);
    EXPECT_NEAR(st->GetHauteurTexte(), 3000, 1e-6);
    EXPECT_NEAR(st->GetInterligne(), 3750, 1e-6);
    base.GetListeStyleTxt()->Unlock();
    // The dimension from (8, 7) along 180 degrees for 50 file units: its extremity (-42, 7).
    auto* d = static_cast<CotationL*>(base.GetElem(5));
    EXPECT_NEAR(d->GetOrigineStockee().x, 8000, 1e-6);
    EXPECT_NEAR(d->GetExtremiteStockee().x, -42000, 1e-6);
    EXPECT_NEAR(d->GetExtremiteStockee().y, 7000, 1e-6);
    base.Unlock();
    // The three-point outline is closed to four points.
    EXPECT_EQ(static_cast<Contour*>(base.GetElem(6))->GetNbPt(), 4u);
    base.Unlock();
}

TEST_F(Import, AKindSwitchedOffIsVisitedButNotCountedNorBuilt) {
    ImportParam settings;
    settings.fTypes[ImportParam::kTextes] = 0;
    settings.fTypes[ImportParam::kLignes] = 0;
    ASSERT_EQ(Importe<Old2DMacLoader>(LoadHexFixture("files/old2d-drawing.hex"), &settings), 0);
    EXPECT_EQ(n.visites, 8u);
    EXPECT_EQ(n.rangs[ImportCompteurs::kTextes], 0u);
    EXPECT_EQ(n.rangs[ImportCompteurs::kLignes], 0u);
    EXPECT_EQ(n.rangs[ImportCompteurs::kArcs], 2u);
    EXPECT_EQ(Type(1), Cercle::kType);
}

// The two fonts of the import settings are indexes of the font table: the text's style takes the
// name of the first, the text style of the dimension's style the name of the second; an index
// that names no font gives styles without a font name (drawn in the default font).
TEST_F(Import, TextsAndDimensionsTakeTheFontsOfTheSettings) {
    Fontes::SetSource([] {
        return std::vector<Fontes::FonteSysteme>{{"Alpha", 4}, {"Beta", 5}, {"Gamma", 6}};
    });
    ASSERT_EQ(CreerFontes(), 0);
    struct Cas {
        int16_t textes, cotations;
        const char* policeTexte;
        const char* policeCotation;
    };
    const Cas cas[] = {{2, 3, "Beta", "Gamma"}, {3, 1, "Gamma", "Alpha"}, {0, 9, "", ""}};
    for (const Cas& c : cas) {
        BaseDD b;
        ASSERT_EQ(b.IBaseDD(nullptr, 0, 1), 0);
        ImportParam settings;
        settings.fPolice1 = EShort(c.textes);
        settings.fPolice2 = EShort(c.cotations);
        ASSERT_EQ(Importe<Old2DMacLoader>(LoadHexFixture("files/old2d-drawing.hex"), &settings,
                                          LoadHexFixture("files/old2d-drawing-sidecar.hex"), &b),
                  0);
        auto* t = dynamic_cast<Texte*>(b.GetElem(4));
        auto* d = dynamic_cast<CotationL*>(b.GetElem(5));
        ASSERT_TRUE(t && d);
        const uint32_t styleTexte = t->GetStyleIndex();
        const int16_t styleCotation = d->GetStyleIndex();
        b.Unlock();
        auto* sc = static_cast<StyleCotation*>(b.GetListeStyleCot()->GetElement(styleCotation));
        ASSERT_NE(sc, nullptr);
        const uint32_t texteCotation = sc->GetStyleTexteIndex();
        b.GetListeStyleCot()->Unlock();
        STxtListe* styles = b.GetListeStyleTxt();
        auto* st = static_cast<StyleTexte*>(styles->GetElement(styleTexte));
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->GetPoliceName(), c.policeTexte) << c.textes;
        styles->Unlock();
        st = static_cast<StyleTexte*>(styles->GetElement(texteCotation));
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->GetPoliceName(), c.policeCotation) << c.cotations;
        styles->Unlock();
    }
    ResetFontes();
}

TEST_F(Import, WithBlocksOffTheOpeningsAreSkippedAndTheWalkGoesOn) {
    ImportParam settings;
    settings.fTypes[ImportParam::kBlocs] = 0;
    ASSERT_EQ(Importe<Old3DMacLoader>(LoadHexFixture("files/old3d-building.hex"), &settings), 0);
    EXPECT_EQ(n.visites, 5u);
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_EQ(Resume(), "Translated Objects :\t5\n");
}

TEST_F(Import, DamagedFilesEndBeforeAnyElement) {
    const char* fixtures[] = {"files/old2d-truncated.hex", "files/old2d-count-too-large.hex",
                              "files/old2d-negative-length.hex", "files/old2d-negative-count.hex"};
    for (const char* f : fixtures) {
        journal.clear();
        EXPECT_NE(Importe<Old2DMacLoader>(LoadHexFixture(f)), 0) << f;
        EXPECT_EQ(journal.find("Translated Objects"), std::string::npos) << f;
    }
    EXPECT_EQ(base.GetNbElem(), 0u);
    EXPECT_NE(Importe<Old3DMacLoader>(LoadHexFixture("files/old3d-count-too-large.hex")), 0);
}

} // namespace

// ---- Accessories of imported drawings

namespace {

class ImportAccessoires : public Import {
protected:
    void SetUp() override {
        BddListeKor::Installer();
        Import::SetUp();
        ResetBibliothequeAncienne();
        platform::files::InstallChooser(&choix);
        // The earlier accessory library: definition 128, named "Table: oak", in its resources.
        std::ofstream(dossier.Path() / "Accessoires", std::ios::binary) << "library";
        platform::files::AppleDouble a;
        a.hasResourceFork = true;
        a.resources.Set({int32_t(FourCC("ACC1")), 128, 0, std::string("Table: oak"),
                         LoadHexFixture("files/acc1-definition.hex")});
        // Definition 129, "Stool": reference sizes 0 and 0, one attributes record.
        a.resources.Set({int32_t(FourCC("ACC1")), 129, 0, std::string("Stool"),
                         LoadHexFixture("files/acc1-small-definition.hex")});
        ASSERT_EQ(platform::files::WriteSidecar(dossier.Path() / "Accessoires", a), 0);
        std::filesystem::create_directory(dossier.Path() / "Converties");
    }
    void TearDown() override {
        platform::files::InstallChooser(nullptr);
        ResetBibliothequeAncienne();
        Import::TearDown();
        BddListeKor::Desinstaller();
    }
    platform::files::ScriptedChooser choix;
    TempFolder dossier;

    // The 3D accessories of the base, in ID order.
    std::vector<Accessoire3D*> Accessoires() {
        std::vector<Accessoire3D*> out;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            if (auto* a = dynamic_cast<Accessoire3D*>(base.GetElem(id))) out.push_back(a);
            base.Unlock();
        }
        return out;
    }
    static std::string Lire(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST_F(ImportAccessoires, AnAccessoryIsPlacedFromItsConvertedDefinition) {
    choix.Answer(dossier.Path() / "Accessoires");
    choix.Answer(dossier.Path() / "Converties");
    ASSERT_EQ(Importe<Old2DMacLoader>(LoadHexFixture("files/old2d-drawing.hex"), nullptr,
                                      LoadHexFixture("files/old2d-drawing-sidecar.hex")),
              0);
    // The definition converted once, under its name with ':' made '-'.
    const std::filesystem::path converti = dossier.Path() / "Converties" / "Table- oak";
    EXPECT_TRUE(std::filesystem::exists(converti));
    // The accessory among the six other elements: drawn 80 x 60 file units over a definition of
    // 100 x 80, so axes 800, 750 and 1000; turned 45 degrees about its box centre (type 20).
    ASSERT_EQ(base.GetNbElem(), 7u);
    Accessoire3D* a = nullptr;
    for (uint32_t id = 1; id <= 7 && !a; ++id)
        a = dynamic_cast<Accessoire3D*>(base.GetElem(id));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBibID(), 1u);
    EXPECT_EQ(a->GetInsertPtType(), 20);
    EXPECT_NEAR(a->GetOrientation(), 45, 1e-9);
    EXPECT_NEAR(a->GetVecteurX().x, 800, 1e-9);
    EXPECT_NEAR(a->GetVecteurY().y, 750, 1e-9);
    EXPECT_NEAR(a->GetVecteurZ().z, 1000, 1e-9);
    EXPECT_FALSE(a->IsHuisserie());
    EXPECT_EQ(a->GetOrigineStockee(), XPoint3(12000, 11000, 0));
    base.Unlock();
    // The converted library is read as a drawing of the earlier format.
    BaseDD* bib = base.GetAcc3Base(1);
    ASSERT_NE(bib, nullptr);
    EXPECT_GT(bib->GetNbElem(), 0u);
    EXPECT_EQ(choix.requests.size(), 2u) << "asked once";
}

TEST_F(ImportAccessoires, ACancelledChoiceImportsNoAccessoryButTheRest) {
    choix.Cancel();
    ASSERT_EQ(Importe<Old2DMacLoader>(LoadHexFixture("files/old2d-drawing.hex"), nullptr,
                                      LoadHexFixture("files/old2d-drawing-sidecar.hex")),
              0);
    EXPECT_EQ(base.GetNbElem(), 6u);
}

TEST_F(ImportAccessoires, ASmallDefinitionIsConvertedOnceAndSharedByItsAccessories) {
    choix.Answer(dossier.Path() / "Accessoires");
    choix.Answer(dossier.Path() / "Converties");
    const std::string dessin = LoadHexFixture("files/old2d-two-accessories.hex");
    ASSERT_EQ(Importe<Old2DMacLoader>(dessin), 0);
    // Twelve bytes of records kept: the converted file holds the version alone, with the codes
    // of a converted definition.
    const std::filesystem::path converti = dossier.Path() / "Converties" / "Stool";
    EXPECT_EQ(Lire(converti), ParseHexFixture("00 00 00 04")) << HexDump(Lire(converti));
    platform::files::AppleDouble codes;
    ASSERT_EQ(platform::files::ReadSidecar(converti, &codes), 0);
    EXPECT_EQ(codes.GetType(), int32_t(FourCC("KRCD")));
    EXPECT_EQ(codes.GetCreator(), int32_t(FourCC("KOR1")));
    // A later import finds the file there and does not write it again.
    std::ofstream(converti, std::ios::binary) << "kept";
    ASSERT_EQ(Importe<Old2DMacLoader>(dessin), 0);
    EXPECT_EQ(Lire(converti), "kept");
    EXPECT_EQ(choix.requests.size(), 2u) << "asked once for both imports";
    // Four accessories, one library entry. Drawn 200 x 100 file units over reference sizes
    // 0 and 0 (taken as 100): scales 2 and 1, axes 2000, 1000 and 1000.
    ASSERT_NE(base.GetAcc3Liste(), nullptr);
    EXPECT_EQ(base.GetAcc3Liste()->GetNbElem(), 1u);
    const std::vector<Accessoire3D*> poses = Accessoires();
    ASSERT_EQ(poses.size(), 4u);
    for (Accessoire3D* a : poses) {
        EXPECT_EQ(a->GetBibID(), 1u);
        EXPECT_NEAR(a->GetVecteurX().x, 2000, 1e-9);
        EXPECT_NEAR(a->GetVecteurY().y, 1000, 1e-9);
        EXPECT_NEAR(a->GetVecteurZ().z, 1000, 1e-9);
    }
}
