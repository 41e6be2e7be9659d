/*
 * Moves text between Mac Roman and the Qt clipboard, converting through UTF-8 both ways. Each call
 * looks the clipboard up again.
 */
#include "platform/system/Scrap.h"

#include "platform/text/MacRoman.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace platform::system {

namespace {

// The cast gives null both when no application object exists and when it is a plain
// QCoreApplication, which has no clipboard; callers must check for it.
QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

void ClearScrap() {
    if (QClipboard* clipboard = Clipboard()) clipboard->clear();
}

bool PutScrapText(std::string_view macRoman) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text::MacRomanToUtf8(macRoman)));
    return true;
}

std::string GetScrapText() {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return {};
    return text::Utf8ToMacRoman(clipboard->text().toStdString());
}

} // namespace platform::system
