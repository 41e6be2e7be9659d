// Images and ports of the graphics layer: what the drawing devices rely on beyond their own
// tests (copies, scaling, clipping, the pen swept along a slanted line, dots, exclusive-or).

#include "platform/graphics/Image.h"
#include "platform/graphics/LongRect.h"
#include "platform/graphics/Port.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using platform::graphics::Image;
using platform::graphics::PixelPoint;
using platform::graphics::Port;
using platform::graphics::WriteMode;

constexpr uint32_t kBlanc = 0xFFFFFFFF;
constexpr uint32_t kNoir = 0xFF000000;

std::set<std::pair<int, int>> Encre(const Image& image) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) != kBlanc) pixels.emplace(x, y);
    return pixels;
}

TEST(GraphicsTest, ImagesCopyScaleAndRefuseWhatTheyCannotHold) {
    Image image(4, 2);
    image.Fill(kBlanc);
    image.SetPixel(3, 1, 0xFF112233);
    image.SetPixel(9, 9, kNoir); // outside: nothing
    EXPECT_EQ(image.Pixel(9, 9), 0u);
    const Image copie = image.Copy(LongRect{1, 2, 5, 9}); // clipped to the image: 2 x 1
    ASSERT_EQ(copie.Width(), 2);
    ASSERT_EQ(copie.Height(), 1);
    EXPECT_EQ(copie.Pixel(1, 0), 0xFF112233u);
    const Image grande = image.Scaled(8, 4); // each pixel twice both ways
    EXPECT_EQ(grande.Pixel(7, 3), 0xFF112233u);
    EXPECT_EQ(grande.Pixel(5, 3), kBlanc);
    EXPECT_TRUE(Image(0, 5).IsNull());
    EXPECT_TRUE(Image(-3, 5).IsNull());
    EXPECT_TRUE(Image().EncodeJpeg(50).empty());
    const std::string jpeg = image.EncodeJpeg(0);
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF); // start of image
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
    // A port on a null image draws nothing and says so.
    Image nulle;
    Port port(nulle);
    EXPECT_FALSE(port.IsActive());
    port.PenLineTo(3, 3);
    port.StrokePath();
}

TEST(GraphicsTest, ClipLimitsEveryKindOfDrawing) {
    Image image(10, 10);
    image.Fill(kBlanc);
    Port port(image);
    // LongRect: top, left, bottom, right. Columns 0-1 and rows 8-9.
    port.SetClip(std::vector<LongRect>{{0, 0, 10, 2}, {8, 0, 10, 10}});
    port.SetForeColor(0);
    port.PaintRect(LongRect{0, 0, 10, 10});
    EXPECT_EQ(Encre(image).size(), 36u);
    port.ClearClip();
    port.Clear(kBlanc);
    port.SetClip(LongRect{0, 0, 10, 5}); // columns 0-4
    port.SetStrokeColor(0);
    port.MoveTo(0, 5);
    port.LineTo(10, 5);
    port.StrokePath();
    EXPECT_EQ(Encre(image).size(), 5u);
}

TEST(GraphicsTest, WidePixelPenSweepsItsSquareAlongTheLine) {
    // A 2 x 2 pen from (1, 1) to (4, 4): the squares at (1, 1) ... (4, 4), 13 pixels.
    Image image(8, 8);
    image.Fill(kBlanc);
    Port port(image);
    port.SetForeColor(0);
    port.SetPenSize(2, 2);
    port.PenMoveTo(1, 1);
    port.PenLineTo(4, 4);
    std::set<std::pair<int, int>> attendu;
    for (int k = 1; k <= 4; ++k)
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                attendu.emplace(k + dx, k + dy);
    EXPECT_EQ(Encre(image), attendu);
    EXPECT_EQ(port.PenPosition(), (PixelPoint{4, 4}));
    // Up and to the right, the same shape mirrored.
    image.Fill(kBlanc);
    port.PenMoveTo(1, 4);
    port.PenLineTo(4, 1);
    attendu.clear();
    for (int k = 0; k <= 3; ++k)
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                attendu.emplace(1 + k + dx, 4 - k + dy);
    EXPECT_EQ(Encre(image), attendu);
}

TEST(GraphicsTest, PatternsFollowTheOrigin) {
    Image image(8, 2);
    image.Fill(0xFF808080);
    Port port(image);
    platform::graphics::Pattern rayures;
    for (uint8_t& r : rayures.rows)
        r = 0xAA; // columns 0, 2, 4, 6 in the fore colour, the others in the back colour
    port.SetPenPattern(rayures);
    port.SetForeColor(0x000000);
    port.SetBackColor(0xFFFFFF);
    port.PaintRect(LongRect{0, 0, 1, 8});
    EXPECT_EQ(image.Pixel(0, 0), kNoir);
    EXPECT_EQ(image.Pixel(1, 0), kBlanc);
    // With the origin at (1, 0), local x draws at x - 1 with the same alignment on the surface.
    port.SetOrigin(1, 0);
    port.PaintRect(LongRect{1, 1, 2, 9});
    EXPECT_EQ(image.Pixel(0, 1), kNoir);
    EXPECT_EQ(image.Pixel(7, 1), kBlanc);
}

TEST(GraphicsTest, DotsAndExclusiveOr) {
    Image image(10, 10);
    image.Fill(kBlanc);
    Port port(image);
    port.SetStrokeColor(0);
    port.SetLineWidth(3);
    // A figure of one point is a square of the width; a lone move draws nothing.
    port.MoveTo(5, 5);
    port.LineTo(5, 5);
    port.MoveTo(1, 1);
    port.StrokePath();
    EXPECT_EQ(Encre(image).size(), 9u);
    EXPECT_EQ(image.Pixel(4, 4), kNoir);
    EXPECT_EQ(image.Pixel(6, 6), kNoir);
    // Exclusive-or: a figure stroked twice is gone, a point drawn on a line's start is not
    // drawn twice.
    port.SetWriteMode(WriteMode::Xor);
    port.SetLineWidth(1);
    for (int fois = 0; fois < 2; ++fois) {
        port.MoveTo(0, 8);
        port.LineTo(0, 8);
        port.LineTo(9, 8);
        port.StrokePath();
        EXPECT_EQ(image.Pixel(0, 8), fois == 0 ? kNoir : kBlanc);
    }
    EXPECT_EQ(Encre(image).size(), 9u);
    // Erasing ignores the mode.
    port.SetBackColor(0xFFFFFF);
    port.EraseRect(LongRect{0, 0, 10, 10});
    EXPECT_TRUE(Encre(image).empty());
}

TEST(GraphicsTest, ImagesAreCopiedOntoPorts) {
    Image source(4, 4);
    source.Fill(0xFF0000FF);
    Image cible(8, 8);
    cible.Fill(kBlanc);
    Port port(cible);
    port.SetWriteMode(WriteMode::Xor); // a copy replaces, whatever the mode
    port.DrawImage(source, LongRect{0, 0, 2, 2}, LongRect{3, 3, 5, 5});
    EXPECT_EQ(cible.Pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(cible.Pixel(4, 4), 0xFF0000FFu);
    EXPECT_EQ(Encre(cible).size(), 4u);
}

// Lines drawn together (PenLines, in a batch or not) light the pixels that PenMoveTo and
// PenLineTo light line by line, clipped by the port's bounds; a batch keeps the order of the
// drawing (a rectangle painted after lines of a batch covers them) and is drawn before the image
// is handed out.
TEST(GraphicsTest, LinesDrawnTogetherLightWhatTheyLightOneByOne) {
    std::vector<PixelPoint> bouts;
    uint32_t graine = 12345;
    auto hasard = [&](int n) {
        graine = graine * 1103515245u + 12345u;
        return int((graine >> 8) % uint32_t(n));
    };
    for (int i = 0; i < 300; ++i) {
        const int x = hasard(140) - 20, y = hasard(100) - 20;
        bouts.push_back({x, y});
        bouts.push_back({x + hasard(61) - 30, y + hasard(61) - 30});
    }
    Image un(100, 60), ensemble(100, 60), lot(100, 60);
    for (Image* image : {&un, &ensemble, &lot})
        image->Fill(kBlanc);
    {
        Port port(un);
        port.SetForeColor(0x102030);
        for (size_t i = 0; i < bouts.size(); i += 2) {
            port.PenMoveTo(bouts[i].x, bouts[i].y);
            port.PenLineTo(bouts[i + 1].x, bouts[i + 1].y);
        }
        port.PaintRect(LongRect{10, 10, 20, 30});
    }
    {
        Port port(ensemble);
        port.SetForeColor(0x102030);
        port.PenLines(bouts.data(), int32_t(bouts.size() / 2));
        port.PaintRect(LongRect{10, 10, 20, 30});
    }
    {
        Port port(lot);
        port.SetForeColor(0x102030);
        port.DebutLot();
        port.PenLines(bouts.data(), int32_t(bouts.size() / 2));
        EXPECT_EQ(port.PenPosition(), bouts.back());
        port.PaintRect(LongRect{10, 10, 20, 30});
        port.FinLot();
    }
    EXPECT_GT(Encre(un).size(), 1000u);
    auto pareil = [](const Image& a, const Image& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(pareil(un, ensemble));
    EXPECT_TRUE(pareil(un, lot));
    // Lines waiting in a batch are drawn before the image is handed out.
    Image attente(100, 60);
    attente.Fill(kBlanc);
    Port port(attente);
    port.DebutLot();
    port.PenLines(bouts.data(), 1);
    ASSERT_NE(port.GetImage(), nullptr);
    EXPECT_FALSE(Encre(*port.GetImage()).empty());
    port.FinLot();
}

} // namespace
