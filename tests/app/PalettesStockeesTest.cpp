// The places of the palettes stored in a document are any numbers a file holds: read with
// checked arithmetic, each palette the document opens with them ends wholly on a screen, with its
// own size.

#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/WindowParam.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TWindow.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The bytes of a frame as the document stores it: top, left, bottom, right.
std::string Octets(const LongRect& f) {
    std::string o(16, '\0');
    const int32_t v[4] = {f.top, f.left, f.bottom, f.right};
    std::memcpy(o.data(), v, 16);
    return o;
}

// A palette placed at a frame found nowhere else in the document, saved; that frame is then
// replaced in the file by the frame of the case, and the document opened again.
TEST(PalettesStockees, EveryPaletteOpensWhollyOnTheScreenWhateverItsStoredPlace) {
    struct Cas {
        const char* quoi;
        int32_t palette;
        LongRect frame;
        bool rouvrir; // one of the palettes the document reopens with its views
    };
    const LongRect ecran{0, 0, 768, 1024};
    const Cas cas[] = {
        {"tool palette, the largest frame",
         FenetresDocument::kPalOutils,
         {INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX},
         false},
        {"coordinates palette, the last place",
         FenetresDocument::kPalCoord,
         {INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX},
         false},
        {"tool palette, a frame smaller than the palette at the screen's corner",
         FenetresDocument::kPalOutils,
         {758, 1014, 768, 1024},
         false},
        {"work-plane palette, the first place",
         1015,
         {INT32_MIN + 1, INT32_MIN + 1, INT32_MIN + 2, INT32_MIN + 2},
         false},
        {"a palette reopened at the last place",
         WindowParam::kPalID[1],
         {INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX},
         true},
    };
    framework::OverrideScreenRect(ecran);
    const uint8_t rouvrir = gPref ? gPref->fPalettes : 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        if (c.rouvrir) {
            PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, c.palette, {100, 100},
                                   TCmdOpenPalette::kDeplie);
            h.drain();
        }
        TWindow* avant = d.Fenetres().GetPal(int16_t(c.palette));
        ASSERT_NE(avant, nullptr);
        avant->Locate(123, 456, false);
        const std::string marque = Octets(avant->GetFrame());
        TempFolder dossier;
        const auto chemin = dossier.Path() / "palettes.kor";
        h.save(cmd::kEnregistrerSous, chemin);
        h.post(doc_commands::kClose);
        std::string octets = ReadFileBytes(chemin);
        const size_t at = octets.find(marque);
        ASSERT_NE(at, std::string::npos) << "the palette's frame is stored";
        ASSERT_EQ(octets.find(marque, at + 1), std::string::npos);
        octets.replace(at, 16, Octets(c.frame));
        std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;

        gPref->fPalettes = c.rouvrir ? 1 : 0;
        TKorDoc* lu = h.open(chemin);
        gPref->fPalettes = rouvrir;
        ASSERT_NE(lu, nullptr);
        h.drain();
        TWindow* palette = lu->Fenetres().GetPal(int16_t(c.palette));
        ASSERT_NE(palette, nullptr);
        const LongRect f = palette->GetFrame();
        EXPECT_TRUE(f.top >= ecran.top && f.left >= ecran.left && f.bottom <= ecran.bottom &&
                    f.right <= ecran.right)
            << f.top << "," << f.left << " " << f.bottom << "," << f.right;
        EXPECT_EQ(f.bottom - f.top, palette->Height());
        EXPECT_EQ(f.right - f.left, palette->Width());
        EXPECT_GT(palette->Height(), 20) << "the palette keeps its own size";
    }
    framework::OverrideScreenRect(std::nullopt);
}

} // namespace
