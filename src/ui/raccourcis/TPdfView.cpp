/*
 * Draws one page of the built-in shortcut PDF at the view's zoom. The bytes come from
 * RaccourciPdf, either the built-in sheet or a replacement, and GetPDFDocument parses them once
 * into a cache shared by every view. Page count, page size and drawing all go through that cache,
 * while the page and scale belong to each view.
 */
#include "ui/raccourcis/TPdfView.h"

#include <poppler-qt6.h>

#include <QImage>
#include <QPainter>

#include <cmath>

// The sheet generated at build time (RaccourciPdf.cpp in the build folder).
extern const unsigned char kRaccourciPdf[];
extern const std::size_t kRaccourciPdfTaille;

namespace ui {

namespace {

std::optional<std::string>& Remplacement() {
    static std::optional<std::string> bytes;
    return bytes;
}

struct DocumentCache {
    // A view of the bytes, not a copy; it serves to recognise the source already read.
    std::string_view source;
    std::unique_ptr<Poppler::Document> document;
    bool lu = false;
};

DocumentCache& Cache() {
    static DocumentCache cache;
    return cache;
}

} // namespace

std::string_view RaccourciPdf() {
    // A replacement that is set but empty still counts, and gives no document at all.
    if (Remplacement()) return *Remplacement();
    return std::string_view(reinterpret_cast<const char*>(kRaccourciPdf), kRaccourciPdfTaille);
}

void RemplacerRaccourciPdf(std::optional<std::string> bytes) {
    Remplacement() = std::move(bytes);
    // The cache is cleared explicitly because GetPDFDocument compares only address and size, and
    // new bytes of equal length could sit at the same address.
    Cache() = DocumentCache();
}

} // namespace ui

TPdfView::TPdfView() {
    // Tenths again: 10 is a zoom of 1, one pixel per point.
    fScale = ELong(10);
    fScale.SetLimits(kScaleMin, kScaleMax);
}

TPdfView::~TPdfView() {
    // The widget may outlive the view, so it is told to drop its pointer back.
    if (auto* peer = dynamic_cast<framework::ViewPeer*>(GetPeer())) peer->Forget();
}

Poppler::Document* TPdfView::GetPDFDocument() {
    ui::DocumentCache& cache = ui::Cache();
    const std::string_view bytes = ui::RaccourciPdf();
    // `lu` also remembers a failed read, so unreadable bytes are not parsed again at every draw.
    if (!cache.lu || cache.source.data() != bytes.data() || cache.source.size() != bytes.size()) {
        cache.lu = true;
        cache.source = bytes;
        cache.document.reset();
        if (!bytes.empty()) {
            cache.document = Poppler::Document::loadFromData(
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            // A document that needs a password is treated as no document.
            if (cache.document && cache.document->isLocked()) cache.document.reset();
        }
    }
    return cache.document.get();
}

int32_t TPdfView::GetPageCount() {
    Poppler::Document* document = GetPDFDocument();
    return document ? document->numPages() : 0;
}

std::optional<std::pair<double, double>> TPdfView::GetPageSize(int32_t page) {
    Poppler::Document* document = GetPDFDocument();
    if (!document || page < 1 || page > document->numPages()) return std::nullopt;
    // Pages count from 1 here and from 0 in Poppler.
    const std::unique_ptr<Poppler::Page> p = document->page(page - 1);
    if (!p) return std::nullopt;
    const QSizeF size = p->pageSizeF();
    return std::make_pair(size.width(), size.height());
}

void TPdfView::Draw(QPainter& painter, const LongRect&) {
    Poppler::Document* document = GetPDFDocument();
    if (!document || fPage < 1 || fPage > document->numPages()) return;
    const std::unique_ptr<Poppler::Page> page = document->page(fPage - 1);
    if (!page) return;
    // A scale of 15 gives s = 1.5, so the page is rendered at 108 dots per inch.
    const double s = double(int32_t(fScale)) / 10.0;
    const QSizeF points = page->pageSizeF();
    // Rendered at 72 dots per inch times the scale: one point is s pixels.
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    const QImage image = page->renderToImage(72.0 * s, 72.0 * s);
    const QRectF box(0, 0, points.width() * s, points.height() * s);
    // The white sheet is painted first and remains when rendering gives no image.
    painter.fillRect(box, Qt::white);
    if (!image.isNull()) painter.drawImage(QPointF(0, 0), image);
}

QWidget* TPdfView::MakePeer(QWidget* parent) {
    return new framework::ViewPeer(parent, this);
}
