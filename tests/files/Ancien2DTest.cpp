// The loader base and the earlier 2D drawing format: hand-written drawings (tests/fixtures/files/
// old2d-*.hex) load into the entity store with the values worked out from their bytes.

#include "files/import/KnowLoader.h"
#include "files/import/Old2DMacLoader.h"

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"

#include "platform/files/AppleDouble.h"

#include "AncienTestSupport.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Hand-built bytes go through one path: they become a file on disk, LireAncien2D or a loader set
// up by hand reads it, and the tests compare the resulting entities, points, layers and journal
// text with numbers worked out from the bytes. The damaged and foreign inputs check where that
// path stops and what is still readable afterwards. A loader driven by hand is initialised on a
// file, then ReadInfo reads the head, then LoadCanonic reads the records. The writing direction is
// covered too, by turning a definition into a drawing and loading it again. Angles are compared in
// radians.
constexpr double kEps = 1e-6;

// A drawing written into a temporary folder, with its sidecar when one is given.
struct Dessin : files_tests::FichierAncien {
    // Both arguments are raw bytes, so hex text has to pass through ParseHexFixture or
    // LoadHexFixture first.
    explicit Dessin(const std::string& octets, const std::string& sidecar = "")
        : FichierAncien("drawing", octets, sidecar) {}
};

using files_tests::Entites;
using files_tests::Points;

// x and y get a tolerance because some come from cosines and sines. z is compared exactly with 0,
// so a point moved off the drawing plane by a transform needs its own checks.
void ExpectPoint(const XPoint3& p, double x, double y) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_EQ(p.z, 0);
}

// The index i starts at 1. The name is copied into a local string before Unlock, so the result
// doesn't depend on the element staying locked.
std::string NomCalque(LCalque* layers, uint32_t i) {
    std::string nom;
    layers->GetElement(i)->GetName(nom);
    layers->Unlock();
    return nom;
}

// One arc record (kind 2) on layer 1 as the only record of a drawing.
std::string DessinArc(int16_t v, int16_t h, int16_t r, int16_t debut, int16_t fin) {
    // Appends x with its high byte first. The cast to uint16_t keeps the sign out of the shift:
    // -900 is 0xFC7C and gives the bytes FC 7C.
    auto be = [](std::string& s, int16_t x) {
        s += char(uint16_t(x) >> 8);
        s += char(x & 0xFF);
    };
    // Version 4, then a data length of 0x18 = 24. The record repeats 24 as its own length, which
    // counts its header: 6 header bytes, 8 zero bytes and the five 16-bit values below. Adding a
    // field means changing both lengths.
    std::string s = ParseHexFixture("00 00 00 04  00 00 00 18  02 00 00 18 00 00  00*8");
    // The vertical coordinate comes before the horizontal one in the file, so v ends up as y and h
    // as x.
    be(s, v);
    be(s, h);
    be(s, r);
    be(s, debut);
    be(s, fin);
    return s;
}

} // namespace

// The last argument of LireAncien2D is 1000 here, and coordinates and lengths come out as file
// units times 1000. The tests that pass 1 see the file's own numbers.
TEST(Old2DMacLoader, LoadsEveryRecordKindIntoTheEntityStore) {
    Dessin d(LoadHexFixture("files/old2d-drawing.hex"));
    AncienLecture lecture;
    std::string journal;
    // A fatal check, because the loader is dereferenced on the next line and a refused file leaves
    // it null.
    ASSERT_EQ(LireAncien2D(d.chemin, &lecture, &journal, 1000), 0);
    KnowLoader& l = *lecture.loader;
    EXPECT_EQ(journal, "Read Objects : \t\t11\n");
    // Records read and entities stored are different counts: 11 records give the 8 entities
    // checked below.
    EXPECT_EQ(l.GetObjetsLus(), 11u);
    // The sum over the entities in order: 2 + 3 + 3 + 1 + 1 + 1 + 3 + 1 = 15. The largest single
    // entity has 3 points, which is the maximum expected below.
    EXPECT_EQ(l.GetPointTotal(), 15u);
    uint32_t max = 0;
    EXPECT_EQ(l.GetMaxPtCanonic(&max), 0);
    EXPECT_EQ(max, 3u);

    const std::vector<TCanonique*> e = Entites(l);
    ASSERT_EQ(e.size(), 8u);
    // These two tables follow the order of the records in the fixture, and the casts further down
    // rely on the same order.
    const ObjTyp types[] = {kCanLigne,    kCanArc,        kCanCercle,  kCanTexte,
                            kCanCotation, kCanAccessoire, kCanContour, kCanContour};
    const uint32_t calques[] = {3, 1, 1, 2, 1, 5, 1, 1};
    for (size_t i = 0; i < e.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i]->type, types[i]);
        // Entity numbers start at 10 in this store, so the eight entities are 10 to 17.
        EXPECT_EQ(e[i]->numero, 10 + i);
        EXPECT_EQ(e[i]->calque, calques[i]);
    }
    const uint32_t couleur = 0x00FF8012;

    auto* ligne = static_cast<TCanLigne*>(e[0]);
    auto p = Points(l, ligne);
    ExpectPoint(p[0], 200000, 100000);
    ExpectPoint(p[1], 300000, -100000);
    EXPECT_EQ(ligne->typeTrait, 1);
    EXPECT_EQ(ligne->epaisseur, 3);
    EXPECT_EQ(ligne->couleur, couleur);

    // An arc and a full circle share the TCanCercle structure and differ by their type value. The
    // centre here is (20000, 10000), and the three points lie on the curve at -90, 0 and 90
    // degrees.
    auto* arc = static_cast<TCanCercle*>(e[1]);
    p = Points(l, arc);
    ExpectPoint(p[0], 20000, 5000);
    ExpectPoint(p[1], 25000, 10000);
    ExpectPoint(p[2], 20000, 15000);
    EXPECT_EQ(arc->rayon, 5000);
    EXPECT_EQ(arc->couleur, couleur);

    // A circle around the origin is also kept as three points, at 0, 60 and 120 degrees: 2000 *
    // cos 60 = 1000 and 2000 * sin 60 = 1732.05.
    auto* cercle = static_cast<TCanCercle*>(e[2]);
    p = Points(l, cercle);
    ExpectPoint(p[0], 2000, 0);
    ExpectPoint(p[1], 1000, 1732.0508075688772);
    ExpectPoint(p[2], -1000, 1732.0508075688772);
    EXPECT_EQ(cercle->rayon, 2000);

    auto* texte = static_cast<TCanTexte*>(e[3]);
    ExpectPoint(Points(l, texte)[0], 2000, 1000);
    EXPECT_NEAR(texte->rotation.GetAngleRadian(), kPi / 2, kEps);
    EXPECT_EQ(texte->inclinaison.GetAngleRadian(), 0);
    EXPECT_EQ(texte->hauteur, 3000);
    EXPECT_EQ(texte->interligne, 4000);
    EXPECT_STREQ(texte->texte, "Mur");
    EXPECT_EQ(texte->couleur, couleur);

    auto* cote = static_cast<TCanCotation*>(e[4]);
    ExpectPoint(Points(l, cote)[0], 8000, 7000);
    EXPECT_EQ(cote->longueur, 50000);
    EXPECT_NEAR(cote->direction.GetAngleRadian(), kPi, kEps);
    EXPECT_EQ(cote->hauteurTexte, 2000);
    EXPECT_EQ(cote->decalageTexte, 1000);

    auto* acc = static_cast<TCanAccessory*>(e[5]);
    ExpectPoint(Points(l, acc)[0], 12000, 11000);
    EXPECT_NEAR(acc->rotation.GetAngleRadian(), kPi / 4, kEps);
    EXPECT_EQ(acc->largeur, 80000);
    EXPECT_EQ(acc->profondeur, 60000);
    EXPECT_EQ(acc->ressource, 128);
    EXPECT_EQ(acc->facteurUnite, 1000);

    auto* contour = static_cast<TCanContour*>(e[6]);
    p = Points(l, contour);
    ASSERT_EQ(p.size(), 3u);
    ExpectPoint(p[0], 0, 0);
    ExpectPoint(p[1], 10000, 0);
    ExpectPoint(p[2], 10000, 10000);
    EXPECT_EQ(contour->pasHachure, 10000); // 0 in the file: ten file units
    EXPECT_NEAR(contour->angleHachure.GetAngleRadian(), kPi / 2, kEps);
    EXPECT_EQ(contour->longueur2, 5000);
    EXPECT_EQ(contour->typeHachure, 0);
    EXPECT_EQ(contour->motifHachure, 0);
    EXPECT_EQ(contour->normale.z, 1);
    EXPECT_EQ(contour->typeTrait, 1);
    EXPECT_EQ(contour->couleur, couleur);

    // The second contour has a single point and hatch type 1 with pattern 2, where the outline
    // above has type 0 and pattern 0.
    auto* motif = static_cast<TCanContour*>(e[7]);
    p = Points(l, motif);
    ASSERT_EQ(p.size(), 1u);
    ExpectPoint(p[0], 4000, -2000);
    EXPECT_EQ(motif->pasHachure, 2000);
    EXPECT_NEAR(motif->angleHachure.GetAngleRadian(), kPi / 4, kEps);
    EXPECT_EQ(motif->typeHachure, 1);
    EXPECT_EQ(motif->motifHachure, 2);
    EXPECT_EQ(motif->longueur2, 0);

    // The entities lie on layers 3, 1, 1, 2, 1, 5, 1 and 1, so 1, 2, 3 and 5 are on. Layer 4 is a
    // gap below the highest used layer and 6 lies just past it.
    const DFlagDouble& utilises = l.GetUsedLayers();
    for (uint32_t n = 1; n <= 6; n++)
        EXPECT_EQ(utilises.IsOn(n), n != 4 && n != 6) << n;

    // A second walk starts again from the first entity; Goto finds an entity by its number.
    uint32_t inutile = 0, numero = 13;
    // Number 13 is the fourth entity, since numbering starts at 10. Goto moves away from the
    // start, which makes the GetFirst check below meaningful.
    EXPECT_EQ(l.Goto(inutile, numero), e[3]);
    EXPECT_EQ(l.GetFirst(inutile), e[0]);
}

TEST(Old2DMacLoader, ArcAndCircleCases) {
    // Each row gives the two angles as stored and the curve expected from them. Angles are brought
    // into one turn, and a start above the end then goes back a turn: 1800 to 0 becomes -1800 to
    // 0, with its middle at -90 degrees.
    struct Cas {
        int16_t debut, fin; // tenths of a degree, as in the file
        ObjTyp type;
        double degres[3]; // where the three points lie on the curve
    } const cas[] = {
        {900, 900, kCanCercle, {0, 60, 120}}, // equal angles: a circle
        {0, 3600, kCanCercle, {0, 60, 120}},  // a full turn
        {-900, 900, kCanArc, {-90, 0, 90}},   // start 2700 above the end: -900
        {2700, 900, kCanArc, {-90, 0, 90}},   {0, 900, kCanArc, {0, 45, 90}},
        {3700, 4500, kCanArc, {10, 50, 90}}, // both above a turn
        {1800, 0, kCanArc, {-180, -90, 0}},   {-3600, 3600, kCanCercle, {0, 60, 120}}, // 0 and 3600
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.debut << " to " << c.fin);
        // Centre x = 100, y = 50 and radius 10, with a scale of 1, so a point at 90 degrees is
        // expected at (100, 60).
        Dessin d(DessinArc(50, 100, 10, c.debut, c.fin));
        AncienLecture lecture;
        ASSERT_EQ(LireAncien2D(d.chemin, &lecture, nullptr, 1), 0);
        const auto e = Entites(*lecture.loader);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->type, c.type);
        EXPECT_EQ(static_cast<TCanCercle*>(e[0])->rayon, 10);
        const auto p = Points(*lecture.loader, e[0]);
        for (int i = 0; i < 3; i++) {
            const double a = c.degres[i] * kPi / 180;
            // Cosine goes with the horizontal centre and sine with the vertical one, so exchanged
            // coordinates would fail here.
            ExpectPoint(p[size_t(i)], 100 + 10 * std::cos(a), 50 + 10 * std::sin(a));
        }
    }
}

TEST(Old2DMacLoader, NamesLayersAndAddsSettingsFromTheSidecar) {
    Dessin d(LoadHexFixture("files/old2d-drawing.hex"),
             LoadHexFixture("files/old2d-drawing-sidecar.hex"));
    AncienLecture lecture;
    ASSERT_EQ(LireAncien2D(d.chemin, &lecture, nullptr, 1000), 0);
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    LCalque* layers = base.GetListeCalque();
    LReglageCalque* reglages = base.GetReglageCalque();
    // The count is taken before loading, so the test doesn't depend on how many settings a new
    // database already holds.
    const uint32_t avant = reglages->GetNbElem();
    ASSERT_EQ(lecture.loader->LoadAnnexeResource(&base), 0);

    // At least 5, because layer 5 is the highest one used by the drawing. Without this check the
    // lookups below could ask for elements that don't exist.
    ASSERT_GE(layers->GetNbElem(), 5u);
    EXPECT_EQ(NomCalque(layers, 1), "Murs");
    // A made-up name carries the layer number minus one: layer 2 gives 2D_1 and layer 5 gives
    // 2D_4.
    EXPECT_EQ(NomCalque(layers, 2), "2D_1"); // empty item
    EXPECT_EQ(NomCalque(layers, 3), "Cotes");
    EXPECT_EQ(NomCalque(layers, 4), "");     // below the highest used layer, unused
    EXPECT_EQ(NomCalque(layers, 5), "2D_4"); // beyond the list

    ASSERT_EQ(reglages->GetNbElem(), avant + 1);
    // Lists are indexed from 1 and the new setting is appended, so it sits at the old count plus
    // one. The pointer r is used up to the Unlock below.
    auto* r = reglages->GetElement<EReglageCalque>(avant + 1);
    std::string nom;
    r->GetName(nom);
    EXPECT_EQ(nom, "Plan");
    EXPECT_EQ(*r->GetCalquePos(1), ECalque::kActif);
    EXPECT_EQ(*r->GetCalquePos(2), ECalque::kVisible);
    EXPECT_EQ(*r->GetCalquePos(3), ECalque::kCache);
    EXPECT_EQ(*r->GetCalquePos(4), ECalque::kActif); // 7: the new setting's default kept
    EXPECT_EQ(*r->GetCalquePos(5), ECalque::kCache);
    reglages->Unlock();
    base.Unlock();
}

TEST(Old2DMacLoader, LayersWithoutNameListOrWithoutResources) {
    // A resource fork without 'STR#' 240: every used layer gets its made-up name.
    platform::files::AppleDouble sidecar;
    // Nothing is put into the fork, so the sidecar exists but holds no name list. This is a
    // different case from having no sidecar, tested further down.
    sidecar.hasResourceFork = true;
    std::string octets;
    ASSERT_EQ(sidecar.Encode(&octets), 0);
    {
        Dessin d(LoadHexFixture("files/old2d-drawing.hex"), octets);
        AncienLecture lecture;
        ASSERT_EQ(LireAncien2D(d.chemin, &lecture, nullptr, 1000), 0);
        BaseDD base;
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
        ASSERT_EQ(lecture.loader->LoadAnnexeResource(&base), 0);
        EXPECT_EQ(NomCalque(base.GetListeCalque(), 3), "2D_2");
        EXPECT_EQ(NomCalque(base.GetListeCalque(), 5), "2D_4");
        base.Unlock();
    }
    // No sidecar at all: the layers are left as they are.
    Dessin d(LoadHexFixture("files/old2d-drawing.hex"));
    AncienLecture lecture;
    ASSERT_EQ(LireAncien2D(d.chemin, &lecture, nullptr, 1000), 0);
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    // Both counts are taken before the call, to show that a drawing without a sidecar adds neither
    // layers nor settings.
    const uint32_t calques = base.GetListeCalque()->GetNbElem();
    const uint32_t reglages = base.GetReglageCalque()->GetNbElem();
    ASSERT_EQ(lecture.loader->LoadAnnexeResource(&base), 0);
    EXPECT_EQ(base.GetListeCalque()->GetNbElem(), calques);
    EXPECT_EQ(base.GetReglageCalque()->GetNbElem(), reglages);
    base.Unlock();
}

TEST(Old2DMacLoader, RecordsBeyondTheBufferAndLongTexts) {
    // A point list of 300 points (1226 bytes) is read point by point; a dimension of 1100 bytes
    // keeps its place in the file; a text of 300 characters keeps 255; then a line and a text
    // of 32 bytes, which is empty.
    auto be16 = [](std::string& s, int x) {
        s += char((x >> 8) & 0xFF);
        s += char(x & 0xFF);
    };
    std::string r;
    // The length 0x04CA = 1226 is 6 header bytes, 8 zero bytes, the 2-byte count 0x012C = 300, 10
    // more bytes and 300 points of 4 bytes. Changing the number of points means changing both
    // fields.
    r += ParseHexFixture("06 00 04 CA 00 00  00*8  01 2C  00 01 00 00 00 00 00 00 00 00");
    for (int i = 0; i < 300; i++) {
        be16(r, i);
        be16(r, -i);
    }
    // The length 0x044C = 1100 includes the 16 bytes spelled out here, hence the 1100 - 16 bytes
    // of padding. The last two of those 16 bytes hold the dimension's length, 9.
    r += ParseHexFixture("04 00 04 4C 00 00  00 01 00 02  00*4  00 09") +
         std::string(1100 - 16, '\0');
    // The characters start after 32 fixed bytes: 32 + 300 + 2 closing zeros = 334 = 0x014E.
    r += ParseHexFixture("03 00 01 4E 00 00  00*26") + std::string(300, 'a') + std::string(2, '\0');
    r += ParseHexFixture("01 00 00 0E 00 00  00 01 00 02 00 03 00 04");
    r += ParseHexFixture("03 00 00 20 00 00  00*26"); // a text of 32 bytes: empty
    std::string f = ParseHexFixture("00 00 00 04");
    // These two zeros are the high half of the 32-bit data length, and be16 writes the low half.
    // The records add up to 1226 + 1100 + 334 + 14 + 32 = 2706 bytes, which fits in 16 bits.
    f += char(0);
    f += char(0);
    be16(f, int(r.size()));
    Dessin d(f + r);
    AncienLecture lecture;
    std::string journal;
    ASSERT_EQ(LireAncien2D(d.chemin, &lecture, &journal, 1), 0);
    const auto e = Entites(*lecture.loader);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0]->nbPt, 300u);
    const auto p = Points(*lecture.loader, e[0]);
    // Point 299 was written as v = 299, h = -299, so x is -299 and y is 299.
    ExpectPoint(p[299], -299, 299);
    EXPECT_EQ(static_cast<TCanCotation*>(e[1])->longueur, 9);
    EXPECT_EQ(std::string(static_cast<TCanTexte*>(e[2])->texte), std::string(255, 'a'));
    // Finding the line here shows that reading resumes at the end of the long text's record, not
    // after the 255 characters that were kept.
    EXPECT_EQ(e[3]->type, kCanLigne);
    ExpectPoint(Points(*lecture.loader, e[3])[1], 4, 3);
    EXPECT_EQ(e[4]->type, kCanTexte);
    EXPECT_STREQ(static_cast<TCanTexte*>(e[4])->texte, "");
    EXPECT_EQ(journal, "Read Objects : \t\t5\n");
}

TEST(Old2DMacLoader, DamagedDrawingsGiveTheirError) {
    struct Cas {
        const char* fixture;
        OSErr erreur;
        size_t entites; // validated before the fault
        const char* journal;
    } const cas[] = {
        {"files/old2d-truncated.hex", kErrEndOfFile, 1,
         "Loading error : -39 at position 20\nRead Objects : \t\t1\n"},
        {"files/old2d-count-too-large.hex", kErrLoaderEndommage, 1,
         "Loading error : 273 at position 44\nRead Objects : \t\t1\n"},
        {"files/old2d-negative-count.hex", kErrLoaderEndommage, 0,
         "Loading error : 273 at position 30\nRead Objects : \t\t0\n"},
        {"files/old2d-record-past-data.hex", kErrLoaderEndommage, 0,
         "Loading error : 273 at position 4\nRead Objects : \t\t0\n"},
        {"files/old2d-short-dimension.hex", kErrLoaderEndommage, 0,
         "Loading error : 273 at position 4\nRead Objects : \t\t0\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fixture);
        Dessin d(LoadHexFixture(c.fixture));
        AncienLecture lecture;
        std::string journal;
        EXPECT_EQ(LireAncien2D(d.chemin, &lecture, &journal, 1000), c.erreur);
        // A fault in the records still hands back a loader, unlike a file of another format. The
        // entities validated before the fault can then be walked.
        ASSERT_NE(lecture.loader, nullptr);
        EXPECT_EQ(Entites(*lecture.loader).size(), c.entites);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST(Old2DMacLoader, OtherFilesAreNotThisFormat) {
    const std::string cas[] = {
        LoadHexFixture("files/old2d-negative-length.hex"),
        "",                                           // empty
        ParseHexFixture("00 00 00 05 00 00 00 0C"),   // version 5
        ParseHexFixture("00 00 00 04"),               // head cut short
        LoadHexFixture("files/Document-nouveau.hex"), // a native document
    };
    // These files are refused before any record is loaded, so the caller gets the format error and
    // no loader at all.
    for (const std::string& octets : cas) {
        Dessin d(octets);
        AncienLecture lecture;
        EXPECT_EQ(LireAncien2D(d.chemin, &lecture), kErrLoaderFormat);
        EXPECT_EQ(lecture.loader, nullptr);
    }
}

TEST(Old2DMacLoader, QuickCheckLeavesTheFileAsItWas) {
    Dessin bon(LoadHexFixture("files/old2d-drawing.hex"));
    Dessin autre(LoadHexFixture("files/old2d-negative-length.hex"));
    for (auto* d : {&bon, &autre}) {
        TKorFile f(0, 0);
        f.Specify(d->chemin);
        Old2DMacLoader l;
        ASSERT_EQ(l.IOld2DMacLoader(&f), 0);
        EXPECT_EQ(l.QuickCheck(), d == &bon ? 0 : kErrLoaderVide);
        // The fork was closed before QuickCheck and must be closed again after it, whether the
        // answer was yes or no.
        EXPECT_FALSE(f.IsDataForkOpen());
        ASSERT_EQ(f.OpenDataFork(platform::files::kPermRead), 0);
        // With the fork already open, the check has to put the mark back. Position 3 is neither
        // the start nor the end of the 8-byte head, so a mark left there by reading would show.
        ASSERT_EQ(f.SetDataMark(3, platform::files::kFromStart), 0);
        EXPECT_EQ(l.QuickCheck(), d == &bon ? 0 : kErrLoaderVide);
        int32_t mark = 0;
        EXPECT_EQ(f.GetDataMark(mark), 0);
        EXPECT_EQ(mark, 3);
    }
}

TEST(KnowLoader, PointRangesTransformAndEmptyStores) {
    Dessin d(LoadHexFixture("files/old2d-drawing.hex"));
    AncienLecture lecture;
    ASSERT_EQ(LireAncien2D(d.chemin, &lecture, nullptr, 1000), 0);
    KnowLoader& l = *lecture.loader;
    const auto e = Entites(l);
    XPoint3 p[4];
    // The arc's three points: first + n must stay inside the entity.
    EXPECT_EQ(l.GetPt(e[1], 1, p, 2), 0);
    ExpectPoint(p[0], 25000, 10000);
    EXPECT_EQ(l.GetPt(e[1], 2, p, 2), kErrLoaderVide);
    EXPECT_EQ(l.GetPt(e[1], 3, p, 1), kErrLoaderVide);

    // A translation after loading moves every point once.
    TMatrice4 m;
    m.InitTranslate(1, 2, 3);
    EXPECT_EQ(l.SetTransform(&m), 0);
    // Reading the same points twice must give the same result: 200000 + 1, 100000 + 2 and 0 + 3. A
    // translation applied to the stored points on each read would give 200002 the second time.
    for (int fois = 0; fois < 2; fois++) {
        ASSERT_EQ(l.GetPt(e[0], 0, p, 2), 0);
        EXPECT_NEAR(p[0].x, 200001, kEps);
        EXPECT_NEAR(p[0].y, 100002, kEps);
        EXPECT_NEAR(p[0].z, 3, kEps);
    }

    // A loader that validated nothing.
    Old2DMacLoader vide;
    TKorFile f(0, 0);
    ASSERT_EQ(vide.IOld2DMacLoader(&f), 0);
    // max starts at 7 so that the 0 expected below proves the failing call wrote it.
    uint32_t inutile = 0, max = 7;
    EXPECT_EQ(vide.GetFirst(inutile), nullptr);
    EXPECT_EQ(vide.GetMaxPtCanonic(&max), kErrLoaderRien);
    EXPECT_EQ(max, 0u);
    // The file was neither specified nor opened, and loading reports that instead of an empty
    // drawing.
    EXPECT_EQ(vide.LoadCanonic(nullptr), kErrLoaderNonOuvert);
}

TEST(WriteOutFromACC1, CopiesTheKeptRecordsIntoADrawing) {
    TempFolder dossier;
    const std::filesystem::path chemin = dossier.Path() / "acc";
    // Creates the file anew and expects that to succeed, so the path must be removed between two
    // calls.
    auto ecrire = [&](const std::string& definition) {
        TKorFile f(0, 0);
        f.Specify(chemin);
        EXPECT_EQ(f.CreateFile(), 0);
        EXPECT_EQ(f.OpenDataFork(platform::files::kPermWrite), 0);
        // The result is kept until the fork is closed, so the file's bytes can be examined after a
        // failed conversion too.
        const OSErr err = WriteOutFromACC1(definition, &f);
        EXPECT_EQ(f.CloseDataFork(), 0);
        return err;
    };
    EXPECT_EQ(ecrire(LoadHexFixture("files/acc1-definition.hex")), 0);
    EXPECT_EQ(HexDump(ReadFileBytes(chemin)), HexDump(LoadHexFixture("files/old2d-from-acc1.hex")));
    // The drawing written reads back: line, text, contour.
    AncienLecture lecture;
    ASSERT_EQ(LireAncien2D(chemin, &lecture, nullptr, 1), 0);
    const auto e = Entites(*lecture.loader);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_STREQ(static_cast<TCanTexte*>(e[1])->texte, "Po");
    EXPECT_EQ(static_cast<TCanLigne*>(e[0])->couleur, 0x0000FFu);
    // The loader goes first because it reads through the file object, and both are released before
    // the path is removed.
    lecture.loader.reset();
    lecture.fichier.reset();

    // An attributes record alone: the version only, and -1.
    std::filesystem::remove(chemin);
    // The definition holds four leading bytes and one record of kind 0 with length 0x0C = 12,
    // which yields nothing to draw.
    EXPECT_EQ(ecrire(ParseHexFixture("00 00 00 00  00 00 00 0C 00 00 00 00 00 00 00 00")),
              kErrLoaderRien);
    EXPECT_EQ(HexDump(ReadFileBytes(chemin)), HexDump(ParseHexFixture("00 00 00 04")));
    // A record running past the definition's end: nothing written.
    std::filesystem::remove(chemin);
    // The record announces 0x0E = 14 bytes but 8 remain. The file exists and stays empty, without
    // even the version.
    EXPECT_EQ(ecrire(ParseHexFixture("00 00 00 00  01 00 00 0E 00 00 00 00")), kErrLoaderEndommage);
    EXPECT_EQ(ReadFileBytes(chemin), "");
}

namespace {

// One progress call. The four counters are copied, so an entry keeps the values they had at that
// call even if the loader goes on updating its block.
struct Appel {
    int16_t mode;
    uint32_t bloc[4];
    int16_t err;
};
// Global because the callback has no parameter through which a test could pass its own list. It
// has to be cleared before each load.
std::vector<Appel> gAppels;

// Reads four counters from bloc and expects the loader to pass null for the counts, the name and
// the window.
void Progression(int16_t mode, uint32_t* bloc, uint32_t* compteurs, int16_t err, char* nom,
                 TWindow* fenetre) {
    EXPECT_EQ(compteurs, nullptr);
    EXPECT_EQ(nom, nullptr);
    EXPECT_EQ(fenetre, nullptr);
    gAppels.push_back({mode, {bloc[0], bloc[1], bloc[2], bloc[3]}, err});
}

} // namespace

TEST(Old2DMacLoader, ProgressEndsWithTheWholeDataAndAnErrorIsReported) {
    const char* fixtures[] = {"files/old2d-drawing.hex", "files/old2d-count-too-large.hex"};
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        Dessin d(LoadHexFixture(fixture));
        TKorFile f(0, 0);
        f.Specify(d.chemin);
        ASSERT_EQ(f.OpenDataFork(platform::files::kPermRead), 0);
        Old2DMacLoader l;
        ASSERT_EQ(l.IOld2DMacLoader(&f), 0);
        // ReadInfo has to come before LoadCanonic: it reads the head, whose data length is
        // compared with the counters below.
        ASSERT_EQ(l.ReadInfo(), 0);
        gAppels.clear();
        const OSErr err = l.LoadCanonic(Progression);
        ASSERT_FALSE(gAppels.empty());
        const Appel& dernier = gAppels.back();
        EXPECT_EQ(dernier.mode, 1);
        EXPECT_EQ(dernier.err, err);
        // This holds for the damaged drawing as well: the closing call reports the whole length
        // even though loading stopped early, and the failure shows in err.
        EXPECT_EQ(dernier.bloc[0], uint32_t(l.GetEntete()->longueur)); // all the data consumed
        EXPECT_EQ(dernier.bloc[1], uint32_t(l.GetEntete()->longueur));
        EXPECT_EQ(dernier.bloc[3], l.GetObjetsLus());
        if (err != 0) {
            EXPECT_EQ(gAppels.size(), 2u); // at the error, then at the end
        }
    }
}
