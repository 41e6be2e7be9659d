// The View menu's OpenGL modes in the application: the drawing view renders its model through
// OpenGL in the segment mode, and "OpenGL Off" takes it back to the raster drawing.

#include "GlTestSupport.h"

#include "support/app/Harness.h"

#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "model/BaseDD.h"
#include "model/ElemBase.h"
#include "model/GreenParam.h"
#include "model/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"
#include "platform/graphics/Image.h"

#include <new>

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
    EXPECT_EQ(gMenuBar->FindCommand(TKorDoc::kCommandOpenGL + 1), MenuChoice(6, 12));
    TKorDoc& d = h.newDocument();
    ASSERT_TRUE(HasOpenGL());
    framework::SetupMenus();
    for (CommandNumber mode : {0, 1, 2})
        EXPECT_TRUE(gMenuBar->IsEnabled(TKorDoc::kCommandOpenGL + mode)) << mode;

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
    TKorView* view = d.GetKorWin()->GetKorView();
    ASSERT_NE(view, nullptr);

    h.post(TKorDoc::kCommandOpenGL + GreenParam::kOpenGLSegments);
    EXPECT_EQ(dessin->modeRendu, 1);
    EXPECT_EQ(d.GetPreferences()->GetGreenParam()->fModeOpenGL, 1);
    EXPECT_TRUE(dessin->UseOpenGL());
    view->Draw();
    EXPECT_TRUE(dessin->HasContexteGL());
    EXPECT_NE(s->GetIndexGL(), 0u) << "the segment's display list";
    EXPECT_TRUE(EncreAuMilieu(*dessin));

    // The faces mode: the shaded visitor and the light; the lists compiled again.
    s->FlagOFF(ElemBase::kListeGLPerimee);
    h.post(TKorDoc::kCommandOpenGL + GreenParam::kOpenGLFaces);
    EXPECT_EQ(dessin->modeRendu, 2);
    EXPECT_TRUE(s->Is(ElemBase::kListeGLPerimee));
    EXPECT_EQ(dessin->GetProcDessin(), dessin->procDessinGL);
    view->Draw();
    EXPECT_FALSE(s->Is(ElemBase::kListeGLPerimee));

    h.post(TKorDoc::kCommandOpenGL + GreenParam::kSansOpenGL);
    EXPECT_EQ(dessin->modeRendu, 0);
    EXPECT_FALSE(dessin->UseOpenGL());
    EXPECT_FALSE(dessin->HasContexteGL());
    view->Draw();
    EXPECT_TRUE(EncreAuMilieu(*dessin));
    EXPECT_TRUE(h.alertTexts().empty());
}

} // namespace
