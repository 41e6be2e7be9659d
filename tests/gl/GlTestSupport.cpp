/*
 * Starts the platform once before the suite's tests, puts the fixed-function state back between
 * drawings, and copies a framebuffer into memory for pixel checks. A test resets the state with
 * its context current, draws, then builds a GlImage, which later drawing leaves unchanged.
 */
#include "GlTestSupport.h"

#include "platform/framework/Platform.h"
#include "platform/graphics/Image.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

class EnvironnementGL : public testing::Environment {
public:
    void SetUp() override {
        // On X, the toolkit's own platform: the OpenGL context and the stroke font need it.
        if (std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Set before InitHeadless because Qt reads these at start-up; desktop scaling would shift
        // the pixel positions tests expect.
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        setenv("QT_SCALE_FACTOR", "1", 1);
        platform::InitHeadless();
    }
};

// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// object.
const auto* const gEnvironnement = testing::AddGlobalTestEnvironment(new EnvironnementGL);

} // namespace

void EtatInitialGL(float r, float g, float b) {
    for (GLenum e : {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_DEPTH_TEST,
                     GL_LINE_STIPPLE, GL_LINE_SMOOTH, GL_CLIP_PLANE0, GL_NORMALIZE})
        glDisable(e);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlImage::GlImage(gl::Cible& cible) : fLargeur(cible.Largeur()), fHauteur(cible.Hauteur()) {
    platform::graphics::Image image;
    EXPECT_TRUE(cible.LireDans(image));
    fPixels.resize(size_t(fLargeur) * size_t(fHauteur));
    // Flips the rows: at height 64, OpenGL row 0 comes from image row 63.
    for (int y = 0; y < fHauteur; ++y)
        for (int x = 0; x < fLargeur; ++x)
            fPixels[size_t(y) * size_t(fLargeur) + size_t(x)] =
                image.Pixel(x, fHauteur - 1 - y) & 0xFFFFFF;
}

// No bounds check: x and y must lie inside the image.
uint32_t GlImage::Rgb(int x, int y) const {
    return fPixels[size_t(y) * size_t(fLargeur) + size_t(x)];
}

bool GlImage::operator==(const GlImage& autre) const {
    return fLargeur == autre.fLargeur && fHauteur == autre.fHauteur && fPixels == autre.fPixels;
}
