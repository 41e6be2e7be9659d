#pragma once
// A drawing port: something to draw on (an Image, a window's surface, a printer page) with its
// open painter, its clip and its pens. It offers the two kinds of drawing the system's devices
// use:
//
// - Paths, in real coordinates (kept within +-1e6; a point that is not a number is left out):
//   figures built with MoveTo, LineTo and AddArc, stroked with a pen of any width centred on
//   the path, with butt ends, mitred corners and an optional dash, or filled (non-zero winding). A
//   stroke of width W along a horizontal line at y covers the pixel rows y - floor(W / 2) to y -
//   floor(W / 2) + W - 1; a segment from x0 to x1 covers the columns x0 to x1 - 1. A figure of one
//   point is drawn as a W x W square on it.
// - Pixels, in whole coordinates: a pen of w x h pixels hanging below and to the right of its
//   position, painting an 8 x 8 pattern (1 bits in the fore colour, 0 bits in the back colour),
//   with lines whose two ends are both drawn, and rectangles and polygons that cover the pixels
//   inside their outline.
//
// Drawing is never anti-aliased. The write mode decides what painting does: Copy puts the
// colours, Xor inverts the colour of every pixel it paints (whatever the colour; alpha kept), so
// that drawing the same thing twice restores the picture.

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

namespace platform::graphics {

class Image;

// An 8 x 8 pattern, row 0 first; bit 7 of a row is its leftmost pixel.
struct Pattern {
    uint8_t rows[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

enum class WriteMode : uint8_t { Copy, Xor };

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The image and frame a stroke written straight into the image was made in (see
// Port::StrokePathNoted and PenLinesNoted): the places it lit hold for them alone, and for the
// kind of drawing that lit them (a path, or lines of the pen from the origin given).
struct DirectStroke {
    int32_t width = 0, height = 0, wordsPerLine = 0;
    int32_t left = 0, top = 0, right = -1, bottom = -1; // the frame
    bool pen = false;
    int32_t originH = 0, originV = 0; // lines of the pen: the port's origin
    friend bool operator==(const DirectStroke&, const DirectStroke&) = default;
};

class Port {
public:
    // A port on the image: its painter stays open for the port's life, so the image must not be
    // resized or replaced meanwhile.
    explicit Port(Image& image);
    // A port on another paint device (a window's surface, a printer); not owned.
    explicit Port(QPaintDevice* device);
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // False when the painter could not be opened: every drawing call then does nothing.
    bool IsActive() const;
    int Width() const;
    int Height() const;
    // The image drawn on; null for another device.
    Image* GetImage() const;

    // ---- State shared by both kinds of drawing

    void SetWriteMode(WriteMode mode);
    WriteMode GetWriteMode() const;
    // The drawing is limited to the rectangle, or to the union of the rectangles (an empty list
    // draws nothing); ClearClip draws everywhere.
    void SetClip(const LongRect& rect);
    void SetClip(const std::vector<LongRect>& rects);
    void ClearClip();
    // Every pixel of the clip set to the colour (0xAARRGGBB), whatever the write mode.
    void Clear(uint32_t argb);
    // Copies the source rectangle of an image onto the destination rectangle (scaled to it by
    // the nearest pixel), replacing what lies there.
    void DrawImage(const Image& source, const LongRect& from, const LongRect& to);

    // ---- Paths

    void SetLineWidth(double width);
    // Alternating on and off lengths in pixels, starting with on; an empty list (or an odd
    // count, or a length that is not positive) draws continuous lines. Each figure starts the
    // dash afresh.
    void SetDash(const std::vector<double>& lengths);
    // Colours as 0x00RRGGBB with an opacity from 0 to 1.
    void SetStrokeColor(uint32_t rgb, double alpha = 1.0);
    void SetFillColor(uint32_t rgb, double alpha = 1.0);
    double GetLineWidth() const;

    // Forgets the path.
    void BeginPath();
    // Starts a new figure at the point.
    void MoveTo(double x, double y);
    // A line from the current point (a new figure at the point when there is none).
    void LineTo(double x, double y);
    // An arc of the circle of centre (cx, cy) and that radius, from the angle start over sweep
    // radians (positive: counterclockwise as seen on the screen, 0 along +x). A line joins the
    // current point to the arc's start when there is one.
    void AddArc(double cx, double cy, double radius, double start, double sweep);
    // n lines from (lignes[k][0], lignes[k][1]) to (lignes[k][2], lignes[k][3]) added to the
    // path as MoveTo (only where a line does not start at the current point) and LineTo would add
    // them: for the lines a drawing keeps in whole coordinates, without the checks of a call per
    // point.
    void AddLines(const int32_t (*lignes)[4], int32_t n);
    bool HasCurrentPoint() const;
    // The end of the path's last figure; (0, 0) when there is none.
    double CurrentX() const;
    double CurrentY() const;
    // Strokes the path with the pen and forgets it.
    void StrokePath();
    // StrokePath, noting what it lit when it wrote the stroke straight into the image: the
    // places of the pixels (offsets in the image's 32-bit words, in no set order, a place perhaps
    // twice) appended to `places`, and the image and frame in `stroke`. Answers false, with
    // `places` as it was, when the stroke went any other way or drew a figure of one point.
    bool StrokePathNoted(std::vector<uint32_t>& places, DirectStroke& stroke);
    // The pixels of a stroke StrokePathNoted noted, set to the stroke colour, when a path would
    // still be stroked straight into the image with the same image and frame (a solid opaque pen
    // one pixel wide, the plain composition, no other clip): the stroke of the same path, pixel
    // for pixel, without walking it. Answers false, having drawn nothing, otherwise. The path
    // being built is left as it is.
    bool RedrawNoted(const uint32_t* places, size_t n, const DirectStroke& stroke);
    // Fills the path's figures (each closed on its start) with the fill colour and forgets it.
    void FillPath();
    // The rectangle filled with the fill colour.
    void FillRect(double left, double top, double right, double bottom);
    // The polygon of n points (x0, y0, x1, y1 ...) filled with the fill colour (non-zero
    // winding), apart from the path.
    void FillPolygon(const double* xy, int n);
    // The rectangle's pixels set to the colour (0x00RRGGBB, opaque), whatever the write mode.
    void ClearRect(double left, double top, double right, double bottom, uint32_t rgb);

    // ---- Pixels

    // At most 1024 x 1024 pixels.
    void SetPenSize(int32_t width, int32_t height);
    PixelPoint GetPenSize() const;
    void SetPenPattern(const Pattern& pattern);
    void SetForeColor(uint32_t rgb);
    void SetBackColor(uint32_t rgb);
    uint32_t GetForeColor() const;
    uint32_t GetBackColor() const;
    // The local coordinates of the top-left pixel: a pixel drawn at (x, y) lands on the surface
    // at (x - h, y - v). (0, 0) after construction.
    void SetOrigin(int32_t h, int32_t v);

    // Pen positions are kept within +-32767.
    void PenMoveTo(int32_t x, int32_t y);
    // A line from the pen position to the point, both ends drawn; the pen moves there.
    void PenLineTo(int32_t x, int32_t y);
    // n lines from ends[2k] to ends[2k + 1], each as PenMoveTo then PenLineTo would draw it; the
    // pen ends at the last end. Lines of a one-pixel pen that does not invert go to the painter
    // together, which saves its set-up for each.
    void PenLines(const PixelPoint* ends, int32_t n);
    // PenLines, noting what it lit when every line was written straight into the image (the
    // one-pixel solid pen, not inverting, no line of one point, every end within a pixel of the
    // surface): the places of the pixels appended to `places` (as for StrokePathNoted) and the
    // image, frame and origin in `stroke`. Answers false, with `places` as it was, otherwise.
    bool PenLinesNoted(const PixelPoint* ends, int32_t n, std::vector<uint32_t>& places,
                       DirectStroke& stroke);
    // The pixels PenLinesNoted noted, set to the fore colour, when lines of the pen would still
    // be written straight into the image with the same image, frame and origin: the same lines,
    // pixel for pixel. Answers false, having drawn nothing, otherwise. The pen position is left
    // as it is.
    bool PenRedrawNoted(const uint32_t* places, size_t n, const DirectStroke& stroke);
    // A batch: between DebutLot and FinLot the lines of PenLines wait and are drawn together at
    // the first other operation of the port (which keeps the order of the drawing), at FinLot or
    // at Flush. Batches nest.
    void DebutLot();
    void FinLot();
    void Flush();
    PixelPoint PenPosition() const;
    // The pixels of [left, right) x [top, bottom) painted with the pattern, or with the back
    // colour (erase; whatever the write mode, as for ErasePolygon).
    void PaintRect(const LongRect& rect);
    void EraseRect(const LongRect& rect);
    // The pixels inside the polygon (even-odd rule) painted with the pattern or the back colour.
    void PaintPolygon(const std::vector<PixelPoint>& points);
    void ErasePolygon(const std::vector<PixelPoint>& points);
    // Lines from each point to the next with the pen (the caller repeats the first point to
    // close the outline).
    void FramePolygon(const std::vector<PixelPoint>& points);
    // The arc of the oval inscribed in the rectangle, drawn inside it with the pen, from the
    // angle start over extent degrees, measured clockwise from 12 o'clock.
    void FrameArc(const LongRect& oval, int32_t startDegrees, int32_t extentDegrees);

    // The painter, for the platform layer (text drawing) and the framework.
    QPainter& Painter();
    // How many lines of PenLines were written straight into the image, without the painter.
    int64_t LignesDirectes() const;
    // How many paths StrokePath wrote straight into the image, without the painter.
    int64_t CheminsDirects() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace platform::graphics
