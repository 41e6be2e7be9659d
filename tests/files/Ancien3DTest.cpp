// The earlier 3D format: hand-written files (tests/fixtures/files/old3d-*.hex) load into block
// and opening entities with the values worked out from their bytes.

#include "files/import/Old3DMacLoader.h"

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"

#include "AncienTestSupport.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test writes bytes to a file named "building" in a temporary folder, runs the loader on it
// and checks the error code, the log text or the entities left in the loader. Entities come out in
// file order, a block followed by its own openings, and their points are fetched separately
// through the loader that holds them. The last test calls the loader class directly instead of
// going through the reading helper.
struct Fichier3D : files_tests::FichierAncien {
    explicit Fichier3D(const std::string& octets, const std::string& sidecar = "")
        : FichierAncien("building", octets, sidecar) {}
};

using files_tests::Entites;
using files_tests::Points;

void ExpectPoint(const XPoint3& p, double x, double y, double z) {
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
}

} // namespace

TEST(Old3DMacLoader, SolidsAndTheirOpeningsBecomeBlocksAndOpenings) {
    Fichier3D f(LoadHexFixture("files/old3d-building.hex"));
    AncienLecture lecture;
    std::string journal;
    ASSERT_EQ(LireAncien3D(f.chemin, &lecture, &journal, 1000), 0);
    KnowLoader& l = *lecture.loader;
    EXPECT_EQ(journal, "Read Objects : \t\t5\n");
    uint32_t max = 0;
    EXPECT_EQ(l.GetMaxPtCanonic(&max), 0);
    EXPECT_EQ(max, 8u);

    const auto e = Entites(l);
    ASSERT_EQ(e.size(), 5u);
    const ObjTyp types[] = {kCanBloc, kCanOuverture, kCanOuverture, kCanBloc, kCanBloc};
    // Openings share the layer of the block before them: entities 1 and 2 are the two openings of
    // entity 0, all three on layer 1.
    const uint32_t calques[] = {1, 1, 1, 5, 9};
    for (size_t i = 0; i < e.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i]->type, types[i]);
        EXPECT_EQ(e[i]->numero, 10 + i);
        EXPECT_EQ(e[i]->calque, calques[i]);
        EXPECT_EQ(e[i]->nbPt, 8u);
    }
    const auto* b1 = static_cast<TCanBloc*>(e[0]);
    EXPECT_EQ(b1->nbOuvertures, 2);
    EXPECT_EQ(b1->couleur, 5);
    // Corners 0 to 3 go round the base and 4 to 7 repeat them at the top, so p[6] is p[2] raised
    // from z 0 to 30000.
    auto p = Points(l, b1);
    ExpectPoint(p[0], 0, 0, 0);
    ExpectPoint(p[1], 100000, 0, 0);
    ExpectPoint(p[2], 100000, 20000, 0);
    ExpectPoint(p[3], 0, 20000, 0);
    ExpectPoint(p[4], 0, 0, 30000);
    ExpectPoint(p[6], 100000, 20000, 30000);
    // Openings use the block's coordinates and corner order. This one spans x 10000 to 30000 and z
    // 5000 to 20000 in the face y = 0; the second has its corner 7 in the opposite face, y =
    // 20000.
    p = Points(l, e[1]);
    ExpectPoint(p[0], 10000, 0, 5000);
    ExpectPoint(p[5], 30000, 0, 20000);
    p = Points(l, e[2]);
    ExpectPoint(p[7], 50000, 20000, 25000);
    const auto* b2 = static_cast<TCanBloc*>(e[3]);
    EXPECT_EQ(b2->nbOuvertures, 0);
    EXPECT_EQ(b2->couleur, 255);
    p = Points(l, b2);
    ExpectPoint(p[0], -10000, -20000, -1000);
    ExpectPoint(p[4], -10000, -20000, 10000);

    // The walk starts at a block only.
    uint32_t inutile = 0, numero = 11;
    EXPECT_EQ(l.Goto(inutile, numero), e[1]);
}

TEST(Old3DMacLoader, LayerNamesFromTheSidecar) {
    Fichier3D f(LoadHexFixture("files/old3d-building.hex"),
                LoadHexFixture("files/old3d-building-sidecar.hex"));
    AncienLecture lecture;
    ASSERT_EQ(LireAncien3D(f.chemin, &lecture, nullptr, 1000), 0);
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    LCalque* layers = base.GetListeCalque();
    ASSERT_EQ(lecture.loader->LoadAnnexeResource(&base), 0);
    ASSERT_GE(layers->GetNbElem(), 9u);
    const char* noms[] = {"A", "", "", "", "E", "", "", "", "3D_8"}; // 9: never from the list
    // Layer numbers start at 1 and the array at 0, hence noms[i - 1].
    for (uint32_t i = 1; i <= 9; i++) {
        std::string nom;
        layers->GetElement(i)->GetName(nom);
        EXPECT_EQ(nom, noms[i - 1]) << i;
    }
    layers->Unlock();
    EXPECT_EQ(lecture.loader->LoadAnnexeResource(nullptr), 1);
    base.Unlock();
}

TEST(Old3DMacLoader, DamagedAndOtherFiles) {
    // The head is two 16-bit values, the version and then the number of solids: 00 01 FF FF is
    // version 1 with -1 solids. Version 0 passes the format check, since four zero bytes give the
    // "empty" error and not the format one.
    struct Cas {
        std::string octets;
        OSErr erreur;
        size_t entites;
    } const cas[] = {
        {LoadHexFixture("files/old3d-missing-opening.hex"), kErrEndOfFile, 1},
        {LoadHexFixture("files/old3d-count-too-large.hex"), kErrEndOfFile, 1},
        {ParseHexFixture("00 00 00 00"), kErrLoaderVide, 0},   // no solid
        {ParseHexFixture("00 02 00 01"), kErrLoaderFormat, 0}, // version 2
        {ParseHexFixture("00 01 FF FF"), kErrLoaderFormat, 0}, // negative count
        {ParseHexFixture("00"), kErrLoaderFormat, 0},          // head cut short
        {LoadHexFixture("files/Document-nouveau.hex"), kErrLoaderFormat, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(HexDump(c.octets.substr(0, 4)));
        Fichier3D f(c.octets);
        AncienLecture lecture;
        std::string journal;
        EXPECT_EQ(LireAncien3D(f.chemin, &lecture, &journal), c.erreur);
        // A refused format leaves no loader, so there is nothing more to look at. The other two
        // errors leave one holding what was read before the stop: one entity for the cut files,
        // none for the empty one.
        if (c.erreur == kErrLoaderFormat) {
            EXPECT_EQ(lecture.loader, nullptr);
            continue;
        }
        ASSERT_NE(lecture.loader, nullptr);
        EXPECT_EQ(Entites(*lecture.loader).size(), c.entites);
        if (c.erreur == kErrEndOfFile) {
            // Searching backwards from position 0 can only match at the start, so this tests the
            // prefix and leaves the reported position unchecked.
            EXPECT_EQ(journal.rfind("Loading error : -39 at position ", 0), 0u) << journal;
        }
    }
    // The missing opening: the block stays, with no opening counted.
    Fichier3D f(LoadHexFixture("files/old3d-missing-opening.hex"));
    AncienLecture lecture;
    LireAncien3D(f.chemin, &lecture);
    const auto e = Entites(*lecture.loader);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(static_cast<TCanBloc*>(e[0])->nbOuvertures, 0);
}

TEST(Old3DMacLoader, QuickCheck) {
    Fichier3D bon(LoadHexFixture("files/old3d-building.hex"));
    Fichier3D vide(ParseHexFixture("00 00 00 00"));
    for (auto* f : {&bon, &vide}) {
        TKorFile fichier(0, 0);
        fichier.Specify(f->chemin);
        Old3DMacLoader l;
        ASSERT_EQ(l.IOld3DMacLoader(&fichier), 0);
        // Nothing here opens the file beforehand, and the data fork must be closed afterwards
        // whether the check succeeds or fails.
        EXPECT_EQ(l.QuickCheck(), f == &bon ? 0 : kErrLoaderVide);
        EXPECT_FALSE(fichier.IsDataForkOpen());
    }
}
