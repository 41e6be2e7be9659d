/*
 * Turns 2D user coordinates into device pixels and draws lines, rectangles, filled polygons and
 * markers through that mapping. The state shared by the methods is the centre, the scale
 * numerateur/denominateur, the device zone and the two user rectangles rectVisible and rectClip
 * derived from them. SetDrawArea fixes the zone and SetScale the view; BeginDrawing then sets up
 * the ports, the clip and the default pen, and EndDrawing shows the result. Lines are cut in user
 * coordinates against rectClip before conversion, then go to the context's path, or straight to
 * the device when there is no context. An optional OpenGL target follows the zone's size.
 */
#include "drawing/TDessin2D.h"

#include "drawing/VueDessin.h"

#include "foundation/ClutColors.h"
#include "foundation/Entier32.h"
#include "foundation/Helpers.h"
#include "foundation/TMemo.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/gl/Contexte.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Port.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kTour = 2 * std::numbers::pi;

// A model coordinate within +-1e20 (0 for a value that is not a number).
double Borne(double v) {
    // std::clamp would hand a NaN back unchanged, so it is replaced first.
    if (std::isnan(v)) return 0;
    return std::clamp(v, -TDessin2D::kLimiteModele, TDessin2D::kLimiteModele);
}

// A NaN fails the comparison and so counts as out of range.
bool DansDevice(double v) {
    return std::fabs(v) <= TDessin2D::kLimiteDevice;
}

// The direction of v in [0, 2 pi).
double Direction(double dx, double dy) {
    double a = std::atan2(dy, dx);
    if (a < 0) a += kTour;
    // A tiny negative angle plus a full turn can round to exactly 2 pi, which the half-open range
    // excludes, so it becomes 0.
    if (a >= kTour) a = 0;
    return a;
}

} // namespace

// Stays null until a query is installed; until then HasOpenGL answers false.
OpenGLQuery gHasOpenGL = nullptr;

bool HasOpenGL() {
    return gHasOpenGL && gHasOpenGL();
}

TDessin2D::TDessin2D() = default;

TDessin2D::~TDessin2D() {
    if (HasOpenGL()) CleanupOpenGL();
}

// The base device is set up first and its code is what the caller gets. The rendering mode is
// taken from the preferences only when b is nonzero and they hold green parameters; otherwise it
// keeps its value.
int16_t TDessin2D::ITDessinDevice(VueDessin* vue, uint8_t a, uint8_t b) {
    const int16_t err = TDessinDevice::ITDessinDevice(vue, a, b);
    PreferenceDoc* pref = b ? GetPreference() : nullptr;
    if (pref && pref->GetGreenParam()) modeRendu = pref->GetGreenParam()->fModeOpenGL;
    return err;
}

// Printing goes through the 2D path whatever the rendering mode, and so does mode 0.
uint8_t TDessin2D::UseOpenGL() {
    if (pourImpression) return 0;
    return modeRendu != 0 && HasOpenGL();
}

// ---- Conversions

int16_t TDessin2D::UserToDeviceCoord(double x, double y, double* xd, double* yd) const {
    // User y grows upwards and device y downwards, hence the opposite signs. With an 800 x 600
    // zone, scale 1/2, one pixel per unit and the centre at (0, 0), the point (100, 50) lands at x
    // = 100 * 0.5 + 400 = 450 and y = 300 - 50 * 0.5 = 275.
    const double s = double(numerateur) / double(denominateur);
    const double w = zoneDevice.right - zoneDevice.left, h = zoneDevice.bottom - zoneDevice.top;
    const double dx = (x - centre.x) * xPixelsParUnite * s + w / 2;
    const double dy = h / 2 - (y - centre.y) * yPixelsParUnite * s;
    // On failure the outputs are left untouched, so a caller must test the code before reading
    // them.
    if (!DansDevice(dx) || !DansDevice(dy)) return 1;
    *xd = dx;
    *yd = dy;
    return 0;
}

TDessin2D::VersDevice TDessin2D::GetVersDevice() const {
    const double w = zoneDevice.right - zoneDevice.left, h = zoneDevice.bottom - zoneDevice.top;
    return {centre.x,
            centre.y,
            xPixelsParUnite,
            yPixelsParUnite,
            double(numerateur) / double(denominateur),
            w / 2,
            h / 2};
}

int16_t TDessin2D::UserToDeviceCoord(const XPoint2* in, DevPointReel* out, int32_t n) const {
    // The transform of the single point, its factors taken once for the n points.
    const VersDevice versDevice = GetVersDevice();
    // Stops at the first point out of range: the entries of out before it are already written, the
    // later ones are not.
    for (int32_t i = 0; i < n; ++i)
        if (!versDevice.Convertir(in[i], out[i])) return 1;
    return 0;
}

void TDessin2D::DeviceToUserCoord(double xd, double yd, double* x, double* y) const {
    // The inverse of UserToDeviceCoord, with the result held within the model limits instead of
    // reporting an error. It relies on SetScale refusing a numerator or denominator below 1.
    const double s = double(numerateur) / double(denominateur);
    const double w = zoneDevice.right - zoneDevice.left, h = zoneDevice.bottom - zoneDevice.top;
    *x = Borne((xd - w / 2) / s / xPixelsParUnite + centre.x);
    *y = Borne(centre.y - (yd - h / 2) / s / yPixelsParUnite);
}

void TDessin2D::DeviceToUserCoord(const DevPointReel* in, XPoint2* out, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
        DeviceToUserCoord(in[i].x, in[i].y, &out[i].x, &out[i].y);
}

double TDessin2D::GetPixelTaille() const {
    // The inverse of the scale: 2 at scale 1/2. The pixels per unit of the axes are not part of
    // it.
    return double(denominateur) / double(numerateur);
}

bool TDessin2D::RectDevice(const Rect2& r, DevRectReel& out) const {
    DevRectReel d;
    // The y axis is flipped, so yMax gives the top and yMin the bottom. The work is done on a
    // local rectangle so that out changes only when both corners convert.
    if (UserToDeviceCoord(r.xMin, r.yMax, &d.left, &d.top) != 0) return false;
    if (UserToDeviceCoord(r.xMax, r.yMin, &d.right, &d.bottom) != 0) return false;
    out = d;
    return true;
}

// ---- Scale

int16_t TDessin2D::SetScale(const XPoint2* c, int32_t num, int32_t den, uint8_t keepOld) {
    if (!c) return 1;
    const XPoint2 nouveau = *c;
    // Written as negated comparisons so that a NaN centre is refused too.
    if (!(std::fabs(nouveau.x) <= kLimiteModele) || !(std::fabs(nouveau.y) <= kLimiteModele))
        return 1;
    if (num < 1 || den < 1) return 1;
    // User units per pixel before the axes' own factors. For an 800 x 600 zone at scale 1/2, one
    // pixel per unit and centre (0, 0), d is 2 and the visible rectangle runs from -800 to 800 in
    // x and from -600 to 600 in y.
    const double d = double(den) / double(num);
    const double w = zoneDevice.right - zoneDevice.left, h = zoneDevice.bottom - zoneDevice.top;
    Rect2 visible;
    visible.xMin = nouveau.x + (zoneDevice.left - w / 2) * d / xPixelsParUnite;
    visible.xMax = nouveau.x + (zoneDevice.right - w / 2) * d / xPixelsParUnite;
    visible.yMin = nouveau.y - (zoneDevice.bottom - h / 2) * d / yPixelsParUnite;
    visible.yMax = nouveau.y - (zoneDevice.top - h / 2) * d / yPixelsParUnite;
    const bool horsX = !(visible.xMin >= -kLimiteModele && visible.xMax <= kLimiteModele);
    const bool horsY = !(visible.yMin >= -kLimiteModele && visible.yMax <= kLimiteModele);
    // Leaving the model limits on one axis alone is accepted; the request is refused when both
    // axes leave them.
    if (horsX && horsY) return 1;
    // A zone without width or height returns success but stores nothing: the centre, the scale and
    // the rectangles stay as they were. It also keeps the zoom test below from refusing an empty
    // zone.
    if (w == 0 || h == 0) return 0;
    // The zoom limit: refused once one visible unit would take kEchelleMax pixels or more on
    // either axis.
    if (kEchelleMax * (visible.xMax - visible.xMin) <= w ||
        kEchelleMax * (visible.yMax - visible.yMin) <= h)
        return 1;
    // Nothing can fail from here on, so a refused scale leaves the previous view whole.
    rectVisible = visible;
    if (keepOld) {
        ancienCentre = centre;
        ancienNumerateur = numerateur;
        ancienDenominateur = denominateur;
    }
    centre = nouveau;
    numerateur = num;
    denominateur = den;
    // A new scale drops any narrower clip.
    rectClip = rectVisible;
    return 0;
}

int16_t TDessin2D::SetScale(const XPoint2* c, uint8_t keepOld) {
    return SetScale(c, numerateur, denominateur, keepOld);
}

int16_t TDessin2D::SetScale(const XPoint2* c, double ratio, uint8_t keepOld) {
    int32_t num = 0, den = 0;
    // The scale is held as a quotient of two 32-bit integers, so a ratio that cannot be converted
    // is refused.
    if (convertirReelQuotientLong(ratio, &num, &den) != 0) return 1;
    return SetScale(c, num, den, keepOld);
}

int16_t TDessin2D::SetScale(const XPoint2* a, const XPoint2* b, uint8_t keepOld) {
    if (!a || !b || *a == *b) return 1;
    const XPoint2 milieu((a->x + b->x) / 2, (a->y + b->y) / 2);
    const double largeur = rectVisible.xMax - rectVisible.xMin;
    const double hauteur = rectVisible.yMax - rectVisible.yMin;
    const double w = zoneDevice.right - zoneDevice.left, h = zoneDevice.bottom - zoneDevice.top;
    // The axis that needs the more room decides; the corners may come in any order.
    const double dx = std::fabs(b->x - a->x), dy = std::fabs(b->y - a->y);
    double ratio = 0;
    // With 1600 x 1200 units visible in an 800 x 600 zone at one pixel per unit, a box of 400 x
    // 600 needs 0.5 of the height against 0.25 of the width; the height decides and the ratio is
    // 600 / 600 = 1.
    if (dy / hauteur > dx / largeur) {
        if (dy == 0) return 1;
        ratio = h / (dy * yPixelsParUnite);
    } else {
        if (dx == 0) return 1;
        ratio = w / (dx * xPixelsParUnite);
    }
    return SetScale(&milieu, ratio, keepOld);
}

int16_t TDessin2D::SetOldScale() {
    // The current view is copied before SetScale replaces it, then becomes the old one. Two
    // successful calls in a row therefore come back to the starting view.
    const XPoint2 c = centre;
    const int32_t num = numerateur, den = denominateur;
    const XPoint2 ancien = ancienCentre;
    const int16_t err = SetScale(&ancien, ancienNumerateur, ancienDenominateur, 0);
    ancienCentre = c;
    ancienNumerateur = num;
    ancienDenominateur = den;
    return err;
}

void TDessin2D::SetDrawArea(int16_t width, int16_t height) {
    // The zone must be set before the conversions below, which read its size. The centre and scale
    // are kept, so a resized window shows more or less of the model around the same centre.
    zoneDevice = {0, 0, double(width), double(height)};
    DeviceToUserCoord(0, height, &rectVisible.xMin, &rectVisible.yMin);
    DeviceToUserCoord(width, 0, &rectVisible.xMax, &rectVisible.yMax);
    rectClip = rectVisible;
    // The buffer is prepared whatever the drawing kind: the window shows what was drawn into it.
    GererPixMap(zoneDevice);
    if (UseOpenGL()) SetupOpenGL();
}

void TDessin2D::GetGLWidthHeight(int32_t& w, int32_t& h) const {
    w = Tronque32(zoneDevice.right - zoneDevice.left);
    h = Tronque32(zoneDevice.bottom - zoneDevice.top);
}

// ---- Passes

void TDessin2D::BeginDrawing(uint8_t erase) {
    platform::graphics::Port* vue = proprietaire ? proprietaire->Focus() : nullptr;
    // The drawing port is obtained before the context is chosen, because the choice below reads
    // portHorsEcran and port.
    if (vue) GetDrawPort(vue, 1);
    if (gUseQuartz) {
        // The off-screen port is preferred when there is one; its clip is opened to the whole zone
        // so that a clip left on it does not limit this pass.
        contexteVue = portHorsEcran ? portHorsEcran.get() : port;
        if (contexteVue) {
            LongRect etendue;
            etendue.right = arrondit(zoneDevice.right);
            etendue.bottom = arrondit(zoneDevice.bottom);
            contexteVue->SetClip(etendue);
        }
        SetCurrentCGContext(contexteVue);
    } else {
        contexteVue = nullptr;
        SetCurrentCGContext(nullptr);
    }
    if (UseOpenGL()) SetupOpenGL();
    enTrace = 1;
    phaseTrait = 0;
    ApplyBackGroundColor();
    if (!pourImpression) portCourant = portHorsEcran ? portHorsEcran.get() : port;

    DevRectReel zone;
    // With erase at 1 the pass covers and erases only rectClip, which allows a partial redraw;
    // otherwise it covers the visible rectangle and erases nothing here. If the rectangle cannot
    // be converted, the zone of the pass is empty.
    if (RectDevice(erase == 1 ? rectClip : rectVisible, zone)) {
        zoneTrace = zone;
        if (erase == 1) EraseRectRc(zoneTrace);
    } else {
        zoneTrace = DevRectReel();
    }

    // Each pass starts from the same pen, whatever the previous one left.
    typeTrait = 0;
    epaisseur = 0;
    couleur = ColorFromClut(0);
    motif = 0;
    SetWrMode(1);
    SetCurrentCGContext(contexte);
    ResetFlushPixMapTime();
}

void TDessin2D::EndDrawing(BaseDD*) {
    enTrace = 0;
    // Under OpenGL the pixel buffer is not flushed here; SwapBuffers is what carries that image
    // over.
    if (!UseOpenGL()) FlushPixMap(1);
    portCourant = port;
    // A clip narrowed for this pass must not cut the next one.
    rectClip = rectVisible;
    if (contexteVue) {
        contexteVue = nullptr;
        SetCurrentCGContext(nullptr);
    }
}

// ---- 2D pen and lines

void TDessin2D::MoveTo2(double x, double y, uint8_t force) {
    // A move to the current point is dropped so that a polyline stays one connected path; force
    // restarts there all the same.
    if (!force && x == pointCourant2D.x && y == pointCourant2D.y) return;
    pointCourant2D = XPoint2(x, y);
    if (!contexte) return;
    ResetPen();
    double xd = 0, yd = 0;
    // The user position has already moved even when the point is out of device range; LineTo2 cuts
    // from that position.
    if (UserToDeviceCoord(x, y, &xd, &yd) == 0) contexte->MoveTo(xd, yd);
}

void TDessin2D::LineTo2(double x, double y) {
    const XPoint2 in[2] = {pointCourant2D, XPoint2(x, y)};
    XPoint2 out[2];
    const int16_t clip = ClipSegment(in, out);
    // The segment is wholly hidden: only the path's position follows, to the end point, so no
    // stroke appears.
    if (clip == 1) {
        double x0, y0, x1, y1;
        if (contexte && UserToDeviceCoord(in[0].x, in[0].y, &x0, &y0) == 0 &&
            UserToDeviceCoord(x, y, &x1, &y1) == 0)
            contexte->MoveTo(x1, y1);
    } else {
        DevPointReel d[2];
        if (UserToDeviceCoord(out, d, 2) == 0) {
            if (contexte) {
                ResetPen();
                // A new subpath is needed when the start was cut, since the path stands at the
                // uncut point, or when the path has no current point. Otherwise the line continues
                // the path and its joins are kept.
                if (!(out[0] == in[0]) || !contexte->HasCurrentPoint())
                    contexte->MoveTo(d[0].x, d[0].y);
                contexte->LineTo(d[1].x, d[1].y);
            } else {
                DrawStyledLine(d[0], d[1]);
            }
        }
    }
    // The uncut end is remembered, not the cut one, so that the next segment keeps its true
    // direction.
    pointCourant2D = XPoint2(x, y);
}

// Returns 0 when the segment is wholly inside, -1 when it was cut and 1 when nothing of it is
// visible; out is meaningful only for 0 and -1. Each end gets a code with one bit per side it lies
// beyond: 1 left, 2 right, 4 below, 8 above. A point on the border counts as inside.
int16_t TDessin2D::ClipSegment(const XPoint2* in, XPoint2* out) const {
    const Rect2& r = rectClip;
    const auto code = [&](const XPoint2& p) {
        int c = 0;
        if (p.x < r.xMin)
            c |= 1;
        else if (p.x > r.xMax)
            c |= 2;
        if (p.y < r.yMin)
            c |= 4;
        else if (p.y > r.yMax)
            c |= 8;
        return c;
    };
    out[0] = in[0];
    out[1] = in[1];
    int c0 = code(out[0]), c1 = code(out[1]);
    if (c0 == 0 && c1 == 0) return 0;
    // Each pass moves one end onto a border; eight passes move both ends past every border.
    for (int passe = 0; passe < 8; ++passe) {
        // A shared bit means both ends lie beyond the same side, so nothing can cross the
        // rectangle.
        if (c0 & c1) return 1;
        if (c0 == 0 && c1 == 0) return -1;
        const bool premier = c0 != 0;
        XPoint2& p = premier ? out[0] : out[1];
        const XPoint2& q = premier ? out[1] : out[0];
        const int c = premier ? c0 : c1;
        // The other end lacks this bit, so the two ends differ on this axis and the division is
        // never by zero. The other coordinate is computed first because it needs the old value.
        // With xMin = 0, cutting (-5, 0) to (5, 10) gives y = 0 + 10 * 5 / 10 = 5, then x = 0.
        if (c & 1) {
            p.y = p.y + (q.y - p.y) * (r.xMin - p.x) / (q.x - p.x);
            p.x = r.xMin;
        } else if (c & 2) {
            p.y = p.y + (q.y - p.y) * (r.xMax - p.x) / (q.x - p.x);
            p.x = r.xMax;
        } else if (c & 4) {
            p.x = p.x + (q.x - p.x) * (r.yMin - p.y) / (q.y - p.y);
            p.y = r.yMin;
        } else {
            p.x = p.x + (q.x - p.x) * (r.yMax - p.y) / (q.y - p.y);
            p.y = r.yMax;
        }
        (premier ? c0 : c1) = code(p);
    }
    return (c0 == 0 && c1 == 0) ? -1 : 1;
}

void TDessin2D::DrawRect(const Rect2* r) {
    // The forced move opens a figure of its own even if the pen is already on that corner. Each
    // side is cut separately by LineTo2; stroking the path is left to the caller.
    MoveTo2(r->xMin, r->yMin, 1);
    LineTo2(r->xMax, r->yMin);
    LineTo2(r->xMax, r->yMax);
    LineTo2(r->xMin, r->yMax);
    LineTo2(r->xMin, r->yMin);
}

// ---- Polygons

void TDessin2D::FillArea(const XPoint2* points, int32_t n) {
    if (!points || n <= 0) return;
    // The bounding box only serves to skip polygons wholly outside the clip; one that overlaps it
    // is passed on uncut.
    Rect2 boite{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 1; i < n; ++i)
        boite.AddPnt2(points[i]);
    if (boite.xMax < rectClip.xMin || boite.xMin > rectClip.xMax || boite.yMax < rectClip.yMin ||
        boite.yMin > rectClip.yMax)
        return;
    // A polygon with more points than a contour may hold is not drawn at all, rather than
    // truncated.
    if (n > GetNBPointsMaxContour() || !gBuffer2ForArea) return;
    double* xy = nullptr;
    if (gBuffer2ForArea->Lock(&xy) != 0) return;
    static_assert(sizeof(XPoint2) == 2 * sizeof(double));
    // DrawFillArea converts in place, so it works on the shared buffer and the caller's points
    // stay in user coordinates. The copy relies on XPoint2 being just two doubles.
    std::memcpy(xy, points, size_t(n) * sizeof(XPoint2));
    DrawFillArea(xy, n);
    gBuffer2ForArea->Unlock();
}

void TDessin2D::DrawFillArea(double* xy, int32_t n) {
    // The count is handed on as a 16-bit number, hence the upper bound.
    if (n <= 0 || n > 0xFFFF) return;
    // Overwrites xy with device coordinates. One point out of range abandons the whole fill, with
    // the earlier points already converted.
    for (int32_t i = 0; i < n; ++i)
        if (UserToDeviceCoord(xy[2 * i], xy[2 * i + 1], &xy[2 * i], &xy[2 * i + 1]) != 0) return;
    FillAreaRc(uint16_t(n), xy);
}

// ---- Arcs

int16_t TDessin2D::DefArc(const XPoint2& c, const XPoint2& start, const XPoint2& end,
                          XPoint2& startOut, XPoint2& endOut, double& a0, double& a1,
                          double& radius) const {
    // The radius comes from the start point alone; the end point gives only a direction and endOut
    // is brought back onto the circle.
    radius = std::hypot(start.x - c.x, start.y - c.y);
    // Equal ends mean the full circle, which then starts at angle 0 and not at the given point.
    if (start == end) {
        a0 = 0;
        a1 = kTour;
        startOut = XPoint2(c.x + radius, c.y);
    } else {
        if (start == c || end == c) return -1;
        a0 = Direction(start.x - c.x, start.y - c.y);
        a1 = Direction(end.x - c.x, end.y - c.y);
        startOut = start;
    }
    endOut = XPoint2(c.x + radius * std::cos(a1), c.y + radius * std::sin(a1));
    // Keeps a0 <= a1 so that the sweep a1 - a0 is not negative: from 3 pi / 2 to pi / 2, a0
    // becomes -pi / 2 and the sweep is pi.
    if (a0 > a1) a0 -= kTour;
    return 0;
}

double TDessin2D::ArcInc(double sweep, double radius) const {
    const double s = double(numerateur) / double(denominateur);
    // The arc's length in pixels sets the step: about 5 pixels per piece, at least about one
    // degree, and at most 36 pieces. A full circle of 100 pixels radius is 628 pixels long, which
    // asks for some 127 pieces; the cap brings the step to 2 pi / 36, ten degrees. The result is 0
    // when a single piece is enough.
    const double longueur = radius * xPixelsParUnite * s * sweep;
    const double pas = sweep / (longueur / 5 + 1);
    const int32_t n = arrondit(sweep / std::max(pas, 0.017453292));
    if (n > 1) return sweep / std::min(n, 36);
    return 0;
}

// ---- Markers and the zoom animation

void TDessin2D::DrawMarker(const XPoint2* p, int32_t type, uint32_t colour) {
    // The negated test also rejects a NaN coordinate.
    if (!p || !(p->x >= rectClip.xMin && p->x <= rectClip.xMax && p->y >= rectClip.yMin &&
                p->y <= rectClip.yMax))
        return;
    double x = 0, y = 0;
    if (UserToDeviceCoord(p->x, p->y, &x, &y) != 0) return;
    // A marker is a figure of its own: what the path holds is stroked with its own pen first.
    TraceCheminEnCours();
    const int32_t typeAvant = typeTrait, epaisseurAvant = epaisseur;
    const uint32_t couleurAvant = couleur;
    SelectPen(0, 0, colour);
    // The figures are built in device pixels around the converted point, so a marker keeps its
    // size at every zoom.
    const auto ligne = [&](double ax, double ay, double bx, double by) {
        MoveToRc(ax, ay);
        LineToRc(bx, by);
    };
    // 1 is an upright cross, 2 a diagonal one, 3 both together, 4 a dot, 5 a diamond, 6 a square
    // outline and 7 a small filled square; another type draws nothing.
    switch (type) {
    case 1:
        ligne(x - 2, y, x + 2, y);
        ligne(x, y - 2, x, y + 2);
        break;
    case 2:
        ligne(x - 2, y - 2, x + 2, y + 2);
        ligne(x + 2, y - 2, x - 2, y + 2);
        break;
    case 3:
        ligne(x - 2, y, x + 2, y);
        ligne(x, y - 2, x, y + 2);
        ligne(x - 2, y - 2, x + 2, y + 2);
        ligne(x + 2, y - 2, x - 2, y + 2);
        break;
    case 4:
        DrawPoint(x, y);
        break;
    case 5:
        MoveToRc(x - 2, y);
        LineToRc(x, y + 2);
        LineToRc(x + 2, y);
        LineToRc(x, y - 2);
        LineToRc(x - 2, y);
        break;
    case 6:
        MoveToRc(x - 2, y + 2);
        LineToRc(x + 2, y + 2);
        LineToRc(x + 2, y - 2);
        LineToRc(x - 2, y - 2);
        LineToRc(x - 2, y + 2);
        break;
    case 7: {
        const double carre[8] = {x - 1, y + 1, x + 1, y + 1, x + 1, y - 1, x - 1, y - 1};
        FillAreaRc(4, carre);
        break;
    }
    default:
        break;
    }
    // The marker must be stroked while its own pen is still selected, before the caller's pen is
    // put back.
    TraceCheminEnCours();
    typeTrait = typeAvant;
    epaisseur = epaisseurAvant;
    couleur = couleurAvant;
}

void TDessin2D::ZoomRect(const Rect2* from, const Rect2* to, uint8_t accelerate) {
    if (!from || !to) return;
    TraceCheminEnCours();
    SetWrMode(0);
    SelectPen(0, 0, ColorFromClut(0));
    const auto etape = [&](int i) {
        // Both sums reach 136 at i = 16, so f runs from 0 to exactly 1. Accelerating, the first
        // step is 1/136 and the last 16/136; otherwise the first is 16/136 and the last 1/136.
        const int k = accelerate ? i * (i + 1) / 2 : i * (33 - i) / 2;
        const double f = double(k) / 136;
        Rect2 r;
        r.xMin = from->xMin + (to->xMin - from->xMin) * f;
        r.yMin = from->yMin + (to->yMin - from->yMin) * f;
        r.xMax = from->xMax + (to->xMax - from->xMax) * f;
        r.yMax = from->yMax + (to->yMax - from->yMax) * f;
        return r;
    };
    const auto trace = [&](const Rect2& r) {
        StartPath();
        DrawRect(&r);
        EndPath();
    };
    // Each of the 17 outlines is drawn at frame i and again six frames later, in write mode 0,
    // which is why the loop runs on to 22. The flush shows each frame as it is made.
    for (int i = 0; i <= 22; ++i) {
        if (i <= 16) trace(etape(i));
        if (i > 5) trace(etape(i - 6));
        FlushPixMap(1);
    }
}

ProcDessin* TDessin2D::GetProcDessin() const {
    // Follows modeRendu alone, without asking whether OpenGL is available; a mode outside 0 to 2
    // gives null.
    switch (modeRendu) {
    case 0:
        return procDessin;
    case 1:
        return procDessinGLS;
    case 2:
        return procDessinGL;
    default:
        return nullptr;
    }
}

// ---- OpenGL

int16_t TDessin2D::SetupOpenGL() {
    if (!proprietaire || !HasOpenGL()) return -1;
    int32_t w = 0, h = 0;
    GetGLWidthHeight(w, h);
    // The target is created on first use and then prepared again at the zone's current size on
    // each call. If that fails it is dropped, so LierContexteGL answers false until a later setup
    // succeeds.
    if (!contexteGL) contexteGL = std::make_unique<gl::Cible>();
    if (!contexteGL->Preparer(w, h)) {
        contexteGL.reset();
        return -1;
    }
    return 0;
}

void TDessin2D::CleanupOpenGL() {
    contexteGL.reset();
}

bool TDessin2D::LierContexteGL() {
    return contexteGL && contexteGL->Lier();
}

void TDessin2D::SwapBuffers() {
    if (!contexteGL || !horsEcran || !portHorsEcran) return;
    platform::graphics::Image pixels;
    // The OpenGL image is read back and drawn into the off-screen port, so the window is served
    // from the same buffer as in 2D. The rectangle first takes the size of the image read, then
    // that of the buffer shown.
    if (!contexteGL->LireDans(pixels)) return;
    LongRect tout;
    tout.right = pixels.Width();
    tout.bottom = pixels.Height();
    portHorsEcran->DrawImage(pixels, tout, tout);
    tout.right = horsEcran->Width();
    tout.bottom = horsEcran->Height();
    if (proprietaire) proprietaire->AfficherTampon(horsEcran.get(), tout);
}
