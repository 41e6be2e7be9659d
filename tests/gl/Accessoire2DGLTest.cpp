// A 2D accessory showing a computed drawing of a library document, drawn in the application's
// view by the raster device and through OpenGL: the same pixels, whole and cut by its clip; a
// camera the drawing keeps is lent to the device while the accessory's display list is made.
//
// The library: an X of two segments (0, 0)-(100000, 100000) and (0, 100000)-(100000, 0) in its
// saved drawing 2, a parallel view from above about (50000, 50000, 0). The computed drawing has
// the target at its origin: the X spans (-50000, -50000)-(50000, 50000). The accessory places it
// at the origin at scale 4: (-200000, -200000)-(200000, 200000), 40 pixels about the middle of
// the view (1 / 5000). Its clip, when it has one, keeps x <= 0: the left half.

#include "GlTestSupport.h"

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/drafting/Segment3.h"
#include "files/BddListeKor.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/lists/PhotoBase.h"
#include "model/settings/GreenParam.h"
#include "platform/graphics/Image.h"
#include "support/TempFolder.h"

#include <new>
#include <vector>

namespace {

// Ink (darker than the white background) of the view's picture, pixel by pixel.
struct Encre {
    int largeur = 0, hauteur = 0;
    std::vector<bool> pixels;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < largeur && y < hauteur && pixels[size_t(y * largeur + x)];
    }
    // Ink within one pixel.
    bool Proche(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy)) return true;
        return false;
    }
    int Total() const {
        int n = 0;
        for (bool p : pixels)
            n += p ? 1 : 0;
        return n;
    }
};

Encre EncreVue(TKorDoc& d) {
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    view->Draw();
    const platform::graphics::Image* image = view->GetDessin()->GetHorsEcran();
    Encre e;
    if (!image) return e;
    e.largeur = image->Width();
    e.hauteur = image->Height();
    for (int y = 0; y < e.hauteur; ++y)
        for (int x = 0; x < e.largeur; ++x) {
            const uint32_t c = image->Pixel(x, y) & 0xFFFFFF;
            e.pixels.push_back(Rouge(c) < 200 || Vert(c) < 200 || Bleu(c) < 200);
        }
    return e;
}

// The share of a's ink pixels that have ink within two pixels in b.
double Couverture(const Encre& a, const Encre& b) {
    int encre = 0, trouve = 0;
    for (int y = 0; y < a.hauteur; ++y)
        for (int x = 0; x < a.largeur; ++x) {
            if (!a.At(x, y)) continue;
            ++encre;
            bool proche = false;
            for (int dy = -2; dy <= 2 && !proche; ++dy)
                for (int dx = -2; dx <= 2 && !proche; ++dx)
                    proche = b.At(x + dx, y + dy);
            trouve += proche ? 1 : 0;
        }
    return encre ? double(trouve) / encre : 0;
}

TEST(Accessoire2DGL, AComputedDrawingLandsOnTheRasterDrawingsPixelsWholeAndClipped) {
    SKIP_WITHOUT_OPENGL();
    Harness h;
    TempFolder dossier;
    {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        ASSERT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
        ASSERT_EQ(b.GetDrawingListe()->AddDListe("Vue", &lib), 0);
        for (const auto& [p, q] : {std::pair{XPoint3(0, 0, 0), XPoint3(100000, 100000, 0)},
                                   std::pair{XPoint3(0, 100000, 0), XPoint3(100000, 0, 0)}}) {
            auto* s = ::new (b.GetNouveau(sizeof(Segment3))) Segment3;
            s->ISegment3(&p, &q, &b, nullptr);
            ASSERT_EQ(b.AjouterElement(s, 1, 0), 0);
            b.Unlock();
            b.GetElem(b.GetNbElem())->GetDrawingFlagPtr()->SetON(2);
            b.Unlock();
        }
        auto* v = b.GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(XPoint3(50000, 50000, 0));
        v->fPhoto.SetObs(XPoint3(50000, 50000, 20000));
        b.GetDrawingListe()->Unlock();
        h.save(32, dossier.Path() / "X");
        h.post(31);
    }
    TKorDoc& d = h.newDocument();
    BaseDD& base = *d.GetBase();
    base.SetCouleurFond(0xFFFFFF);
    auto* liste = dynamic_cast<BddListeKor*>(base.GetAcc2Liste());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->AjouterBibliotheque(dossier.Path() / "X", 2, ""), 1u);
    auto* a = ::new (base.GetNouveau(sizeof(Accessoire2D))) Accessoire2D;
    a->IAccessoire2D(&base, nullptr, 1, 0);
    a->SetEchelle(4);
    a->SetNumDessin(2);
    a->FlagOFF(Accessoire2D::kTraceContour);
    ASSERT_EQ(base.AjouterElement(a, 1, 0), 0);
    base.Unlock();
    const uint32_t id = base.GetNbElem();
    ASSERT_TRUE(static_cast<Accessoire2D*>(base.GetElem(id))->UsePers());
    base.Unlock();

    TDessin* dessin = d.GetDessin();
    ASSERT_NE(dessin, nullptr);
    const platform::graphics::Image* tampon = dessin->GetHorsEcran();
    ASSERT_NE(tampon, nullptr);
    const int mx = tampon->Width() / 2, my = tampon->Height() / 2;
    for (const bool avecClip : {false, true}) {
        SCOPED_TRACE(avecClip ? "clipped" : "whole");
        if (avecClip) {
            auto* acc = static_cast<Accessoire2D*>(base.GetElem(id));
            acc->SetClipRectangle(XPoint3(-1000000, -1000000, 0), XPoint3(0, 1000000, 0));
            acc->FlagOFF(Accessoire2D::kTraceContour);
            acc->FlagON(ElemBase::kListeGLPerimee);
            base.Unlock();
        }
        h.post(VuesDocument::kCommandOpenGL + GreenParam::kSansOpenGL);
        const Encre raster = EncreVue(d);
        h.post(VuesDocument::kCommandOpenGL + GreenParam::kOpenGLSegments);
        ASSERT_TRUE(dessin->UseOpenGL());
        const Encre opengl = EncreVue(d);
        ASSERT_TRUE(dessin->HasContexteGL());
        for (const Encre* e : {&raster, &opengl}) {
            SCOPED_TRACE(e == &raster ? "raster" : "OpenGL");
            ASSERT_GT(e->Total(), 0) << "nothing drawn";
            // The X's left ends and its crossing; its right ends only when whole.
            for (auto [x, y] : {std::pair{-40, -40}, {-40, 40}, {-20, -20}, {-20, 20}, {0, 0}})
                EXPECT_TRUE(e->Proche(mx + x, my + y)) << x << "," << y;
            for (auto [x, y] : {std::pair{40, -40}, {40, 40}, {20, -20}, {20, 20}})
                EXPECT_EQ(e->Proche(mx + x, my + y), !avecClip) << x << "," << y;
        }
        EXPECT_GE(Couverture(raster, opengl), 0.95);
        EXPECT_GE(Couverture(opengl, raster), 0.95);
    }
    // A drawing that keeps a camera of its own (number 3) lends it to the device while its
    // display list is made; the device has its cameras back afterwards.
    auto* acc = static_cast<Accessoire2D*>(base.GetElem(id));
    BaseDD* calcule = acc->GetBaseDessin();
    base.Unlock();
    ASSERT_NE(calcule, nullptr);
    calcule->SetIndexPhoto(3);
    calcule->SetPhoto(PhotoBase(XPoint3(1, 2, 3), XPoint3(4, 5, 6), 1, 100, XPoint2()));
    const uint32_t avant = dessin->GetIndexPhoto();
    Photo troisieme;
    dessin->GetPhoto(3, &troisieme);
    acc = static_cast<Accessoire2D*>(base.GetElem(id));
    acc->FlagON(ElemBase::kListeGLPerimee);
    base.Unlock();
    EncreVue(d);
    EXPECT_EQ(dessin->GetIndexPhoto(), avant);
    Photo apres;
    dessin->GetPhoto(3, &apres);
    EXPECT_EQ(apres.GetCible(), troisieme.GetCible());
    EXPECT_EQ(apres.GetObs(), troisieme.GetObs());
    EXPECT_TRUE(h.alertTexts().empty());
}

} // namespace
