// The drawing device's off-screen buffer, its throttled copy to the window (with a fake clock),
// the rubber-band overlay, and the preview picture, decoded by an independent JPEG decoder.

#include "DessinFixture.h"

#include "foundation/FourCC.h"
#include "foundation/KbArret.h"
#include "model/settings/PreferenceApp.h"

#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using platform::graphics::Image;

constexpr uint32_t kBlanc = 0xFFFFFF;

class HorsEcranTest : public DessinTest {
protected:
    void TearDown() override {
        gPref = nullptr;
        DessinTest::TearDown();
    }
};

// A 2D device drawing into its buffer, on a drawable of that size with scale 1/1 and the model
// origin at the top-left corner's device point (device x = x, device y = height - y).
struct Ecran {
    Ecran(int16_t largeur, int16_t hauteur, int32_t mode = 1) : vue(largeur, hauteur) {
        device.ITDessinDevice(&vue, 0, 0);
        device.SetDrawingMode(mode);
        device.SetDrawArea(largeur, hauteur);
        const XPoint2 c(largeur / 2.0, hauteur / 2.0);
        device.SetScale(&c, 1, 1, 0);
    }
    VueTest vue;
    TDessin2D device;
};

// ---- The buffer

TEST_F(HorsEcranTest, BufferFollowsTheDrawingModeAndTheDrawable) {
    {
        Ecran e(40, 30, 0);
        EXPECT_EQ(e.device.GetHorsEcran(), nullptr); // mode 0 draws straight into the port
    }
    Ecran e(40, 30, 3);
    ASSERT_NE(e.device.GetHorsEcran(), nullptr);
    EXPECT_EQ(e.device.GetHorsEcran()->Width(), 40);
    EXPECT_EQ(e.device.GetHorsEcran()->Height(), 30);
    EXPECT_EQ(e.device.garderVerrouille, 1);
    EXPECT_EQ(Rgb(*e.device.GetHorsEcran(), 39, 29), kBlanc); // erased in the background colour
    uint32_t fond = 0x204060;
    e.device.couleurFond = &fond;
    EXPECT_EQ(e.device.GererPixMap({0, 0, 60.4, 20.5}), 0); // sides rounded: 60 x 21
    EXPECT_EQ(e.device.GetHorsEcran()->Width(), 60);
    EXPECT_EQ(e.device.GetHorsEcran()->Height(), 21);
    EXPECT_EQ(Rgb(*e.device.GetHorsEcran(), 59, 20), 0x204060u);
    // A rectangle with no area leaves no buffer; ReleasePixMap forgets it too.
    EXPECT_EQ(e.device.GererPixMap({0, 0, 0, 20}), 0);
    EXPECT_EQ(e.device.GetHorsEcran(), nullptr);
    e.device.GererPixMap({0, 0, 10, 10});
    EXPECT_EQ(e.device.ReleasePixMap(), 0);
    EXPECT_EQ(e.device.GetHorsEcran(), nullptr);
    // A printing device never has one.
    e.device.pourImpression = 1;
    EXPECT_EQ(e.device.GererPixMap({0, 0, 10, 10}), 1);
    EXPECT_EQ(e.device.GetHorsEcran(), nullptr);
}

TEST_F(HorsEcranTest, BufferResizedDuringAPassKeepsDrawing) {
    gUseQuartz = 1;
    Ecran e(40, 30);
    e.device.BeginDrawing(1);
    e.device.SetDrawArea(50, 30);
    EXPECT_EQ(e.device.GetContexte(), e.device.contexteVue);
    ASSERT_NE(e.device.GetContexte(), nullptr);
    e.device.SelectPen(0, 0, 0xFF0000);
    e.device.StartPath();
    e.device.MoveTo2(0, 10, 1);
    e.device.LineTo2(50, 10);
    e.device.EndPath();
    e.device.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(*e.device.GetHorsEcran(), 45, 20), 0xFF0000u);
}

// ---- Throttled flush

TEST_F(HorsEcranTest, FlushCopiesAtMostOncePerInterval) {
    Ecran e(40, 30);
    // No preferences: one second, 60 ticks.
    horloge.ticks = 1000;
    TDessinDevice::ResetFlushPixMapTime();
    const struct {
        uint32_t ticks;
        uint8_t force;
        int copies;
    } pas[] = {{1030, 0, 0}, {1059, 0, 0}, {1060, 0, 1}, {1061, 0, 1},
               {1100, 1, 2}, {1159, 0, 2}, {1160, 0, 3}};
    for (const auto& p : pas) {
        horloge.ticks = p.ticks;
        EXPECT_EQ(e.device.FlushPixMap(p.force), 0);
        EXPECT_EQ(e.vue.copies, p.copies) << "tick " << p.ticks;
    }
    // A redraw calling the flush after every element for ten seconds copies ten times.
    e.vue.copies = 0;
    TDessinDevice::ResetFlushPixMapTime();
    for (int i = 0; i < 600; ++i) {
        horloge.Advance(1);
        e.device.FlushPixMap(0);
    }
    EXPECT_EQ(e.vue.copies, 10);
    // The tick count wraps: the difference is taken unsigned.
    gTickStartFlushRel = 0xFFFFFFF0u;
    horloge.ticks = 0x30;
    e.vue.copies = 0;
    e.device.FlushPixMap(0);
    EXPECT_EQ(e.vue.copies, 1);
}

// In a redraw, which polls for Escape after each element's copy, the time of a copy is the polls'
// last look at the clock: the copies keep their interval, each at most one poll late.
TEST_F(HorsEcranTest, FlushInAPolledRedrawFollowsThePollsClock) {
    Ecran e(40, 30);
    horloge.ticks = 1000;
    TDessinDevice::ResetFlushPixMapTime();
    KbArretStart(1);
    std::vector<uint32_t> copiesA;
    for (int i = 0; i < 600; ++i) {
        horloge.Advance(1);
        const int avant = e.vue.copies;
        e.device.FlushPixMap(0);
        if (e.vue.copies != avant) copiesA.push_back(horloge.ticks);
        EXPECT_FALSE(KbArret());
    }
    // The clock passes 1060 at the 60th element, which the poll after it sees; the copy after
    // the next element makes it, and so on every second.
    EXPECT_EQ(copiesA, (std::vector<uint32_t>{1061, 1121, 1181, 1241, 1301, 1361, 1421, 1481,
                                              1541}));
    // A copy that is forced takes the clock itself.
    horloge.ticks = 5000;
    e.vue.copies = 0;
    e.device.FlushPixMap(1);
    EXPECT_EQ(e.vue.copies, 1);
    EXPECT_EQ(gTickStartFlushRel, 5000u);
    // Before the polls have seen the time of the last copy, no copy is made.
    horloge.ticks = 6000;
    e.device.FlushPixMap(0);
    EXPECT_EQ(e.vue.copies, 1);
    KbArretEnd();
    // Outside a polled section, the clock itself.
    e.device.FlushPixMap(0);
    EXPECT_EQ(e.vue.copies, 2);
}

TEST_F(HorsEcranTest, FlushIntervalComesFromThePreferences) {
    Ecran e(40, 30);
    PreferenceApp pref;
    gPref = &pref;
    pref.fDelaiRafraichissement = EReel(0.0);
    for (int i = 0; i < 5; ++i)
        e.device.FlushPixMap(0);
    EXPECT_EQ(e.vue.copies, 5); // 0 seconds: every call
    pref.fDelaiRafraichissement = EReel(0.25);
    e.vue.copies = 0;
    TDessinDevice::ResetFlushPixMapTime();
    for (int i = 0; i < 60; ++i) {
        horloge.Advance(1);
        e.device.FlushPixMap(0);
    }
    EXPECT_EQ(e.vue.copies, 4); // every 15 ticks
}

TEST_F(HorsEcranTest, FlushCopiesTheDrawnAreaOrTheWholeBuffer) {
    Ecran e(40, 30);
    e.device.zoneTrace = {2.5, 3.4, 20.2, 10.6};
    e.device.FlushPixMap(1);
    ASSERT_EQ(e.vue.zones.size(), 1u);
    EXPECT_EQ(e.vue.zones[0], (LongRect{3, 3, 11, 20})); // top, left, bottom, right
    e.device.zoneTrace = {};
    e.device.FlushPixMap(1);
    EXPECT_EQ(e.vue.zones[1], (LongRect{0, 0, 30, 40}));
    // Without a buffer and without a context there is nothing to copy.
    e.device.ReleasePixMap();
    EXPECT_EQ(e.device.FlushPixMap(1), 1);
    EXPECT_EQ(e.vue.copies, 2);
}

// ---- Overlay

TEST_F(HorsEcranTest, RubberBandsAreDrawnOnTheOverlay) {
    gUseQuartz = 1;
    Ecran e(40, 30);
    ReticuleTest overlay(40, 30);
    e.device.BeginDrawing(1);
    platform::graphics::Port* vue = e.device.GetContexte();
    e.device.SetReticuleContext(&overlay);
    EXPECT_EQ(overlay.montrees, 1);
    EXPECT_EQ(overlay.image.Pixel(5, 5), 0u); // cleared, transparent
    EXPECT_NE(e.device.GetContexte(), vue);
    EXPECT_EQ(e.device.couleurCourante, 0xFFFFFFFFu); // the pen is applied again
    e.device.SelectPen(0, 0, 0x0000FF);
    e.device.StartPath();
    e.device.MoveTo2(0, 15, 1);
    e.device.LineTo2(40, 15);
    e.device.EndPath();
    e.device.FlushReticuleContext();
    EXPECT_EQ(overlay.affichages, 1);
    EXPECT_EQ(overlay.image.Pixel(20, 15), 0xFF0000FFu);
    EXPECT_EQ(Rgb(*e.device.GetHorsEcran(), 20, 15), kBlanc); // the drawing is untouched
    // Each move starts from a clear overlay.
    e.device.SetReticuleContext(&overlay);
    EXPECT_EQ(overlay.montrees, 1);
    EXPECT_EQ(overlay.image.Pixel(20, 15), 0u);
    e.device.UnsetReticuleContext(&overlay);
    EXPECT_EQ(overlay.affichages, 2);
    EXPECT_EQ(e.device.GetContexte(), vue);
    e.device.EndDrawing(nullptr);
}

TEST_F(HorsEcranTest, WithoutAnOverlayRubberBandsTakeThePixelPath) {
    for (bool sansQuartz : {false, true}) {
        gUseQuartz = 1;
        Ecran e(40, 30);
        ReticuleTest overlay(40, 30);
        e.device.BeginDrawing(1);
        gUseQuartz = sansQuartz ? 0 : 1;
        e.device.SetReticuleContext(sansQuartz ? &overlay : nullptr);
        EXPECT_EQ(e.device.GetContexte(), nullptr);
        EXPECT_EQ(overlay.montrees, 0);
        e.device.SelectPen(0, 0, 0x0000FF);
        e.device.MoveTo2(0, 15, 1);
        e.device.LineTo2(40, 15);
        EXPECT_EQ(Rgb(*e.device.GetHorsEcran(), 20, 15), 0x0000FFu);
        e.device.UnsetReticuleContext(nullptr);
        EXPECT_EQ(e.device.GetContexte(), e.device.contexteVue);
        e.device.EndDrawing(nullptr);
    }
}

// ---- Preview picture

struct Decodee {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;
};

// Decodes JPEG bytes with the system's djpeg (libjpeg-turbo-progs) into a binary PPM.
Decodee DecodeJpeg(const std::string& jpeg) {
    Decodee out;
    TempFolder dossier;
    const std::filesystem::path entree = dossier.Path() / "preview.jpg";
    const std::filesystem::path sortie = dossier.Path() / "preview.ppm";
    std::ofstream(entree, std::ios::binary).write(jpeg.data(), std::streamsize(jpeg.size()));
    const std::string commande =
        "djpeg -pnm -outfile '" + sortie.string() + "' '" + entree.string() + "' 2>/dev/null";
    if (std::system(commande.c_str()) != 0) {
        ADD_FAILURE() << "djpeg could not decode the preview (is libjpeg-turbo-progs installed?)";
        return out;
    }
    std::ifstream in(sortie, std::ios::binary);
    std::string magique;
    int maximum = 0;
    in >> magique >> out.largeur >> out.hauteur >> maximum;
    in.get();
    EXPECT_EQ(magique, "P6");
    out.rgb.resize(size_t(out.largeur) * size_t(out.hauteur) * 3);
    in.read(reinterpret_cast<char*>(out.rgb.data()), std::streamsize(out.rgb.size()));
    return out;
}

TEST_F(HorsEcranTest, PreviewOfAWideViewIs150By75AndDecodes) {
    gUseQuartz = 1;
    Ecran e(600, 300);
    e.device.BeginDrawing(1);
    // The left half red, the right half blue.
    e.device.SelectPen(0, 0, 0xFF0000);
    const XPoint2 gauche[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    e.device.FillArea(gauche, 4);
    e.device.SelectPen(0, 0, 0x0000FF);
    const XPoint2 droite[] = {{300, 0}, {600, 0}, {600, 300}, {300, 300}};
    e.device.FillArea(droite, 4);
    e.device.EndDrawing(nullptr);

    const std::optional<ImagePreview> basse = e.device.PreviewPict(150, 1);
    ASSERT_TRUE(basse);
    EXPECT_EQ(basse->largeur, 150);
    EXPECT_EQ(basse->hauteur, 75);
    const Decodee d = DecodeJpeg(basse->jpeg);
    ASSERT_EQ(d.largeur, 150);
    ASSERT_EQ(d.hauteur, 75);
    // Colours survive the lowest quality within a broad tolerance, away from the seam.
    const auto pixel = [&](int x, int y) { return &d.rgb[(size_t(y) * 150 + size_t(x)) * 3]; };
    EXPECT_GT(pixel(30, 37)[0], 180);
    EXPECT_LT(pixel(30, 37)[2], 80);
    EXPECT_GT(pixel(120, 37)[2], 180);
    EXPECT_LT(pixel(120, 37)[0], 80);
    // The highest quality is larger and closer.
    const std::optional<ImagePreview> haute = e.device.PreviewPict(150, 0);
    ASSERT_TRUE(haute);
    EXPECT_GT(haute->jpeg.size(), basse->jpeg.size());
    const Decodee h = DecodeJpeg(haute->jpeg);
    ASSERT_EQ(h.largeur, 150);
    EXPECT_GT(h.rgb[(37 * 150 + 30) * 3], 245);
    EXPECT_EQ(e.device.PreviewSize(), int32_t(basse->pict.size()) + 62);
}

TEST_F(HorsEcranTest, PreviewSizes) {
    const struct {
        int16_t largeur, hauteur;
        int attenduL, attenduH;
    } cas[] = {{600, 300, 150, 75},
               {100, 80, 100, 80},
               {300, 601, 74, 150},
               {151, 150, 150, 149},
               {1000, 3, 150, 1}};
    for (const auto& c : cas) {
        Ecran e(c.largeur, c.hauteur);
        e.device.BeginDrawing(1);
        e.device.EndDrawing(nullptr);
        const std::optional<ImagePreview> p = e.device.PreviewPict(150, 1);
        ASSERT_TRUE(p) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(p->largeur, c.attenduL) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(p->hauteur, c.attenduH) << c.largeur << " x " << c.hauteur;
        EXPECT_EQ(DecodeJpeg(p->jpeg).largeur, c.attenduL);
    }
    // Without a view, or with nothing drawn to take, there is no picture.
    TDessin2D seul;
    EXPECT_FALSE(seul.PreviewPict(150, 1));
    EXPECT_EQ(seul.PreviewSize(), 90000);
    Ecran e(40, 30);
    e.device.zoneTrace = {};
    EXPECT_FALSE(e.device.PreviewPict(150, 1));
}

// The resources a save stored, in order.
struct Stockee {
    uint32_t type;
    int16_t id;
    std::string nom, octets;
};
std::vector<Stockee> gStockees;
OSErr gReponse = 0;

OSErr Stocke(TKorFile*, uint32_t type, int16_t id, std::string_view nom, const std::string& b) {
    gStockees.push_back({type, id, std::string(nom), b});
    return gReponse;
}

TEST_F(HorsEcranTest, SavedPreviewAndItsNoteInLocalTime) {
    Ecran e(600, 300);
    e.device.BeginDrawing(1);
    e.device.EndDrawing(nullptr);
    gStockees.clear();
    gReponse = 0;
    // Until the files install the store, nothing is stored.
    e.device.CreerPreview(nullptr);
    EXPECT_TRUE(gStockees.empty());
    EXPECT_EQ(GetStockeRessource()(nullptr, 0, 0, "", ""), kErrStockageAbsent);

    SetStockeRessource(Stocke);
    horloge.now = {2024, 3, 5, 10, 20, 30, 3};
    e.device.CreerPreview(nullptr);
    ASSERT_EQ(gStockees.size(), 2u);
    EXPECT_EQ(gStockees[0].type, FourCC("PICT"));
    EXPECT_EQ(gStockees[0].id, -1999);
    EXPECT_EQ(gStockees[0].nom, "Preview");
    // A picture whose image is compressed with the JPEG codec: the JPEG bytes follow the
    // compressed-image opcode (0x8200), its data length and 154 bytes of matrix, rectangles and
    // image description.
    const std::string& image = gStockees[0].octets;
    const size_t op = image.find(std::string("\x82\x00", 2), 10);
    ASSERT_NE(op, std::string::npos);
    EXPECT_EQ(DecodeJpeg(image.substr(op + 2 + 4 + 154)).largeur, 150);
    EXPECT_EQ(gStockees[1].type, FourCC("pnot"));
    EXPECT_EQ(gStockees[1].id, 0);
    EXPECT_EQ(gStockees[1].nom, "Preview");
    // 2024-03-05 10:20:30 local time is 3792478830 (0xE20CA26E) seconds after 1904-01-01.
    const std::string note("\xE2\x0C\xA2\x6E"
                           "\x00\x00"
                           "PICT"
                           "\xF8\x31"
                           "\x00\x00",
                           14);
    EXPECT_EQ(gStockees[1].octets, note);

    // Dates out of the note's range are clamped.
    gStockees.clear();
    horloge.now = {2040, 2, 7, 6, 28, 16, 3}; // 4295053696 seconds
    e.device.CreerPreview(nullptr);
    ASSERT_EQ(gStockees.size(), 2u);
    EXPECT_EQ(gStockees[1].octets.substr(0, 4), std::string("\xFF\xFF\xFF\xFF", 4));

    // The note is stored only after the picture; without its template nothing is stored.
    gStockees.clear();
    gReponse = -34;
    e.device.CreerPreview(nullptr);
    EXPECT_EQ(gStockees.size(), 1u);
    gStockees.clear();
    gReponse = 0;
    platform::resources::OverrideData("PNOT", -1999, std::nullopt);
    e.device.CreerPreview(nullptr);
    EXPECT_TRUE(gStockees.empty());
}

} // namespace
