#pragma once
// Device coordinates of the drawing devices: view pixels as doubles, x to the right and y
// downwards.

struct DevPointReel {
    double x = 0;
    double y = 0;
    friend bool operator==(const DevPointReel&, const DevPointReel&) = default;
};

struct DevRectReel {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const DevRectReel&, const DevRectReel&) = default;
};
