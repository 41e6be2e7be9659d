#pragma once
// The OpenGL suite: the toolkit on the X display when there is one (under Xvfb in the test
// runs), offscreen otherwise; every test that needs a context skips where none can be made.
//
// Pixels are read back from a framebuffer: GlImage's rows are the image's, top row first, so
// OpenGL row y is image row height - 1 - y.

#include "platform/gl/Contexte.h"

#include <gtest/gtest.h>

#include <cstdint>

#define SKIP_WITHOUT_OPENGL()                                                                      \
    do {                                                                                           \
        if (!gl::Disponible()) GTEST_SKIP() << "no OpenGL context can be made here";               \
    } while (0)

// The fixed-function state back to OpenGL's start values that the tests rely on, identity
// matrices and a clear in the colour given.
void EtatInitialGL(float r, float g, float b);

// 0x00RRGGBB of OpenGL pixel (x, y) of the read-back image (y from the bottom).
class GlImage {
public:
    explicit GlImage(gl::Cible& cible);
    uint32_t Rgb(int x, int y) const;
    int Largeur() const { return fLargeur; }
    int Hauteur() const { return fHauteur; }
    bool operator==(const GlImage& autre) const;

private:
    int fLargeur = 0;
    int fHauteur = 0;
    std::vector<uint32_t> fPixels;
};

inline int Rouge(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
inline int Vert(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
inline int Bleu(uint32_t c) {
    return int(c & 0xFF);
}
