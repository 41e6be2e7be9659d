/*
 * Gives a control an off-screen picture to draw on with the document's drawing engine. The image,
 * its port and the TDessin are set up together, then Origine places the coordinates; drawing goes
 * between Debut and Fin.
 */
#include "ui/controles/DessinControle.h"

#include "foundation/XPoint2.h"

#include <QPainter>

#include <algorithm>

namespace ui {

DessinControle::DessinControle(int largeur, int hauteur, uint32_t fond)
    : fImage(std::max(1, largeur), std::max(1, hauteur)), fFond(fond) {
    fImage.Fill(0xFF000000u | fond);
    fPort = std::make_unique<platform::graphics::Port>(fImage);
    fDessin = std::make_unique<TDessin>();
    fDessin->ITDessinDevice(this, 0, 0);
    fDessin->SetDrawingMode(0);
    // The drawing keeps the address of the member, not a copy of the colour.
    fDessin->couleurFond = &fFond;
    fDessin->SetDrawArea(int16_t(fImage.Width()), int16_t(fImage.Height()));
    Origine(fImage.Width() / 2.0, fImage.Height() / 2.0);
}

DessinControle::~DessinControle() = default;

void DessinControle::Debut() {
    fDessin->BeginDrawing(1);
}

void DessinControle::Fin() {
    fDessin->EndDrawing(nullptr);
}

void DessinControle::Origine(double x, double y) {
    fOx = x;
    fOy = y;
    // The picture's centre in drawing coordinates: for 100 x 60 pixels with the origin at (10,
    // 50), it is (40, 20).
    const XPoint2 centre(fImage.Width() / 2.0 - x, y - fImage.Height() / 2.0);
    fDessin->SetScale(&centre, 1, 1, 0);
}

QRectF DessinControle::Pixels(double x0, double y0, double x1, double y1) const {
    const double left = fOx + std::min(x0, x1), right = fOx + std::max(x0, x1);
    const double top = fOy - std::max(y0, y1), bottom = fOy - std::min(y0, y1);
    return QRectF(left, top, right - left, bottom - top);
}

QPainter& DessinControle::Painter() {
    return fPort->Painter();
}

} // namespace ui
