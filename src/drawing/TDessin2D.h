#pragma once
// The 2D drawing device: turns the 2D coordinates of a projection plane (model units of 0.01 mm)
// into the device pixels of TDessinDevice. It holds the view's centre and its scale as the exact
// ratio numerateur / denominateur (pixels per model unit), the visible rectangle in model units,
// the previous centre and scale to return to, the pen point of 2D lines and the current text
// style. It clips lines to the visible rectangle, draws markers, rectangles, polygons and the
// zoom animation, and brackets every drawing pass with BeginDrawing and EndDrawing.
//
// Conversions (W, H the size of zoneDevice; s = numerateur / denominateur; fx, fy the pixel
// factors xPixelsParUnite, yPixelsParUnite):
//   x_dev = (x - centre.x) * fx * s + W / 2        y_dev = H / 2 - (y - centre.y) * fy * s
// Device points lie within +-16384 pixels; model coordinates within +-1e20.

#include "drawing/TDessinDevice.h"

#include "foundation/Rect2.h"
#include "foundation/XPoint2.h"
#include "model/lists/StyleTexte.h"

#include <cmath>
#include <cstdint>
#include <memory>

class BaseDD;
class ProcDessin;
namespace gl {
class Cible;
}

class TDessin2D : public TDessinDevice {
public:
    static constexpr double kLimiteDevice = 16384;
    static constexpr double kLimiteModele = 1e20;
    // The largest scale: 1000 pixels per model unit.
    static constexpr double kEchelleMax = 1000;

    TDessin2D();
    ~TDessin2D() override;

    // The device's initialisation with a; then, when b is set and the view's document has
    // settings, the render mode becomes the document's OpenGL mode.
    int16_t ITDessinDevice(VueDessin* vue, uint8_t a, uint8_t b) override;
    // 0 on a printing device; else nonzero when a render mode is set and OpenGL is available.
    uint8_t UseOpenGL() override;
    const StyleTexte* GetStyleTexteCourant() const override { return &styleTexte; }

    // ---- Virtual operations added

    // Begins a pass: the view's context or port, the erase of the drawn area (erase = 1), the pen
    // requests reset and the flush clock restarted.
    virtual void BeginDrawing(uint8_t erase);
    // Ends a pass: the forced flush, the device's port current again.
    virtual void EndDrawing(BaseDD* base);
    // The scale num / den pixels per model unit around the centre; 0, or 1 when refused (no
    // centre, a centre beyond +-1e20, num or den below 1, a visible rectangle beyond +-1e20 on
    // both axes, more than 1000 pixels per unit). A zero-size drawable takes any scale without
    // changing anything and answers 0.
    virtual int16_t SetScale(const XPoint2* centre, int32_t num, int32_t den, uint8_t keepOld);
    // Moves the 2D pen (unless force, nothing when it is there already).
    virtual void MoveTo2(double x, double y, uint8_t force);
    // A line from the 2D pen, clipped to rectClip; the pen moves to (x, y) in every case.
    virtual void LineTo2(double x, double y);

    // ---- Conversions

    // n points in order; stops and answers 1 at the first one beyond the device range (the
    // earlier ones are converted); 0 when all are.
    int16_t UserToDeviceCoord(const XPoint2* in, DevPointReel* out, int32_t n) const;
    int16_t UserToDeviceCoord(double x, double y, double* xd, double* yd) const;
    // The conversion's factors taken once, for loops over many points: Convertir gives the
    // same device point as UserToDeviceCoord, false beyond the device range (out untouched).
    struct VersDevice {
        double cx, cy, fx, fy, s, demiLargeur, demiHauteur;
        bool Convertir(const XPoint2& p, DevPointReel& out) const {
            const double dx = (p.x - cx) * fx * s + demiLargeur;
            const double dy = demiHauteur - (p.y - cy) * fy * s;
            if (!(std::fabs(dx) <= kLimiteDevice) || !(std::fabs(dy) <= kLimiteDevice))
                return false;
            out.x = dx;
            out.y = dy;
            return true;
        }
    };
    VersDevice GetVersDevice() const;
    // The inverse, each result within +-1e20.
    void DeviceToUserCoord(const DevPointReel* in, XPoint2* out, int32_t n) const;
    void DeviceToUserCoord(double xd, double yd, double* x, double* y) const;
    // Model units per pixel: denominateur / numerateur.
    double GetPixelTaille() const;

    // ---- Scale

    // The same scale around a new centre.
    int16_t SetScale(const XPoint2* centre, uint8_t keepOld);
    // The pixels-per-unit ratio as a pair of whole numbers (1 when it cannot be).
    int16_t SetScale(const XPoint2* centre, double ratio, uint8_t keepOld);
    // Fits the rectangle of corners a and b in the drawable; 1 when they are the same point.
    int16_t SetScale(const XPoint2* a, const XPoint2* b, uint8_t keepOld);
    // Exchanges the current and the previous centre and scale.
    int16_t SetOldScale();
    // The drawable's size: the visible rectangle follows, the buffer is prepared.
    void SetDrawArea(int16_t width, int16_t height);
    void GetGLWidthHeight(int32_t& w, int32_t& h) const;

    // ---- Drawing

    // Cohen-Sutherland on rectClip: 0 inside (out = in), 1 outside, -1 clipped (out holds the
    // visible part, ends in the same order).
    int16_t ClipSegment(const XPoint2* in, XPoint2* out) const;
    void DrawRect(const Rect2* r);
    // The polygon of n points filled, unless it lies outside rectClip, exceeds the shared fill
    // buffer or has a point beyond the device range.
    void FillArea(const XPoint2* points, int32_t n);
    // Converts the n points (x0, y0, x1, y1 ...) in place to device points and fills them;
    // nothing when one does not convert.
    void DrawFillArea(double* xy, int32_t n);
    // The arc of the 3D device's arcs: radius |centre - start|; a full circle when start equals
    // end (a0 0, a1 2 pi); else the directions of start and end in [0, 2 pi) (-1 when one of them
    // is the centre), a0 reduced by 2 pi when above a1. 0 on success.
    int16_t DefArc(const XPoint2& centre, const XPoint2& start, const XPoint2& end,
                   XPoint2& startOut, XPoint2& endOut, double& a0, double& a1,
                   double& radius) const;
    // The angle step of an arc of that sweep and radius: chords of about 5 pixels, at least one
    // degree, at most 36 per arc; 0 for a single chord.
    double ArcInc(double sweep, double radius) const;
    // Marker kinds 1 plus, 2 cross, 3 star, 4 point, 5 diamond, 6 square, 7 filled square, in the
    // colour with a plain pen; nothing outside rectClip.
    void DrawMarker(const XPoint2* p, int32_t type, uint32_t colour);
    // The zoom animation from one rectangle to the other, drawn in exclusive-or.
    void ZoomRect(const Rect2* from, const Rect2* to, uint8_t accelerate);

    void GetStyleTexte(StyleTexte& style) const { style = styleTexte; }
    void SetStyleTexte(const StyleTexte& style) { styleTexte = style; }
    // The visitor of the render mode: 0 procDessin, 1 procDessinGLS, 2 procDessinGL.
    ProcDessin* GetProcDessin() const;

    // The view's OpenGL target: a framebuffer of the drawable's size in the shared context;
    // -1 without an owning view, a drawable or OpenGL, else 0.
    virtual int16_t SetupOpenGL();
    // Releases the target.
    virtual void CleanupOpenGL();
    // Shows what the target holds: its pixels go into the off-screen buffer, which is copied
    // to the window.
    virtual void SwapBuffers();
    bool HasContexteGL() const { return contexteGL != nullptr; }
    // Draws go to the target (the shared context must be current); false without one.
    bool LierContexteGL();

    // ---- Fields added, in the order of the design

    Rect2 rectVisible;
    Rect2 rectClip;
    uint8_t enTrace = 0;
    XPoint2 centre;
    int32_t numerateur = 1;
    int32_t denominateur = 1;
    XPoint2 ancienCentre;
    int32_t ancienNumerateur = 1;
    int32_t ancienDenominateur = 1;
    XPoint2 pointCourant2D;
    StyleTexte styleTexte;
    int32_t modeRendu = 0;
    ProcDessin* procDessinGLS = nullptr;
    ProcDessin* procDessinGL = nullptr;
    uint8_t drawableVue = 1;
    uint8_t traceReticule = 0;
    ProcDessin* procDessin = nullptr;
    std::unique_ptr<gl::Cible> contexteGL;

private:
    // The device rectangle of a model rectangle (left from min x, top from max y ...); false
    // when a corner lies beyond the device range.
    bool RectDevice(const Rect2& r, DevRectReel& out) const;
};

// OpenGL is available to the drawing devices: the OpenGL path answers it; until that path exists
// it is false. Tests set the answer.
using OpenGLQuery = bool (*)();
extern OpenGLQuery gHasOpenGL;
bool HasOpenGL();
