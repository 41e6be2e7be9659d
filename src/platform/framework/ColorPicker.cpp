/*
 * Answers the colour chooser's two questions through replaceable services: the installed one when
 * there is one, else one built on Qt. Installed pointers are kept but not owned, so a service must
 * be uninstalled with null before it is destroyed.
 */
#include "platform/framework/ColorPicker.h"

#include "platform/framework/TEventLoop.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace framework {

namespace {

class QtColorPicker : public ColorPicker {
public:
    std::optional<RGBColor> Pick(const std::string& prompt, const RGBColor& initial) override {
        const QColor start = QColor::fromRgba64(initial.red, initial.green, initial.blue);
        QColor picked;
        {
            // getColor runs its own event loop until the dialog closes, so the scope lasts exactly
            // as long as that call.
            TEventLoop::NestedLoopScope nested(gDispatcher);
            picked = QColorDialog::getColor(start, nullptr, QString::fromStdString(prompt));
        }
        if (!picked.isValid()) return std::nullopt;
        const QRgba64 c = picked.rgba64();
        return RGBColor{c.red(), c.green(), c.blue()};
    }
};

class QtScreenPixel : public ScreenPixel {
public:
    std::optional<uint32_t> At(ViewPoint global) override {
        QScreen* screen = QGuiApplication::screenAt(QPoint(global.h, global.v));
        if (!screen) return std::nullopt;
        // The grab takes coordinates relative to the screen: on a screen whose left edge is at
        // 1920, global 2000 becomes 80.
        const QPoint origin = screen->geometry().topLeft();
        const QPixmap grab =
            screen->grabWindow(0, global.h - origin.x(), global.v - origin.y(), 1, 1);
        if (grab.isNull()) return std::nullopt;
        // Drops the alpha byte: 0xFF336699 becomes 0x00336699.
        return grab.toImage().pixel(0, 0) & 0xFFFFFFu;
    }
};

ColorPicker* gPicker = nullptr;
ScreenPixel* gPixel = nullptr;

} // namespace

void InstallColorPicker(ColorPicker* picker) {
    gPicker = picker;
}

ColorPicker& CurrentColorPicker() {
    static QtColorPicker real;
    return gPicker ? *gPicker : real;
}

void InstallScreenPixel(ScreenPixel* pixel) {
    gPixel = pixel;
}

ScreenPixel& CurrentScreenPixel() {
    static QtScreenPixel real;
    return gPixel ? *gPixel : real;
}

std::optional<RGBColor> ScriptedColorPicker::Pick(const std::string&, const RGBColor& initial) {
    asked.push_back(initial);
    // Answers are used up in order; once none is left, a further question counts as cancelled.
    if (answers.empty()) return std::nullopt;
    const std::optional<RGBColor> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

} // namespace framework
