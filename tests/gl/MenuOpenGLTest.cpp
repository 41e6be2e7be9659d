// The View menu's OpenGL modes in the application: the drawing view renders its model through
// OpenGL in the segment mode, and "OpenGL Off" takes it back to the raster drawing.

#include "GlTestSupport.h"

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "drawing/TraceGL.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/GreenParam.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"
#include "platform/graphics/Image.h"
#include "tools/commun/Fonction.h"
#include "tools/vues/FoncDefBoite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace {

// Ink on the view's middle row around its centre column.
bool EncreAuMilieu(const TDessin& dessin) {
    const platform::graphics::Image* tampon = dessin.GetHorsEcran();
    if (!tampon) return false;
    const int y = tampon->Height() / 2, x = tampon->Width() / 2;
    for (int dy = -1; dy <= 1; ++dy) {
        const uint32_t c = tampon->Pixel(x, y + dy) & 0xFFFFFF;
        if (Rouge(c) < 128 && Vert(c) < 128 && Bleu(c) < 128) return true;
    }
    return false;
}

TEST(MenuOpenGL, SegmentModeDrawsTheViewThroughOpenGLAndOffGoesBack) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    ASSERT_NE(gMenuBar, nullptr);
    EXPECT_EQ(gMenuBar->FindCommand(VuesDocument::kCommandOpenGL + 1)->first, 6);
    TKorDoc& d = h.newDocument();
    ASSERT_TRUE(HasOpenGL());
    framework::SetupMenus();
    for (CommandNumber mode : {0, 1, 2})
        EXPECT_TRUE(gMenuBar->IsEnabled(VuesDocument::kCommandOpenGL + mode)) << mode;

    // A black segment across the middle of the view (centred on the origin).
    BaseDD* base = d.GetBase();
    ASSERT_NE(base, nullptr);
    base->SetCouleurFond(0xFFFFFF);
    void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
    ASSERT_NE(place, nullptr);
    auto* s = ::new (place) Segment3;
    s->SetTaille(uint32_t(sizeof(Segment3)));
    const XPoint3 a(-500000, 0, 0), b(500000, 0, 0);
    s->ISegment3(&a, &b, base, nullptr);
    ASSERT_EQ(base->AjouterElement(s, 1, 0), 0);
    base->Unlock();

    TDessin* dessin = d.GetDessin();
    ASSERT_NE(dessin, nullptr);
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    ASSERT_NE(view, nullptr);

    h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLSegments);
    EXPECT_EQ(dessin->modeRendu, 1);
    EXPECT_EQ(d.GetPreferences()->GetGreenParam()->fModeOpenGL, 1);
    EXPECT_TRUE(dessin->UseOpenGL());
    view->Draw();
    EXPECT_TRUE(dessin->HasContexteGL());
    EXPECT_NE(s->GetIndexGL(), 0u) << "the segment's display list";
    EXPECT_TRUE(EncreAuMilieu(*dessin));

    // The faces mode: the shaded visitor and the light; the lists compiled again.
    s->FlagOFF(ElemBase::kListeGLPerimee);
    h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLFaces);
    EXPECT_EQ(dessin->modeRendu, 2);
    EXPECT_TRUE(s->Is(ElemBase::kListeGLPerimee));
    EXPECT_EQ(dessin->GetProcDessin(), dessin->procDessinGL);
    view->Draw();
    EXPECT_FALSE(s->Is(ElemBase::kListeGLPerimee));

    h.post(VuesDocument::kCommandOpenGL + GreenParam::kSansOpenGL);
    EXPECT_EQ(dessin->modeRendu, 0);
    EXPECT_FALSE(dessin->UseOpenGL());
    EXPECT_FALSE(dessin->HasContexteGL());
    view->Draw();
    EXPECT_TRUE(EncreAuMilieu(*dessin));
    EXPECT_TRUE(h.alertTexts().empty());
}

// Ink (darker than the white background) within two pixels of (x, y) of the view's picture.
bool EncreProche(const platform::graphics::Image& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const uint32_t c = image.Pixel(x + dx, y + dy) & 0xFFFFFF;
            if (Rouge(c) < 200 || Vert(c) < 200 || Bleu(c) < 200) return true;
        }
    return false;
}

// A pixel within two pixels of (x, y) of the view's picture within a few steps of colour c.
bool CouleurProche(const platform::graphics::Image& image, int x, int y, uint32_t c) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const uint32_t p = image.Pixel(x + dx, y + dy) & 0xFFFFFF;
            if (std::abs(Rouge(p) - Rouge(c)) <= 8 && std::abs(Vert(p) - Vert(c)) <= 8 &&
                std::abs(Bleu(p) - Bleu(c)) <= 8)
                return true;
        }
    return false;
}

// The display box in a view drawn through OpenGL. At the new view's 1 / 5000 one metre is 20
// pixels: the box from (-2.5 m, -1.5 m, 0) to (2.5 m, 1.5 m, 1 m) seen in plan is the rectangle
// 50 pixels left and right of the middle of the view and 30 pixels above and below it.
TEST(MenuOpenGL, DisplayBoxIsDrawnInTheOpenGLViewWhenShown) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    TKorDoc& d = h.newDocument();
    BaseDD* base = d.GetBase();
    ASSERT_NE(base, nullptr);
    base->SetCouleurFond(0xFFFFFF);
    base->SetPointsReference(XPoint3(-250000, -150000, 0), XPoint3(250000, 150000, 100000));
    h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLSegments);
    TDessin* dessin = d.GetDessin();
    ASSERT_EQ(dessin->modeRendu, 1);
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    view->Draw();
    ASSERT_TRUE(dessin->HasContexteGL());
    const platform::graphics::Image* image = dessin->GetHorsEcran();
    ASSERT_NE(image, nullptr);
    const int mx = image->Width() / 2, my = image->Height() / 2;
    const std::pair<int, int> bords[] = {{mx - 50, my}, {mx + 50, my}, {mx, my - 30}, {mx, my + 30}};
    for (auto [x, y] : bords) EXPECT_FALSE(EncreProche(*image, x, y)) << "box off " << x << "," << y;

    // The display-box command shows the box (and starts the tool that redefines it).
    h.post(FoncDefBoite::kCommande);
    ASSERT_TRUE(base->GetClipBoite());
    view->Draw();
    // In the application's box colour (colour 5 of the table), whatever was drawn before.
    ASSERT_NE(gPref, nullptr);
    const uint32_t couleur = uint32_t(gPref->fCouleurBoite) & 0xFFFFFF;
    EXPECT_EQ(Vert(couleur), 0);
    for (auto [x, y] : bords)
        EXPECT_TRUE(CouleurProche(*image, x, y, couleur)) << "box on " << x << "," << y;
    EXPECT_FALSE(EncreProche(*image, mx, my));
    EXPECT_FALSE(EncreProche(*image, mx - 60, my)) << "outside the box";

    // Hidden again: the box list is no longer called.
    base->SetClipBoite(0);
    view->Draw();
    for (auto [x, y] : bords) EXPECT_FALSE(EncreProche(*image, x, y)) << "hidden " << x << "," << y;
    EXPECT_TRUE(h.alertTexts().empty());
}

// A tool that notes, while it draws its rubber band, whether the view's device draws at once and
// what a redraw asked meanwhile answers.
class OutilTemoin : public Fonction {
public:
    void Reticule(XPoint3& point) override {
        Fonction::Reticule(point);
        TDessin* dessin = GetDessin();
        immediat = dessin ? dessin->traceReticule : 2;
        BaseDD* base = fBase;
        if (dessin && base) {
            const uint32_t avant = CompteCompilationsGL();
            base->SetReconstruireModele(1);
            redessin = FlushGL(*base, dessin, nullptr);
            compilations = CompteCompilationsGL() - avant;
        }
        ++appels;
    }
    int immediat = -1, redessin = -1, appels = 0;
    uint32_t compilations = 0;
};

// While the active tool draws its rubber band in an OpenGL view, the device draws at once and
// the redraw returns without compiling anything; afterwards the device compiles again.
TEST(MenuOpenGL, RubberBandOfTheActiveToolIsDrawnAtOnce) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLSegments);
    TDessin* dessin = d.GetDessin();
    ASSERT_EQ(dessin->modeRendu, 1);
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    view->Draw();
    auto outil = std::make_unique<OutilTemoin>();
    OutilTemoin* temoin = outil.get();
    ASSERT_EQ(outil->IFonction(&d, 1), 0);
    d.Outils().SetNewActiveFonction(std::move(outil));
    ASSERT_EQ(d.Outils().FonctionActive(), temoin);
    view->DoReticule(view->Width() / 2.0, view->Height() / 2.0);
    ASSERT_EQ(temoin->appels, 1);
    EXPECT_EQ(temoin->immediat, 1);
    EXPECT_EQ(temoin->redessin, 1);
    EXPECT_EQ(temoin->compilations, 0u);
    EXPECT_EQ(dessin->traceReticule, 0);
    const uint32_t avant = CompteCompilationsGL();
    EXPECT_EQ(FlushGL(*d.GetBase(), dessin, nullptr), 1);
    EXPECT_GT(CompteCompilationsGL(), avant) << "the model list stale since the rubber band";
}

// The document's view drawn through OpenGL in the faces mode: its drawing, or null when the mode
// or the OpenGL context is missing.
TDessin* DessineEnFaces(Harness& h, TKorDoc& d) {
    h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLFaces);
    TDessin* dessin = d.GetDessin();
    if (!dessin || dessin->modeRendu != 2) return nullptr;
    d.Fenetres().GetKorWin()->GetKorView()->Draw();
    return dessin->HasContexteGL() ? dessin : nullptr;
}

// A slab's top face in the faces mode, seen in plan, under the document's default light: from
// (-1000000, -3000000, 2000000) at infinity, ambient 0.5, diffuse 0.2, specular 0.2, shininess 0.
// The view's scale k = 2 num / den leaves the face's unit normal 1 / k long in the eye's space,
// and the diffuse colour is 0.2 k: the face facing up takes, on each channel c of its colour
// (black shown as 0xEFFF),
//   0.2 c (the scene's ambient) + 0.5 c + 0.2 k c (2 / sqrt 14) / k + 0.2 k,
// the face facing down (its corners turning the other way) only the ambient 0.7 c.
TEST(MenuOpenGL, FacesModeLightsASlabFaceWithTheDocumentsLight) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    TKorDoc& d = h.newDocument();
    BaseDD* base = d.GetBase();
    ASSERT_NE(base, nullptr);
    base->SetCouleurFond(0xFFFFFF);
    const uint32_t taille = MultiFace::EvalueTaille(6, 0, 0, 2);
    void* place = base->GetNouveau(taille);
    ASSERT_NE(place, nullptr);
    auto* m = ::new (place) MultiFace;
    m->SetTailleMax(taille);
    ASSERT_TRUE(m->IMultiFace(base, nullptr, 6, 0, 0, 2));
    const double x[3] = {-200000, 0, 200000};
    for (uint32_t i = 0; i < 3; ++i) {
        m->SetPoint(i, XPoint3(x[i], -200000, 0));
        m->SetPoint(i + 3, XPoint3(x[i], 200000, 0));
    }
    m->SetFacette4(0, 0, 1, 4, 3); // turning counter-clockwise from above: normal +z
    m->SetFacette4(1, 1, 4, 5, 2); // clockwise: normal -z
    ASSERT_EQ(base->AjouterElement(m, 1, 0), 0);
    base->Unlock();

    TDessin* dessin = DessineEnFaces(h, d);
    ASSERT_NE(dessin, nullptr);
    Photo photo;
    dessin->GetCurrentPhoto(&photo);
    const double k = 2.0 * photo.GetNumerateur() / photo.GetDenominateur();
    const OpenGLParam* param = d.GetPreferences()->GetOpenGLParam();
    ASSERT_NE(param, nullptr);
    ASSERT_EQ(param->fAmbiant.Get(), 0.5);
    ASSERT_EQ(param->fDiffus.Get(), 0.2);

    uint32_t couleur = m->GetCouleur(0);
    if (couleur == 0) couleur = 0xEFEFEF;
    const platform::graphics::Image* tampon = dessin->GetHorsEcran();
    ASSERT_NE(tampon, nullptr);
    const int cx = tampon->Width() / 2, cy = tampon->Height() / 2;
    const uint32_t haut = tampon->Pixel(cx - 20, cy - 20) & 0xFFFFFF;
    const uint32_t bas = tampon->Pixel(cx + 20, cy - 20) & 0xFFFFFF;
    EXPECT_NE(haut, 0xFFFFFFu) << "the face is drawn";
    EXPECT_NE(haut, bas);
    for (int decalage : {16, 8, 0}) {
        const double c = ((couleur >> decalage) & 0xFF) / 255.0;
        const double eclaire = std::min(1.0, c * (0.7 + 0.2 * 2 / std::sqrt(14.0)) + 0.2 * k);
        EXPECT_NEAR(int((haut >> decalage) & 0xFF), eclaire * 255, 3) << decalage;
        EXPECT_NEAR(int((bas >> decalage) & 0xFF), 0.7 * c * 255, 3) << decalage;
    }
    EXPECT_TRUE(h.alertTexts().empty());
}

// A wall in the faces mode: seen in plan, its top face fills its outline. The wall from
// (-1 m, -0.5 m, 1 m) to (1 m, 0.5 m, 2 m), above the working plane (so that no cut of it by
// that plane is drawn), at 20 pixels a metre: 20 pixels left and right of the view's middle and
// 10 above and below it.
TEST(MenuOpenGL, FacesModeFillsAWallsOutline) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    TKorDoc& d = h.newDocument();
    BaseDD* base = d.GetBase();
    ASSERT_NE(base, nullptr);
    base->SetCouleurFond(0xFFFFFF);
    void* place = base->GetNouveau(uint32_t(sizeof(Bloc)));
    ASSERT_NE(place, nullptr);
    auto* mur = ::new (place) Bloc(XPoint3(-100000, -50000, 100000), XPoint3(100000, 50000, 200000));
    mur->IBloc(base, nullptr);
    ASSERT_EQ(base->AjouterElement(mur, 1, 0), 0);
    base->Unlock();

    TDessin* dessin = DessineEnFaces(h, d);
    ASSERT_NE(dessin, nullptr);
    const platform::graphics::Image* tampon = dessin->GetHorsEcran();
    ASSERT_NE(tampon, nullptr);
    const int cx = tampon->Width() / 2, cy = tampon->Height() / 2;
    auto blanc = [&](int x, int y) { return (tampon->Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    // Inside the outline, away from its edges: the face.
    for (auto [x, y] : {std::pair{cx, cy}, {cx - 15, cy - 6}, {cx + 15, cy + 6}})
        EXPECT_FALSE(blanc(x, y)) << "inside " << x - cx << "," << y - cy;
    // Beyond it: the background.
    for (auto [x, y] : {std::pair{cx - 25, cy}, {cx + 25, cy}, {cx, cy - 15}, {cx, cy + 15}})
        EXPECT_TRUE(blanc(x, y)) << "outside " << x - cx << "," << y - cy;
    EXPECT_TRUE(h.alertTexts().empty());
}

} // namespace
