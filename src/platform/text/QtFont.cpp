#include "platform/text/QtFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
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

bool IsKnownFamily(const std::string& family) {
    if (family.empty()) return false;
    EnsureFontEngine();
    // The installed families, read once: the set of fonts does not change while the program
    // runs (it adds none of its own).
    static const QSet<QString> known = [] {
        QSet<QString> names;
        for (const QString& name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    return known.contains(QString::fromStdString(family).toCaseFolded());
}

QFont FontFor(const TextFace& face) {
    QFont font;
    // A family that is not installed leaves the default font: the toolkit's closest match would
    // be some other installed family, whichever the machine has.
    if (IsKnownFamily(face.family)) font.setFamily(QString::fromStdString(face.family));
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
