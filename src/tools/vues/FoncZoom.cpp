/*
 * Turns clicks into a new scale and centre for the drawing, in three tools that share one pattern.
 * While the cursor moves, Reticule2 draws or previews the outcome from the clicks so far; once the
 * clicks are in, Do clears the click count, changes the drawing and ends in Appliquer, which
 * refreshes the scroll bars and the view. The exact ratio stays in the drawing's numerateur and
 * denominateur, so code that measures against the current scale must run before SetScale replaces
 * it.
 */
#include "tools/vues/FoncZoom.h"

#include "drawing/TDessin.h"
#include "foundation/Rect2.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int64_t kMax32 = INT32_MAX;

// The cross through k as wide and as high as the visible rectangle.
void TracerCroix(TDessin& dessin, const XPoint2& k) {
    // Each arm is the full width or height long, not half of it, so the cross still reaches every
    // edge of the view when k lies in a corner.
    const double w = dessin.rectVisible.xMax - dessin.rectVisible.xMin;
    const double h = dessin.rectVisible.yMax - dessin.rectVisible.yMin;
    dessin.StartPath();
    dessin.MoveTo2(k.x - w, k.y, 1);
    dessin.LineTo2(k.x + w, k.y);
    dessin.MoveTo2(k.x, k.y - h, 1);
    dessin.LineTo2(k.x, k.y + h);
    dessin.EndPath();
}

void TracerRect(TDessin& dessin, const Rect2& r) {
    dessin.StartPath();
    dessin.DrawRect(&r);
    dessin.EndPath();
}

// After a change of scale: the view stored, the scroll bars and the main view follow.
void Appliquer(FonctionHote* doc, TDessin& dessin) {
    dessin.SetPhotoScale();
    // Without a document only the drawing's own state is brought up to date; there are no scroll
    // bars or views to refresh.
    if (!doc) return;
    doc->UpdateScrolls();
    doc->RedessinerVue(0);
}

} // namespace

// Dividing d first keeps the numbers small: 1/10 times 5 gives 1/2, while 1/3 times 2 has to give
// 2/3. With d positive, d % k is 0 only when k <= d, so d never becomes 0. The product is formed
// in 64 bits and compared before it is narrowed back.
bool ZoomerEchelle(int32_t& n, int32_t& d, int64_t k) {
    if (k < 1) return false;
    if (d % k == 0) {
        d = int32_t(d / k);
        return true;
    }
    if (int64_t(n) * k > kMax32) return false;
    n = int32_t(int64_t(n) * k);
    return true;
}

// Mirror of ZoomerEchelle: 5/1 divided by 5 gives 1/1, and 1/2 divided by 2 gives 1/4.
bool DezoomerEchelle(int32_t& n, int32_t& d, int64_t k) {
    if (k < 1) return false;
    if (n % k == 0) {
        n = int32_t(n / k);
        return true;
    }
    if (int64_t(d) * k > kMax32) return false;
    d = int32_t(int64_t(d) * k);
    return true;
}

// ---- FoncZoom

FoncZoom::FoncZoom() {
    fNumero = cmd::kZoomRectangle;
    fNbClickMax = 2;
    fWantsMouseUp = 1;
    fPointIdem = 0;
}

bool FoncZoom::AvecSnapSpecial(uint32_t* mask) {
    if (mask) *mask = 0;
    return true;
}

// Grows the shorter side, never shrinks the longer, so both corners stay inside. In a 200 x 100
// view, corners (0,0) and (40,40) give hw = hh = 20; since 20/100 > 20/200, hw becomes 40 and the
// result runs from (-20,0) to (60,40). A flat drag works too, as its zero side is rebuilt from the
// other. On false, out is left untouched.
bool FoncZoom::GetRectZoom(Rect2* out, const XPoint2& a, const XPoint2& b) const {
    TDessin* dessin = GetDessin();
    if (!dessin || !out) return false;
    const double dx = a.x - b.x, dy = a.y - b.y;
    if (std::fabs(dx) + std::fabs(dy) == 0) return false;
    const double W = dessin->rectVisible.xMax - dessin->rectVisible.xMin;
    const double H = dessin->rectVisible.yMax - dessin->rectVisible.yMin;
    double hw = std::fabs(dx) / 2, hh = std::fabs(dy) / 2;
    if (W <= 0 || H <= 0) return false;
    if (hh / H > hw / W)
        hw = W * hh / H;
    else
        hh = H * hw / W;
    const XPoint2 m((a.x + b.x) / 2, (a.y + b.y) / 2);
    out->xMin = m.x - hw;
    out->yMin = m.y - hh;
    out->xMax = m.x + hw;
    out->yMax = m.y + hh;
    return true;
}

void FoncZoom::Reticule2(XPoint3&) {
    TDessin* dessin = GetDessin();
    // Nothing is drawn before the first click, because the rectangle needs a fixed corner.
    if (!dessin || fNbClick < 1) return;
    const XPoint2 k = GetLastPnt2();
    XPoint2 premier;
    GetPntP(&premier, 1);
    Rect2 r;
    if (GetRectZoom(&r, k, premier))
        TracerRect(*dessin, r);
    else
        TracerCroix(*dessin, k);
}

int16_t FoncZoom::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint2 a, b;
    GetPntP(&a, 1);
    GetPntP(&b, 2);
    Rect2 cible;
    if (GetRectZoom(&cible, a, b)) {
        const Rect2 visible = dessin->rectVisible;
        dessin->ZoomRect(&cible, &visible, 1);
    }
    // The corners may be clicked in any order: (10,2) and (4,8) become (4,2) and (10,8).
    const XPoint2 mini(std::fmin(a.x, b.x), std::fmin(a.y, b.y));
    const XPoint2 maxi(std::fmax(a.x, b.x), std::fmax(a.y, b.y));
    // The qualified name picks the two-corner version of TDessin2D, and receives the corners as
    // clicked, not the widened rectangle.
    dessin->TDessin2D::SetScale(&mini, &maxi, 1);
    Appliquer(fDoc, *dessin);
    return 0;
}

// ---- FoncZoomP

FoncZoomP::FoncZoomP(uint32_t number) {
    fNumero = number;
    fNbClickMax = 1;
    fPointIdem = 0;
}

int16_t FoncZoomP::IFoncZoomP(FonctionHote* document, uint32_t number, uint32_t factor) {
    fFacteur = factor;
    return IFonction(document, number);
}

// Sized from the current view and scale, so it is only right before the scale changes. A factor of
// 5 in a view 200 wide gives hw = 20, a target 40 wide. For kEchelleUnClic at scale 1/10 the same
// view gives hw = 10, the 20 units that fit at 1/1. A zero factor collapses the rectangle onto c.
Rect2 FoncZoomP::RectCible(const XPoint2& c) const {
    Rect2 r;
    TDessin* dessin = GetDessin();
    if (!dessin) return r;
    const double W = dessin->rectVisible.xMax - dessin->rectVisible.xMin;
    const double H = dessin->rectVisible.yMax - dessin->rectVisible.yMin;
    double hw = 0, hh = 0;
    if (fNumero == cmd::kEchelleUnClic) {
        const double s = double(dessin->numerateur) / double(dessin->denominateur);
        hw = W * s / 2;
        hh = H * s / 2;
    } else if (fFacteur != 0) {
        hw = W / (2.0 * fFacteur);
        hh = H / (2.0 * fFacteur);
    }
    r.xMin = c.x - hw;
    r.yMin = c.y - hh;
    r.xMax = c.x + hw;
    r.yMax = c.y + hh;
    return r;
}

void FoncZoomP::Reticule2(XPoint3&) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    const XPoint2 k = GetLastPnt2();
    TracerRect(*dessin, RectCible(k));
    TracerCroix(*dessin, k);
}

int16_t FoncZoomP::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint2 c;
    GetPntP(&c, 1);
    // Working on copies leaves the drawing untouched when the zoom is refused. A factor of 1
    // passes with the ratio unchanged, so the view is only recentred.
    int32_t n = dessin->numerateur, d = dessin->denominateur;
    if (fNumero == cmd::kEchelleUnClic) {
        n = 1;
        d = 1;
    } else if (!ZoomerEchelle(n, d, fFacteur)) {
        if (fDoc) fDoc->AfficheMessageSon(kMessageZoomImpossible, kSonEchec);
        return 0;
    }
    const Rect2 cible = RectCible(c);
    const Rect2 visible = dessin->rectVisible;
    dessin->ZoomRect(&cible, &visible, 1);
    dessin->SetScale(&c, n, d, 1);
    Appliquer(fDoc, *dessin);
    return 0;
}

// ---- FoncZoomD

FoncZoomD::FoncZoomD() {
    fNumero = cmd::kZoomDynamique;
    fNbClickMax = 2;
    fPointIdem = 0;
}

// The height difference times the scale is the distance in device units. At 1/10 in a view 600
// high, moving up 3000 gives 1 + 2 * 3000 * 0.1 / 600 = 2; moving down as far gives 0. Without a
// drawing or a positive height the factor is neutral.
double FoncZoomD::Facteur(const XPoint2& b) const {
    TDessin* dessin = GetDessin();
    if (!dessin) return 1.0;
    XPoint2 a;
    GetPnt2(&a, 1);
    const double s = double(dessin->numerateur) / double(dessin->denominateur);
    const double hauteur = dessin->zoneDevice.bottom - dessin->zoneDevice.top;
    if (!(hauteur > 0)) return 1.0;
    // Half the view's height upward doubles the scale.
    return 1 + 2 * (b.y - a.y) * s / hauteur;
}

void FoncZoomD::Reticule2(XPoint3&) {
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1) return;
    fCentreSauve = dessin->centre;
    fNumSauve = dessin->numerateur;
    fDenSauve = dessin->denominateur;
    XPoint2 a;
    GetPnt2(&a, 1);
    fFacteur = Facteur(GetLastPntP());
    const double s = double(fNumSauve) / double(fDenSauve);
    // A ratio of 0 or less is refused: the preview shows the scale as it is.
    dessin->TDessin2D::SetScale(&a, fFacteur * s, 0);
    dessin->SetPhotoScale();
    if (fDoc) fDoc->RedessinerVue(0);
    // Putting the saved centre and ratio back after each preview keeps the next factor measured
    // from the starting scale; otherwise successive moves would compound.
    dessin->SetScale(&fCentreSauve, fNumSauve, fDenSauve, 0);
    dessin->SetPhotoScale();
}

int16_t FoncZoomD::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint2 a, b;
    GetPnt2(&a, 1);
    GetPnt2(&b, 2);
    // The factor of the click itself (the last preview's, when the cursor moved there).
    fFacteur = Facteur(b);
    const double s = double(dessin->numerateur) / double(dessin->denominateur);
    dessin->TDessin2D::SetScale(&a, s * fFacteur, 0);
    Appliquer(fDoc, *dessin);
    return 0;
}
