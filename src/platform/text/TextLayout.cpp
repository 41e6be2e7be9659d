#include "platform/text/TextLayout.h"

#include "platform/text/QtFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace platform::text {

namespace {

bool IsLineBreak(char16_t c)
{
    return c == 10 || c == 13;
}

// Lays out one run of text without line breaks, from `start` to `end` of the whole text.
void LayoutParagraph(const QString& whole, int start, int end, const QFont& font, double scale,
                     double lineWidth, std::vector<TextLine>& lines)
{
    if (start == end) {
        lines.push_back(TextLine{start, start, 0.0, false});
        return;
    }
    const QString run = whole.mid(start, end - start);
    QTextLayout layout(run, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(lineWidth > 0.0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                       : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // Without wrapping the line still needs a width to be laid out; it breaks nowhere.
        line.setLineWidth(lineWidth > 0.0 ? lineWidth / scale : 1.0e7);
        TextLine out;
        out.start = start + line.textStart();
        out.end = start + line.textStart() + line.textLength();
        out.width = line.naturalTextWidth() * scale;
        lines.push_back(out);
    }
    layout.endLayout();
}

} // namespace

std::vector<TextLine> LayoutText(std::u16string_view text, const TextFace& face, double size,
                                 double lineWidth)
{
    EnsureFontEngine();
    // The layout is made at a large pixel size, free of any screen resolution, and its widths
    // rescaled to the asked size: advances are kept to 1/64 pixel, so this keeps them exact to
    // about 1/64000 of the size.
    constexpr int kReference = 1000;
    QFont font = FontFor(face);
    font.setPixelSize(kReference);
    const double scale = size / kReference;

    const QString whole = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<TextLine> lines;
    const int n = static_cast<int>(whole.size());
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        const bool atBreak = i < n && IsLineBreak(whole.at(i).unicode());
        if (!atBreak && i < n) {
            continue;
        }
        if (i == n && start == n && n > 0 && !lines.empty()) {
            break; // a final line break opens no further line
        }
        LayoutParagraph(whole, start, i, font, scale, lineWidth, lines);
        if (atBreak) {
            lines.back().end = i + 1;
            lines.back().hardBreak = true;
        }
        start = i + 1;
    }
    return lines;
}

std::vector<std::string> FontFamilies()
{
    EnsureFontEngine();
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) {
        families.push_back(family.toStdString());
    }
    return families;
}

std::string DefaultFontFamily()
{
    EnsureFontEngine();
    return QFontInfo(QFont()).family().toStdString();
}

std::string ClosestFontFamily(const std::string& family)
{
    if (IsKnownFamily(family)) {
        return family;
    }
    EnsureFontEngine();
    const QString found = QFontInfo(QFont(QString::fromStdString(family))).family();
    return IsKnownFamily(found.toStdString()) ? found.toStdString() : std::string();
}

} // namespace platform::text
