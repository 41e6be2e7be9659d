/*
 * Wraps one QImage in a fixed premultiplied 32-bit format, so that pixel access can treat a scan
 * line as an array of uint32_t. An empty picture is a null QImage behind a valid pointer, which
 * lets the methods dereference fImage without testing it. Scaling and loading convert their
 * results back to the shared format, and failures come out as null images or empty strings.
 */
#include "platform/graphics/Image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>

namespace platform::graphics {

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// 72 dots per inch, so that a point of text is a pixel.
constexpr int kDotsPerMeter = 2835;

// 72 dots per inch over 0.0254 m is 2834.6 dots per metre, hence 2835. QImage is also null when
// its memory cannot be had, so the resolution is set only after that test.
QImage MakeImage(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, kFormat);
    if (!image.isNull()) {
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
    }
    return image;
}

} // namespace

Image::Image() : fImage(std::make_unique<QImage>()) {}

Image::Image(int width, int height) : fImage(std::make_unique<QImage>(MakeImage(width, height))) {}

Image::~Image() = default;

// copy() duplicates the pixels at once, so neither image shares storage with the other.
Image::Image(const Image& other) : fImage(std::make_unique<QImage>(other.fImage->copy())) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) *fImage = other.fImage->copy();
    return *this;
}

// The source receives a fresh null QImage, because even IsNull() dereferences the pointer.
Image::Image(Image&& other) noexcept : fImage(std::move(other.fImage)) {
    other.fImage = std::make_unique<QImage>();
}

// After the swap the source holds this image's former pixels until it is destroyed or reassigned;
// moving an image onto itself changes nothing.
Image& Image::operator=(Image&& other) noexcept {
    std::swap(fImage, other.fImage);
    return *this;
}

bool Image::IsNull() const {
    return fImage->isNull();
}

int Image::Width() const {
    return fImage->width();
}

int Image::Height() const {
    return fImage->height();
}

void Image::Fill(uint32_t argb) {
    // The value is stored as it stands, so it must already be premultiplied: half-transparent red
    // is 0x80800000, not 0x80FF0000.
    if (!fImage->isNull()) fImage->fill(argb);
}

uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= fImage->width() || y >= fImage->height()) return 0;
    return reinterpret_cast<const uint32_t*>(fImage->constScanLine(y))[x];
}

void Image::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= fImage->width() || y >= fImage->height()) return;
    reinterpret_cast<uint32_t*>(fImage->scanLine(y))[x] = argb;
}

Image Image::Copy(const LongRect& rect) const {
    // Clipped to the image first, so that no side can overflow.
    const int l = std::clamp(rect.left, 0, fImage->width());
    const int t = std::clamp(rect.top, 0, fImage->height());
    const int r = std::clamp(rect.right, 0, fImage->width());
    const int b = std::clamp(rect.bottom, 0, fImage->height());
    // An inverted rectangle, or one wholly outside, has no positive size here and gives a null
    // image. On an image 100 wide, left -10 and right 20 become 0 and 20.
    const QRect inside(l, t, r - l, b - t);
    Image out;
    if (!inside.isEmpty()) *out.fImage = fImage->copy(inside);
    return out;
}

Image Image::Scaled(int width, int height) const {
    Image out;
    if (fImage->isNull() || width <= 0 || height <= 0) return out;
    *out.fImage = fImage->scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(kFormat);
    return out;
}

std::string Image::EncodeJpeg(int quality) const {
    if (fImage->isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 0, 100));
    // JPEG has no alpha: the picture is written as it would show over white.
    QImage opaque(fImage->size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    for (int y = 0; y < fImage->height(); ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(fImage->constScanLine(y));
        auto* dst = reinterpret_cast<uint32_t*>(opaque.scanLine(y));
        for (int x = 0; x < fImage->width(); ++x) {
            // Premultiplied over white: channel + (255 - alpha).
            const uint32_t p = src[x];
            // Half-transparent red, 0x80800000, has inv = 127 and becomes (255, 127, 127). The cap
            // at 255 keeps a channel larger than its alpha from spilling into its neighbour.
            const uint32_t inv = 255 - (p >> 24);
            const uint32_t r = std::min<uint32_t>(255, ((p >> 16) & 0xFF) + inv);
            const uint32_t g = std::min<uint32_t>(255, ((p >> 8) & 0xFF) + inv);
            const uint32_t b = std::min<uint32_t>(255, (p & 0xFF) + inv);
            dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    if (!writer.write(opaque)) return {};
    return std::string(bytes.constData(), size_t(bytes.size()));
}

bool Image::SavePng(const std::filesystem::path& path) const {
    if (fImage->isNull()) return false;
    return fImage->save(QString::fromStdString(path.string()), "PNG");
}

Image Image::LoadPng(const std::filesystem::path& path) {
    Image out;
    QImage read(QString::fromStdString(path.string()), "PNG");
    if (!read.isNull()) *out.fImage = read.convertToFormat(kFormat);
    return out;
}

// Pixel, SetPixel and EncodeJpeg read 32-bit premultiplied pixels, so an image assigned through
// this reference must be in that format.
QImage& Image::Q() {
    return *fImage;
}

const QImage& Image::Q() const {
    return *fImage;
}

} // namespace platform::graphics
