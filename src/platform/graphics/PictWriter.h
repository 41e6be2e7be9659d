#pragma once
// PICT files of our own making: QuickDraw pictures of version 2 with the extended header
// (72 dots per inch), written opcode by opcode, big-endian as the format requires, and the file
// form that puts a 512-byte header before the picture data.
//
// Two kinds of content: a whole raster image (one 32-bit direct-colour pixel map, each row's red,
// green and blue planes packed with PackBits) and line drawings (lines, filled polygons and
// pen colours), recorded on a frame in pixels.

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::graphics {

class Image;

class PictWriter {
public:
    // Starts a picture on the frame: the picture head, version 2 and the extended header, the
    // clip to the frame, white background and black foreground colours.
    explicit PictWriter(const LongRect& frame);

    // The foreground colour (0x00RRGGBB) of what follows.
    void ForeColor(uint32_t rgb);
    // The pen's width and height in pixels (1 to 255).
    void PenSize(int16_t width, int16_t height);
    // A line from a to b in pixels (kept within +-32767).
    void Line(int32_t ax, int32_t ay, int32_t bx, int32_t by);
    // The polygon filled with the foreground colour (at least 3 points; its outline is closed).
    void PaintPoly(const std::vector<int32_t>& xy);
    // The image drawn over the frame, scaled to it.
    void Pixels(const Image& image);
    // A line of text (Mac Roman, at most 255 characters) in Helvetica of size pixels, its
    // baseline starting at (x, y) and turned by angle degrees counterclockwise: the text itself
    // as picture text, with the published text-rotation comments around it when it is turned.
    void Text(int32_t x, int32_t y, int16_t size, double angle, std::string_view macRoman);

    // Ends the picture and answers its bytes (the picture data, without the file header).
    std::string Finish();

    // A PICT file: a 512-byte header of zeros (readers skip it; some take a file whose first
    // bytes look like picture data for a picture without the header) then the picture data.
    static std::string FileBytes(const std::string& picture);
    // The picture data of a raster image: its frame the image's bounds.
    static std::string FromImage(const Image& image);
    // The picture data of an image of width x height pixels compressed with the JPEG codec (the
    // bytes of a JPEG file): the compressed-image opcode of QuickTime with its image
    // description, the spatial quality the lowest or the highest. Empty for an image the
    // opcode cannot describe.
    static std::string FromJpeg(int32_t width, int32_t height, const std::string& jpeg,
                                bool highQuality);

private:
    void Op(uint16_t op);
    void U16(uint16_t v);
    void U32(uint32_t v);
    void Rect(const LongRect& r);

    LongRect fFrame;
    std::string fBytes;
    uint32_t fCouleur = 0xFFFFFFFF;
    bool fPolice = false;
    int16_t fTaille = 0;
};

// PackBits of one row of bytes (runs of 2 to 128 equal bytes, literals of 1 to 128).
std::string PackBits(const uint8_t* bytes, size_t n);

} // namespace platform::graphics
