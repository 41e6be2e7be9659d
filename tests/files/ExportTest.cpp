// The exchange exports: the VRML 2.0 scene, the HP-GL/2 plot file and the PICT and JPEG
// pictures. Each is checked against texts and bytes worked out by hand from the formats, and the
// exports of a whole model are handed to independent readers of their formats where the machine
// has them (Coin3D for VRML, hp2xx for HP-GL/2, ImageMagick for PICT, djpeg for JPEG).

#include "FichierTestSupport.h"

#include "files/export/Exports.h"

#include "drawing/Projection.h"
#include "drawing/TDessin2D.h"
#include "drawing/VueDessin.h"
#include "foundation/ClutColors.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "model/lists/BddListe.h"
#include "model/lists/STxtListe.h"
#include "platform/files/SafeSave.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PictWriter.h"
#include "platform/graphics/Port.h"

#include "support/Commande.h"
#include "support/PictVectoriel.h"
#include "support/TempFolder.h"
#include "support/WriteBudget.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace files_tests {
namespace {

namespace fs = std::filesystem;
namespace gfx = platform::graphics;
using namespace pict_lecture;

// The first of the programs found on the path; empty when none is.
std::string Programme(std::initializer_list<const char*> noms) {
    for (const char* nom : noms)
        if (Lance(std::string("command -v ") + nom + " >/dev/null 2>&1").first == 0) return nom;
    return "";
}

// The files a folder holds.
size_t NombreFichiers(const fs::path& dossier) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier))
        ++n;
    return n;
}

// ImageMagick's reading of a PICT file, as the image it decodes it into; the program's messages
// when it fails. Empty program name when ImageMagick is not installed.
struct LecturePict {
    std::string programme;
    int status = -1;
    std::string messages;
    gfx::Image image;
};
LecturePict LitPict(const fs::path& pict) {
    LecturePict r;
    r.programme = Programme({"convert-im6.q16", "magick"});
    if (r.programme.empty()) return r;
    fs::path png = pict;
    png.replace_extension(".png");
    std::tie(r.status, r.messages) =
        Lance(r.programme + " PICT:" + pict.string() + " PNG:" + png.string() + " 2>&1");
    if (r.status == 0) r.image = gfx::Image::LoadPng(png);
    return r;
}

class Export : public AvecLancement {
protected:
    void SetUp() override {
        AvecLancement::SetUp();
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    }
    fs::path Chemin(const char* nom) const { return dossier.Path() / nom; }
    // The model of the exports: the document of every element kind (walls with an opening,
    // segments, circle, arc, text, dimensions, hatched outline) and a slab under the walls.
    void Modele() {
        RemplirDocument(base);
        const XPoint3 bas[4] = {
            {1000, 1000, -2000}, {1000, 9000, -2000}, {19000, 9000, -2000}, {19000, 1000, -2000}};
        const XPoint3 haut[4] = {{1000, 1000, 0}, {1000, 9000, 0}, {19000, 9000, 0}, {19000, 1000, 0}};
        Sans<Bloc>(base, [&](Bloc& dalle) { dalle.IBloc(bas, haut, &base, nullptr, 0); });
    }

    TempFolder dossier;
    BaseDD base;
    ProjRien projection;
};

// Runs a visitor on a file opened for writing, then answers the file's bytes.
template <class Fn> std::string SortieDe(const fs::path& chemin, Fn fn) {
    {
        TKorFile f(FourCC("TEXT"), FourCC("KOR "));
        f.Specify(chemin);
        EXPECT_EQ(f.CreateFile(), 0);
        EXPECT_EQ(f.OpenDataFork(platform::files::kPermWrite), 0);
        fn(f);
        EXPECT_EQ(f.CloseDataFork(), 0);
    }
    return ReadFileBytes(chemin);
}

// ---- VRML 2.0

TEST_F(Export, VrmlOfAnEmptyBaseIsTheFrameOfTheScene) {
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("vide.wrl"));
    ASSERT_EQ(WriteZorvantFile(base, f), 0);
    EXPECT_EQ(ReadFileBytes(Chemin("vide.wrl")), LoadHexFixture("files/export-vrml-empty.hex"));
}

TEST_F(Export, VrmlShapesInMetresAndChannelsWithBothWindings) {
    const std::string s = SortieDe(Chemin("formes.wrl"), [&](TKorFile& f) {
        ProcExport v(&base, &f);
        v.ActionPlume(0, 0, 0xFF8000, 0);
        v.ActionSeg(XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
        v.ActionFac3(XPoint3(0, 0, 0), XPoint3(50000, 0, 0), XPoint3(0, -25000, 1));
        // A quarter arc of radius 1 m about the origin: nine 10-degree steps, ten points.
        v.ActionArc(XPoint3(100000, 0, 0), XPoint3(0, 100000, 0), XPoint3(70710.678, 70710.678, 0));
    });
    const std::string apparence = "Shape { appearance Appearance { material Material { "
                                  "diffuseColor 1.0000 0.5020 0.0000 emissiveColor 1.0000 0.5020 "
                                  "0.0000}} geometry ";
    std::istringstream lignes(s);
    std::string l;
    std::getline(lignes, l);
    EXPECT_EQ(l, apparence + "IndexedLineSet {coord Coordinate { point [0.000000 0.000000 "
                             "0.000000,1.000000 0.000000 0.000000]} coordIndex[0,1,-1,1,0,-1]}}");
    std::getline(lignes, l);
    EXPECT_EQ(l, apparence + "IndexedFaceSet {coord Coordinate { point [0.000000 0.000000 "
                             "0.000000,0.500000 0.000000 0.000000,0.000000 -0.250000 0.000010]} "
                             "solid FALSE coordIndex[0,1,2,-1,2,1,0,-1]}}");
    std::getline(lignes, l);
    EXPECT_EQ(l.find(apparence + "IndexedLineSet {coord Coordinate { point [1.000000 0.000000 "
                                 "0.000000,0.984808 0.173648 0.000000,"),
              0u)
        << l;
    EXPECT_NE(l.find("0.000000 1.000000 0.000000,]} coordIndex[0,1,2,3,4,5,6,7,8,9,-1]}}"),
              std::string::npos)
        << l;
}

TEST_F(Export, VrmlLeavesOutHiddenMembersAndDependentFacesAndKeepsTextStyles) {
    Modele();
    const uint32_t stylesAvant = base.GetListeStyleTxt()->GetNbElem();
    ProcExport v(&base, nullptr);
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        const bool membre = e->GetIDPere() != 0 || e->GetIDMere() != 0;
        EXPECT_EQ(v.ActionOnElem(e), membre ? 0 : 1) << id;
        e->FlagOFF(ElemBase::kAffCalque); // as in a hidden layer
        EXPECT_EQ(v.ActionOnElem(e), 0) << id;
        e->FlagON(ElemBase::kAffCalque);
        e->FlagON(ElemBase::kFaceDependante);
        EXPECT_EQ(v.ActionOnElem(e), 0) << id;
        e->FlagOFF(ElemBase::kFaceDependante);
    }
    base.Unlock();
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("modele.wrl"));
    ASSERT_EQ(WriteZorvantFile(base, f), 0);
    EXPECT_EQ(base.GetListeStyleTxt()->GetNbElem(), stylesAvant);
#ifdef KOR_VRML_LECTURE
    const auto [status, sortie] =
        Lance("ASAN_OPTIONS=detect_leaks=0 " + std::string(KOR_VRML_LECTURE) + " " +
              Chemin("modele.wrl").string());
    EXPECT_EQ(status, 0) << sortie;
    // Every line after the frame is one shape.
    const std::string s = ReadFileBytes(Chemin("modele.wrl"));
    const auto formes = std::count(s.begin(), s.end(), '\n') - 6;
    EXPECT_GT(formes, 10);
    EXPECT_EQ(std::atoi(sortie.c_str()), formes);
#else
    GTEST_SKIP() << "no VRML reader (Coin3D) on this machine";
#endif
}

// Each wall's shapes carry the wall's own colour as their material, channels from 0 to 1.
TEST_F(Export, VrmlMaterialsAreTheColoursOfTheWalls) {
    const XPoint3 bas[4] = {{0, 0, 0}, {0, 20000, 0}, {400000, 20000, 0}, {400000, 0, 0}};
    const XPoint3 haut[4] = {
        {0, 0, 250000}, {0, 20000, 250000}, {400000, 20000, 250000}, {400000, 0, 250000}};
    const struct {
        uint32_t couleur;
        const char* materiau;
    } murs[] = {{0xFF0000, "diffuseColor 1.0000 0.0000 0.0000 emissiveColor 1.0000 0.0000 0.0000"},
                {0x0000FF, "diffuseColor 0.0000 0.0000 1.0000 emissiveColor 0.0000 0.0000 1.0000"}};
    for (const auto& m : murs)
        Sans<Bloc>(base, [&](Bloc& b) {
            b.IBloc(bas, haut, &base, nullptr, 0);
            b.SetCouleur(m.couleur);
        });
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("murs.wrl"));
    ASSERT_EQ(WriteZorvantFile(base, f), 0);
    const std::string s = ReadFileBytes(Chemin("murs.wrl"));
    for (const auto& m : murs)
        EXPECT_NE(s.find(m.materiau), std::string::npos) << m.materiau << "\n" << s;
    EXPECT_EQ(s.find("diffuseColor 0.0000 0.0000 0.0000"), std::string::npos) << s;
}

// A library list whose entry 1 is a library database kept by the test.
class ListeEnMemoire : public BddListe {
public:
    BaseDD* GetAccBase(uint32_t id) override { return id == 1 ? gBibliotheque : nullptr; }
    static inline BaseDD* gBibliotheque = nullptr;
};

TEST_F(Export, VrmlOfAnAccessoryIsItsLibraryPlacedInTheModel) {
    // The library: one segment of 1 m along x from its origin, in colour 0x336699.
    BaseDD bibliotheque;
    ASSERT_EQ(bibliotheque.IBaseDD(nullptr, 0, 1), 0);
    Attribut attribut;
    attribut.SetCouleur(0x336699);
    ElemParam param;
    const XPoint3 s0(0, 0, 0), s1(100000, 0, 0);
    AjouteSeg(bibliotheque, &s0, &s1, attribut, &param);
    bibliotheque.Unlock();
    ListeEnMemoire::gBibliotheque = &bibliotheque;
    BddListe::gFabrique = []() -> BddListe* { return new ListeEnMemoire; };
    {
        BaseDD modele;
        ASSERT_EQ(modele.IBaseDD(nullptr, 0, 1), 0);
        // The accessory on the library's own origin (a negative insertion point type), at 1 m
        // along x, unscaled and unturned.
        void* place = modele.GetNouveau(sizeof(Accessoire3D));
        auto* a = ::new (place) Accessoire3D;
        a->IAccessoire(&modele, nullptr, 1);
        a->SetInsertPtType(-1);
        a->SetOrigine(XPoint3(100000, 0, 0));
        ASSERT_EQ(modele.AjouterElement(a, 1, 0), 0);
        modele.Unlock();
        TKorFile f(FourCC("TEXT"), FourCC("KOR "));
        f.Specify(Chemin("accessoire.wrl"));
        EXPECT_EQ(WriteZorvantFile(modele, f), 0);
        // The frame of the scene, then the library's segment moved to 1 m - 2 m, in the
        // channels 0x33, 0x66 and 0x99 of 255.
        std::string attendu = LoadHexFixture("files/export-vrml-empty.hex");
        ASSERT_EQ(attendu.substr(attendu.size() - 2), "]}");
        attendu.insert(attendu.size() - 2,
                       "Shape { appearance Appearance { material Material { diffuseColor 0.2000 "
                       "0.4000 0.6000 emissiveColor 0.2000 0.4000 0.6000}} geometry "
                       "IndexedLineSet {coord Coordinate { point [1.000000 0.000000 0.000000,"
                       "2.000000 0.000000 0.000000]} coordIndex[0,1,-1,1,0,-1]}}\n");
        EXPECT_EQ(ReadFileBytes(Chemin("accessoire.wrl")), attendu);

        // A door frame of the same library in an opening of a wall is no head of its family:
        // it comes with the wall (through its opening), its segment at 3 m - 4 m.
        const XPoint3 murBas[4] = {{0, 0, 0}, {0, 20000, 0}, {500000, 20000, 0}, {500000, 0, 0}};
        const XPoint3 murHaut[4] = {
            {0, 0, 250000}, {0, 20000, 250000}, {500000, 20000, 250000}, {500000, 0, 250000}};
        const uint32_t mur = Sans<Bloc>(
            modele, [&](Bloc& b) { b.IBloc(murBas, murHaut, &modele, nullptr, 0); });
        const XPoint3 bas[4] = {
            {300000, 0, 0}, {400000, 0, 0}, {400000, 20000, 0}, {300000, 20000, 0}};
        const XPoint3 haut[4] = {{300000, 0, 210000},
                                 {400000, 0, 210000},
                                 {400000, 20000, 210000},
                                 {300000, 20000, 210000}};
        const uint32_t ouverture =
            Sans<Ouv>(modele, [&](Ouv& o) { o.IOuv(bas, haut, &modele, nullptr, 0, mur); });
        Sans<Accessoire3D>(modele, [&](Accessoire3D& h) {
            h.IAccessoire(&modele, nullptr, 1);
            h.SetInsertPtType(-1);
            h.SetOrigine(XPoint3(300000, 0, 0));
            h.FlagON(Accessoire3D::kHuisserie);
            h.SetIDPere(ouverture);
        });
        modele.GetElem(mur)->MiseAJourFamille(1);
        modele.GetElem(ouverture)->MiseAJourFamille(1);
        modele.Unlock();
        TKorFile g(FourCC("TEXT"), FourCC("KOR "));
        g.Specify(Chemin("huisserie.wrl"));
        EXPECT_EQ(WriteZorvantFile(modele, g), 0);
        const std::string s = ReadFileBytes(Chemin("huisserie.wrl"));
        const std::string segment = "0.2000 0.4000 0.6000}} geometry IndexedLineSet {coord "
                                    "Coordinate { point [3.000000 0.000000 0.000000,4.000000 "
                                    "0.000000 0.000000]}";
        const size_t at = s.find(segment);
        ASSERT_NE(at, std::string::npos) << s;
        // The last shape, after the wall's twelve edges.
        EXPECT_EQ(s.find('\n', at), s.size() - 3) << s;
        EXPECT_EQ(std::count(s.begin(), s.end(), '\n') - 6, 1 + 12 + 1) << s;
    }
    BddListe::ResetFabrique();
    ListeEnMemoire::gBibliotheque = nullptr;
}

// ---- HP-GL/2

TEST_F(Export, HpglPrologueInPlotterUnitsAndClosing) {
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("vide.plt"));
    ASSERT_EQ(WriteHPGL2File(base, f, projection, nullptr), 0);
    const std::string s = ReadFileBytes(Chemin("vide.plt"));
    std::istringstream lignes(s);
    std::vector<std::string> l;
    for (std::string x; std::getline(lignes, x);)
        l.push_back(x);
    ASSERT_EQ(l.size(), 5u + 256u + 1u);
    EXPECT_EQ(l[0], "BP");
    EXPECT_EQ(l[1], "IN");
    EXPECT_EQ(l[2], "IW0,0,0,0");
    EXPECT_EQ(l[3], "PU0,0"); // no pen-down line from the print origin
    EXPECT_EQ(l[4], "NP256");
    const RGBColor c = HVIndex2Color(5);
    EXPECT_EQ(l[5 + 5], "PC5," + std::to_string(c.red >> 8) + "," + std::to_string(c.green >> 8) +
                            "," + std::to_string(c.blue >> 8));
    EXPECT_EQ(l.back(), ";");
}

TEST_F(Export, HpglPensSegmentsAndTexts) {
    const std::string s = SortieDe(Chemin("traits.plt"), [&](TKorFile& f) {
        // Print scale 50: 40 / 50 / 100 = 0.008 plotter units per model unit; the drawing from
        // (0, 0) to (1 m, 0.5 m) gives the window 800 x 400.
        ProcExportHPGL2 v(&f, projection, XPoint2(0, 0), XPoint2(100000, 50000), 50, nullptr);
        const uint32_t noir = Index2BColor(255);
        v.ActionPlume(2, 1, noir, 0);
        v.ActionPlume(2, 1, noir, 0); // unchanged: nothing
        // A polyline: (0,0)-(1000,0)-(1000,500) in plotter units, the second written reversed.
        v.ActionSeg(XPoint3(0, 0, 0), XPoint3(125000, 0, 0));
        v.ActionSeg(XPoint3(125000, 62500, 0), XPoint3(125000, 0, 0));
        v.ActionSeg(XPoint3(125030, 62510, 0), XPoint3(125060, 62520, 0)); // one plotter point
        v.ActionTxt(XPoint3(0, 0, 0), XVecteur3(0, 25000, 0), XVecteur3(100000, 0, 0), 0, 0,
                    "A\x03"
                    "B");
        // The label moved the pen: a segment from the last segment's end starts pen up.
        v.ActionSeg(XPoint3(125000, 62500, 0), XPoint3(0, 62500, 0));
        // A path through one point, then on: the edge of one point leaves the pen at (0, 500),
        // and the next edge, from (500, 250), starts pen up there.
        v.ActionPathStart();
        v.ActionPathMoveTo(XPoint3(62500, 31250, 0));
        v.ActionPathLineTo(XPoint3(62500, 31250, 0));
        v.ActionPathLineTo(XPoint3(62500, 0, 0));
        v.ActionPathEnd();
        v.ActionPlume(20, 9, noir, 0); // beyond the table: widest pen, no dash command
    });
    const std::string pen = "SP" + std::to_string(HVColor2Index(HVIndex2Color(255), 8));
    const std::string attendu = pen + "\nPW0.25\nLT2,10.00,1\n"
                                      "PU0,0PD1000,0\n"
                                      "PD1000,500\n"
                                      "PU0,0\nSI0.25,0.50\nDI25000,0\nLBAB\x03\n"
                                      "PU1000,500PD0,500\n"
                                      "PU500,250PD500,0\n"
                                      "PW0.25\nPU\n;\n";
    ASSERT_GE(s.size(), attendu.size());
    EXPECT_EQ(s.substr(0, 23), "BP\nIN\nIW0,0,800,400\nPU0");
    EXPECT_EQ(s.substr(s.size() - attendu.size()), attendu);
}

TEST_F(Export, HpglOfTheModelIsReadByHp2xx) {
    Modele();
    // A dead element is not plotted.
    const uint32_t n = base.GetNbElem();
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("modele.plt"));
    ASSERT_EQ(WriteHPGL2File(base, f, projection, nullptr), 0);
    const std::string s = ReadFileBytes(Chemin("modele.plt"));
    EXPECT_NE(s.find("PD"), std::string::npos);
    EXPECT_EQ(s.find("PD0,0\n"), std::string::npos);
    for (uint32_t id = 1; id <= n; ++id)
        base.GetElem(id)->FlagOFF(ElemBase::kVivant);
    base.Unlock();
    TKorFile g(FourCC("TEXT"), FourCC("KOR "));
    g.Specify(Chemin("morts.plt"));
    ASSERT_EQ(WriteHPGL2File(base, g, projection, nullptr), 0);
    EXPECT_EQ(ReadFileBytes(Chemin("morts.plt")).find("PD"), std::string::npos);

    const std::string hp2xx = Programme({"hp2xx"});
    if (hp2xx.empty()) GTEST_SKIP() << "hp2xx is not installed";
    const auto [status, sortie] = Lance(hp2xx + " -m svg -f " + Chemin("modele.svg").string() +
                                        " " + Chemin("modele.plt").string() + " 2>&1 </dev/null");
    EXPECT_EQ(status, 0) << sortie;
    // hp2xx counts the commands it does not know and the events it did not expect.
    EXPECT_NE(sortie.find("HPGL command(s) ignored: 0"), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("Unexpected event(s):  0"), std::string::npos) << sortie;
    EXPECT_NE(ReadFileBytes(Chemin("modele.svg")).find("<svg"), std::string::npos) << sortie;
}

// ---- Golden files of the whole model

// The export of the model of every element kind matches its golden file, kept after its first
// version was read without error by the format's independent reader (the tests above). With
// KOR_GOLDEN_OUT set, the outputs are copied into that folder to renew the files.
TEST_F(Export, ModelExportsMatchTheirGoldenFiles) {
    Modele();
    TKorFile f(FourCC("TEXT"), FourCC("KOR "));
    f.Specify(Chemin("modele.wrl"));
    ASSERT_EQ(WriteZorvantFile(base, f), 0);
    TKorFile g(FourCC("TEXT"), FourCC("KOR "));
    g.Specify(Chemin("modele.plt"));
    ASSERT_EQ(WriteHPGL2File(base, g, projection, nullptr), 0);
    for (const char* nom : {"modele.wrl", "modele.plt"}) {
        const fs::path golden = fs::path(KOR_FIXTURES) / "files" / (std::string("export-") + nom);
        if (const char* sortie = std::getenv("KOR_GOLDEN_OUT"))
            fs::copy_file(Chemin(nom), fs::path(sortie) / golden.filename(),
                          fs::copy_options::overwrite_existing);
        EXPECT_EQ(ReadFileBytes(Chemin(nom)), ReadFileBytes(golden)) << nom;
    }
}

// ---- PICT and JPEG

TEST_F(Export, PictOfARasterImageByteForByte) {
    gfx::Image image(2, 1);
    image.SetPixel(0, 0, 0xFFFF0000);
    image.SetPixel(1, 0, 0xFF0000FF);
    EXPECT_EQ(HexDump(gfx::PictWriter::FromImage(image)),
              HexDump(LoadHexFixture("files/export-pict-2x1.hex")));
}

// A JPEG image wrapped as a picture: the compressed-image opcode with its image description.
TEST_F(Export, PictOfAJpegImageByteForByte) {
    EXPECT_EQ(HexDump(gfx::PictWriter::FromJpeg(2, 1, std::string("\xFF\xD8\xFF\xD9", 4), false)),
              HexDump(LoadHexFixture("files/export-pict-jpeg-2x1.hex")));
}

TEST(PackBits, RunsAndLiterals) {
    const uint8_t a[] = {1, 1, 1, 2, 3, 4, 4};
    EXPECT_EQ(gfx::PackBits(a, sizeof a), std::string("\xFE\x01\x01\x02\x03\xFF\x04", 7));
    std::vector<uint8_t> long_(300, 7);
    EXPECT_EQ(gfx::PackBits(long_.data(), long_.size()),
              std::string("\x81\x07\x81\x07\xD5\x07", 6)); // 128 + 128 + 44
}

TEST_F(Export, PictFilesAreReadBackByImageMagick) {
    // An image of bands wide enough for packed rows of two-byte counts.
    gfx::Image image(300, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x)
            image.SetPixel(x, y, x < 100 ? 0xFFFF0000 : (y < 20 ? 0xFF00FF00 : 0xFF123456));
    const std::string bytes = gfx::PictWriter::FileBytes(gfx::PictWriter::FromImage(image));
    ASSERT_EQ(platform::files::WriteFileSafely(Chemin("bandes.pict"), bytes), 0);

    const LecturePict r = LitPict(Chemin("bandes.pict"));
    if (r.programme.empty()) GTEST_SKIP() << "ImageMagick is not installed";
    ASSERT_EQ(r.status, 0) << r.messages;
    const gfx::Image& lue = r.image;
    ASSERT_EQ(lue.Width(), 300);
    ASSERT_EQ(lue.Height(), 40);
    int differents = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x)
            differents += (lue.Pixel(x, y) & 0xFFFFFF) != (image.Pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differents, 0); // the bitmap is lossless
}

TEST_F(Export, VectorPictOfTheModelDrawsItsSegmentsOnTheView) {
    Modele();
    // A view of 1024 x 1024 pixels at 1 pixel for 40 model units, centred on (10000, 5000):
    // x pixel = 512 + (x - 10000) / 40, y pixel = 512 - (y - 5000) / 40.
    TDessin2D device; // no off-screen image: the frame is 1024 x 1024
    XPoint2 centre(10000, 5000);
    device.SetDrawArea(1024, 1024);
    device.SetScale(&centre, 1, 40, 0);
    TKorFile f(FourCC("PICT"), FourCC("KOR "));
    f.Specify(Chemin("modele.pict"));
    ASSERT_EQ(WritePICTvecFile(base, f, projection, device), 0);
    const std::string s = ReadFileBytes(Chemin("modele.pict"));
    const PictLue lue = LitPictVectoriel(s);
    ASSERT_TRUE(lue.ok) << lue.erreur;
    EXPECT_EQ(lue.cadre[2], 1024);
    EXPECT_EQ(lue.cadre[3], 1024);
    // The segment (0, 5000) - (8000, 5000) in its colour: (262, 512) - (462, 512); the wall
    // (0, 0) - (20000, 0): y = 637, x from 262 to 762.
    auto trouve = [&](int x0, int y0, int x1, int y1, uint32_t couleur) {
        for (const LigneLue& l : lue.lignes)
            if (std::abs(l.x0 - x0) <= 1 && std::abs(l.y0 - y0) <= 1 && std::abs(l.x1 - x1) <= 1 &&
                std::abs(l.y1 - y1) <= 1 && l.couleur == couleur)
                return true;
        return false;
    };
    EXPECT_TRUE(trouve(262, 512, 462, 512, 0x336699));
    EXPECT_TRUE(trouve(262, 637, 762, 637, 0x000000));
    // The header is zeros: a reader that finds no picture opcode in it takes the file for a
    // picture with its header.
    EXPECT_EQ(s.substr(0, 512), std::string(512, '\0'));
    // Texts are picture texts: "Salle" (Mac Roman e acute) at its origin (1000, 2000), pixel
    // (287, 587), 2000 units high: 50 pixels; in the text's colour.
    bool salle = false;
    for (const TexteLu& t : lue.textes)
        if (t.texte == "Salle \x8E") {
            salle = true;
            EXPECT_NEAR(t.x, 287, 1);
            EXPECT_NEAR(t.y, 587, 1);
            EXPECT_EQ(t.taille, 50);
        }
    EXPECT_TRUE(salle) << lue.textes.size() << " texts";
    EXPECT_EQ(lue.police, "Helvetica");
    // ImageMagick reads the file without an error (it does not draw line opcodes).
    const LecturePict r = LitPict(Chemin("modele.pict"));
    if (r.programme.empty()) GTEST_SKIP() << "ImageMagick is not installed";
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_EQ(r.image.Width(), 1024);
    EXPECT_EQ(r.image.Height(), 1024);
}

// A view whose device holds an off-screen image of that size: left half red, right half blue,
// a black line across the middle.
struct VueImage : public VueDessin {
    gfx::Port* Focus() override { return nullptr; }
    void AfficherTampon(const gfx::Image*, const LongRect&) override {}
};

void Peindre(TDessin2D& device, VueImage& vue, int largeur, int hauteur) {
    device.proprietaire = &vue;
    device.horsEcran = std::make_unique<gfx::Image>(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            device.horsEcran->SetPixel(
                x, y, y == hauteur / 2 ? 0xFF000000 : (x < largeur / 2 ? 0xFFE00000 : 0xFF0000E0));
    device.zoneTrace = DevRectReel{0, 0, double(largeur), double(hauteur)};
}

TEST_F(Export, BitmapPictOfALargeViewIsScaledTo2048) {
    VueImage vue;
    TDessin2D device;
    Peindre(device, vue, 4096, 1024);
    TKorFile f(FourCC("PICT"), FourCC("KOR "));
    f.Specify(Chemin("vue.pict"));
    ASSERT_EQ(WritePICTbmpFile(base, f, device), 0);
    const std::string s = ReadFileBytes(Chemin("vue.pict"));
    ASSERT_GT(s.size(), 522u);
    EXPECT_EQ(s.substr(0, 512), std::string(512, '\0'));                     // the header is zeros
    EXPECT_EQ(s.substr(512 + 2, 8), std::string("\0\0\0\0\x02\0\x08\0", 8)); // 512 x 2048
    const LecturePict r = LitPict(Chemin("vue.pict"));
    if (r.programme.empty()) GTEST_SKIP() << "ImageMagick is not installed";
    ASSERT_EQ(r.status, 0) << r.messages;
    const gfx::Image& lue = r.image;
    ASSERT_EQ(lue.Width(), 2048);
    ASSERT_EQ(lue.Height(), 512);
    EXPECT_EQ(lue.Pixel(10, 10) & 0xFFFFFF, 0xE00000u);
    EXPECT_EQ(lue.Pixel(2000, 500) & 0xFFFFFF, 0x0000E0u);
    EXPECT_EQ(lue.Pixel(1000, 256) & 0xFFFFFF, 0u);
}

TEST_F(Export, JpegOfTheViewIsDecodedByDjpeg) {
    VueImage vue;
    TDessin2D device;
    Peindre(device, vue, 320, 200);
    TKorFile f(FourCC("JPEG"), FourCC("KOR "));
    f.Specify(Chemin("vue.jpg"));
    ASSERT_EQ(WriteJPGFile(base, f, device), 0);
    const std::string djpeg = Programme({"djpeg"});
    if (djpeg.empty()) GTEST_SKIP() << "djpeg is not installed";
    const auto [status, ppm] = Lance(djpeg + " -pnm " + Chemin("vue.jpg").string());
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ppm.substr(0, 15), "P6\n320 200\n255\n");
    // Within a JPEG's loss, the pixels away from the edges keep their colours.
    auto pixel = [&](int x, int y) { return ppm.data() + 15 + 3 * (size_t(y) * 320 + size_t(x)); };
    const unsigned char* rouge = reinterpret_cast<const unsigned char*>(pixel(40, 40));
    const unsigned char* bleu = reinterpret_cast<const unsigned char*>(pixel(280, 160));
    EXPECT_NEAR(rouge[0], 0xE0, 12);
    EXPECT_NEAR(rouge[2], 0, 12);
    EXPECT_NEAR(bleu[0], 0, 12);
    EXPECT_NEAR(bleu[2], 0xE0, 12);
}

TEST_F(Export, WithoutAViewImageNothingIsWrittenAndTheErrorIsReported) {
    TDessin2D device;
    TKorFile f(FourCC("JPEG"), FourCC("KOR "));
    f.Specify(Chemin("vue.jpg"));
    EXPECT_EQ(WriteJPGFile(base, f, device), kErrPasDImage);
    EXPECT_EQ(WritePICTbmpFile(base, f, device), kErrPasDImage);
    EXPECT_FALSE(fs::exists(Chemin("vue.jpg")));
}

// ---- Failed writes

TEST_F(Export, AFailedWriteIsReportedAndLeavesNoPartialFile) {
    RemplirDocument(base);
    ASSERT_EQ(platform::files::WriteFileSafely(Chemin("ancien.wrl"), "old"), 0);
    {
        ScopedWriteBudget budget(2000);
        TKorFile f(FourCC("TEXT"), FourCC("KOR "));
        f.Specify(Chemin("ancien.wrl"));
        EXPECT_NE(WriteZorvantFile(base, f), 0);
        TKorFile g(FourCC("TEXT"), FourCC("KOR "));
        g.Specify(Chemin("ancien.plt"));
        EXPECT_NE(WriteHPGL2File(base, g, projection, nullptr), 0);
    }
    EXPECT_EQ(ReadFileBytes(Chemin("ancien.wrl")), "old");
    EXPECT_FALSE(fs::exists(Chemin("ancien.plt")));
    EXPECT_EQ(NombreFichiers(dossier.Path()), 1u);
    // The pictures likewise: a view of 1024 x 1024 pixels gives files beyond the budget.
    VueImage vue;
    TDessin2D device;
    Peindre(device, vue, 1024, 1024);
    {
        ScopedWriteBudget budget(2000);
        TKorFile f(FourCC("PICT"), FourCC("KOR "));
        f.Specify(Chemin("ancien.wrl"));
        EXPECT_NE(WritePICTbmpFile(base, f, device), 0);
        TKorFile g(FourCC("JPEG"), FourCC("KOR "));
        g.Specify(Chemin("vue.jpg"));
        EXPECT_NE(WriteJPGFile(base, g, device), 0);
    }
    {
        // The vector picture of the model is smaller: a budget short of its 512-byte header.
        ScopedWriteBudget budget(400);
        TKorFile v(FourCC("PICT"), FourCC("KOR "));
        v.Specify(Chemin("vecteur.pict"));
        EXPECT_NE(WritePICTvecFile(base, v, projection, device), 0);
    }
    EXPECT_EQ(ReadFileBytes(Chemin("ancien.wrl")), "old");
    EXPECT_EQ(NombreFichiers(dossier.Path()), 1u);
    // A folder that does not exist.
    TKorFile h(FourCC("TEXT"), FourCC("KOR "));
    h.Specify(Chemin("absent") / "x.wrl");
    EXPECT_NE(WriteZorvantFile(base, h), 0);
}

} // namespace
} // namespace files_tests
