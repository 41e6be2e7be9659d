// Where OpenGL is not offered the View menu's OpenGL modes are disabled, and a document whose
// settings ask for OpenGL still draws its view through the raster device, without a word.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/ProcDessinGL.h"
#include "drawing/TDessin.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TMenuBar.h"

#include <gtest/gtest.h>

TEST(OpenGLAbsent, ModesAreDisabledAndTheViewDrawsTheRasterWay) {
    const uint8_t avant = gUseOpenGL;
    gUseOpenGL = 0;
    {
        Harness h;
        TKorDoc& d = h.newDocument();
        EXPECT_FALSE(HasOpenGL());
        framework::SetupMenus();
        ASSERT_NE(gMenuBar, nullptr);
        for (CommandNumber mode : {0, 1, 2})
            EXPECT_FALSE(gMenuBar->IsEnabled(VuesDocument::kCommandOpenGL + mode)) << mode;
        TDessin* dessin = d.GetDessin();
        ASSERT_NE(dessin, nullptr);
        EXPECT_EQ(dessin->procDessinGL, nullptr);
        // The command does nothing; a mode asked for by the settings is not drawn through.
        d.Vues().ActiveOpenGL(GreenParam::kOpenGLFaces);
        EXPECT_EQ(dessin->modeRendu, 0);
        dessin->modeRendu = GreenParam::kOpenGLFaces;
        EXPECT_FALSE(dessin->UseOpenGL());
        d.Fenetres().GetKorWin()->GetKorView()->Draw();
        EXPECT_FALSE(dessin->HasContexteGL());
        EXPECT_NE(dessin->GetHorsEcran(), nullptr);
        EXPECT_TRUE(h.alertTexts().empty());
        dessin->modeRendu = 0;
    }
    gUseOpenGL = avant;
}
