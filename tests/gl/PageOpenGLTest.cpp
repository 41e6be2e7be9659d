// The OpenGL preference page in the application: its mode buttons switch the view's rendering and
// its light settings reach the light the view draws with.

#include "GlTestSupport.h"

#include "support/app/Harness.h"

#include "ui/LaunchUI.h"
#include "ui/preferences/FenetresPreferences.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/MultiFace.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/GreenParam.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/graphics/Image.h"

#include <cmath>
#include <new>

namespace {

// A horizontal slab of two faces side by side, the left one facing up, the right one facing down,
// 2 m square each, around the origin.
MultiFace* Dalle(BaseDD& base) {
    const uint32_t taille = MultiFace::EvalueTaille(6, 0, 0, 2);
    void* place = base.GetNouveau(taille);
    if (!place) return nullptr;
    auto* m = ::new (place) MultiFace;
    m->SetTailleMax(taille);
    if (!m->IMultiFace(&base, nullptr, 6, 0, 0, 2)) return nullptr;
    const double x[3] = {-200000, 0, 200000};
    for (uint32_t i = 0; i < 3; ++i) {
        m->SetPoint(i, XPoint3(x[i], -200000, 0));
        m->SetPoint(i + 3, XPoint3(x[i], 200000, 0));
    }
    m->SetFacette4(0, 0, 1, 4, 3);
    m->SetFacette4(1, 1, 4, 5, 2);
    if (base.AjouterElement(m, 1, 0) != 0) return nullptr;
    base.Unlock();
    return m;
}

// The page's mode buttons switch the view to the faces mode and back; its ambient-light slider
// (a logarithmic scale: position p gives exp(p / 10)) sets the light the view draws with. The face
// facing down is lit by the ambient light only: on each channel c of its colour (black shown as
// 0xEFEFEF), the scene's ambient 0.2 c plus the light's ambient a c.
TEST(PageOpenGL, ModeAndAmbientLightChosenOnThePageReachTheView) {
    SKIP_WITHOUT_OPENGL();
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h(options);
    TKorDoc& d = h.newDocument();
    BaseDD* base = d.GetBase();
    ASSERT_NE(base, nullptr);
    base->SetCouleurFond(0xFFFFFF);
    MultiFace* dalle = Dalle(*base);
    ASSERT_NE(dalle, nullptr);
    uint32_t couleur = dalle->GetCouleur(0);
    if (couleur == 0) couleur = 0xEFEFEF;

    h.post(cmd::kPageOpenGL);
    TWindow* w = pref::FenetrePreference(&d, int32_t(framework::FourChar("PRF1")));
    ASSERT_NE(w, nullptr);
    TView* page = pref::PageAffichee(w);
    ASSERT_NE(page, nullptr);
    auto controle = [&](const char(&id)[5]) {
        auto* c = dynamic_cast<TControl*>(page->FindSubView(framework::FourChar(id)));
        EXPECT_NE(c, nullptr) << id;
        return c;
    };

    TDessin* dessin = d.GetDessin();
    ASSERT_NE(dessin, nullptr);
    EXPECT_FALSE(dessin->UseOpenGL());
    TControl* faces = controle("face");
    ASSERT_NE(faces, nullptr);
    faces->StoreScriptValue("1");
    EXPECT_EQ(dessin->modeRendu, GreenParam::kOpenGLFaces);
    EXPECT_EQ(d.GetPreferences()->GetGreenParam()->fModeOpenGL, GreenParam::kOpenGLFaces);
    EXPECT_TRUE(dessin->UseOpenGL());

    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    ASSERT_NE(view, nullptr);
    const OpenGLParam* param = d.GetPreferences()->GetOpenGLParam();
    TControl* ambiant = controle("ambi");
    ASSERT_NE(ambiant, nullptr);
    for (int position : {-50, -10}) {
        SCOPED_TRACE(position);
        ambiant->StoreScriptValue(std::to_string(position));
        const double a = std::exp(position / 10.0);
        EXPECT_NEAR(param->fAmbiant.Get(), a, 1e-12);
        view->Draw();
        ASSERT_TRUE(dessin->HasContexteGL());
        const platform::graphics::Image* tampon = dessin->GetHorsEcran();
        ASSERT_NE(tampon, nullptr);
        const uint32_t bas =
            tampon->Pixel(tampon->Width() / 2 + 20, tampon->Height() / 2 - 20) & 0xFFFFFF;
        for (int decalage : {16, 8, 0}) {
            const double c = ((couleur >> decalage) & 0xFF) / 255.0;
            EXPECT_NEAR(int((bas >> decalage) & 0xFF), (0.2 + a) * c * 255, 3) << decalage;
        }
    }

    TControl* sans = controle("nogl");
    ASSERT_NE(sans, nullptr);
    sans->StoreScriptValue("1");
    EXPECT_EQ(dessin->modeRendu, GreenParam::kSansOpenGL);
    EXPECT_FALSE(dessin->UseOpenGL());
    EXPECT_TRUE(h.alertTexts().empty());
}

} // namespace
