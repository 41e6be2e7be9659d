#pragma once
// The pages and images that 2D accessories show: a page of a PDF document (through Poppler's Qt
// binding) or a JPEG or PNG image (through Qt's image reader), drawn on a port at a placement.
//
// A placement puts the content's centre at a device point, turned by an angle (radians,
// counterclockwise as seen on the screen) and scaled by k device pixels per unit of the content
// (PDF points, image pixels); a clip polygon in device pixels limits it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform::graphics {
class Port;
}

namespace platform::images {

struct Placement {
    double x = 0; // the content's centre, device pixels
    double y = 0;
    double rotation = 0;      // radians, counterclockwise on the screen
    double echelle = 1;       // device pixels per content unit
    std::vector<double> clip; // x0, y0, x1, y1 ...: a closed polygon; empty: no clip
    bool multiplier = false;  // multiply blend instead of normal painting
};

// The page count of a PDF document; 0 when it cannot be read (missing, damaged, locked).
int32_t NombrePagesPdf(const std::filesystem::path& chemin);
// Draws page `page` (1-based; the caller keeps it in range) of the document, its crop box
// centred, or its media box with mediaBox set. False when nothing could be drawn.
bool DessinerPagePdf(graphics::Port& port, const std::filesystem::path& chemin, int32_t page,
                     bool mediaBox, const Placement& placement);
// The size of what an accessory shows of a file: page `page` (1-based, brought into range) of a
// PDF document in points, or an image in pixels. False (w and h untouched) when the file cannot
// be read.
bool TailleContenu(const std::filesystem::path& chemin, bool pdf, int32_t page, double* w,
                   double* h);
// Draws the image file centred at the placement. False when it cannot be read.
bool DessinerImage(graphics::Port& port, const std::filesystem::path& chemin,
                   const Placement& placement);

// For its lifetime, what is drawn on the port is limited to the polygon (x0, y0, x1, y1 ... in
// device pixels; fewer than three points limit nothing) inside the clip the port had; that clip
// comes back afterwards. The pen and the other painter state are left alone.
class ClipPolygone {
public:
    ClipPolygone(graphics::Port& port, const std::vector<double>& xy);
    ~ClipPolygone();
    ClipPolygone(const ClipPolygone&) = delete;
    ClipPolygone& operator=(const ClipPolygone&) = delete;

private:
    struct Etat;
    std::unique_ptr<Etat> fEtat;
};

} // namespace platform::images
