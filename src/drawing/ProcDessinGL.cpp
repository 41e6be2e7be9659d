/*
 * Draws the elements' primitives with immediate-mode OpenGL, in model coordinates, leaving
 * placement to the current matrices. State flows from call to call: ActionPlume sets colour,
 * stipple and brush pattern, ActionNormal sets the normal and marks the texture axes stale, and
 * the next quad refreshes them before drawing. Circles and arcs are reduced to angles and share
 * one line-strip routine. SetLighting prepares the light and material separately, from the
 * settings and the scale of the device's current view.
 */
#include "drawing/ProcDessinGL.h"

#include "drawing/Photo.h"
#include "drawing/TDessin.h"

#include "foundation/Helpers.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"
#include "hidden/PCercle.h"
#include "model/elements/ElemBase.h"
#include "model/settings/OpenGLParam.h"

#include "platform/gl/Contexte.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegre = std::numbers::pi / 180;

// Stipple patterns of the line types 0 to 15.
constexpr uint16_t kPointilles[16] = {0xFFFF, 0x00FF, 0x0F0F, 0x3FF9, 0x3FC9, 0x00FF,
                                      0x5FFF, 0x57FF, 0x55FF, 0x5FBF, 0x57DF, 0x55EF,
                                      0x77FF, 0x777F, 0x0002, 0xC000};

void Sommet(const XPoint3& p) {
    glVertex3d(p.x, p.y, p.z);
}

// A line strip through centre + u cos a + v sin a for a = debut + i pas, i = 0 to n.
void Strip(const XPoint3& centre, const XVecteur3& u, const XVecteur3& v, double debut, double pas,
           int n) {
    glEnable(GL_LINE_STIPPLE);
    // An empty batch first: the stipple restarts with the strip.
    glBegin(GL_LINES);
    glEnd();
    glBegin(GL_LINE_STRIP);
    // n steps need n + 1 vertices: a circle of 36 steps sends 37, the last falling back on the
    // first.
    for (int i = 0; i <= n; ++i) {
        const double a = debut + i * pas;
        Sommet(centre + u * std::cos(a) + v * std::sin(a));
    }
    glEnd();
}

} // namespace

uint8_t gUseOpenGL = 1;

bool HasOpenGLReel() {
    return gUseOpenGL && gl::Disponible();
}

uint16_t ProcDessinGL::GetGLTexture(uint32_t lineType) {
    if (lineType < 16) return kPointilles[lineType];
    // From 16 up the line type is itself the stipple pattern, cut to its low 16 bits: 0x1F0F0
    // gives 0xF0F0.
    return uint16_t(lineType);
}

ProcDessinGL::ProcDessinGL(TDessin* d, int32_t m) : ProcDessin(d, m) {
    greenFirst = 1;
    // Brush 0 stands for no texture: ActionFac4T leaves texturing off for it, and ActionPlume
    // builds a pattern only when the brush changes.
    brossePlume = 0;
}

int32_t ProcDessinGL::ActionOnElem(ElemBase* elem) {
    return elem && elem->Is(ElemBase::kExplosion) ? 1 : 0;
}

void ProcDessinGL::ConstruireTexture(uint32_t brush) {
    uint8_t lignes[8];
    TDessinDevice::MotifListe(brush, lignes);
    for (int r = 0; r < 8; ++r) {
        // Row 0 of the texture is the bottom one: the pattern's last row.
        const uint8_t bits = lignes[7 - r];
        for (int c = 0; c < 8; ++c) {
            // Four bytes per pixel, row after row: row 1, column 2 starts at byte (8 + 2) * 4 =
            // 40. The high bit of a pattern byte is the left column.
            uint8_t* px = &textureRGBA[(r * 8 + c) * 4];
            const uint8_t gris = (bits & (0x80 >> c)) ? kGrisPlein : kGrisVide;
            px[0] = px[1] = px[2] = gris;
            px[3] = kAlphaTexture;
        }
    }
}

void ProcDessinGL::Plume(uint32_t lineType, uint32_t width, uint32_t colour, bool noirGris) {
    couleurPlume = colour;
    // Width 0 still gives a line of 1 pixel. The stipple factor below takes the same value, so
    // dashes lengthen with the line: width 2 draws 3 pixels wide, with 3 pixels per pattern bit.
    glLineWidth(GLfloat(width + 1));
    RGBColor c = BColor2RGBColor(colour);
    // With the colour material SetLighting enables, this colour becomes the ambient and diffuse
    // reflection, and pure black would reflect neither.
    if (noirGris && c.red == 0 && c.green == 0 && c.blue == 0)
        c = {kGrisNoir, kGrisNoir, kGrisNoir};
    glColor3us(c.red, c.green, c.blue);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(GLint(width + 1), GetGLTexture(lineType));
}

void ProcDessinGL::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t brush) {
    if (brush != brossePlume) {
        brossePlume = brush;
        ConstruireTexture(brush);
    }
    Plume(lineType, width, colour, true);
}

void ProcDessinGLS::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t) {
    // The brush is ignored, so the stored one and its texture stay as they are, and black stays
    // black.
    Plume(lineType, width, colour, false);
}

int16_t ProcDessinGL::ActionPnt(const XPoint3& p) {
    glBegin(GL_POINTS);
    Sommet(p);
    glEnd();
    return 0;
}

int16_t ProcDessinGL::ActionSeg(const XPoint3& a, const XPoint3& b) {
    glBegin(GL_LINES);
    Sommet(a);
    Sommet(b);
    glEnd();
    return 0;
}

int16_t ProcDessinGL::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    PCercle cercle;
    cercle.Init(a, b, c);
    if (cercle.EstVide()) return 0;
    XVecteur3 u, v;
    XPlan(cercle.GetCentre(), cercle.GetNormal()).GetVecDir(u, v);
    // Both in-plane vectors take the radius as length, so that u cos a + v sin a falls on the
    // circle.
    u.Normer(cercle.GetRayon());
    v.Normer(cercle.GetRayon());
    Strip(cercle.GetCentre(), u, v, 0, 10 * kDegre, 36);
    return 0;
}

int16_t ProcDessinGL::ActionArc(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    PCercle cercle;
    cercle.InitArc(a, b, c);
    if (cercle.EstVide()) return 0;
    // The arc's interval on the circle's turn (positions of a whole turn kFin).
    const double tour = double(CoupSeg::kFin);
    double debut = cercle.GetDebut(), fin = cercle.GetFin();
    if (cercle.GetType() == PCercle::kExterieur) {
        // The arc runs through position 0, so the ends swap and the new end gains a turn to stay
        // above the start. A quarter to three quarters of a turn becomes three quarters to five
        // quarters.
        const double s = debut;
        debut = fin;
        fin = s + tour;
    } else if (cercle.GetType() == PCercle::kEntier) {
        debut = 0;
        fin = tour;
    }
    const double a0 = debut / tour * 2 * std::numbers::pi;
    const double balayage = (fin - debut) / tour * 2 * std::numbers::pi;
    // Steps of 10 degrees, rounded to nearest, at least one.
    const int n = std::max(1, int(std::nearbyint(balayage / (10 * kDegre))));
    // Dividing the sweep by n makes the strip end on the arc's end: 94 degrees gives 9 steps of
    // about 10.44. Unlike in ActionCer the two vectors are not rescaled, so they must already have
    // the radius as length.
    Strip(cercle.GetCentre(), cercle.GetHoriz(), cercle.GetVertic(), a0, balayage / n, n);
    return 0;
}

int16_t ProcDessinGL::ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    glBegin(GL_TRIANGLES);
    Sommet(a);
    Sommet(b);
    Sommet(c);
    glEnd();
    return 0;
}

int16_t ProcDessinGL::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                 const XPoint3& d) {
    return ActionFac4T(a, b, c, d);
}

void ProcDessinGL::ResetBMP() {
    texturePerimee = 0;
    largeurTexture = 8;
    hauteurTexture = 8;
    pixelsTexture = textureRGBA;
    XVecteur3 u, v;
    // Only the normal's direction counts, so a plane through the origin will do. At length 1 /
    // kPasTexture, a dot product with an axis grows by 1 every kPasTexture model units, and
    // GL_REPEAT tiles the pattern from there.
    XPlan(XPoint3(0, 0, 0), normale).GetVecDir(u, v);
    u.Normer(1 / kPasTexture);
    v.Normer(1 / kPasTexture);
    axeTextureU = u;
    axeTextureV = v;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Decal mode blends the texture over the face's own colour by the texture's alpha, so the pen
    // colour still shows through.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
}

int16_t ProcDessinGL::ActionFac4T(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                  const XPoint3& d) {
    // Quads that follow one ActionNormal share the same axes; the normal must therefore come
    // before its quads.
    if (texturePerimee) ResetBMP();
    // The pixels point at the visitor's own buffer, which a brush change rewrites in place.
    // Uploading for each quad picks up the new pattern without another ResetBMP.
    if (pixelsTexture)
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, largeurTexture, hauteurTexture, GL_RGBA,
                          GL_UNSIGNED_BYTE, pixelsTexture);
    if (brossePlume != 0) glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (const XPoint3* p : {&a, &b, &c, &d}) {
        glTexCoord2d(CoordS(*p), CoordT(*p));
        Sommet(*p);
    }
    glEnd();
    // Turned off at once, so that the lines, points and triangles that follow are not textured.
    glDisable(GL_TEXTURE_2D);
    return 0;
}

int16_t ProcDessinGL::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                                const XVecteur3& width, double, double, const char* text) {
    const double h = height.Norme(), w = width.Norme();
    if (!text || h == 0 || w == 0) return 0;
    // The stroke font needs the GLUT library set up, which only an X display allows.
    if (!gl::PolicesTraits()) return 0;
    const XVecteur3 x = width * (1 / w);
    const XVecteur3 y = height * (1 / h);
    const XVecteur3 z = x ^ y;
    // Column after column, as OpenGL reads it: the text's x, y and z directions, then its origin.
    const GLdouble repere[16] = {x.x, x.y, x.z, 0, y.x,      y.y,      y.z,      0,
                                 z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
    // Each stroke character moves the current matrix on by its advance; the push and pop undo that
    // along with the frame and scale.
    glPushMatrix();
    glMultMatrixd(repere);
    // One factor serves both directions: letter width follows the height, and the length of
    // `width` matters only in not being zero.
    const double k = h / kHauteurPolice;
    glScaled(k, k, k);
    for (const char* c = text; *c; ++c)
        glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(*c));
    glPopMatrix();
    return 0;
}

int16_t ProcDessinGL::ActionNormal(const XVecteur3& n) {
    normale = n;
    glNormal3d(n.x, n.y, n.z);
    texturePerimee = 1;
    return 0;
}

void SetLighting(const OpenGLParam* param, TDessin* device) {
    if (!param || !device) return;
    const OpenGLParam& p = *param;
    Photo photo;
    device->GetCurrentPhoto(&photo);
    // The same scale as in Photo::GetMatriceVue: 1 / 5000 gives 0.0004.
    const double f = 2.0 * double(photo.GetNumerateur()) / double(photo.GetDenominateur());
    const GLfloat position[4] = {GLfloat(p.fLumX.Get()), GLfloat(p.fLumY.Get()),
                                 GLfloat(p.fLumZ.Get()), p.fInfini ? 0.0f : 1.0f};
    // OpenGL transforms the position by the model-view matrix current at this call, so that matrix
    // must be loaded first. A fourth value of 0 makes the light directional.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat a = GLfloat(p.fAmbiant.Get());
    const GLfloat ambiant[4] = {a, a, a, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiant);
    // A model-view scale of f stretches transformed normals by 1 / f; while GL_NORMALIZE is off,
    // the factor f cancels this in the diffuse term. Ambient light does not depend on normals and
    // stays unscaled.
    const GLfloat d = GLfloat(p.fDiffus.Get() * f);
    const GLfloat diffus[4] = {d, d, d, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffus);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, GLfloat(p.fConstante.Get()));
    // Eye distances are f times model distances, so dividing by f makes the fall-off independent
    // of the view's scale: a setting of 1 adds 1 to the divisor per 100000 model units.
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, GLfloat(p.fLigne.Get() / f / 100000));
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    // Chosen before GL_COLOR_MATERIAL is enabled below, so the current colour does not first
    // overwrite material values under another mode.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat s = GLfloat(p.fSpeculaire.Get() * f);
    const GLfloat speculaire[4] = {s, s, s, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, speculaire);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, GLfloat(p.fBrillance.Get()));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LINE_SMOOTH);
}
