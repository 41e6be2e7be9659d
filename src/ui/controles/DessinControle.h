#pragma once
// The drawing device of a control's own pictures (the items of the grid choosers): a drawing of
// the document kind on a picture of the control's size, in pixels, its origin at a chosen pixel
// (the centre of the picture at first) and its y axis upwards, so that the items are drawn with
// the pens, line types, thicknesses and brushes of the elements themselves.

#include "drawing/TDessin.h"
#include "drawing/VueDessin.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/Port.h"

#include <QRectF>

#include <memory>

class QPainter;

namespace ui {

class DessinControle : public VueDessin {
public:
    // A picture of that size filled with the background colour (0x00RRGGBB).
    DessinControle(int largeur, int hauteur, uint32_t fond);
    ~DessinControle() override;

    TDessin& Dessin() { return *fDessin; }
    platform::graphics::Image& Image() { return fImage; }
    int Largeur() const { return fImage.Width(); }
    int Hauteur() const { return fImage.Height(); }

    // A drawing pass over the whole picture (erased to the background first), and its end.
    void Debut();
    void Fin();
    // The origin of the drawing's coordinates at the pixel (x, y) of the picture (x right, y
    // down from its top-left corner).
    void Origine(double x, double y);
    double OrigineX() const { return fOx; }
    double OrigineY() const { return fOy; }
    // The rectangle between two points of the drawing's coordinates (x right, y up from the
    // origin), in pixels of the picture.
    QRectF Pixels(double x0, double y0, double x1, double y1) const;
    // A painter on the picture, for what the drawing device does not draw (texts, colour
    // swatches); valid during a pass.
    QPainter& Painter();

    platform::graphics::Port* Focus() override { return fPort.get(); }
    void AfficherTampon(const platform::graphics::Image*, const LongRect&) override {}

private:
    platform::graphics::Image fImage;
    std::unique_ptr<platform::graphics::Port> fPort;
    std::unique_ptr<TDessin> fDessin;
    uint32_t fFond;
    double fOx = 0;
    double fOy = 0;
};

} // namespace ui
