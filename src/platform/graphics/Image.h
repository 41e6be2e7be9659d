#pragma once
// A picture in memory: 32 bits per pixel, premultiplied ARGB (0xAARRGGBB), its origin at the
// top-left corner and y growing downwards. It stands for the off-screen graphics worlds, the
// overlay's transparent layer and the pictures the system compresses. Drawing into it goes
// through a Port.

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QImage;

namespace platform::graphics {

class Image {
public:
    // A null image (no pixels).
    Image();
    // An image of width x height pixels, its contents undefined; a null image when a side is not
    // positive or the memory cannot be had.
    Image(int width, int height);
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    bool IsNull() const;
    int Width() const;
    int Height() const;

    // Every pixel set to the colour (0xAARRGGBB; 0 is fully transparent).
    void Fill(uint32_t argb);
    // The pixel at (x, y) as 0xAARRGGBB, premultiplied; 0 outside the image.
    uint32_t Pixel(int x, int y) const;
    // Sets one pixel; nothing outside the image.
    void SetPixel(int x, int y, uint32_t argb);

    // The part of the image inside the rectangle (clipped to the image), as a new image.
    Image Copy(const LongRect& rect) const;
    // The whole image scaled to width x height by taking the nearest source pixel.
    Image Scaled(int width, int height) const;

    // The image as a JPEG file's bytes at a quality of 0 (smallest) to 100 (best); empty when
    // the image is null or the encoder is missing.
    std::string EncodeJpeg(int quality) const;
    // PNG files, for test fixtures and diagnostics. Save answers false on failure; Load gives a
    // null image when the file cannot be read.
    bool SavePng(const std::filesystem::path& path) const;
    static Image LoadPng(const std::filesystem::path& path);

    // The Qt image, for the platform layer and the framework only.
    QImage& Q();
    const QImage& Q() const;

private:
    std::unique_ptr<QImage> fImage;
};

} // namespace platform::graphics
