#pragma once
// Text drawing on a port: one run of text in a face and size, placed by its baseline origin,
// turned, slanted and stretched, never anti-aliased.

#include "platform/text/TextLayout.h"

#include <cstdint>
#include <numbers>
#include <string_view>

namespace platform::graphics {
class Port;
}

namespace platform::text {

struct TextPlacement {
    // The origin of the baseline, in the port's pixels (y downwards).
    double x = 0;
    double y = 0;
    // The baseline's angle in radians, counterclockwise as seen on the screen.
    double rotation = 0;
    // The angle in radians from the baseline to the glyphs' up direction, counterclockwise as
    // seen on the screen: pi / 2 for upright glyphs, other values slant them.
    double upAngle = std::numbers::pi / 2;
    // The horizontal stretch of the glyphs along the baseline.
    double scaleX = 1;
    // 0x00RRGGBB; in the port's exclusive-or mode the glyphs invert what lies below them.
    uint32_t colour = 0;
    // Above 0: the run is spread to this advance in pixels (full justification). The extra
    // space goes to the gaps between words, or between letters in a run of one word; trailing
    // spaces take none. A run already as wide is drawn as it is.
    double justifyWidth = 0;
};

// The ascent and descent of the face's font at `size` pixels.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};
FontMetrics MeasureFont(const TextFace& face, double size);

// Draws the text at `size` pixels; answers its advance along the baseline in pixels (stretch
// included). Nothing is drawn for an empty text, a size that is not positive or above 32767, an
// origin beyond +-1e6 or an angle or scale that is not a finite number.
double DrawText(graphics::Port& port, std::u16string_view text, const TextFace& face, double size,
                const TextPlacement& where);

} // namespace platform::text
