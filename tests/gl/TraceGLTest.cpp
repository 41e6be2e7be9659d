// The model through OpenGL display lists: a plan of segments and a circle drawn by the raster
// device and by OpenGL in the same view land on the same pixels; display lists are compiled
// when the model changes and only then (counted), a camera change replays them; the rubber-band
// switch and a missing target stop the redraw.

#include "GlTestSupport.h"

#include "../drafting/DraftingTestSupport.h"

#include "drawing/Drawing.h"
#include "drawing/ProcDessinGL.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "drawing/TraceGL.h"
#include "drawing/VueDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "model/lists/BddListe.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/settings/GreenParam.h"
#include "model/services/ListesGLServices.h"
#include "platform/events/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Port.h"

#include <memory>

namespace {

using namespace drafting_tests;

constexpr int kLargeur = 200;
constexpr int kHauteur = 150;

class VueImage : public VueDessin {
public:
    VueImage() : fenetre(kLargeur, kHauteur) { fenetre.Fill(0xFF808080); }
    platform::graphics::Port* Focus() override { return nullptr; }
    void AfficherTampon(const platform::graphics::Image* tampon, const LongRect& zone) override {
        ++affichages;
        platform::graphics::Port port(fenetre);
        port.DrawImage(*tampon, zone, zone);
    }
    platform::graphics::Image fenetre;
    int affichages = 0;
};

class TraceGLModele : public AvecDrafting {
protected:
    void SetUp() override {
        SKIP_WITHOUT_OPENGL();
        AvecDrafting::SetUp();
        platform::events::InstallClock(&horloge);
        TDessinDevice::InitDessinSystem();
        gUseQuartz = 0;
        LaunchDrawing();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_TRUE(HasOpenGL());
        base.SetCouleurFond(0xFFFFFF);
        d = std::make_unique<TDessin>();
        ASSERT_NE(d->procDessinGLS, nullptr);
        EXPECT_EQ(d->ITDessinDevice(&vue, 0, 0), 0);
        d->SetDrawingMode(1);
        d->couleurFond = &fond;
        d->SetDrawArea(kLargeur, kHauteur);
    }
    void TearDown() override {
        if (!d) return;
        // The element lists go with the elements, before the context's users go.
        base.Unlock();
        d.reset();
        ResetBuildingServices();
        ResetDrawing();
        TDessinDevice::ReleaseDessinSystem();
        platform::events::InstallClock(nullptr);
        AvecDrafting::TearDown();
    }

    // Two segments crossing, a square's outline and a circle of radius 1 m around (500000,
    // 300000).
    void Modele() {
        auto segment = [&](const XPoint3& a, const XPoint3& b) {
            Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
        };
        segment(P(200000, 100000, 0), P(800000, 500000, 0));
        segment(P(200000, 500000, 0), P(800000, 100000, 0));
        segment(P(300000, 150000, 0), P(700000, 150000, 0));
        segment(P(700000, 150000, 0), P(700000, 450000, 0));
        Ajoute<Cercle>([&](Cercle& k) {
            k.ICercle(P(600000, 300000, 0), P(400000, 300000, 0), P(500000, 400000, 0), &base,
                      nullptr);
            k.FlagON(Cercle::kPlein);
        });
    }

    // A wall 10 m long, 20 cm thick and 3 m high along x from the origin.
    void Mur() {
        Ajoute<Bloc>([&](Bloc& k) {
            const XPoint3 bas[4] = {P(0, 0, 0), P(1000000, 0, 0), P(1000000, 20000, 0),
                                    P(0, 20000, 0)};
            const XPoint3 haut[4] = {P(0, 0, 300000), P(1000000, 0, 300000),
                                     P(1000000, 20000, 300000), P(0, 20000, 300000)};
            k.IBloc(bas, haut, &base, nullptr, 0);
        });
    }

    void Rendu(uint32_t i, const Photo& photo) {
        d->SelectPhoto(i, photo);
        d->BeginDrawing(1);
        Trace(base, d.get(), nullptr, 1);
        d->EndDrawing(&base);
    }

    bool Encre(int x, int y) const {
        const uint32_t c = vue.fenetre.Pixel(x, y) & 0xFFFFFF;
        return Rouge(c) < 160 || Vert(c) < 160 || Bleu(c) < 160;
    }
    // OpenGL puts a model point on a pixel's corner where the raster device puts it on the
    // pixel: a line on a whole device coordinate may fall on either side.
    bool EncreProche(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Encre(x + dx, y + dy)) return true;
        return false;
    }
    std::vector<bool> Image() const {
        std::vector<bool> v;
        for (int y = 0; y < kHauteur; ++y)
            for (int x = 0; x < kLargeur; ++x)
                v.push_back(Encre(x, y));
        return v;
    }

    platform::events::FakeClock horloge;
    VueImage vue;
    std::unique_ptr<TDessin> d;
    uint32_t fond = 0xFFFFFF;
};

// The share of the ink pixels of one image that have ink within one pixel in the other.
double Couverture(const std::vector<bool>& a, const std::vector<bool>& b) {
    int encre = 0, trouve = 0;
    for (int y = 1; y + 1 < kHauteur; ++y)
        for (int x = 1; x + 1 < kLargeur; ++x) {
            if (!a[size_t(y * kLargeur + x)]) continue;
            ++encre;
            bool proche = false;
            for (int dy = -1; dy <= 1 && !proche; ++dy)
                for (int dx = -1; dx <= 1 && !proche; ++dx)
                    proche = b[size_t((y + dy) * kLargeur + x + dx)];
            trouve += proche ? 1 : 0;
        }
    return encre ? double(trouve) / encre : 0;
}

const Photo kPlan(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000));

// The plan at 1/5000 around (500000, 300000): model (x, y) is pixel (100 + (x - 500000) / 5000,
// 75 - (y - 300000) / 5000) in both drawings. Tolerance: the key points within one pixel, and at
// least 95 % of the ink of each drawing within one pixel of the other's ink.
TEST_F(TraceGLModele, WireframePlanLandsOnTheRasterDrawingsPixels) {
    Modele();
    Rendu(0, kPlan);
    const std::vector<bool> raster = Image();
    // The crossing of the diagonals at (500000, 300000), the square's corner (700000, 150000),
    // the circle's right end (600000, 300000).
    for (auto [x, y] : {std::pair{100, 75}, {140, 105}, {120, 75}})
        EXPECT_TRUE(Encre(x, y)) << x << "," << y;

    vue.fenetre.Fill(0xFF808080);
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    Rendu(0, kPlan);
    ASSERT_TRUE(d->HasContexteGL());
    const std::vector<bool> opengl = Image();
    for (auto [x, y] : {std::pair{100, 75}, {140, 105}, {120, 75}})
        EXPECT_TRUE(EncreProche(x, y)) << "OpenGL " << x << "," << y;
    // Nothing inside the circle between the diagonals, nor outside the model.
    for (auto [x, y] : {std::pair{100, 65}, {10, 10}, {190, 140}})
        EXPECT_FALSE(Encre(x, y)) << "OpenGL " << x << "," << y;
    EXPECT_GE(Couverture(raster, opengl), 0.95);
    EXPECT_GE(Couverture(opengl, raster), 0.95);
}

// The first redraw compiles every element's list, every working-plane list and the model list;
// a zoom replays them; a new element compiles its own list, the working-plane lists and the
// model list again; a changed element only its own.
TEST_F(TraceGLModele, ListsAreCompiledWhenTheModelChangesAndReplayedOtherwise) {
    Modele();
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    d->SelectPhoto(0, kPlan);
    const uint32_t n = base.GetNbElem();
    uint32_t avant = CompteCompilationsGL();
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(CompteCompilationsGL() - avant, 2 * n + 1);
    const std::vector<bool> premier = Image();

    avant = CompteCompilationsGL();
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(CompteCompilationsGL(), avant);
    EXPECT_EQ(Image(), premier);

    // A zoom about the same centre: the same lists, a larger drawing.
    const XPoint2 centre = d->centre;
    ASSERT_EQ(d->SetScale(&centre, 1, 2500, 0), 0);
    avant = CompteCompilationsGL();
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(CompteCompilationsGL(), avant);
    EXPECT_NE(Image(), premier);
    // The square's corner (700000, 150000) now at (100 + 200000 / 2500, 75 + 150000 / 2500).
    EXPECT_TRUE(EncreProche(180, 135));

    Ajoute<Segment3>([&](Segment3& s) {
        const XPoint3 a(500000, 100000, 0), b(500000, 500000, 0);
        s.ISegment3(&a, &b, &base, nullptr);
    });
    avant = CompteCompilationsGL();
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(CompteCompilationsGL() - avant, 1 + (n + 1) + 1);

    base.GetElem(1)->FlagON(ElemBase::kListeGLPerimee);
    base.Unlock();
    base.SetReconstruireModele(1);
    avant = CompteCompilationsGL();
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(CompteCompilationsGL() - avant, 1 + (n + 1) + 1);
}

// While a tool draws its rubber band the redraw returns at once; a device without a target
// draws nothing and says so.
TEST_F(TraceGLModele, RubberBandSwitchAndMissingTargetStopTheRedraw) {
    Modele();
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    const int avant = vue.affichages;
    d->traceReticule = 1;
    EXPECT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_EQ(vue.affichages, avant);
    d->traceReticule = 0;
    d->CleanupOpenGL();
    EXPECT_EQ(FlushGL(base, d.get(), nullptr), 0);
    EXPECT_EQ(CreerGL(base, d.get()), 0);
    EXPECT_EQ(vue.affichages, avant);
}

// In a section view (clip type 3) only the working-plane lists are called: segments lying
// outside the working plane are not shown; in the plain view they are.
TEST_F(TraceGLModele, SectionViewShowsOnlyTheWorkingPlaneParts) {
    const XPoint3 a(200000, 300000, 50000), b(800000, 300000, 50000);
    Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    Rendu(0, kPlan);
    EXPECT_TRUE(Encre(100, 75));
    vue.fenetre.Fill(0xFF808080);
    d->SetTypeClip(3);
    base.SetReconstruireModele(1);
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_FALSE(Encre(100, 75));
    d->SetTypeClip(0);
}

// The same in the axonometric view and in the conical perspective, with a wall: the camera
// matrices of OpenGL put the lines where the projections of the raster device do.
TEST_F(TraceGLModele, AxonometricAndConicalViewsLandOnTheRasterDrawingsPixels) {
    Modele();
    Mur();
    struct Vue {
        uint32_t index;
        Photo photo;
    };
    for (const Vue& v :
         {Vue{1, Photo(P(500000, 300000, 0), P(1500000, -700000, 1000000), 1, 8000, {0, 0})},
          Vue{2, Photo(P(500000, 300000, 0), P(1500000, -1700000, 1000000), 1, 8000, {0, 0})}}) {
        SCOPED_TRACE(v.index);
        d->modeRendu = 0;
        vue.fenetre.Fill(0xFF808080);
        Rendu(v.index, v.photo);
        const std::vector<bool> raster = Image();
        d->modeRendu = 1;
        d->SetDrawArea(kLargeur, kHauteur);
        vue.fenetre.Fill(0xFF808080);
        Rendu(v.index, v.photo);
        const std::vector<bool> opengl = Image();
        EXPECT_GE(Couverture(raster, opengl), 0.95);
        EXPECT_GE(Couverture(opengl, raster), 0.95);
    }
}

// In a section-cut view (clip type 2) the element lists are cut by the working plane (z = 0,
// normal +z): what lies above it goes, what lies below stays.
TEST_F(TraceGLModele, SectionCutKeepsWhatLiesBehindTheWorkingPlane) {
    auto segment = [&](double y, double z) {
        const XPoint3 a(300000, y, z), b(700000, y, z);
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    };
    segment(400000, 50000);  // above: row 55
    segment(200000, -50000); // below: row 95
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    Rendu(0, kPlan);
    EXPECT_TRUE(EncreProche(100, 55));
    EXPECT_TRUE(EncreProche(100, 95));
    d->SetTypeClip(2);
    base.SetReconstruireModele(1);
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_FALSE(EncreProche(100, 55));
    EXPECT_TRUE(EncreProche(100, 95));
    d->SetTypeClip(0);
}

// A model without elements shows the box list when the box is displayed: the box from
// (300000, 200000, 0) to (700000, 400000, 100000) in plan is the rectangle of columns 60 to 140
// and rows 55 to 95.
TEST_F(TraceGLModele, EmptyModelShowsTheBoxWhenItIsDisplayed) {
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    d->SelectPhoto(0, kPlan);
    TraceBoite(base, d.get(), XPoint3(300000, 200000, 0), XPoint3(700000, 400000, 100000));
    ASSERT_NE(base.GetListeGL(2), 0u);
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    EXPECT_FALSE(EncreProche(60, 75)) << "the box is not displayed";
    base.SetClipBoite(1);
    ASSERT_EQ(FlushGL(base, d.get(), nullptr), 1);
    for (auto [x, y] : {std::pair{60, 75}, {140, 75}, {100, 55}, {100, 95}})
        EXPECT_TRUE(EncreProche(x, y)) << x << "," << y;
    EXPECT_FALSE(EncreProche(100, 75));
}

} // namespace

// A 3D accessory through OpenGL: its library's elements, placed by the accessory, land where
// the raster drawing puts them. The library is an X of two segments (0, 0)-(100000, 100000) and
// (0, 100000)-(100000, 0); the accessory puts the library's origin at (500000, 300000) at scale
// 2, so its X spans (500000, 300000)-(700000, 500000): pixels (100, 75)-(140, 35), its crossing
// at (120, 55).
namespace {

class ListeUneBibliotheque : public BddListe {
public:
    explicit ListeUneBibliotheque(BaseDD* lib) : fLib(lib) {}
    BaseDD* GetAccBase(uint32_t id) override { return id == 1 ? fLib : nullptr; }

private:
    BaseDD* fLib;
};

// The library's X: (0, 0)-(100000, 100000) and (0, 100000)-(100000, 0).
void DeuxDiagonales(BaseDD& lib) {
    for (const auto& [a, b] : {std::pair{P(0, 0, 0), P(100000, 100000, 0)},
                               std::pair{P(0, 100000, 0), P(100000, 0, 0)}}) {
        auto* s = ::new (lib.GetNouveau(sizeof(Segment3))) Segment3;
        s->ISegment3(&a, &b, &lib, nullptr);
        ASSERT_EQ(lib.AjouterElement(s, 1, 0), 0);
        lib.Unlock();
    }
}

} // namespace

TEST_F(TraceGLModele, AnAccessoryLandsOnTheRasterDrawingsPixels) {
    BaseDD lib;
    ASSERT_EQ(lib.IBaseDD(nullptr, 0, 0), 0);
    DeuxDiagonales(lib);
    base.SetAcc3BaseListe(new ListeUneBibliotheque(&lib));
    Ajoute<Accessoire3D>([&](Accessoire3D& a) {
        a.IAccessoire(&base, nullptr, 1);
        a.SetOrigine(P(500000, 300000, 0));
        a.SetAxes(XVecteur3(2000, 0, 0), XVecteur3(0, 2000, 0), XVecteur3(0, 0, 2000));
        a.SetInsertPtType(-1);
    });
    Rendu(0, kPlan);
    const std::vector<bool> raster = Image();
    for (auto [x, y] : {std::pair{100, 75}, {120, 55}, {140, 35}, {100, 35}, {140, 75}})
        EXPECT_TRUE(Encre(x, y)) << x << "," << y;

    vue.fenetre.Fill(0xFF808080);
    d->modeRendu = 1;
    d->SetDrawArea(kLargeur, kHauteur);
    Rendu(0, kPlan);
    ASSERT_TRUE(d->HasContexteGL());
    const std::vector<bool> opengl = Image();
    for (auto [x, y] : {std::pair{100, 75}, {120, 55}, {140, 35}, {100, 35}, {140, 75}})
        EXPECT_TRUE(EncreProche(x, y)) << "OpenGL " << x << "," << y;
    // Nothing where the library would stand unplaced, at (0, 0)-(100000, 100000).
    EXPECT_FALSE(EncreProche(10, 135));
    EXPECT_FALSE(Encre(120, 45));
    EXPECT_GE(Couverture(raster, opengl), 0.95);
    EXPECT_GE(Couverture(opengl, raster), 0.95);
    base.Unlock();
    lib.Unlock();
}

// A 2D accessory of a library's plain drawing (the same two diagonals at (500000, 300000), scale
// 2: pixels (100, 75)-(140, 35) and (100, 35)-(140, 75)) clipped to the left half, x in [500000,
// 600000]: in the raster drawing as under OpenGL both diagonals stop at pixel column 120.
TEST_F(TraceGLModele, A2DAccessoryIsCutByItsClip) {
    BaseDD lib;
    ASSERT_EQ(lib.IBaseDD(nullptr, 0, 1), 0);
    ElemD plan;
    ASSERT_EQ(static_cast<Liste*>(lib.GetDrawingListe())->Ajouter(&plan), 1u);
    lib.GetDrawingListe()->Unlock();
    DeuxDiagonales(lib);
    for (uint32_t id = 1; id <= lib.GetNbElem(); ++id)
        lib.GetElem(id)->GetDrawingFlagPtr()->SetON(1);
    base.SetAcc2BaseListe(new ListeUneBibliotheque(&lib));
    Ajoute<Accessoire2D>([&](Accessoire2D& a) {
        a.IAccessoire2D(&base, nullptr, 1, 0);
        a.SetOrigine(P(500000, 300000, 0));
        a.SetEchelle(2);
        a.SetClipRectangle(P(500000, 300000, 0), P(600000, 500000, 0));
        a.FlagOFF(Accessoire2D::kTraceContour);
    });
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        vue.fenetre.Fill(0xFF808080);
        d->modeRendu = int16_t(mode);
        d->SetDrawArea(kLargeur, kHauteur);
        Rendu(0, kPlan);
        if (mode == 1) {
            ASSERT_TRUE(d->HasContexteGL());
        }
        for (auto [x, y] : {std::pair{100, 75}, {110, 65}, {118, 57}, {100, 35}, {110, 45}})
            EXPECT_TRUE(EncreProche(x, y)) << x << "," << y;
        for (auto [x, y] : {std::pair{125, 50}, {130, 45}, {140, 35}, {130, 65}, {140, 75}})
            EXPECT_FALSE(EncreProche(x, y)) << x << "," << y;
    }
    base.Unlock();
    lib.Unlock();
}
