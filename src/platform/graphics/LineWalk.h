#pragma once
// The pixels of a line between two whole points, one a step along its longer axis, both ends
// included (Bresenham's walk), for the pixel drawing of the ports and the devices' dashes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform::graphics {

// Calls visit(x, y) for each pixel from (x0, y0) to (x1, y1) in order.
template <class Visit> void WalkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Visit visit) {
    const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const int64_t pas = std::max(dx, dy);
    int64_t erreur = pas / 2;
    int64_t x = x0, y = y0;
    for (int64_t i = 0; i <= pas; ++i) {
        visit(x, y);
        if (dx >= dy) {
            x += sx;
            erreur -= dy;
            if (erreur < 0) {
                y += sy;
                erreur += dx;
            }
        } else {
            y += sy;
            erreur -= dx;
            if (erreur < 0) {
                x += sx;
                erreur += dy;
            }
        }
    }
}

} // namespace platform::graphics
