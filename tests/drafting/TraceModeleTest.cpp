// The model drawn on the 3D drawing device by the model redraw: a small plan (two walls meeting
// at a corner, a slab, a segment, an arc, a framed text, a construction point) rendered headless
// in plan, front elevation, axonometric and conical perspective and compared with reference
// images (tests/fixtures/drawing/modele-*.png), with the key pixels worked out by hand; the zoom
// to fit; the interrupt key stopping a redraw within one element and the next redraw complete.

#include "TexteTestSupport.h"

#include "drawing/Drawing.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "drawing/VueDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/ClutColors.h"
#include "foundation/KbArret.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace drafting_tests;

constexpr int kLargeur = 400;
constexpr int kHauteur = 300;

// A view whose window is an image.
class VueImage : public VueDessin {
public:
    VueImage() : fenetre(kLargeur, kHauteur) { fenetre.Fill(0xFF808080); }
    platform::graphics::Port* Focus() override { return nullptr; }
    void AfficherTampon(const platform::graphics::Image* tampon, const LongRect& zone) override {
        platform::graphics::Port port(fenetre);
        port.DrawImage(*tampon, zone, zone);
    }
    platform::graphics::Image fenetre;
};

// A segment that counts its drawings and the looks at its box, and presses Escape at a chosen
// look or drawing (over all the segments of this kind).
class SegmentCompte : public Segment3 {
public:
    static inline int traces = 0;
    static inline int boites = 0;
    static inline int echapALaBoite = 0;
    static inline int echapAuTrace = 0;
    // The key pressed at the chosen drawing (Escape unless told otherwise).
    static inline int touche = platform::events::kKeyEscape;
    static inline int encombrements = 0;
    void TraceFamille(TDessin* d) override {
        Segment3::TraceFamille(d);
        if (++traces == echapAuTrace) platform::events::SetKeyDown(touche, true);
    }
    void TraceEncombrement(TDessin* d) override {
        ++encombrements;
        Segment3::TraceEncombrement(d);
    }
    int16_t GetEncombrement(XPoint3* min, XPoint3* max) override {
        if (++boites == echapALaBoite)
            platform::events::SetKeyDown(platform::events::kKeyEscape, true);
        return Segment3::GetEncombrement(min, max);
    }
};

double SansDelai() {
    return 0;
}

class TraceModele : public AvecTexte {
protected:
    void SetUp() override {
        AvecTexte::SetUp();
        platform::events::InstallClock(&horloge);
        TDessinDevice::InitDessinSystem();
        gUseQuartz = 0;
        LaunchDrawing();
        ASSERT_EQ(LaunchBuilding(), 0);
        EXPECT_EQ(d.ITDessinDevice(&vue, 0, 0), 0);
        d.SetDrawingMode(1);
        d.couleurFond = &fond;
        d.SetDrawArea(kLargeur, kHauteur);
        SegmentCompte::traces = SegmentCompte::boites = 0;
        SegmentCompte::echapALaBoite = SegmentCompte::echapAuTrace = 0;
        SegmentCompte::touche = platform::events::kKeyEscape;
        SegmentCompte::encombrements = 0;
    }
    void TearDown() override {
        platform::events::ReleaseAllKeys();
        SetKbArretDelayProvider(nullptr);
        ResetKbArret();
        ResetBuildingServices();
        ResetDrawing();
        TDessinDevice::ReleaseDessinSystem();
        platform::events::InstallClock(nullptr);
        AvecTexte::TearDown();
    }

    uint32_t AjouteBloc(const XPoint3& a, const XPoint3& b) {
        return Ajoute<Bloc>([&](Bloc& k) {
            const XPoint3 bas[4] = {a, P(b.x, a.y, a.z), P(b.x, b.y, a.z), P(a.x, b.y, a.z)};
            const XPoint3 haut[4] = {P(a.x, a.y, b.z), P(b.x, a.y, b.z), b, P(a.x, b.y, b.z)};
            k.IBloc(bas, haut, &base, nullptr, 0);
        });
    }

    // The plan, in model units (0.01 mm): wall A 10 m along x and 20 cm thick with a window
    // 2 m wide from x = 4 m, 1 to 2.2 m high; wall B 6 m along y from the same corner, both 3 m
    // high; a slab 20 cm thick under the whole; a segment, an upper half circle of radius 1 m
    // around the middle, a framed text, a construction point, a linear dimension of wall A 50 cm
    // in front of it, an angular dimension of the corner, and a filled contour with its outline
    // (a triangle in the room).
    void Modele() {
        Murs();
        Dessin();
    }
    // The walls with the window, and the slab.
    void Murs() {
        const uint32_t murA = AjouteBloc(P(0, 0, 0), P(1000000, 20000, 300000));
        {
            const uint32_t taille = uint32_t(sizeof(Ouv));
            void* place = base.GetNouveau(taille);
            ASSERT_NE(place, nullptr);
            auto* o = ::new (place) Ouv;
            o->SetTaille(taille);
            const XPoint3 bas[4] = {P(400000, 0, 100000), P(600000, 0, 100000),
                                    P(600000, 20000, 100000), P(400000, 20000, 100000)};
            const XPoint3 haut[4] = {P(400000, 0, 220000), P(600000, 0, 220000),
                                     P(600000, 20000, 220000), P(400000, 20000, 220000)};
            o->IOuv(bas, haut, &base, nullptr, 0, murA);
            ASSERT_EQ(base.AjouterElement(o, 1, 0), 0);
            base.GetElem(murA)->MiseAJourFamille(1);
            base.Unlock();
        }
        AjouteBloc(P(0, 0, 0), P(20000, 600000, 300000));
        AjouteBloc(P(0, 0, -20000), P(1000000, 600000, 0));
    }
    // The drafting elements.
    void Dessin() {
        const XPoint3 a(200000, 400000, 0), b(800000, 400000, 0);
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
        Ajoute<Cercle>([&](Cercle& k) {
            k.ICercle(P(600000, 300000, 0), P(400000, 300000, 0), P(500000, 400000, 0), &base,
                      nullptr);
        });
        Ajoute<Txt>([&](Txt& t) {
            t.ITexte(&base, nullptr, P(600000, 100000, 0), XVecteur3(0, 30000, 0),
                     XVecteur3(30000, 0, 0), style, true, "KOR");
            t.SetEncadrement(Txt::kCadre);
        });
        Ajoute<PntB>([&](PntB& p) { p.IPntB(P(900000, 500000, 0), &base, nullptr, 10000); });
        {
            const uint32_t taille = CotationL::Taille(1);
            void* place = base.GetNouveau(taille);
            ASSERT_NE(place, nullptr);
            auto* c = ::new (place) CotationL;
            c->SetTaille(taille);
            c->ICotationL(&base, nullptr, 1);
            c->SetCotation(P(0, -50000, 0), P(1000000, -50000, 0), XVecteur3(0, 0, 1), 1);
            c->Init2(20000);
            c->Init3(1, 1000000, 20000, nullptr, "^0");
            ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
            base.Unlock();
        }
        Ajoute<CotationA>([&](CotationA& a) {
            a.ICotationA(&base, nullptr);
            a.SetCotation(P(150000, 0, 0), P(0, 150000, 0), XVecteur3(0, 0, 1), 1);
            a.SetAngle(TAngle(kPi / 2, 0));
            a.SetLRappels(0, 0);
            a.SeTextePos(XVecteur2(120000, 120000));
            a.SetCentre(P(0, 0, 0));
            a.SetTexte("^0");
        });
        Triangle(Contour::kTraceContour, [](Contour& c) { c.SetBrosse(1); });
    }

    // The filled triangle (100000, 450000), (300000, 450000), (100000, 550000) with the flags,
    // set up by init before it is added.
    template <class Init> void Triangle(uint32_t flags, Init init) {
        const uint32_t place = uint32_t(sizeof(Contour) + 4000);
        void* zone = base.GetNouveau(place);
        ASSERT_NE(zone, nullptr);
        auto* c = ::new (zone) Contour;
        c->SetTaille(uint32_t(sizeof(Contour)));
        c->SetTailleMax(place);
        c->IElemBase(&base, nullptr);
        c->FlagON(Contour::kFerme | Contour::kRempli | flags);
        init(*c);
        ASSERT_EQ(c->AddNewType(Contour::kPolyligne, 3), 0);
        for (const XPoint3& q : {P(100000, 450000, 0), P(300000, 450000, 0), P(100000, 550000, 0)})
            ASSERT_EQ(c->AddPt(&q), 0);
        ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
        base.Unlock();
    }

    // Stored view i with that camera, the model redrawn.
    void Rendu(uint32_t i, const Photo& photo) {
        d.SelectPhoto(i, photo);
        d.BeginDrawing(1);
        Trace(base, &d, nullptr, 1);
        d.EndDrawing(&base);
    }

    // The window against the reference image: at most `tolere` pixels may differ (by more than
    // 48 in a channel). KOR_ECRIRE_REFERENCES=1 writes the reference instead.
    void Compare(const std::string& nom, int tolere) {
        const std::filesystem::path chemin =
            std::filesystem::path(KOR_FIXTURES) / "drawing" / (nom + ".png");
        if (std::getenv("KOR_ECRIRE_REFERENCES")) {
            ASSERT_TRUE(vue.fenetre.SavePng(chemin));
            return;
        }
        const platform::graphics::Image ref = platform::graphics::Image::LoadPng(chemin);
        ASSERT_FALSE(ref.IsNull()) << chemin;
        ASSERT_EQ(ref.Width(), kLargeur);
        ASSERT_EQ(ref.Height(), kHauteur);
        int differents = 0;
        for (int y = 0; y < kHauteur; ++y)
            for (int x = 0; x < kLargeur; ++x) {
                const uint32_t p = vue.fenetre.Pixel(x, y), q = ref.Pixel(x, y);
                for (int c = 0; c < 24; c += 8)
                    if (std::abs(int((p >> c) & 0xFF) - int((q >> c) & 0xFF)) > 48) {
                        ++differents;
                        break;
                    }
            }
        EXPECT_LE(differents, tolere) << nom;
    }

    bool Encre(int x, int y) const { return (vue.fenetre.Pixel(x, y) & 0xFFFFFF) != fond; }

    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kHauteur; ++y)
            for (int x = 0; x < kLargeur; ++x)
                pixels.push_back(vue.fenetre.Pixel(x, y));
        return pixels;
    }

    // See the tests that call it, below.
    void EditionEntreDeuxRendus(bool deplacer) {
        AjouteBloc(P(0, 0, 0), P(1000000, 20000, 300000));
        const uint32_t murB = AjouteBloc(P(500000, 20000, 0), P(520000, 600000, 300000));
        const Photo plan(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000));
        Rendu(0, plan);
        Rendu(0, plan); // the walls drawn again from their lines, the pixels they light noted
        // A's far side is inked either side of the mouth, not inside it.
        EXPECT_TRUE(Encre(190, 206));
        EXPECT_FALSE(Encre(202, 206));
        EXPECT_TRUE(Encre(242, 206));
        EXPECT_TRUE(Encre(200, 150)); // B
        if (deplacer) {
            TMatrice4 m;
            m.InitTranslate(200000, 0, 0);
            base.GetElem(murB)->ModifierFamille(&m, 0);
            base.Modified(1);
        } else {
            base.GetElem(murB)->FlagOFF(ElemBase::kAffUtilisateur);
        }
        Rendu(0, plan);
        EXPECT_TRUE(Encre(202, 206));
        EXPECT_FALSE(Encre(200, 150));
        EXPECT_EQ(Encre(242, 206), !deplacer);
        EXPECT_EQ(Encre(240, 150), deplacer);
        const std::vector<uint32_t> deuxieme = Pixels();
        // The third draws the walls again from their lines and notes their pixels; the fourth
        // draws from their pixels both walls (the second drew them anew, the base modified), or
        // wall A (the second drew it anew, its mouth closed; B is hidden).
        Rendu(0, plan);
        EXPECT_EQ(Pixels(), deuxieme);
        const int64_t avant = d.BlocsRedessinesEnPixels();
        Rendu(0, plan);
        EXPECT_EQ(Pixels(), deuxieme);
        EXPECT_EQ(d.BlocsRedessinesEnPixels() - avant, deplacer ? 2 : 1);
    }

    platform::events::FakeClock horloge;
    VueImage vue;
    TDessin d;
    uint32_t fond = 0xFFFFFF;
};

// The plan at 1/5000 around (500000, 300000): model (x, y) is pixel
// (200 + (x - 500000) / 5000, 150 - (y - 300000) / 5000).
TEST_F(TraceModele, PlanMatchesItsReferenceAndItsCornersFallOnTheirPixels) {
    Modele();
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000)));
    // The common corner (0, 0) at (100, 210); wall A's far corners (1000000, 0) and
    // (1000000, 20000) at (300, 210) and (300, 206); wall B's end (0, 600000) at (100, 90) and
    // (20000, 600000) at (104, 90); the segment's ends at (140, 130) and (260, 130); the top of
    // the arc at (200, 130) and its ends at (180, 150) and (220, 150); the construction point's
    // square of half-side 2 around (280, 110).
    for (auto [x, y] : {std::pair{100, 210},
                        {300, 210},
                        {300, 206},
                        {100, 90},
                        {104, 90},
                        {140, 130},
                        {260, 130},
                        {200, 130},
                        {180, 150},
                        {220, 150},
                        {282, 110},
                        {278, 108}})
        EXPECT_TRUE(Encre(x, y)) << x << "," << y;
    // Inside: the slab, out of the model, under the arc, inside the point's square (drawn from
    // its centre to the right, then round).
    for (auto [x, y] : {std::pair{200, 200}, {50, 150}, {200, 140}, {279, 111}, {150, 60}})
        EXPECT_FALSE(Encre(x, y)) << x << "," << y;
    // The filled contour, the triangle (120, 120), (160, 120), (120, 100), is hatched inside its
    // outline and nowhere beyond its long side (x = 120 + 2 (120 - y) on row y).
    int encreDedans = 0;
    for (int y = 103; y <= 117; ++y)
        for (int x = 122; x < 120 + 2 * (120 - y) - 2; ++x)
            encreDedans += Encre(x, y) ? 1 : 0;
    EXPECT_GT(encreDedans, 20);
    for (auto [x, y] : {std::pair{150, 105}, {140, 101}, {155, 110}})
        EXPECT_FALSE(Encre(x, y)) << x << "," << y;
    Compare("modele-plan", 40);
}

// A contour filled in its interior colour is painted inside its outline: the triangle
// (100000, 450000), (300000, 450000), (100000, 550000) seen in plan at 1 / 5000 about
// (500000, 300000) is the pixel triangle (120, 120), (160, 120), (120, 100).
TEST_F(TraceModele, AContourInItsInteriorColourIsPaintedInsideItsOutline) {
    Triangle(Contour::kRempliCouleur, [](Contour& c) { c.SetCouleurInt(0xFF0000); });
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000)));
    auto rouge = [&](int x, int y) { return (vue.fenetre.Pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    for (auto [x, y] : {std::pair{125, 117}, {130, 115}, {122, 104}, {140, 116}})
        EXPECT_TRUE(rouge(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{150, 105}, {165, 118}, {118, 110}, {130, 123}})
        EXPECT_FALSE(rouge(x, y)) << x << "," << y;
}

// A contour whose style is a bitmap pattern is filled with that pattern in the style's colour:
// entry 2 of the pattern list is the checkerboard (rows 0xAA, 0x55), so inside the triangle a
// pixel is red when x + y is even and stays the background when it is odd.
TEST_F(TraceModele, ABitmapPatternStyleFillsWithItsPattern) {
    const double cell[6] = {0, 0, 0, 0, 0, 0};
    const uint32_t motif = base.GetListeHachure()->AddStyleHachure(
        0, StyleHachure::kMotif, "Damier", 0, 0, 0, 0, 0, 0xFF0000, 2, "", 0, cell, 0, nullptr);
    base.GetListeHachure()->Unlock();
    ASSERT_NE(motif, 0u);
    Triangle(0, [&](Contour& c) { c.SetBrosse(motif); });
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000)));
    auto rouge = [&](int x, int y) { return (vue.fenetre.Pixel(x, y) & 0xFFFFFF) == 0xFF0000; };
    for (auto [x, y] : {std::pair{125, 117}, {130, 116}, {122, 104}, {140, 116}}) {
        EXPECT_TRUE(rouge(x, y)) << x << "," << y;
        EXPECT_FALSE(rouge(x + 1, y)) << x + 1 << "," << y;
        EXPECT_FALSE(Encre(x + 1, y)) << x + 1 << "," << y;
    }
    for (auto [x, y] : {std::pair{150, 106}, {166, 118}, {118, 110}, {130, 124}})
        EXPECT_FALSE(rouge(x, y)) << x << "," << y;
}

// The front elevation looking along +y at (500000, 0, 150000), 1/5000: model (x, z) is pixel
// (200 + (x - 500000) / 5000, 150 - (z - 150000) / 5000).
TEST_F(TraceModele, FrontElevationMatchesItsReference) {
    Modele();
    Rendu(5, Photo(P(500000, 0, 150000), P(500000, -1000, 150000), 1, 5000, XPoint2(0, 0)));
    // Wall A's front face: x from 100 to 300, z from 0 (row 180) to 300000 (row 120); the slab's
    // bottom at z = -20000, row 184.
    for (auto [x, y] : {std::pair{100, 120},
                        {300, 120},
                        {100, 180},
                        {300, 180},
                        {200, 120},
                        {200, 184},
                        {100, 150},
                        {300, 150}})
        EXPECT_TRUE(Encre(x, y)) << x << "," << y;
    // The window: x from 400000 to 600000 (columns 180 to 220), z from 100000 to 220000 (rows
    // 160 to 136), empty inside.
    for (auto [x, y] : {std::pair{180, 136},
                        {220, 136},
                        {180, 160},
                        {220, 160},
                        {200, 136},
                        {200, 160},
                        {180, 148}})
        EXPECT_TRUE(Encre(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{200, 100}, {50, 150}, {350, 150}, {200, 148}, {150, 148}})
        EXPECT_FALSE(Encre(x, y)) << x << "," << y;
    Compare("modele-face", 40);
}

TEST_F(TraceModele, AxonometricAndConicalViewsMatchTheirReferences) {
    Modele();
    Rendu(1, Photo(P(500000, 300000, 0), P(1500000, -700000, 1000000), 1, 8000, XPoint2(0, 0)));
    // The view's target, the middle of the plan, is the middle of the view: the arc's centre.
    Compare("modele-axo", 60);
    Rendu(2, Photo(P(500000, 300000, 0), P(1500000, -1200000, 800000), 1, 4000, XPoint2(0, 0)));
    Compare("modele-conique", 60);
}

TEST_F(TraceModele, AutoscaleFramesTheModelBox) {
    Murs();
    d.SelectPhoto(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 100, XPoint2(-7, 3)));
    d.SetAutoScale(&base);
    // The boxes of the heads (the window is its wall's child) span x 0..1000000,
    // y 0..600000; with 5 % more each way the
    // rectangle is -50000..1050000 by -30000..630000, its middle (500000, 300000); it fits the
    // 400 x 300 view by its width: 1100000 / 400 = 2750 units a pixel at most.
    EXPECT_NEAR(d.centre.x, 500000, 1);
    EXPECT_NEAR(d.centre.y, 300000, 1);
    const double parPixel = double(d.denominateur) / d.numerateur;
    EXPECT_GE(parPixel, 2750 * 0.999);
    EXPECT_LE(parPixel, 2750 * 1.05);
    EXPECT_LE(d.rectVisible.xMin, -50000);
    EXPECT_GE(d.rectVisible.xMax, 1050000);
    EXPECT_LE(d.rectVisible.yMin, -30000);
    EXPECT_GE(d.rectVisible.yMax, 630000);
    Photo p;
    d.GetCurrentPhoto(&p);
    EXPECT_EQ(p.GetCentre(), d.centre);
    EXPECT_EQ(p.GetDenominateur(), d.denominateur);
}

// Five counting segments in view; the interrupt key polled at every look.
TEST_F(TraceModele, EscapeStopsARedrawWithinOneElementAndTheNextRedrawIsComplete) {
    SetKbArretDelayProvider(SansDelai);
    for (int i = 0; i < 5; ++i) {
        const XPoint3 a(100000.0 * i, 0, 0), b(100000.0 * i, 100000, 0);
        Ajoute<SegmentCompte>([&](SegmentCompte& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    d.SelectPhoto(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(200000, 50000)));

    // Escape pressed while the second segment draws: the redraw stops there.
    SegmentCompte::echapAuTrace = 2;
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(200000, 50000)));
    EXPECT_EQ(SegmentCompte::traces, 2);
    platform::events::ReleaseAllKeys();
    SegmentCompte::echapAuTrace = 0;
    SegmentCompte::traces = 0;
    d.BeginDrawing(1);
    Trace(base, &d, nullptr, 1);
    d.EndDrawing(&base);
    EXPECT_EQ(SegmentCompte::traces, 5);
}

// An arrow key held during a redraw stops it like Escape, and the boxes of every element the
// view shows are drawn instead (the user is moving the view); Escape stops it without boxes.
TEST_F(TraceModele, AnArrowKeyStopsARedrawAndShowsTheBoxesInstead) {
    SetKbArretDelayProvider(SansDelai);
    for (int i = 0; i < 5; ++i) {
        const XPoint3 a(100000.0 * i, 0, 0), b(100000.0 * i, 100000, 0);
        Ajoute<SegmentCompte>([&](SegmentCompte& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    const Photo photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(200000, 50000));
    d.SelectPhoto(0, photo);
    struct Cas {
        int touche;
        int boites;
    };
    for (const Cas& c :
         {Cas{platform::events::kKeyRightArrow, 5}, Cas{platform::events::kKeyEscape, 0}}) {
        SCOPED_TRACE(c.touche);
        platform::events::ReleaseAllKeys();
        SegmentCompte::traces = SegmentCompte::encombrements = 0;
        SegmentCompte::touche = c.touche;
        SegmentCompte::echapAuTrace = 2;
        Rendu(0, photo);
        EXPECT_EQ(SegmentCompte::traces, 2);
        EXPECT_EQ(SegmentCompte::encombrements, c.boites);
    }
}

// The elements were out of view (no clip flag); the view moves so that all are in it, and the
// first pass of the next redraw, which marks them, is interrupted at the second: the redraw
// after it still marks and draws every one.
TEST_F(TraceModele, AnInterruptedMarkingLeavesNoElementWithoutItsFlag) {
    SetKbArretDelayProvider(SansDelai);
    for (int i = 0; i < 5; ++i) {
        const XPoint3 a(100000.0 * i, 0, 0), b(100000.0 * i, 100000, 0);
        Ajoute<SegmentCompte>([&](SegmentCompte& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        base.GetElem(id)->FlagOFF(ElemBase::kAffClip);
        base.Unlock();
    }
    d.SelectPhoto(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(200000, 50000)));
    ASSERT_TRUE(d.IsNewClip());
    SegmentCompte::echapALaBoite = 2;
    d.BeginDrawing(1);
    Trace(base, &d, nullptr, 1);
    d.EndDrawing(&base);
    EXPECT_EQ(SegmentCompte::traces, 0);
    EXPECT_TRUE(d.IsNewClip()) << "the marking is still to be done";
    platform::events::ReleaseAllKeys();
    SegmentCompte::echapALaBoite = 0;
    d.BeginDrawing(1);
    Trace(base, &d, nullptr, 1);
    d.EndDrawing(&base);
    EXPECT_EQ(SegmentCompte::traces, 5);
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        EXPECT_TRUE(base.GetElem(id)->Is(ElemBase::kAffClip)) << id;
        base.Unlock();
    }
}

} // namespace

namespace {

// The plan at 1/5000 around (0, 0) shows x and y within +-1000000 by +-750000: of two segments,
// the one far outside loses its clip flag, the one inside keeps it; recentring moves the view
// back to the origin first.
TEST_F(TraceModele, ScreenClippingMarksWhatTheWindowShows) {
    const XPoint3 a(0, 0, 0), b(100000, 0, 0), c(5000000, 0, 0), e(5100000, 0, 0);
    const uint32_t dedans =
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    const uint32_t dehors =
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&c, &e, &base, nullptr); });
    d.SelectPhoto(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(4000000, 0)));
    UpdateScreenClipping(base, &d, 1);
    EXPECT_EQ(d.centre, XPoint2(0, 0));
    EXPECT_FALSE(d.IsNewClip());
    EXPECT_TRUE(Elem<Segment3>(dedans)->Is(ElemBase::kAffClip));
    EXPECT_FALSE(Elem<Segment3>(dehors)->Is(ElemBase::kAffClip));
    // Without a view every displayable element with a box is marked.
    UpdateScreenClipping(base, nullptr, 0);
    EXPECT_TRUE(Elem<Segment3>(dehors)->Is(ElemBase::kAffClip));
}

} // namespace

namespace {

// A flattened result mesh of one quadrilateral (400000 x 200000 from (300000, 200000)) and its
// four edges, in the plan at 1/5000 around (500000, 300000): columns 160 to 240, rows 170 to
// 130. The first pass fills it in its colour, the second draws its edges in the pen of its
// colour: the interior is the mesh's colour, the edges too, and nothing of the face lies outside
// them. Any other mesh draws its edges only.
TEST_F(TraceModele, AMeshIsFilledInTheFirstPassAndOutlinedInTheSecond) {
    const uint32_t taille = MultiFace::EvalueTaille(4, 4, 0, 1);
    void* place = base.GetNouveau(taille);
    ASSERT_NE(place, nullptr);
    auto* m = ::new (place) MultiFace;
    m->SetTaille(taille);
    ASSERT_TRUE(m->IMultiFace(&base, nullptr, 4, 4, 0, 1));
    m->SetCouleur(0x3366CC);
    const XPoint3 c[4] = {P(300000, 200000, 0), P(700000, 200000, 0), P(700000, 400000, 0),
                          P(300000, 400000, 0)};
    for (uint32_t i = 0; i < 4; ++i) {
        m->SetPoint(i, c[i]);
        m->SetSegment(i, i, (i + 1) % 4);
    }
    m->SetFacette4(0, 0, 1, 2, 3);
    m->FlagON(MultiFace::kAplati);
    ASSERT_EQ(base.AjouterElement(m, 1, 0), 0);
    base.Unlock();
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000)));
    for (auto [x, y] :
         {std::pair{200, 150}, {170, 140}, {160, 150}, {240, 150}, {200, 130}, {200, 170}})
        EXPECT_EQ(vue.fenetre.Pixel(x, y) & 0xFFFFFF, 0x3366CCu) << x << "," << y;
    for (auto [x, y] : {std::pair{158, 150}, {242, 150}, {200, 127}, {200, 173}})
        EXPECT_FALSE(Encre(x, y)) << x << "," << y;
    // A mesh that is not a flattened result, or a block face mesh, draws its edges only.
    for (uint32_t flag : {0u, uint32_t(ElemBase::kFaceDependante)}) {
        SCOPED_TRACE(flag);
        base.GetElem(1)->FlagOFF(MultiFace::kAplati);
        base.GetElem(1)->FlagON(flag);
        base.Unlock();
        d.SetModeFaces(0);
        d.BeginDrawing(1);
        base.GetElem(1)->Trace(&d);
        base.Unlock();
        d.EndDrawing(&base);
        EXPECT_FALSE(Encre(200, 150));
        EXPECT_TRUE(Encre(160, 150));
    }
}

} // namespace

namespace {

// Walls in the plan at 1/5000 around (500000, 300000), model (x, y) at pixel
// (200 + (x - 500000) / 5000, 150 - (y - 300000) / 5000): every pixel inked is on the outline of
// one wall, worked out from its corners, and every pixel of those outlines within the window is
// inked. Walls A (10 m x 20 cm) and B (20 cm x 6 m) stand on the work plane and share a corner:
// their outlines are the cut, in the work-plane colour. Wall C floats above the work plane
// (no cut): its top and bottom outlines fall on the same pixels, drawn in its own pen. Wall D
// runs out of the window's right side (pixel column 400): the clip shortens its long sides.
TEST_F(TraceModele, WallsInThePlanInkExactlyTheirOutlines) {
    AjouteBloc(P(0, 0, 0), P(1000000, 20000, 300000));
    AjouteBloc(P(0, 0, 0), P(20000, 600000, 300000));
    AjouteBloc(P(600000, 300000, 100000), P(800000, 340000, 300000));
    AjouteBloc(P(1200000, 500000, 0), P(1600000, 520000, 300000));
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 5000, XPoint2(500000, 300000)));
    struct Contour {
        int x0, y0, x1, y1;
    };
    const Contour contours[] = {
        {100, 206, 300, 210}, // A
        {100, 90, 104, 210},  // B
        {220, 142, 260, 150}, // C
        {340, 106, 420, 110}, // D, cut at the window's side
    };
    std::set<std::pair<int, int>> attendus;
    for (const Contour& c : contours) {
        for (int x = c.x0; x <= c.x1; ++x)
            for (int y : {c.y0, c.y1})
                if (x < kLargeur) attendus.insert({x, y});
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x : {c.x0, c.x1})
                if (x < kLargeur) attendus.insert({x, y});
    }
    std::set<std::pair<int, int>> encres;
    for (int y = 0; y < kHauteur; ++y)
        for (int x = 0; x < kLargeur; ++x)
            if (Encre(x, y)) encres.insert({x, y});
    std::vector<std::pair<int, int>> manquants, enTrop;
    std::set_difference(attendus.begin(), attendus.end(), encres.begin(), encres.end(),
                        std::back_inserter(manquants));
    std::set_difference(encres.begin(), encres.end(), attendus.begin(), attendus.end(),
                        std::back_inserter(enTrop));
    EXPECT_TRUE(manquants.empty()) << manquants.size() << " missing, first at "
                                   << manquants.front().first << "," << manquants.front().second;
    EXPECT_TRUE(enTrop.empty()) << enTrop.size() << " too many, first at " << enTrop.front().first
                                << "," << enTrop.front().second;
    // The cut of the walls on the work plane in its colour; the floating wall in another.
    const uint32_t travail = ColorFromClut(2) & 0xFFFFFF;
    auto couleur = [&](int x, int y) { return vue.fenetre.Pixel(x, y) & 0xFFFFFF; };
    for (auto [x, y] : {std::pair{200, 210}, {200, 206}, {102, 90}, {104, 150}, {380, 106}})
        EXPECT_EQ(couleur(x, y), travail) << x << "," << y;
    for (auto [x, y] : {std::pair{240, 142}, {240, 150}, {220, 146}, {260, 146}})
        EXPECT_NE(couleur(x, y), travail) << x << "," << y;
}

// Wall A along x and wall B standing on A's far side in a T, in the plan at 1/5000 (A's far
// side on row 206, B on columns 200 to 204): the cut of A is open where B meets it (drawn twice,
// so that the walls' pixels are noted). Between two
// redraws of an unchanged view, B is moved 2 m along x (the base modified), or hidden by the
// user (only its flags change, as when a layer is hidden): A's side closes at the old mouth, and
// opens at the new one. The next redraws, nothing changed, draw the second's pixels again, from
// the fourth on a wall that did not change from the pixels its lines lit, without walking them.
TEST_F(TraceModele, AWallMovedBetweenTwoRedrawsShowsItsNewJoinInTheSecond) {
    EditionEntreDeuxRendus(true);
}

TEST_F(TraceModele, AWallHiddenBetweenTwoRedrawsLeavesNoMouthInTheSecond) {
    EditionEntreDeuxRendus(false);
}

// The same on the screen's way, the walls' lines stroked as paths.
TEST_F(TraceModele, OnTheScreensWayAWallMovedBetweenTwoRedrawsShowsItsNewJoinInTheSecond) {
    gUseQuartz = 1;
    EditionEntreDeuxRendus(true);
    gUseQuartz = 0;
}

TEST_F(TraceModele, OnTheScreensWayAWallHiddenBetweenTwoRedrawsLeavesNoMouthInTheSecond) {
    gUseQuartz = 1;
    EditionEntreDeuxRendus(false);
    gUseQuartz = 0;
}

} // namespace

namespace {

// A grid of 6 x 5 walls 3 m long on 4 m, alternately along x and y and each turned by a few
// hundredths of a radian, some standing on the work plane and some raised above it, redrawn in
// the plan, an axonometric view and a conical perspective: the same pixels as the references
// (kept from the redraw that projected every edge end on its own).
TEST_F(TraceModele, TurnedWallsDrawTheSamePixelsInEveryView) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j) {
            const double x = 100000 + 400000 * i, y = -400000 + 400000 * j;
            const double angle = ((i + j) % 2 ? 0.0 : 1.5707963) + 0.01 * ((i * 7 + j) % 11);
            const double ux = std::cos(angle) * 3e5, uy = std::sin(angle) * 3e5;
            const double nx = -uy * 2e4 / 3e5, ny = ux * 2e4 / 3e5;
            const double z0 = (i + 2 * j) % 3 == 0 ? 50000 : 0;
            const XPoint2 c[4] = {
                {x, y}, {x + ux, y + uy}, {x + ux + nx, y + uy + ny}, {x + nx, y + ny}};
            Ajoute<Bloc>([&](Bloc& k) {
                XPoint3 bas[4], haut[4];
                for (int n = 0; n < 4; ++n) {
                    bas[n] = P(c[n].x, c[n].y, z0);
                    haut[n] = P(c[n].x, c[n].y, 300000);
                }
                k.IBloc(bas, haut, &base, nullptr, 0);
            });
        }
    Rendu(0, Photo(P(0, 0, 0), P(0, 0, 1000), 1, 7000, XPoint2(1200000, 400000)));
    Compare("murs-tournes-plan", 0);
    // The next redraws of the plan, on the pixel path and on the screen's way (its walls'
    // lines stroked as paths), draw the same image: the first of each way from the walls' kept
    // lines, noting the pixels they light, the others from those pixels.
    const Photo plan(P(0, 0, 0), P(0, 0, 1000), 1, 7000, XPoint2(1200000, 400000));
    for (const uint8_t chemins : {0, 1}) {
        SCOPED_TRACE(chemins ? "screen's way" : "pixel path");
        gUseQuartz = chemins;
        Rendu(0, plan);
        const std::vector<uint32_t> premier = Pixels();
        for (int fois = 0; fois < 2; ++fois) {
            const int64_t avant = d.BlocsRedessinesEnPixels();
            vue.fenetre.Fill(0xFF808080);
            Rendu(0, plan);
            EXPECT_EQ(Pixels(), premier) << fois;
            if (!chemins) Compare("murs-tournes-plan", 0);
            EXPECT_EQ(d.BlocsRedessinesEnPixels() - avant, 30) << fois;
        }
    }
    gUseQuartz = 0;
    Rendu(1, Photo(P(1200000, 400000, 0), P(-1800000, -2600000, 2500000), 1, 9000, XPoint2(0, 0)));
    Compare("murs-tournes-axo", 0);
    Rendu(2,
          Photo(P(1200000, 400000, 100000), P(-600000, -1800000, 600000), 1, 9000, XPoint2(0, 0)));
    Compare("murs-tournes-conique", 0);
}

} // namespace
