#include "platform/text/TextDraw.h"

#include "platform/graphics/Port.h"
#include "platform/text/QtFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <cmath>

namespace platform::text {

namespace {

// Texts beyond this size in pixels are not drawn: they would span far more than any surface.
constexpr double kTailleMax = 32767;

// Spreads the run to `width` (glyph-space pixels): the word gaps inside the run, trailing spaces
// left out, share the extra space; a run of one word shares it between its letters.
void Justifier(QFont& font, const QString& run, double width, QPaintDevice* device) {
    qsizetype fin = run.size();
    while (fin > 0 && run[fin - 1] == QLatin1Char(' '))
        --fin;
    if (fin == 0) return;
    const QString mots = run.left(fin);
    const double naturel = QFontMetricsF(font, device).horizontalAdvance(mots);
    const double extra = width - naturel;
    if (!(extra > 0)) return;
    const qsizetype ecarts = mots.count(QLatin1Char(' '));
    if (ecarts > 0)
        font.setWordSpacing(extra / double(ecarts));
    else if (mots.size() > 1)
        font.setLetterSpacing(QFont::AbsoluteSpacing, extra / double(mots.size() - 1));
}

} // namespace

FontMetrics MeasureFont(const TextFace& face, double size) {
    if (!(size > 0) || !std::isfinite(size)) return {};
    EnsureFontEngine();
    QFont font = FontFor(face);
    font.setPixelSize(1000);
    const QFontMetricsF m(font);
    return {m.ascent() * size / 1000, m.descent() * size / 1000};
}

double DrawText(graphics::Port& port, std::u16string_view text, const TextFace& face, double size,
                const TextPlacement& where) {
    if (text.empty() || !(size > 0) || size > kTailleMax || !port.IsActive()) return 0;
    // An origin off every surface, or not a number, draws nothing.
    if (!(std::fabs(where.x) <= 1e6) || !(std::fabs(where.y) <= 1e6)) return 0;
    if (!std::isfinite(where.rotation) || !std::isfinite(where.upAngle) ||
        !std::isfinite(where.scaleX))
        return 0;
    EnsureFontEngine();
    QPainter& painter = port.Painter();
    QFont font = FontFor(face);
    // Point sizes follow the device's resolution: this one makes the size a pixel size.
    font.setPointSizeF(size * 72.0 / painter.device()->logicalDpiY());
    font.setStyleStrategy(QFont::NoAntialias);
    const QString run = QString::fromUtf16(text.data(), qsizetype(text.size()));
    if (where.justifyWidth > 0 && std::isfinite(where.justifyWidth) && where.scaleX > 0)
        Justifier(font, run, where.justifyWidth / where.scaleX, painter.device());

    // Glyph space (x along the baseline, y downwards) to the port: stretch and slant, then the
    // baseline's turn, then the origin.
    const double c = std::cos(where.upAngle), s = std::sin(where.upAngle);
    const QTransform slant(where.scaleX, 0, -c, s, 0, 0);
    QTransform turn;
    turn.rotateRadians(-where.rotation);
    const QTransform place = QTransform::fromTranslate(where.x, where.y);

    painter.save();
    painter.setTransform(slant * turn * place);
    painter.setFont(font);
    const bool invert = port.GetWriteMode() == graphics::WriteMode::Xor;
    const uint32_t rgb = invert ? 0xFFFFFF : where.colour;
    painter.setPen(QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)));
    painter.drawText(QPointF(0, 0), run);
    painter.restore();
    return QFontMetricsF(font, painter.device()).horizontalAdvance(run) * where.scaleX;
}

} // namespace platform::text
