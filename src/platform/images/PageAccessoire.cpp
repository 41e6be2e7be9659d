/*
 * Measures and draws PDF pages and image files, opening the file afresh in a call and caching no
 * document or picture between calls. Both drawing functions turn their content into a QImage and
 * hand it to Poser, which alone knows how a placement becomes a painter transform, clip and blend.
 * ClipPolygone is separate: it narrows the port's clip while it lives, and the clip of a placement
 * drawn meanwhile intersects with it.
 */
#include "platform/images/PageAccessoire.h"

#include "platform/graphics/Port.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QVariant>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace platform::images {

namespace {

// The largest side of a rendered page: beyond it the page is rendered smaller and scaled up.
constexpr double kCoteMax = 4096;

// A file that cannot be read is answered by the caller (the accessory draws nothing): Poppler's
// own messages are not shown.
void SansMessage(const QString&, const QVariant&) {}

std::unique_ptr<Poppler::Document> Ouvrir(const std::filesystem::path& chemin) {
    // Installed before the load, so that errors met while opening go to SansMessage too.
    Poppler::setDebugErrorFunction(SansMessage, QVariant());
    std::unique_ptr<Poppler::Document> doc =
        Poppler::Document::load(QString::fromStdString(chemin.string()));
    if (!doc || doc->isLocked()) return nullptr;
    return doc;
}

// Draws the image (w x h content units at `parUnite` image pixels per unit) centred at the
// placement.
void Poser(graphics::Port& port, const QImage& image, double w, double h,
           const Placement& placement) {
    QPainter& p = port.Painter();
    p.save();
    // Six numbers make three points, the fewest that enclose an area. The clip is set before the
    // translate, rotate and scale below, so the polygon is not moved or turned with the content.
    if (placement.clip.size() >= 6) {
        QPolygonF poly;
        for (size_t i = 0; i + 1 < placement.clip.size(); i += 2)
            poly << QPointF(placement.clip[i], placement.clip[i + 1]);
        QPainterPath chemin;
        chemin.addPolygon(poly);
        chemin.closeSubpath();
        p.setClipPath(chemin, Qt::IntersectClip);
    }
    p.setCompositionMode(placement.multiplier ? QPainter::CompositionMode_Multiply
                                              : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.translate(placement.x, placement.y);
    // The screen's y runs downwards: counterclockwise on the screen is a negative turn here.
    p.rotate(-placement.rotation * 180 / std::numbers::pi);
    // Painter transforms apply to the content in reverse order: it is scaled about its own centre,
    // then turned, then moved to x, y. The rectangle drawn next is centred on the origin for that
    // reason.
    p.scale(placement.echelle, placement.echelle);
    p.drawImage(QRectF(-w / 2, -h / 2, w, h), image);
    p.restore();
}

} // namespace

int32_t NombrePagesPdf(const std::filesystem::path& chemin) {
    std::unique_ptr<Poppler::Document> doc = Ouvrir(chemin);
    return doc ? int32_t(doc->numPages()) : 0;
}

bool DessinerPagePdf(graphics::Port& port, const std::filesystem::path& chemin, int32_t page,
                     bool mediaBox, const Placement& placement) {
    if (!port.IsActive()) return false;
    std::unique_ptr<Poppler::Document> doc = Ouvrir(chemin);
    // Pages count from 1 here and from 0 in Poppler: page 3 is index 2.
    if (!doc || page < 1 || page > doc->numPages()) return false;
    std::unique_ptr<Poppler::Page> p = doc->page(page - 1);
    if (!p) return false;
    // Poppler renders the page's crop box; the media box is taken as the same size (Poppler's Qt
    // binding does not render outside the crop box).
    (void)mediaBox;
    const QSizeF taille = p->pageSizeF(); // points
    if (taille.width() <= 0 || taille.height() <= 0) return false;
    // At 72 dpi a point is one pixel. The sign of echelle is left to Poser, where a negative scale
    // on both axes is a half turn.
    double dpi = 72 * std::fabs(placement.echelle);
    const double cote = std::max(taille.width(), taille.height()) * dpi / 72;
    // An 842-point side at echelle 10 would be 8420 pixels: dpi falls from 720 to about 350 and
    // the side to 4096.
    if (cote > kCoteMax) dpi *= kCoteMax / cote;
    if (dpi <= 0) return false;
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    const QImage image = p->renderToImage(dpi, dpi);
    if (image.isNull()) return false;
    // The size goes in points, not image pixels, so a page rendered smaller still fills the same
    // place.
    Poser(port, image, taille.width(), taille.height(), placement);
    return true;
}

bool TailleContenu(const std::filesystem::path& chemin, bool pdf, int32_t page, double* w,
                   double* h) {
    if (pdf) {
        std::unique_ptr<Poppler::Document> doc = Ouvrir(chemin);
        if (!doc || doc->numPages() < 1) return false;
        // Unlike DessinerPagePdf, which refuses a page out of range, this takes the nearest: of 5
        // pages, 0 gives 1 and 9 gives 5.
        const int32_t n = page < 1 ? 1 : std::min<int32_t>(page, doc->numPages());
        std::unique_ptr<Poppler::Page> p = doc->page(n - 1);
        if (!p) return false;
        const QSizeF taille = p->pageSizeF();
        // Written as a negated test so that a NaN size is refused as well.
        if (!(taille.width() > 0) || !(taille.height() > 0)) return false;
        *w = taille.width();
        *h = taille.height();
        return true;
    }
    QImageReader lecteur(QString::fromStdString(chemin.string()));
    lecteur.setAutoTransform(true);
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty()) return false;
    *w = taille.width();
    *h = taille.height();
    return true;
}

bool DessinerImage(graphics::Port& port, const std::filesystem::path& chemin,
                   const Placement& placement) {
    if (!port.IsActive()) return false;
    QImageReader lecteur(QString::fromStdString(chemin.string()));
    lecteur.setAutoTransform(true);
    const QImage image = lecteur.read();
    if (image.isNull()) return false;
    Poser(port, image, image.width(), image.height(), placement);
    return true;
}

struct ClipPolygone::Etat {
    // Stays null when the constructor set no clip, which tells the destructor to restore nothing.
    QPainter* painter = nullptr;
    bool avait = false;
    QPainterPath ancien;
};

ClipPolygone::ClipPolygone(graphics::Port& port, const std::vector<double>& xy)
    : fEtat(std::make_unique<Etat>()) {
    if (xy.size() < 6) return;
    QPainter& p = port.Painter();
    if (!p.isActive()) return;
    fEtat->painter = &p;
    fEtat->avait = p.hasClipping();
    if (fEtat->avait) fEtat->ancien = p.clipPath();
    QPolygonF poly;
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        poly << QPointF(xy[i], xy[i + 1]);
    QPainterPath chemin;
    chemin.addPolygon(poly);
    chemin.closeSubpath();
    // Without an earlier clip there is nothing to intersect with, so the polygon becomes the whole
    // clip.
    p.setClipPath(chemin, fEtat->avait ? Qt::IntersectClip : Qt::ReplaceClip);
}

// The old path is in the painter's logical coordinates, so the transform must be the same here as
// at construction, and the painter must still exist. Nested objects have to end in reverse order,
// as each puts back the clip it found.
ClipPolygone::~ClipPolygone() {
    if (!fEtat->painter) return;
    if (fEtat->avait)
        fEtat->painter->setClipPath(fEtat->ancien);
    else
        fEtat->painter->setClipping(false);
}

} // namespace platform::images
