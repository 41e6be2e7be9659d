#pragma once
// The OpenGL context of the drawing views: one compatibility-profile context (OpenGL 2.1:
// display lists, line stipple, fixed-function lighting) shared by every view of the process, so
// that the display lists compiled by any view are known to all. It draws into an offscreen
// surface; each view renders into a framebuffer of its own size (Cible) whose pixels are read back
// into the view's off-screen buffer, which the view's widget shows.
//
// Every OpenGL call is made inside a ContextScope, which makes the shared context current for
// its lifetime (scopes nest; the outermost one releases the context).
//
// Disponible() answers whether such a context can be made at all (not without a display, an
// OpenGL library or a compatibility profile): the drawing views then keep to the raster path.

#include <cstdint>
#include <memory>

class QImage;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace platform::graphics {
class Image;
}

namespace gl {

// The shared context can be made (asked once; the answer is kept for the process).
bool Disponible();
// The context, when there was one, is released and the next Disponible() asks again: run when
// the toolkit ends.
void Oublier();

class ContextScope {
public:
    ContextScope();
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    // The context is current inside the scope.
    bool Valide() const { return fValide; }

private:
    bool fValide = false;
};

// A view's framebuffer: RGBA colour with a 24-bit depth and 8-bit stencil buffer. Made, bound
// and read inside a ContextScope.
class Cible {
public:
    Cible();
    ~Cible();
    Cible(const Cible&) = delete;
    Cible& operator=(const Cible&) = delete;

    // A framebuffer of that size (kept when the size is the same); false when none can be made.
    bool Preparer(int largeur, int hauteur);
    // Draws go to the framebuffer, over its whole size (viewport).
    bool Lier();
    // The framebuffer's pixels, top row first; a null image without a framebuffer.
    QImage Lire();
    // The image becomes the framebuffer's pixels; false (the image untouched) without one.
    bool LireDans(platform::graphics::Image& image);
    int Largeur() const { return fLargeur; }
    int Hauteur() const { return fHauteur; }

private:
    std::unique_ptr<QOpenGLFramebufferObject> fFbo;
    int fLargeur = 0;
    int fHauteur = 0;
};

// The stroke font of the GLUT library can be used: it is set up once, on an X display only (it
// opens one); false elsewhere, and texts are then drawn by other means.
bool PolicesTraits();

} // namespace gl
