#include "platform/gl/Contexte.h"

#include "platform/graphics/Image.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <cstdlib>
#include <optional>

namespace gl {

namespace {

struct Partage {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> contexte;
};

std::optional<bool> gDisponible;
// Made with the context and kept until the toolkit ends (its post routine): Qt's context cannot
// be destroyed once the toolkit is gone, as a static destructor would.
Partage* gPartage = nullptr;
int gProfondeur = 0; // nested scopes
std::optional<bool> gPolices;

QSurfaceFormat Format() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

bool Creer() {
    if (!QGuiApplication::instance()) return false;
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(Format());
    surface->create();
    if (!surface->isValid()) return false;
    auto contexte = std::make_unique<QOpenGLContext>();
    contexte->setFormat(Format());
    if (!contexte->create()) return false;
    // Display lists and the fixed-function pipeline need a compatibility context.
    const QSurfaceFormat obtenu = contexte->format();
    if (contexte->isOpenGLES()) return false;
    if (obtenu.profile() == QSurfaceFormat::CoreProfile) return false;
    if (!contexte->makeCurrent(surface.get())) return false;
    if (!contexte->hasExtension("GL_ARB_framebuffer_object") &&
        !contexte->hasExtension("GL_EXT_framebuffer_object") && obtenu.majorVersion() < 3) {
        contexte->doneCurrent();
        return false;
    }
    contexte->doneCurrent();
    gPartage = new Partage{std::move(surface), std::move(contexte)};
    qAddPostRoutine(&Oublier);
    return true;
}

} // namespace

bool Disponible() {
    if (!gDisponible) gDisponible = Creer();
    return *gDisponible && gPartage;
}

void Oublier() {
    if (gPartage && gProfondeur > 0) gPartage->contexte->doneCurrent();
    gProfondeur = 0;
    delete gPartage;
    gPartage = nullptr;
    gDisponible.reset();
}

ContextScope::ContextScope() {
    if (!QGuiApplication::instance() || !Disponible()) return;
    if (gProfondeur == 0 && !gPartage->contexte->makeCurrent(gPartage->surface.get())) return;
    ++gProfondeur;
    fValide = true;
}

ContextScope::~ContextScope() {
    if (!fValide) return;
    // A scope that outlived the context (released when the toolkit ended) has nothing to undo.
    if (gProfondeur == 0) return;
    if (--gProfondeur == 0 && gPartage) gPartage->contexte->doneCurrent();
}

// ---- Cible

Cible::Cible() = default;

Cible::~Cible() {
    if (!fFbo) return;
    ContextScope scope;
    fFbo.reset();
}

bool Cible::Preparer(int largeur, int hauteur) {
    if (largeur <= 0 || hauteur <= 0) return false;
    if (fFbo && fLargeur == largeur && fHauteur == hauteur) return true;
    ContextScope scope;
    if (!scope.Valide()) return false;
    fFbo.reset();
    auto fbo = std::make_unique<QOpenGLFramebufferObject>(
        largeur, hauteur, QOpenGLFramebufferObject::CombinedDepthStencil, GL_TEXTURE_2D, GL_RGBA8);
    if (!fbo->isValid()) return false;
    fFbo = std::move(fbo);
    fLargeur = largeur;
    fHauteur = hauteur;
    return true;
}

bool Cible::Lier() {
    if (!fFbo || !fFbo->bind()) return false;
    glViewport(0, 0, fLargeur, fHauteur);
    return true;
}

QImage Cible::Lire() {
    if (!fFbo) return {};
    ContextScope scope;
    if (!scope.Valide()) return {};
    glFinish();
    return fFbo->toImage(true);
}

bool Cible::LireDans(platform::graphics::Image& image) {
    const QImage pixels = Lire();
    if (pixels.isNull()) return false;
    platform::graphics::Image copie(pixels.width(), pixels.height());
    if (copie.IsNull()) return false;
    copie.Q() = pixels.convertToFormat(copie.Q().format());
    image = std::move(copie);
    return true;
}

bool PolicesTraits() {
    if (gPolices) return *gPolices;
    gPolices = false;
    // freeglut's glutInit opens a connection to the X display and ends the process when it
    // cannot: it is only called where the toolkit itself runs on X.
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || !std::getenv("DISPLAY"))
        return false;
    int argc = 1;
    char nom[] = "kor";
    char* argv[] = {nom, nullptr};
    glutInit(&argc, argv);
    gPolices = true;
    return true;
}

} // namespace gl
