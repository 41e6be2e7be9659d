/*
 * Builds a QuickDraw version 2 picture by appending big-endian opcodes and operands to one string.
 * The constructor writes the header, clip and starting colours, the drawing methods append records
 * in painting order, and Finish closes the picture and fills in its size. Colour, text size and
 * font setup are remembered between calls, so that they are written again only when needed. The
 * static builders run this whole sequence for a single image or for ready-made JPEG data.
 */
#include "platform/graphics/PictWriter.h"

#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace platform::graphics {

namespace {

constexpr uint16_t kOpClip = 0x0001;
constexpr uint16_t kOpTxFont = 0x0003;
constexpr uint16_t kOpTxFace = 0x0004;
constexpr uint16_t kOpPnSize = 0x0007;
constexpr uint16_t kOpTxSize = 0x000D;
constexpr uint16_t kOpLongText = 0x0028;
constexpr uint16_t kOpFontName = 0x002C;
constexpr uint16_t kOpShortComment = 0x00A0;
constexpr uint16_t kOpLongComment = 0x00A1;
// These three are kinds of picture comment, written as the operand of a comment opcode, not
// opcodes themselves.
constexpr uint16_t kCommentTextBegin = 150;
constexpr uint16_t kCommentTextEnd = 151;
constexpr uint16_t kCommentTextCenter = 154;
// Text ties this number to the font's name and then selects the font by it, so both records must
// use the same value.
constexpr uint16_t kFontHelvetica = 21;
constexpr uint16_t kOpVersion = 0x0011;
constexpr uint16_t kOpRGBFgCol = 0x001A;
constexpr uint16_t kOpRGBBkCol = 0x001B;
constexpr uint16_t kOpLine = 0x0020;
constexpr uint16_t kOpPaintPoly = 0x0071;
constexpr uint16_t kOpDirectBitsRect = 0x009A;
constexpr uint16_t kOpCompressedQuickTime = 0x8200;
constexpr uint16_t kOpEnd = 0x00FF;
constexpr uint16_t kOpHeader = 0x0C00;
constexpr uint32_t kFixed72 = 0x00480000; // 72 dots per inch as a 16.16 fixed-point number

// Pins far coordinates to the 16-bit range instead of letting them wrap: 40000 becomes 32767,
// where a plain cast would give -25536.
int16_t Borne(int32_t v) {
    return int16_t(std::clamp<int32_t>(v, -32767, 32767));
}

} // namespace

// Alternates runs (a count byte and one value) with literals (a count byte and the bytes
// themselves). AA AA AA 01 02 becomes FE AA 01 01 02: a run of three, then a literal of two. Empty
// input gives an empty string.
std::string PackBits(const uint8_t* bytes, size_t n) {
    std::string out;
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && bytes[i + run] == bytes[i])
            ++run;
        if (run >= 2) {
            // Runs of 2 to 128 give count bytes 255 down to 129, and literals give 0 to 127, so
            // the value 128 is never written.
            out += char(uint8_t(257 - run)); // -(run - 1) as a signed byte
            out += char(bytes[i]);
            i += run;
            continue;
        }
        // A literal up to the next run of two or more, at most 128 bytes.
        size_t len = 1;
        // The first byte is already known to differ from the next one. The literal stops just
        // before an equal pair, which the next pass then packs as a run; a lone last byte joins
        // the literal.
        while (i + len < n && len < 128 &&
               !(i + len + 1 < n && bytes[i + len] == bytes[i + len + 1]))
            ++len;
        out += char(uint8_t(len - 1));
        out.append(reinterpret_cast<const char*>(bytes + i), len);
        i += len;
    }
    return out;
}

// The order is fixed by the format: size, frame, version, header, then drawing opcodes. The clip
// is set to the whole frame and the background to white before anything is drawn.
PictWriter::PictWriter(const LongRect& frame) : fFrame(frame) {
    U16(0); // picture size, set by Finish
    Rect(frame);
    Op(kOpVersion);
    U16(0x02FF);
    Op(kOpHeader);
    U16(0xFFFE); // extended version 2
    U16(0);
    U32(kFixed72);
    U32(kFixed72);
    Rect(frame);
    U32(0);
    Op(kOpClip);
    // The region's length counts itself: 2 bytes plus 8 for the rectangle.
    U16(10);
    Rect(frame);
    Op(kOpRGBBkCol);
    U16(0xFFFF);
    U16(0xFFFF);
    U16(0xFFFF);
    ForeColor(0);
}

// Operands may have an odd length, as with the single byte of the text face, so every opcode must
// go through here rather than straight to U16.
void PictWriter::Op(uint16_t op) {
    if (fBytes.size() % 2) fBytes += '\0'; // opcodes of version 2 start on even offsets
    U16(op);
}

void PictWriter::U16(uint16_t v) {
    fBytes += char(v >> 8);
    fBytes += char(v & 0xFF);
}

void PictWriter::U32(uint32_t v) {
    U16(uint16_t(v >> 16));
    U16(uint16_t(v & 0xFFFF));
}

void PictWriter::Rect(const LongRect& r) {
    U16(uint16_t(Borne(r.top)));
    U16(uint16_t(Borne(r.left)));
    U16(uint16_t(Borne(r.bottom)));
    U16(uint16_t(Borne(r.right)));
}

// The top byte is dropped and a repeated colour writes nothing. Multiplying by 257 spreads 8 bits
// over 16: 0xFF gives 0xFFFF and 0x80 gives 0x8080.
void PictWriter::ForeColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == fCouleur) return;
    fCouleur = rgb;
    Op(kOpRGBFgCol);
    U16(uint16_t(((rgb >> 16) & 0xFF) * 257));
    U16(uint16_t(((rgb >> 8) & 0xFF) * 257));
    U16(uint16_t((rgb & 0xFF) * 257));
}

// QuickDraw points put the vertical part first, hence height before width. Zero or negative sizes
// become 1.
void PictWriter::PenSize(int16_t width, int16_t height) {
    Op(kOpPnSize);
    U16(uint16_t(std::clamp<int16_t>(height, 1, 255)));
    U16(uint16_t(std::clamp<int16_t>(width, 1, 255)));
}

void PictWriter::Line(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    Op(kOpLine);
    U16(uint16_t(Borne(ay)));
    U16(uint16_t(Borne(ax)));
    U16(uint16_t(Borne(by)));
    U16(uint16_t(Borne(bx)));
}

// Takes x, y pairs; an odd last value is ignored and fewer than three points draw nothing. Points
// past the 8000th are dropped.
void PictWriter::PaintPoly(const std::vector<int32_t>& xy) {
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    // A polygon record holds at most (32767 - 10) / 4 points.
    const size_t points = std::min<size_t>(n, 8000);
    int32_t top = 32767, left = 32767, bottom = -32767, right = -32767;
    for (size_t i = 0; i < points; ++i) {
        left = std::min<int32_t>(left, Borne(xy[2 * i]));
        right = std::max<int32_t>(right, Borne(xy[2 * i]));
        top = std::min<int32_t>(top, Borne(xy[2 * i + 1]));
        bottom = std::max<int32_t>(bottom, Borne(xy[2 * i + 1]));
    }
    Op(kOpPaintPoly);
    // The length counts itself, the 8-byte bounds and 4 bytes a point: 22 for a triangle, 32010
    // for 8000 points, which still fits a signed 16-bit word.
    U16(uint16_t(10 + 4 * points));
    Rect(LongRect{top, left, bottom, right});
    for (size_t i = 0; i < points; ++i) {
        U16(uint16_t(Borne(xy[2 * i + 1])));
        U16(uint16_t(Borne(xy[2 * i])));
    }
}

// Writes the image as one direct-colour record, row by row, flattened over white since no alpha is
// stored. A null or oversized image adds nothing to the picture.
void PictWriter::Pixels(const Image& image) {
    if (image.IsNull()) return;
    const int w = image.Width(), h = image.Height();
    if (w > 16383 || h > 32767) return;
    const uint16_t rowBytes = uint16_t(w * 4);
    Op(kOpDirectBitsRect);
    U32(0x000000FF); // base address placeholder of a direct pixel map
    U16(uint16_t(0x8000 | rowBytes));
    Rect(LongRect{0, 0, h, w}); // bounds
    U16(0);                     // version
    U16(4);                     // packing: each component plane packed apart
    U32(0);                     // packed size
    U32(kFixed72);
    U32(kFixed72);
    U16(16);                    // direct pixels
    U16(32);                    // bits per pixel
    U16(3);                     // components
    U16(8);                     // bits per component
    U32(0);                     // plane bytes
    U32(0);                     // colour table
    U32(0);                     // reserved
    Rect(LongRect{0, 0, h, w}); // source
    // The destination is the picture's frame, so an image of another size is stretched to fill it.
    Rect(fFrame);               // destination
    U16(0);                     // copy mode
    // One row as three planes, all reds, then all greens, then all blues, so that equal
    // neighbouring values form runs. It is refilled for each row.
    std::vector<uint8_t> plans(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Premultiplied pixels put over white.
            const uint32_t p = image.Pixel(x, y);
            const uint32_t blanc = 255 - (p >> 24);
            plans[size_t(x)] = uint8_t(std::min<uint32_t>(255, ((p >> 16) & 0xFF) + blanc));
            plans[size_t(w + x)] = uint8_t(std::min<uint32_t>(255, ((p >> 8) & 0xFF) + blanc));
            plans[size_t(2 * w + x)] = uint8_t(std::min<uint32_t>(255, (p & 0xFF) + blanc));
        }
        // Only an image one pixel wide comes here, as two pixels already make 8 bytes.
        if (rowBytes < 8) {
            // Rows shorter than 8 bytes are stored unpacked, one pixel as 0, red, green, blue.
            for (int x = 0; x < w; ++x) {
                fBytes += '\0';
                fBytes += char(plans[size_t(x)]);
                fBytes += char(plans[size_t(w + x)]);
                fBytes += char(plans[size_t(2 * w + x)]);
            }
            continue;
        }
        const std::string ligne = PackBits(plans.data(), plans.size());
        // The width of the count depends on rowBytes, not on the packed size, because readers
        // decide the same way. At 62 pixels rowBytes is 248 and the 186 plane bytes pack to at
        // most 248, which fits one byte; from 63 pixels on, two bytes are used.
        if (rowBytes > 250)
            U16(uint16_t(ligne.size()));
        else
            fBytes += char(uint8_t(ligne.size()));
        fBytes += ligne;
    }
}

void PictWriter::Text(int32_t x, int32_t y, int16_t size, double angle, std::string_view text) {
    if (text.empty()) return;
    // The record stores the text's length in a single byte.
    text = text.substr(0, 255);
    // The font is declared and selected once, before the first text; later texts rely on it
    // staying current.
    if (!fPolice) {
        fPolice = true;
        static constexpr std::string_view kNom = "Helvetica";
        Op(kOpFontName);
        U16(uint16_t(2 + 1 + kNom.size()));
        U16(kFontHelvetica);
        fBytes += char(kNom.size());
        fBytes += kNom;
        Op(kOpTxFont);
        U16(kFontHelvetica);
        Op(kOpTxFace);
        fBytes += '\0';
    }
    size = std::clamp<int16_t>(size, 1, 32767);
    if (size != fTaille) {
        fTaille = size;
        Op(kOpTxSize);
        U16(uint16_t(size));
    }
    // Readers that turn texts take the angle from the text-begin comment (clockwise degrees)
    // and the centre of rotation from the text-centre comment (here the baseline's start).
    if (!std::isfinite(angle)) angle = 0;
    // The sign turns a counterclockwise angle into the clockwise one, and remainder brings it
    // within -180 to 180: 270 becomes 90.
    const double tourne = std::remainder(-angle, 360.0);
    // Below a twentieth of a degree the text counts as horizontal and goes without rotation
    // comments.
    const bool rotation = std::fabs(tourne) >= 0.05;
    if (rotation) {
        Op(kOpLongComment);
        U16(kCommentTextBegin);
        // Must equal the bytes that follow: two single bytes, three 16-bit words and one 32-bit
        // word.
        U16(12);
        fBytes += '\0'; // justification
        fBytes += '\0'; // flip
        U16(uint16_t(int16_t(std::lround(tourne))));
        U16(0); // line
        U16(0); // comment
        // The same angle again as a 16.16 number, keeping the fraction that the whole degrees
        // lose: 45 degrees is 0x002D0000.
        U32(uint32_t(int32_t(std::lround(tourne * 65536))));
        Op(kOpLongComment);
        U16(kCommentTextCenter);
        U16(8);
        U32(0); // the centre's offset from the pen, vertical then horizontal, as fixed numbers
        U32(0);
    }
    Op(kOpLongText);
    U16(uint16_t(Borne(y)));
    U16(uint16_t(Borne(x)));
    fBytes += char(uint8_t(text.size()));
    fBytes += text;
    if (rotation) {
        // Closes the group opened by the text-begin comment, so it is written under the same
        // condition.
        Op(kOpShortComment);
        U16(kCommentTextEnd);
    }
}

// To be called once, after the last drawing call, since each call appends another end opcode. The
// size field keeps only the low 16 bits: a picture of 70000 bytes records 4464.
std::string PictWriter::Finish() {
    Op(kOpEnd);
    const uint16_t size = uint16_t(fBytes.size() & 0xFFFF);
    fBytes[0] = char(size >> 8);
    fBytes[1] = char(size & 0xFF);
    return fBytes;
}

// A PICT file has a 512-byte header before the picture; Finish returns the picture without it.
std::string PictWriter::FileBytes(const std::string& picture) {
    return std::string(512, '\0') + picture;
}

// The frame matches the image, so pixels are drawn at their own size. A null image still yields a
// well-formed picture with an empty frame and no pixels.
std::string PictWriter::FromImage(const Image& image) {
    PictWriter pict(LongRect{0, 0, image.Height(), image.Width()});
    pict.Pixels(image);
    return pict.Finish();
}

// Wraps JPEG bytes unchanged in a compressed QuickTime record. The sides must fit signed 16-bit
// coordinates, and the data limit leaves room for the headers in the record's length; otherwise
// the result is empty.
std::string PictWriter::FromJpeg(int32_t width, int32_t height, const std::string& jpeg,
                                 bool highQuality) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || jpeg.empty() ||
        jpeg.size() > 0x7FFF0000)
        return {};
    const LongRect cadre{0, 0, height, width};
    PictWriter pict(cadre);
    // Byte counts of the two blocks written below, up to the image description and then the
    // description itself. Adding or removing a field means changing them, or readers will look for
    // the JPEG data at the wrong place.
    constexpr uint32_t kEnTete = 68, kDescription = 86;
    pict.Op(kOpCompressedQuickTime);
    // Leaves out the opcode and this length itself: 1000 bytes of JPEG give 1154.
    pict.U32(uint32_t(kEnTete + kDescription + jpeg.size()));
    pict.U16(0); // version
    // The identity matrix (16.16 in its first two columns, 2.30 in the third).
    const uint32_t matrice[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
    for (uint32_t m : matrice)
        pict.U32(m);
    pict.U32(0); // no matte
    pict.Rect(LongRect{});
    pict.U16(0); // copy
    pict.Rect(cadre);
    pict.U32(0); // accuracy
    pict.U32(0); // no mask
    // The image description.
    pict.U32(kDescription);
    pict.U32(0x6A706567); // 'jpeg'
    pict.U32(0);          // reserved
    pict.U16(0);
    pict.U16(0); // data reference index
    pict.U16(1); // version
    pict.U16(1); // revision
    pict.U32(0); // vendor
    pict.U32(0); // temporal quality
    // The spatial quality is only recorded here; the JPEG data is the same either way.
    pict.U32(highQuality ? 0x3FF : 0);
    pict.U16(uint16_t(width));
    pict.U16(uint16_t(height));
    pict.U32(kFixed72);
    pict.U32(kFixed72);
    pict.U32(uint32_t(jpeg.size()));
    pict.U16(1); // frames
    static constexpr std::string_view kNom = "Photo - JPEG";
    // A fixed 32-byte field holding a length byte (12), the name, and zeros to the end.
    std::string nom(32, '\0');
    nom[0] = char(kNom.size());
    nom.replace(1, kNom.size(), kNom);
    pict.fBytes += nom;
    pict.U16(24);     // depth
    pict.U16(0xFFFF); // no colour table
    // With an odd number of bytes, the end opcode in Finish adds a padding byte that the record's
    // length does not count.
    pict.fBytes += jpeg;
    return pict.Finish();
}

} // namespace platform::graphics
