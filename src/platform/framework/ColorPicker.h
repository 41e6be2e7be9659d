#pragma once
// Two services of the colour chooser: the system's colour picker (the toolkit's colour dialog,
// run as a nested loop) and the colour of one pixel of the screen (a grab of one pixel where the
// windowing system allows it). Tests install their own.

#include "platform/framework/ViewPoint.h"
#include "platform/graphics/RGBColor.h"

#include <optional>
#include <string>
#include <vector>

namespace framework {

class ColorPicker {
public:
    virtual ~ColorPicker() = default;
    // The colour the user picked starting from initial; empty when cancelled.
    virtual std::optional<RGBColor> Pick(const std::string& prompt, const RGBColor& initial) = 0;
};

class ScreenPixel {
public:
    virtual ~ScreenPixel() = default;
    // The colour (0x00RRGGBB) of the screen pixel at the global point; empty when the screen
    // cannot be read there.
    virtual std::optional<uint32_t> At(ViewPoint global) = 0;
};

// The services in use (the toolkit's unless others are installed; null puts them back).
void InstallColorPicker(ColorPicker* picker);
ColorPicker& CurrentColorPicker();
void InstallScreenPixel(ScreenPixel* pixel);
ScreenPixel& CurrentScreenPixel();

// For tests: answers from a list (a colour, or empty for a cancel) and records what it was asked.
class ScriptedColorPicker : public ColorPicker {
public:
    std::optional<RGBColor> Pick(const std::string& prompt, const RGBColor& initial) override;
    std::vector<std::optional<RGBColor>> answers;
    std::vector<RGBColor> asked;
};

// For tests: every pixel has one colour (none: the screen cannot be read).
class FixedScreenPixel : public ScreenPixel {
public:
    std::optional<uint32_t> At(ViewPoint) override { return colour; }
    std::optional<uint32_t> colour;
};

} // namespace framework
