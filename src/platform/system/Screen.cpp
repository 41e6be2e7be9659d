/*
 * Answers the main screen's depth from the override if set, else from Qt's primary screen, else
 * 32, which also covers a session with no screen.
 */
#include "platform/system/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::system {
namespace {
std::optional<int16_t> gDepth;
} // namespace

int16_t MainScreenDepth() {
    if (gDepth) return *gDepth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) return int16_t(screen->depth());
    }
    return 32;
}

void OverrideMainScreenDepth(std::optional<int16_t> depth) {
    gDepth = depth;
}

} // namespace platform::system
