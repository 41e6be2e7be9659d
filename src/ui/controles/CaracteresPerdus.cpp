/*
 * Lists as code points the characters that Mac Roman cannot hold.
 */
#include "ui/controles/CaracteresPerdus.h"

#include "platform/text/MacRoman.h"

#include <QList>
#include <QString>

#include <cstdio>

std::string CaracteresPerdus(const std::string& utf8) {
    const QString perdus = QString::fromStdString(platform::text::Utf8SansMacRoman(utf8));
    std::string noms;
    // UCS-4 keeps a character beyond U+FFFF whole instead of naming its two surrogates.
    for (const char32_t c : perdus.toUcs4()) {
        char nom[16];
        std::snprintf(nom, sizeof nom, "U+%04X", unsigned(c));
        if (!noms.empty()) noms += ' ';
        noms += nom;
    }
    return noms;
}
