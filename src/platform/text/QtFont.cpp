#include "platform/text/QtFont.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>

namespace platform::text {

void EnsureFontEngine() {
    if (QCoreApplication::instance() != nullptr) return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kor";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* headless = new QGuiApplication(argc, argv);
    (void)headless;
}

QFont FontFor(const TextFace& face) {
    QFont font;
    if (!face.family.empty()) font.setFamily(QString::fromStdString(face.family));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setUnderline(face.underline);
    if (face.condensed)
        font.setStretch(QFont::Condensed);
    else if (face.extended)
        font.setStretch(QFont::Expanded);
    return font;
}

} // namespace platform::text
