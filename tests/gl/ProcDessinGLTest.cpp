// The OpenGL visitors drawn into a framebuffer and read back: line stipples and widths on the
// pixels worked out from the stipple table, the pen colours of the two modes, the 8x8 pattern
// texture's texels, circles and arcs counted through OpenGL's feedback mode, texts, a display
// list replayed identically, and the light of the shaded mode on a lit and an unlit face.

#include "GlTestSupport.h"

#include "drawing/ProcDessinGL.h"
#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "model/settings/OpenGLParam.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCote = 64;

class VisiteurGL : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_OPENGL();
        scope = std::make_unique<gl::ContextScope>();
        ASSERT_TRUE(scope->Valide());
        ASSERT_TRUE(cible.Preparer(kCote, kCote));
        ASSERT_TRUE(cible.Lier());
        // Dark blue, so that black and white pens both show.
        EtatInitialGL(0, 0, 0.5f);
    }
    void TearDown() override { scope.reset(); }

    // Model units are pixels: x and y from 0 to 64 over the framebuffer.
    void Pixels() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kCote, 0, kCote, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }

    // The 40000 model units of one repeat of a pattern over the framebuffer.
    void UnMotif() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 40000, 0, 40000, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }

    // The line and polygon vertices the primitives give, from OpenGL's feedback mode (window
    // coordinates): each line as its two ends.
    struct Retour {
        std::vector<std::pair<XPoint3, XPoint3>> lignes;
        int polygones = 0;
    };
    template <class Fn> Retour Feedback(Fn dessine) {
        std::vector<GLfloat> tampon(20000);
        glFeedbackBuffer(GLsizei(tampon.size()), GL_3D, tampon.data());
        glRenderMode(GL_FEEDBACK);
        dessine();
        const GLint n = glRenderMode(GL_RENDER);
        Retour r;
        for (GLint i = 0; i < n;) {
            const auto jeton = GLint(tampon[size_t(i++)]);
            auto point = [&] {
                XPoint3 p(tampon[size_t(i)], tampon[size_t(i + 1)], tampon[size_t(i + 2)]);
                i += 3;
                return p;
            };
            if (jeton == GL_LINE_TOKEN || jeton == GL_LINE_RESET_TOKEN) {
                const XPoint3 a = point();
                r.lignes.emplace_back(a, point());
            } else if (jeton == GL_POLYGON_TOKEN) {
                const auto m = GLint(tampon[size_t(i++)]);
                i += 3 * m;
                ++r.polygones;
            } else if (jeton == GL_POINT_TOKEN || jeton == GL_BITMAP_TOKEN ||
                       jeton == GL_DRAW_PIXEL_TOKEN || jeton == GL_COPY_PIXEL_TOKEN) {
                i += 3;
            } else if (jeton == GL_PASS_THROUGH_TOKEN) {
                i += 1;
            } else {
                ADD_FAILURE() << "feedback token " << jeton;
                break;
            }
        }
        return r;
    }

    std::unique_ptr<gl::ContextScope> scope;
    gl::Cible cible;
};

bool Encre(uint32_t c) {
    // Not the dark blue background.
    return c != 0x000080 && (Rouge(c) > 40 || Vert(c) > 40 || Bleu(c) > 180);
}

// The stipple of a line type, bit 0 first, each bit held for width + 1 pixels, over width + 1
// rows: a horizontal line from x = 0 lights pixel x when bit (x / (w + 1)) mod 16 is set.
TEST_F(VisiteurGL, StipplesAndWidthsLightThePixelsOfTheirPattern) {
    struct Cas {
        uint32_t type, largeur;
        double y;                // the line's height
        std::vector<int> lignes; // the rows it covers
    };
    const Cas cas[] = {
        {0, 0, 10.5, {10}},         // solid, one pixel
        {2, 0, 20.5, {20}},         // 0x0F0F: four on, four off
        {1, 1, 30, {29, 30}},       // 0x00FF at factor 2: sixteen on, sixteen off, two rows
        {3, 2, 45.5, {44, 45, 46}}, // 0x3FF9 at factor 3, three rows
    };
    ProcDessinGLS visitor(nullptr, 1);
    for (const Cas& c : cas) {
        EtatInitialGL(0, 0, 0.5f);
        Pixels();
        visitor.ActionPlume(c.type, c.largeur, 0xFFFFFF, 0);
        visitor.ActionSeg(XPoint3(0, c.y, 0), XPoint3(kCote, c.y, 0));
        const GlImage image(cible);
        const uint16_t motif = ProcDessinGL::GetGLTexture(c.type);
        const int f = int(c.largeur) + 1;
        for (int y : c.lignes)
            for (int x = 0; x < kCote; ++x) {
                const bool attendu = (motif >> ((x / f) % 16)) & 1;
                EXPECT_EQ(Encre(image.Rgb(x, y)), attendu)
                    << "type " << c.type << " width " << c.largeur << " at " << x << "," << y;
            }
        // Nothing beside the line's rows.
        for (int y : {c.lignes.front() - 2, c.lignes.back() + 2})
            for (int x = 0; x < kCote; ++x)
                EXPECT_FALSE(Encre(image.Rgb(x, y))) << x << "," << y;
    }
}

TEST(StippleTable, LineTypesAbove15AreTheirOwnPattern) {
    EXPECT_EQ(ProcDessinGL::GetGLTexture(0), 0xFFFF);
    EXPECT_EQ(ProcDessinGL::GetGLTexture(5), 0x00FF);
    EXPECT_EQ(ProcDessinGL::GetGLTexture(15), 0xC000);
    EXPECT_EQ(ProcDessinGL::GetGLTexture(0x1234), 0x1234);
}

// Black is light grey 0xEFFF in the shaded mode and stays black in the wireframe mode; other
// colours pass through the 16-bit channels.
TEST_F(VisiteurGL, PenColoursOfTheTwoModes) {
    ProcDessinGL ombre(nullptr, 2);
    ProcDessinGLS filaire(nullptr, 1);
    struct Cas {
        ProcDessinGL* visitor;
        uint32_t couleur, attendu;
    };
    for (const Cas& c : {Cas{&ombre, 0x000000, 0xEFEFEF}, Cas{&filaire, 0x000000, 0x000000},
                         Cas{&ombre, 0xFF0000, 0xFF0000}, Cas{&filaire, 0x00FF80, 0x00FF80}}) {
        EtatInitialGL(0, 0, 0.5f);
        Pixels();
        c.visitor->ActionPlume(0, 0, c.couleur, 0);
        c.visitor->ActionSeg(XPoint3(0, 10.5, 0), XPoint3(kCote, 10.5, 0));
        EXPECT_EQ(GlImage(cible).Rgb(30, 10), c.attendu) << std::hex << c.couleur;
    }
}

// Brush 8 is the pattern of rising diagonals (rows 01 02 04 ... 80). Seen in a plane of normal
// +z, the texture's s runs along x and t along y, 40000 model units for the 8 texels, so that a
// quadrilateral of 40000 units on a side shown over 64 pixels puts texel (i, j) on the 8 x 8
// pixels from (8i, 8j): the set texels are those with i = j (texture row 0 is the pattern's last
// row, 0x80, whose leftmost pixel is set). Texel greys: 17 set, 238 clear. Pixel (8i + 4, 8j + 4)
// samples the texture at (i + 0.5625, j + 0.5625) texels: linear filtering weighs texel (i, j) by
// 0.9375 and (i + 1) or (j + 1) by 0.0625 along each axis. Decal mode with alpha 127 / 255 then
// mixes that grey with the white pen: 255 (1 - a) + grey a, about 149 on the diagonal, 246 away.
TEST_F(VisiteurGL, HatchedQuadrilateralShowsTheEightByEightBitsOfItsPattern) {
    UnMotif();
    ProcDessinGL visitor(nullptr, 2);
    visitor.ActionNormal(XVecteur3(0, 0, 1));
    visitor.ActionPlume(0, 0, 0xFFFFFF, 8);
    visitor.ActionFac4T(XPoint3(0, 0, 0), XPoint3(40000, 0, 0), XPoint3(40000, 40000, 0),
                        XPoint3(0, 40000, 0));
    EXPECT_NEAR(visitor.axeTextureU.x, 1.0 / 40000, 1e-12);
    EXPECT_NEAR(visitor.axeTextureV.y, 1.0 / 40000, 1e-12);
    auto texel = [](int i, int j) { return ((i % 8) == (j % 8)) ? 17.0 : 238.0; };
    const double a = 127.0 / 255, w = 0.0625;
    const GlImage image(cible);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const double gris = (1 - w) * (1 - w) * texel(i, j) + w * (1 - w) * texel(i + 1, j) +
                                (1 - w) * w * texel(i, j + 1) + w * w * texel(i + 1, j + 1);
            const uint32_t c = image.Rgb(8 * i + 4, 8 * j + 4);
            EXPECT_NEAR(Rouge(c), 255 * (1 - a) + gris * a, 3) << i << "," << j;
            EXPECT_EQ(Rouge(c), Bleu(c));
        }
}

// Brush 0 draws the quadrilateral untextured, in the pen's colour; so does a plain face.
TEST_F(VisiteurGL, QuadrilateralWithoutBrushIsUntextured) {
    UnMotif();
    ProcDessinGL visitor(nullptr, 2);
    visitor.ActionNormal(XVecteur3(0, 0, 1));
    visitor.ActionPlume(0, 0, 0xFFFFFF, 8);
    visitor.ActionPlume(0, 0, 0x804020, 0);
    visitor.ActionFac4(XPoint3(0, 0, 0), XPoint3(40000, 0, 0), XPoint3(40000, 40000, 0),
                       XPoint3(0, 40000, 0));
    const GlImage image(cible);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(image.Rgb(8 * k + 4, 8 * k + 4), 0x804020u) << k;
}

// The wireframe visitor draws no plain faces, only hatched quadrilaterals.
TEST_F(VisiteurGL, WireframeVisitorDrawsOnlyHatchedQuadrilaterals) {
    Pixels();
    ProcDessinGLS visitor(nullptr, 1);
    visitor.ActionPlume(0, 0, 0xFFFFFF, 0);
    const XPoint3 a(0, 0, 0), b(32, 0, 0), c(32, 32, 0), d(0, 32, 0);
    const Retour r = Feedback([&] {
        visitor.ActionFac3(a, b, c);
        visitor.ActionFac4(a, b, c, d);
    });
    EXPECT_EQ(r.polygones, 0);
    EXPECT_GT(Feedback([&] { visitor.ActionFac4T(a, b, c, d); }).polygones, 0);
    ProcDessinGL ombre(nullptr, 2);
    EXPECT_GT(Feedback([&] { ombre.ActionFac3(a, b, c); }).polygones, 0);
    EXPECT_GT(Feedback([&] { ombre.ActionFac4(a, b, c, d); }).polygones, 0);
}

// A whole circle is a closed strip of 36 chords from angle 0, on the circle's diameter along x
// (the plane's first direction, turned with the circle's normal); the arc
// of half a turn from (52, 32) to (12, 32) through (32, 52) has 18 chords of 10 degrees.
TEST_F(VisiteurGL, CirclesAreThirtySixChordsAndArcsTakeTenDegreeSteps) {
    Pixels();
    ProcDessinGL visitor(nullptr, 2);
    visitor.ActionPlume(0, 0, 0xFFFFFF, 0);
    const XPoint3 centre(32, 32, 0);
    const Retour cercle = Feedback(
        [&] { visitor.ActionCer(XPoint3(52, 32, 0), XPoint3(32, 52, 0), XPoint3(12, 32, 0)); });
    ASSERT_EQ(cercle.lignes.size(), 36u);
    const XPoint3 debut = cercle.lignes.front().first;
    EXPECT_NEAR(std::fabs(debut.x - 32), 20, 0.05);
    EXPECT_NEAR(debut.y, 32, 0.05);
    EXPECT_NEAR((cercle.lignes.back().second - debut).Norme(), 0, 0.05);
    for (const auto& [a, b] : cercle.lignes) {
        // Window coordinates are snapped to a sixteenth of a pixel.
        EXPECT_NEAR((a - centre).Norme(), 20, 0.05);
        // A chord of 10 degrees: 2 r sin 5 degrees.
        EXPECT_NEAR((b - a).Norme(), 40 * std::sin(5 * M_PI / 180), 0.05);
    }
    const Retour arc = Feedback(
        [&] { visitor.ActionArc(XPoint3(52, 32, 0), XPoint3(12, 32, 0), XPoint3(32, 52, 0)); });
    ASSERT_EQ(arc.lignes.size(), 18u);
    double yMin = 1e9;
    for (const auto& [a, b] : arc.lignes) {
        EXPECT_NEAR((a - centre).Norme(), 20, 0.05);
        yMin = std::min({yMin, a.y, b.y});
    }
    // The upper half: nothing below the diameter.
    EXPECT_NEAR(yMin, 32, 0.05);
    const bool deAaB = std::fabs(arc.lignes.front().first.x - 52) < 0.05 &&
                       std::fabs(arc.lignes.back().second.x - 12) < 0.05;
    const bool deBaA = std::fabs(arc.lignes.front().first.x - 12) < 0.05 &&
                       std::fabs(arc.lignes.back().second.x - 52) < 0.05;
    EXPECT_TRUE(deAaB || deBaA);
}

// A text with a null height or width vector draws nothing; otherwise the stroke font's lines,
// scaled by |height| / 119.05, from the origin along the width.
TEST_F(VisiteurGL, TextsAreStrokeLinesAndNothingForANullVector) {
    Pixels();
    ProcDessinGL visitor(nullptr, 2);
    visitor.ActionPlume(0, 0, 0xFFFFFF, 0);
    const XPoint3 o(4, 20, 0);
    EXPECT_TRUE(Feedback([&] {
                    visitor.ActionTxt(o, XVecteur3(0, 0, 0), XVecteur3(10, 0, 0), 0, 0, "H");
                    visitor.ActionTxt(o, XVecteur3(0, 10, 0), XVecteur3(0, 0, 0), 0, 0, "H");
                }).lignes.empty());
    if (!gl::PolicesTraits()) GTEST_SKIP() << "the stroke font needs an X display";
    const Retour h = Feedback(
        [&] { visitor.ActionTxt(o, XVecteur3(0, 10, 0), XVecteur3(10, 0, 0), 0, 0, "H"); });
    ASSERT_FALSE(h.lignes.empty());
    double yMin = 1e9, yMax = -1e9, xMin = 1e9;
    for (const auto& [a, b] : h.lignes) {
        yMin = std::min({yMin, a.y, b.y});
        yMax = std::max({yMax, a.y, b.y});
        xMin = std::min({xMin, a.x, b.x});
    }
    // The capital H of the Roman stroke font stands on the baseline and is 100 of the font's
    // units high: 10 x 100 / 119.05 model units.
    EXPECT_NEAR(yMin, 20, 0.1);
    EXPECT_NEAR(yMax, 20 + 10 * 100 / 119.05, 0.1);
    EXPECT_GE(xMin, 4);
}

// A display list compiled from the visitor replays the very pixels that drawing at once gives.
TEST_F(VisiteurGL, DisplayListReplaysTheSamePixels) {
    Pixels();
    ProcDessinGL visitor(nullptr, 2);
    auto dessine = [&] {
        visitor.ActionPlume(2, 1, 0xFF8000, 0);
        visitor.ActionSeg(XPoint3(2, 3, 0), XPoint3(60, 50, 0));
        visitor.ActionCer(XPoint3(40, 20, 0), XPoint3(30, 30, 0), XPoint3(20, 20, 0));
        visitor.ActionPlume(0, 0, 0x2080FF, 0);
        visitor.ActionFac3(XPoint3(5, 40, 0), XPoint3(25, 40, 0), XPoint3(5, 60, 0));
    };
    dessine();
    const GlImage direct(cible);
    const GLuint liste = glGenLists(1);
    glNewList(liste, GL_COMPILE);
    dessine();
    glEndList();
    for (int fois = 0; fois < 2; ++fois) {
        EtatInitialGL(0, 0, 0.5f);
        Pixels();
        glCallList(liste);
        EXPECT_TRUE(GlImage(cible) == direct) << "replay " << fois;
    }
    glDeleteLists(liste, 1);
}

// The light from +z at infinity, ambient 0.5, diffuse 0.2, specular 0.2 and shininess 0, with
// the camera at 1/1 (f = 2) and the view's model-view scale by f, which leaves the unit normals
// of the faces 1 / f long in the eye's space. The colour material's grey c = 0x80 / 255 gives
//   lit face (normal +z):   0.2 c (the scene's ambient) + 0.5 c + 0.2 f c / f + 0.2 f
//                           = 0.9 c + 0.4
//   unlit face (normal -z): 0.2 c + 0.5 c = 0.7 c
// that is 217 and 90 on 255.
TEST_F(VisiteurGL, LitFaceShowsTheLightsShadingAndTheFaceAwayOnlyTheAmbient) {
    Pixels();
    glScaled(2, 2, 2);
    TDessin device;
    device.SetPhoto(0, Photo(XPoint3(0, 0, 0), XPoint3(0, 0, 1000), 1, 1, XPoint2(0, 0)));
    OpenGLParam param;
    param.fLumX = ELBDD(0);
    param.fLumY = ELBDD(0);
    param.fLumZ = ELBDD(1000);
    param.fInfini = 1;
    SetLighting(&param, &device);
    ProcDessinGL visitor(nullptr, 2);
    visitor.ActionPlume(0, 0, 0x808080, 0);
    visitor.ActionNormal(XVecteur3(0, 0, 1));
    visitor.ActionFac4(XPoint3(0, 0, 0), XPoint3(16, 0, 0), XPoint3(16, 32, 0),
                       XPoint3(0, 32, 0));
    visitor.ActionNormal(XVecteur3(0, 0, -1));
    visitor.ActionFac4(XPoint3(16, 0, 0), XPoint3(32, 0, 0), XPoint3(32, 32, 0),
                       XPoint3(16, 32, 0));
    const GlImage image(cible);
    const double c = 128.0 / 255;
    const uint32_t eclairee = image.Rgb(16, 32), ombre = image.Rgb(48, 32);
    EXPECT_NEAR(Rouge(eclairee), (0.9 * c + 0.4) * 255, 3);
    EXPECT_NEAR(Rouge(ombre), 0.7 * c * 255, 3);
    EXPECT_EQ(Rouge(eclairee), Bleu(eclairee));
}

// Without OpenGL (the process switch off) the device makes no OpenGL visitor and draws the
// raster way whatever its render mode.
TEST(OpenGLAbsent, SwitchOffMeansNoVisitorsAndTheRasterPath) {
    const uint8_t avant = gUseOpenGL;
    const OpenGLQuery requete = gHasOpenGL;
    gHasOpenGL = &HasOpenGLReel;
    gUseOpenGL = 0;
    EXPECT_FALSE(HasOpenGL());
    {
        TDessin device;
        device.modeRendu = 2;
        EXPECT_EQ(device.procDessinGL, nullptr);
        EXPECT_EQ(device.procDessinGLS, nullptr);
        EXPECT_FALSE(device.UseOpenGL());
        EXPECT_EQ(device.SetupOpenGL(), -1);
        EXPECT_FALSE(device.HasContexteGL());
    }
    gUseOpenGL = avant;
    gHasOpenGL = requete;
}

} // namespace
