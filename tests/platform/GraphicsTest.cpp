// Images and ports of the graphics layer: what the drawing devices rely on beyond their own
// tests (copies, scaling, clipping, the pen swept along a slanted line, dots, exclusive-or).

#include "platform/graphics/Image.h"
#include "platform/graphics/LongRect.h"
#include "platform/graphics/Port.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::graphics::Image;
using platform::graphics::PixelPoint;
using platform::graphics::Port;
using platform::graphics::WriteMode;

constexpr uint32_t kBlanc = 0xFFFFFFFF;
constexpr uint32_t kNoir = 0xFF000000;

// Random cases that are the same at every run: a linear congruential generator, n choices.
struct Hasard {
    uint32_t graine;
    int operator()(int n) {
        graine = graine * 1103515245u + 12345u;
        return int((graine >> 8) % uint32_t(n));
    }
};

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
    Hasard hasard{12345};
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

// Lines of the one-pixel pen written straight into the image light, byte for byte, what the
// painter's cosmetic pen (width 0, square ends, no antialiasing) lights on an image of the same
// size: every line between points of a grid around and across the edges, with no clip, with
// clip rectangles inside, across and beyond the image; long lines of every slope; and a clip or
// a transformation set on the painter behind the port's back (such lines go to the painter).
class LignesDirectes : public ::testing::Test {
protected:
    static constexpr uint32_t kEncre = 0x3366CC;

    // Draws each line of `lignes` alone through the port and through a painter on a reference
    // image, both prepared by `preparer`, and compares the images after each line (within
    // `marge` pixels of the line's box when `marge` >= 0, the whole image otherwise).
    void Comparer(int largeur, int hauteur, const std::vector<std::pair<QPoint, QPoint>>& lignes,
                  const std::function<void(Port&, QPainter&)>& preparer, int marge = -1) {
        Image image(largeur, hauteur);
        image.Fill(kBlanc);
        QImage reference(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
        reference.fill(kBlanc);
        Port port(image);
        port.SetForeColor(kEncre);
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QBrush(QColor(0x33, 0x66, 0xCC)), 0, Qt::SolidLine, Qt::SquareCap));
        preparer(port, painter);
        const QImage& ecrite = image.Q();
        int differences = 0;
        for (const auto& [a, b] : lignes) {
            const PixelPoint bouts[2] = {{a.x(), a.y()}, {b.x(), b.y()}};
            port.PenLines(bouts, 1);
            painter.drawLine(a, b);
            QRect zone(0, 0, largeur, hauteur);
            if (marge >= 0) zone &= QRect(a, b).normalized().adjusted(-marge, -marge, marge, marge);
            bool pareil = true;
            for (int y = zone.top(); y <= zone.bottom() && pareil; ++y)
                pareil = std::memcmp(ecrite.constScanLine(y) + 4 * zone.left(),
                                     reference.constScanLine(y) + 4 * zone.left(),
                                     size_t(4 * zone.width())) == 0;
            if (!pareil && ++differences <= 5)
                ADD_FAILURE() << "line (" << a.x() << "," << a.y() << ")-(" << b.x() << "," << b.y()
                              << ")";
            for (int y = zone.top(); y <= zone.bottom(); ++y) {
                std::fill_n(reinterpret_cast<uint32_t*>(image.Q().scanLine(y)) + zone.left(),
                            zone.width(), kBlanc);
                std::fill_n(reinterpret_cast<uint32_t*>(reference.scanLine(y)) + zone.left(),
                            zone.width(), kBlanc);
            }
        }
        EXPECT_EQ(differences, 0);
        directes = port.LignesDirectes();
    }

    int64_t directes = 0;
};

// Every pair of points of a grid around, on and across the edges of a small image.
std::vector<std::pair<QPoint, QPoint>> Grille(const std::vector<int>& xs,
                                              const std::vector<int>& ys) {
    std::vector<QPoint> points;
    for (int x : xs)
        for (int y : ys)
            points.emplace_back(x, y);
    std::vector<std::pair<QPoint, QPoint>> lignes;
    for (const QPoint& a : points)
        for (const QPoint& b : points)
            if (a != b) lignes.emplace_back(a, b);
    return lignes;
}

TEST_F(LignesDirectes, LightThePaintersPixelsAroundAndAcrossTheEdges) {
    // 13 x 9 pixels: the painter walks lines whose ends lie within one pixel of it as they are.
    const auto lignes = Grille({-4, -2, -1, 0, 1, 2, 5, 6, 11, 12, 13, 14, 15, 17},
                               {-3, -2, -1, 0, 1, 4, 7, 8, 9, 10, 11, 13});
    const auto sansDecoupe = [](Port&, QPainter&) {};
    Comparer(13, 9, lignes, sansDecoupe);
    EXPECT_GT(directes, int64_t(lignes.size() / 5));
    // Clip rectangles: inside, across a corner, beyond the image, of one pixel; set as a
    // rectangle or as a list of one rectangle.
    const std::vector<QRect> decoupes = {QRect(2, 1, 8, 6), QRect(-5, -5, 11, 9),
                                         QRect(9, 4, 30, 30), QRect(6, 4, 1, 1)};
    for (const QRect& r : decoupes) {
        SCOPED_TRACE(testing::Message()
                     << "clip " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height());
        const LongRect l{.top = r.top(),
                         .left = r.left(),
                         .bottom = r.top() + r.height(),
                         .right = r.left() + r.width()};
        Comparer(13, 9, lignes, [&](Port& port, QPainter& painter) {
            port.SetClip(l);
            painter.setClipRect(r);
        });
        EXPECT_GT(directes, int64_t(lignes.size() / 5));
        Comparer(13, 9, lignes, [&](Port& port, QPainter& painter) {
            port.SetClip(std::vector<LongRect>{l});
            painter.setClipRect(r);
        });
        EXPECT_GT(directes, int64_t(lignes.size() / 5));
    }
    // A clip of two rectangles, and the clip taken off again.
    Comparer(13, 9, lignes, [](Port& port, QPainter& painter) {
        port.SetClip(std::vector<LongRect>{{.top = 0, .left = 0, .bottom = 4, .right = 4},
                                           {.top = 5, .left = 6, .bottom = 9, .right = 12}});
        painter.setClipRegion(QRegion(0, 0, 4, 4) + QRegion(6, 5, 6, 4));
    });
    EXPECT_EQ(directes, 0);
    Comparer(13, 9, lignes, [](Port& port, QPainter&) {
        port.SetClip(LongRect{.top = 0, .left = 0, .bottom = 4, .right = 4});
        port.ClearClip();
    });
    EXPECT_GT(directes, int64_t(lignes.size() / 5));
}

TEST_F(LignesDirectes, LightThePaintersPixelsOfLongLinesOfEverySlope) {
    std::vector<std::pair<QPoint, QPoint>> lignes;
    // From near the centre to every point of a square around it, and back.
    for (int k = -150; k <= 150; ++k)
        for (const QPoint& bout :
             {QPoint(k, -150), QPoint(k, 150), QPoint(-150, k), QPoint(150, k)}) {
            lignes.emplace_back(QPoint(200, 150), QPoint(200, 150) + bout);
            lignes.emplace_back(QPoint(199, 151) + bout, QPoint(199, 151));
        }
    // Lines between random points of the image and of its one-pixel border.
    Hasard hasard{2024};
    for (int i = 0; i < 6000; ++i)
        lignes.emplace_back(QPoint(hasard(403) - 1, hasard(303) - 1),
                            QPoint(hasard(403) - 1, hasard(303) - 1));
    Comparer(
        401, 301, lignes, [](Port&, QPainter&) {}, 2);
    EXPECT_GT(directes, int64_t(lignes.size() * 9 / 10));
    // The same with the clip of a view's inner rectangle.
    Comparer(
        401, 301, lignes,
        [](Port& port, QPainter& painter) {
            port.SetClip(LongRect{.top = 12, .left = 15, .bottom = 290, .right = 380});
            painter.setClipRect(QRect(15, 12, 365, 278));
        },
        2);
    EXPECT_GT(directes, int64_t(lignes.size() * 9 / 10));
}

TEST_F(LignesDirectes, WhatIsSetOnThePainterBehindThePortsBackIsHonoured) {
    const auto lignes = Grille({-2, -1, 0, 3, 8, 12, 13, 14}, {-2, -1, 0, 2, 6, 8, 9, 10});
    // Another clip rectangle, a clip path, a shift: the painter draws the lines as before.
    Comparer(13, 9, lignes, [](Port& port, QPainter& painter) {
        port.SetClip(LongRect{.top = 1, .left = 1, .bottom = 8, .right = 12});
        port.Painter().setClipRect(QRect(3, 2, 5, 4));
        painter.setClipRect(QRect(3, 2, 5, 4));
    });
    EXPECT_EQ(directes, 0);
    Comparer(13, 9, lignes, [](Port& port, QPainter& painter) {
        QPainterPath chemin;
        chemin.addEllipse(QRectF(1.5, 0.5, 10, 8));
        port.Painter().setClipPath(chemin);
        painter.setClipPath(chemin);
    });
    EXPECT_EQ(directes, 0);
    Comparer(13, 9, lignes, [](Port& port, QPainter& painter) {
        port.Painter().translate(2, 1);
        painter.translate(2, 1);
    });
    EXPECT_EQ(directes, 0);
    // The same clip rectangle set again through the painter: lines are written straight again.
    Comparer(13, 9, lignes, [](Port& port, QPainter& painter) {
        port.SetClip(LongRect{.top = 1, .left = 1, .bottom = 8, .right = 12});
        port.Painter().setClipRect(QRect(1, 1, 11, 7));
        painter.setClipRect(QRect(1, 1, 11, 7));
    });
    EXPECT_GT(directes, 0);
}

// Paths stroked with a pen one pixel wide (the screen's way of drawing lines) and written
// straight into the image light, byte for byte, what the painter lights when it strokes them:
// random figures of straight segments, open and closed, with whole and fractional points, turns
// back and short steps, around and across the edges of a small image, with and without a clip
// rectangle (the painter's own drawing is a port on a plain paint device). Paths with a
// fractional point go to the painter.
TEST(CheminsDirects, LightThePaintersPixels) {
    constexpr int kLargeur = 29, kHauteur = 21;
    Hasard hasard{77};
    // A coordinate from just beyond one edge to just beyond the other: on the paths of even
    // number whole and within a pixel of the image, on the others whole three times in four,
    // else in eighths or any fraction, and up to two pixels out.
    bool pair = true;
    auto coordonnee = [&](int taille) {
        if (pair) return double(hasard(taille + 3) - 1);
        const int genre = hasard(8);
        const double entier = hasard(taille + 5) - 2;
        if (genre < 6) return entier;
        if (genre == 6) return entier + hasard(8) / 8.0;
        return entier + hasard(1000) / 1000.0;
    };
    for (const bool decoupe : {false, true}) {
        SCOPED_TRACE(decoupe ? "clip" : "no clip");
        Image image(kLargeur, kHauteur);
        image.Fill(kBlanc);
        QImage reference(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        reference.fill(kBlanc);
        Port direct(image);
        Port peintre(&reference);
        for (Port* port : {&direct, &peintre}) {
            port->SetStrokeColor(0x336699, 1.0);
            port->SetLineWidth(1.0);
            if (decoupe) port->SetClip(LongRect{.top = 3, .left = 4, .bottom = 17, .right = 22});
        }
        int differences = 0;
        for (int essai = 0; essai < 12000; ++essai) {
            pair = essai % 2 == 0;
            std::vector<std::vector<std::pair<double, double>>> figures(size_t(1 + hasard(3)));
            for (auto& figure : figures) {
                const int n = 2 + hasard(5);
                for (int k = 0; k < n; ++k) {
                    if (k > 0 && hasard(6) == 0) {
                        // A short step, or back to the point before.
                        const auto [x, y] = figure.back();
                        if (hasard(2) == 0 && k > 1) {
                            figure.push_back(figure[size_t(k - 2)]);
                        } else {
                            figure.emplace_back(x + hasard(3) - 1, y + hasard(3) - 1);
                        }
                        continue;
                    }
                    figure.emplace_back(coordonnee(kLargeur), coordonnee(kHauteur));
                }
                if (hasard(3) == 0) figure.push_back(figure.front());
            }
            for (Port* port : {&direct, &peintre}) {
                port->BeginPath();
                for (const auto& figure : figures) {
                    port->MoveTo(figure[0].first, figure[0].second);
                    for (size_t k = 1; k < figure.size(); ++k)
                        port->LineTo(figure[k].first, figure[k].second);
                }
                port->StrokePath();
            }
            const QImage& ecrite = image.Q();
            bool pareil = true;
            for (int y = 0; y < kHauteur && pareil; ++y)
                pareil = std::memcmp(ecrite.constScanLine(y), reference.constScanLine(y),
                                     size_t(4 * kLargeur)) == 0;
            if (!pareil && ++differences <= 5) {
                std::string texte;
                for (const auto& figure : figures) {
                    texte += " |";
                    for (const auto& [x, y] : figure)
                        texte += " " + std::to_string(x) + "," + std::to_string(y);
                }
                ADD_FAILURE() << "path" << texte;
            }
            image.Fill(kBlanc);
            reference.fill(kBlanc);
        }
        EXPECT_EQ(differences, 0);
        EXPECT_GT(direct.CheminsDirects(), 12000 * 4 / 10);
        EXPECT_EQ(peintre.CheminsDirects(), 0);
    }
}

// A translucent stroke blends with what is below (the painter's way); an opaque one set after it
// writes its colour (the direct way), and the other way round.
TEST(CheminsDirects, TheStrokesOpacityChoosesTheWay) {
    Image image(10, 10);
    image.Fill(kBlanc);
    Port port(image);
    const struct {
        double alpha;
        uint32_t attendu; // the pixel over white
    } cas[] = {{1.0, 0xFF000080}, {0.5, 0xFF7F7FBF}, {1.0, 0xFF000080}};
    int y = 1;
    for (const auto& c : cas) {
        const int64_t avant = port.CheminsDirects();
        port.SetStrokeColor(0x000080, c.alpha);
        port.MoveTo(1, y);
        port.LineTo(8, y);
        port.StrokePath();
        EXPECT_EQ(port.CheminsDirects() - avant, c.alpha == 1.0 ? 1 : 0) << c.alpha;
        EXPECT_NEAR(double(image.Pixel(4, y) & 0xFF), double(c.attendu & 0xFF), 1) << c.alpha;
        EXPECT_NEAR(double((image.Pixel(4, y) >> 16) & 0xFF), double((c.attendu >> 16) & 0xFF), 1)
            << c.alpha;
        y += 3;
    }
}

// Three white images of one size, each with its port, in the pen `plume` sets and the clip
// rectangle when asked: the drawing noted, the same drawing plain, and the noted pixels drawn
// again.
struct TroisPorts {
    TroisPorts(int largeur, int hauteur, bool decoupe, const std::function<void(Port&)>& plume)
        : notee(largeur, hauteur), simple(largeur, hauteur), rejouee(largeur, hauteur),
          portNote(notee), portSimple(simple), portRejoue(rejouee) {
        for (Port* port : {&portNote, &portSimple, &portRejoue}) {
            port->GetImage()->Fill(kBlanc);
            plume(*port);
            if (decoupe) port->SetClip(LongRect{.top = 3, .left = 4, .bottom = 17, .right = 22});
        }
    }
    // One try: `places` as the noted drawing left them after a first place of 7 that was there
    // before, and `note` its answer. Refused (allowed only where `refusPermis`), the places are
    // as they were; noted, they are the pixels lit on `notee` (the drawing in 0x336699), and
    // `redessiner`, drawing them again on `rejouee` in the colour it is given, lights them in
    // 0x990000 and then in 0x336699, making the same image. The images are made white again.
    void VerifierEssai(bool note, std::vector<uint32_t> places, bool refusPermis,
                       const std::function<bool(uint32_t)>& redessiner) {
        ASSERT_EQ(places.front(), 7u);
        places.erase(places.begin());
        if (!note) {
            ++refus;
            EXPECT_TRUE(places.empty());
            EXPECT_TRUE(refusPermis);
        } else {
            ++notes;
            const int largeur = notee.Width();
            std::set<uint32_t> allumes;
            for (int y = 0; y < notee.Height(); ++y)
                for (int x = 0; x < largeur; ++x)
                    if (notee.Pixel(x, y) != kBlanc) allumes.insert(uint32_t(y * largeur + x));
            EXPECT_EQ(std::set<uint32_t>(places.begin(), places.end()), allumes);
            ASSERT_TRUE(redessiner(0x990000));
            for (uint32_t p : allumes)
                EXPECT_EQ(rejouee.Pixel(int(p % largeur), int(p / largeur)), 0xFF990000u);
            ASSERT_TRUE(redessiner(0x336699));
            ASSERT_EQ(rejouee.Q(), notee.Q());
        }
        for (Image* image : {&notee, &simple, &rejouee})
            image->Fill(kBlanc);
    }

    Image notee, simple, rejouee;
    Port portNote, portSimple, portRejoue;
    int notes = 0, refus = 0;
};

// A stroke noted as it is written straight into the image lists exactly the pixels it lit, and
// drawn again from the list in the same port state lights them in the colour of the moment:
// random figures of whole points around and across the edges of a small image, with and without
// a clip rectangle. Paths that do not go straight into the image (a point between pixels, a
// figure of one point, points further out) are stroked all the same and noted as nothing.
TEST(CheminsDirects, ANotedStrokeListsItsPixelsAndIsDrawnAgainFromThem) {
    constexpr int kLargeur = 29, kHauteur = 21;
    Hasard hasard{4242};
    for (const bool decoupe : {false, true}) {
        SCOPED_TRACE(decoupe ? "clip" : "no clip");
        TroisPorts t(kLargeur, kHauteur, decoupe, [](Port& p) {
            p.SetStrokeColor(0x336699, 1.0);
            p.SetLineWidth(1.0);
        });
        for (int essai = 0; essai < 3000; ++essai) {
            // One path in ten has a point between pixels, one in ten a point three pixels out,
            // one in ten a figure of one point.
            const int genre = hasard(10);
            for (Port* port : {&t.portNote, &t.portSimple})
                port->BeginPath();
            const int nbFigures = 1 + hasard(3);
            for (int f = 0; f < nbFigures; ++f) {
                const int n = 2 + hasard(5);
                double avantX = -10, avantY = -10;
                for (int k = 0; k < n; ++k) {
                    double x = hasard(kLargeur + 3) - 1, y = hasard(kHauteur + 3) - 1;
                    // Never the point before: a figure of one point is the kind of its own below.
                    while (x == avantX && y == avantY)
                        x = hasard(kLargeur + 3) - 1;
                    avantX = x;
                    avantY = y;
                    if (genre == 0 && k == 1) x += 0.5;
                    if (genre == 1 && k == 1) y = kHauteur + 3;
                    for (Port* port : {&t.portNote, &t.portSimple}) {
                        if (k == 0)
                            port->MoveTo(x, y);
                        else
                            port->LineTo(x, y);
                    }
                }
            }
            if (genre == 2)
                for (Port* port : {&t.portNote, &t.portSimple}) {
                    port->MoveTo(5, 5);
                    port->LineTo(5, 5);
                }
            std::vector<uint32_t> places = {7u};
            platform::graphics::DirectStroke trace;
            const bool note = t.portNote.StrokePathNoted(places, trace);
            t.portSimple.StrokePath();
            ASSERT_EQ(t.notee.Q(), t.simple.Q()) << essai;
            SCOPED_TRACE(essai);
            ASSERT_NO_FATAL_FAILURE(t.VerifierEssai(note, places, genre <= 2, [&](uint32_t c) {
                t.portRejoue.SetStrokeColor(c, 1.0);
                return t.portRejoue.RedrawNoted(places.data() + 1, places.size() - 1, trace);
            }));
        }
        EXPECT_GT(t.notes, 2000);
        EXPECT_GT(t.refus, 100);
    }
}

// Lines of the pen noted as they are written straight into the image list exactly the pixels
// they lit, and drawn again from the list light them in the fore colour of the moment: random
// lines of whole points around and across the edges, with and without a clip rectangle, the
// port's origin moved. Lines that do not all go straight into the image (one of a single point,
// an end further out) are drawn all the same and noted as nothing.
TEST_F(LignesDirectes, NotedLinesListTheirPixelsAndAreDrawnAgainFromThem) {
    constexpr int kLargeur = 29, kHauteur = 21;
    Hasard hasard{2424};
    for (const bool decoupe : {false, true}) {
        SCOPED_TRACE(decoupe ? "clip" : "no clip");
        TroisPorts t(kLargeur, kHauteur, decoupe, [](Port& p) {
            p.SetForeColor(0x336699);
            p.SetOrigin(-2, 3);
        });
        for (int essai = 0; essai < 3000; ++essai) {
            // One try in ten has a line of a single point, one in ten an end three pixels out.
            const int genre = hasard(10);
            std::vector<PixelPoint> bouts;
            const int n = 1 + hasard(4);
            for (int k = 0; k < 2 * n; ++k) {
                PixelPoint p{hasard(kLargeur + 3) - 3, hasard(kHauteur + 3) + 2};
                if (k % 2 == 1 && p == bouts.back()) p.x += p.x < 10 ? 1 : -1;
                bouts.push_back(p);
            }
            if (genre == 0) bouts[1] = bouts[0];
            if (genre == 1) bouts[2 * n - 1].y = kHauteur + 6;
            std::vector<uint32_t> places = {7u};
            platform::graphics::DirectStroke trace;
            const bool note = t.portNote.PenLinesNoted(bouts.data(), n, places, trace);
            t.portSimple.PenLines(bouts.data(), n);
            ASSERT_EQ(t.notee.Q(), t.simple.Q()) << essai;
            EXPECT_EQ(t.portNote.PenPosition(), t.portSimple.PenPosition()) << essai;
            SCOPED_TRACE(essai);
            ASSERT_NO_FATAL_FAILURE(t.VerifierEssai(note, places, genre <= 1, [&](uint32_t c) {
                t.portRejoue.SetForeColor(c);
                return t.portRejoue.PenRedrawNoted(places.data() + 1, places.size() - 1, trace);
            }));
        }
        EXPECT_GT(t.notes, 2000);
        EXPECT_GT(t.refus, 400);
    }
}

// Noted pixels are drawn again only in the port state they were noted in, by the kind of drawing
// that noted them: another clip, another image size, the exclusive-or mode, a clip set on the
// painter behind the port's back, for a path's stroke a dash or a wider or translucent pen, for
// lines of the pen a wider pen, a pattern or another origin, and the other kind's drawing refuse
// them and draw nothing; the same state in another colour, on a new port on an image of the same
// size, takes them.
TEST(CheminsDirects, NotedPixelsAreDrawnAgainOnlyInTheStateTheyWereNotedIn) {
    constexpr int kLargeur = 30, kHauteur = 20;
    const LongRect cadre{.top = 2, .left = 2, .bottom = 18, .right = 28};
    // Noted by a path (chemin) and by lines of the pen: the same pixels.
    std::vector<uint32_t> places[2];
    platform::graphics::DirectStroke traces[2];
    for (const int stylo : {0, 1}) {
        Image image(kLargeur, kHauteur);
        image.Fill(kBlanc);
        Port port(image);
        port.SetStrokeColor(0x000080, 1.0);
        port.SetClip(cadre);
        if (stylo) {
            const PixelPoint bouts[] = {{3, 3}, {25, 3}, {26, 3}, {26, 15}};
            ASSERT_TRUE(port.PenLinesNoted(bouts, 2, places[1], traces[1]));
        } else {
            port.MoveTo(3, 3);
            port.LineTo(26, 3);
            port.LineTo(26, 16);
            ASSERT_TRUE(port.StrokePathNoted(places[0], traces[0]));
        }
        ASSERT_EQ(places[stylo].size(), 36u) << stylo;
    }
    ASSERT_EQ(std::set<uint32_t>(places[0].begin(), places[0].end()),
              std::set<uint32_t>(places[1].begin(), places[1].end()));
    const struct {
        const char* nom;
        int largeur, hauteur;
        std::function<void(Port&)> etat;
        bool chemin, stylo; // taken by a path's redraw, by the pen's
    } cas[] = {
        {"same state, another colour", kLargeur, kHauteur,
         [](Port& p) {
             p.SetStrokeColor(0x008000, 1.0);
             p.SetForeColor(0x008000);
         },
         true, true},
        {"no clip", kLargeur, kHauteur, [](Port& p) { p.ClearClip(); }, false, false},
        {"another clip", kLargeur, kHauteur,
         [](Port& p) { p.SetClip(LongRect{.top = 2, .left = 2, .bottom = 18, .right = 27}); },
         false, false},
        {"a wider image", kLargeur + 1, kHauteur, [](Port&) {}, false, false},
        {"a taller image", kLargeur, kHauteur + 1, [](Port&) {}, false, false},
        {"exclusive or", kLargeur, kHauteur, [](Port& p) { p.SetWriteMode(WriteMode::Xor); },
         false, false},
        {"the painter's clip", kLargeur, kHauteur,
         [](Port& p) { p.Painter().setClipRect(QRect(0, 0, 10, 10)); }, false, false},
        {"dashed", kLargeur, kHauteur, [](Port& p) { p.SetDash({2, 2}); }, false, true},
        {"two pixels wide", kLargeur, kHauteur, [](Port& p) { p.SetLineWidth(2); }, false, true},
        {"translucent", kLargeur, kHauteur, [](Port& p) { p.SetStrokeColor(0x000080, 0.5); },
         false, true},
        {"a pen of two pixels", kLargeur, kHauteur, [](Port& p) { p.SetPenSize(2, 2); }, true,
         false},
        {"a pattern", kLargeur, kHauteur,
         [](Port& p) { p.SetPenPattern({{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}); },
         true, false},
        {"another origin", kLargeur, kHauteur, [](Port& p) { p.SetOrigin(1, 0); }, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const int stylo : {0, 1})
            for (const int facon : {0, 1}) {
                SCOPED_TRACE(std::string(stylo ? "noted by the pen" : "noted by a path") +
                             (facon ? ", drawn again by the pen" : ", drawn again by a path"));
                Image image(c.largeur, c.hauteur);
                image.Fill(kBlanc);
                Port port(image);
                port.SetStrokeColor(0x000080, 1.0);
                port.SetClip(cadre);
                c.etat(port);
                const std::vector<uint32_t>& p = places[stylo];
                const bool pris = facon ? port.PenRedrawNoted(p.data(), p.size(), traces[stylo])
                                        : port.RedrawNoted(p.data(), p.size(), traces[stylo]);
                EXPECT_EQ(pris, stylo == facon && (facon ? c.stylo : c.chemin));
                int allumes = 0;
                for (int y = 0; y < c.hauteur; ++y)
                    for (int x = 0; x < c.largeur; ++x)
                        allumes += image.Pixel(x, y) != kBlanc;
                EXPECT_EQ(allumes, pris ? 36 : 0);
            }
    }
}

// Lines added to the path together make the path that MoveTo (where a line does not start at the
// current point) and LineTo make of them one by one: the same pixels and the same current point,
// whatever the pen, for lines that go on from the one before, lines of no length, lines far out
// of the image, lines all well inside it, a path that already has a figure and lines added in
// two goes with a move or a line to a point between pixels in between.
TEST(CheminsDirects, LinesAddedTogetherMakeThePathOfTheirPoints) {
    constexpr int kLargeur = 40, kHauteur = 30;
    Hasard hasard{777};
    struct Plume {
        double largeur;
        std::vector<double> tirets;
    };
    struct Cas {
        std::vector<PixelPoint> bouts; // the lines' ends, two by two
        bool figureAvant = false;      // the path has a figure before the lines
        // The lines added in two goes, the first `premiers` of them, then the others, with
        // nothing (0), a move (1) or a line (2) to (entreX, entreY) between.
        int premiers = 0;
        int entre = 0;
        double entreX = 0, entreY = 0;
    };
    int64_t directs = 0; // paths written straight into the image
    auto verifier = [&](const Plume& plume, const Cas& c, const std::string& nom) {
        const int n = int(c.bouts.size() / 2);
        Image ensemble(kLargeur, kHauteur), uneAUne(kLargeur, kHauteur);
        Port portEnsemble(ensemble), portUneAUne(uneAUne);
        for (Port* port : {&portEnsemble, &portUneAUne}) {
            port->GetImage()->Fill(kBlanc);
            port->SetStrokeColor(0x336699, 1.0);
            port->SetLineWidth(plume.largeur);
            port->SetDash(plume.tirets);
            port->BeginPath();
            if (c.figureAvant) {
                port->MoveTo(c.bouts[0].x, c.bouts[0].y);
                port->LineTo(7, 9);
            }
        }
        auto entreDeux = [&](Port& port) {
            if (c.entre == 1) port.MoveTo(c.entreX, c.entreY);
            if (c.entre == 2) port.LineTo(c.entreX, c.entreY);
        };
        // The lines as a drawing keeps them: each its two ends' coordinates.
        const auto lignes = std::make_unique<int32_t[][4]>(size_t(n));
        for (int k = 0; k < n; ++k) {
            const PixelPoint a = c.bouts[size_t(2 * k)], b = c.bouts[size_t(2 * k + 1)];
            lignes[size_t(k)][0] = a.x;
            lignes[size_t(k)][1] = a.y;
            lignes[size_t(k)][2] = b.x;
            lignes[size_t(k)][3] = b.y;
        }
        portEnsemble.AddLines(lignes.get(), c.premiers);
        entreDeux(portEnsemble);
        portEnsemble.AddLines(lignes.get() + c.premiers, n - c.premiers);
        for (int k = 0; k <= n; ++k) {
            if (k == c.premiers) entreDeux(portUneAUne);
            if (k == n) break;
            const PixelPoint a = c.bouts[size_t(2 * k)], b = c.bouts[size_t(2 * k + 1)];
            if (!portUneAUne.HasCurrentPoint() || portUneAUne.CurrentX() != a.x ||
                portUneAUne.CurrentY() != a.y)
                portUneAUne.MoveTo(a.x, a.y);
            portUneAUne.LineTo(b.x, b.y);
        }
        ASSERT_EQ(portEnsemble.CurrentX(), portUneAUne.CurrentX()) << nom;
        ASSERT_EQ(portEnsemble.CurrentY(), portUneAUne.CurrentY()) << nom;
        portEnsemble.StrokePath();
        portUneAUne.StrokePath();
        directs += portEnsemble.CheminsDirects();
        for (int y = 0; y < kHauteur; ++y)
            for (int x = 0; x < kLargeur; ++x)
                ASSERT_EQ(ensemble.Pixel(x, y), uneAUne.Pixel(x, y))
                    << "pen " << plume.largeur << " " << nom << " at " << x << "," << y;
    };
    const Plume plumes[] = {{1.0, {}}, {1.0, {3, 2}}, {2.0, {}}};
    for (const Plume& plume : plumes) {
        // A line of no length, then a line that does not go on from it and so takes the place
        // of its figure, starting out of the image or near its edge.
        for (const PixelPoint debut : {PixelPoint{-3, 10}, PixelPoint{1, 10}})
            verifier(plume, {.bouts = {{5, 5}, {5, 5}, debut, {20, 10}}, .premiers = 2},
                     "a dot's figure replaced by a line from " + std::to_string(debut.x));
        // A line well inside, then in a second go a line from out of the image, on each side.
        for (const PixelPoint debut : {PixelPoint{-3, 15}, PixelPoint{kLargeur + 2, 15},
                                       PixelPoint{15, -3}, PixelPoint{15, kHauteur + 2}})
            verifier(plume, {.bouts = {{10, 10}, {20, 12}, debut, {20, 15}}, .premiers = 1},
                     "a second go from " + std::to_string(debut.x) + "," + std::to_string(debut.y));
        for (int essai = 0; essai < 300; ++essai) {
            Cas c;
            const int n = 1 + hasard(12);
            // Every other try, every end two pixels or more inside the image.
            const bool dedans = essai % 2 == 1;
            auto point = [&] {
                return dedans ? PixelPoint{2 + hasard(kLargeur - 4), 2 + hasard(kHauteur - 4)}
                              : PixelPoint{hasard(kLargeur + 10) - 5, hasard(kHauteur + 10) - 5};
            };
            for (int k = 0; k < n; ++k) {
                PixelPoint a = point();
                if (k > 0 && hasard(2) == 0) a = c.bouts.back(); // the figure goes on
                PixelPoint b = point();
                if (hasard(10) == 0) b = a; // no length
                if (!dedans && hasard(20) == 0)
                    b.x = hasard(2) ? 3000000 : -3000000; // beyond the bounds
                c.bouts.push_back(a);
                c.bouts.push_back(b);
            }
            c.figureAvant = hasard(3) == 0;
            c.premiers = hasard(n + 1);
            c.entre = hasard(3);
            c.entreX = 2 + hasard(kLargeur - 4) + (hasard(2) ? 0.5 : 0.0);
            c.entreY = 2 + hasard(kHauteur - 4);
            verifier(plume, c, "try " + std::to_string(essai));
        }
    }
    // The 1-pixel solid pen's paths within the image went straight into it.
    EXPECT_GT(directs, 100);
}

// The port keeps a path of straight figures as its own list and gives the painter a path only
// when the painter draws it: paths of every kind of element, stroked with every kind of pen and
// filled, must come out as the painter draws the same elements given to it directly. A figure
// begun where another was just begun replaces it; a path may end with a figure begun and not
// drawn; arcs come before, between and after straight elements.
TEST(CheminsDirects, PathsGivenToThePainterAreTheOnesItWouldBuild) {
    constexpr int kLargeur = 31, kHauteur = 23;
    Hasard hasard{4242};
    auto coordonnee = [&](int taille, bool entiers) {
        const double v = hasard(taille + 5) - 2;
        return entiers ? v : v + hasard(1000) / 1000.0;
    };
    struct Plume {
        const char* nom;
        double largeur;
        std::vector<double> tirets;
    };
    const Plume plumes[] = {
        {"1", 1.0, {}}, {"1 dashed", 1.0, {3, 2}}, {"2.5", 2.5, {}}, {"3 dashed", 3.0, {4, 2}}};
    const QColor couleur(0x33, 0x66, 0x99);
    int tracesDirects = 0;
    for (const Plume& plume : plumes) {
        for (const bool remplir : {false, true}) {
            SCOPED_TRACE(std::string(plume.nom) + (remplir ? " fill" : " stroke"));
            Image image(kLargeur, kHauteur);
            image.Fill(kBlanc);
            QImage reference(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
            reference.fill(kBlanc);
            Port port(image);
            port.SetStrokeColor(0x336699, 1.0);
            port.SetFillColor(0x336699, 1.0);
            port.SetLineWidth(plume.largeur);
            port.SetDash(plume.tirets);
            QPen pen(couleur);
            pen.setWidthF(plume.largeur);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            if (!plume.tirets.empty()) {
                QList<qreal> unites;
                for (double l : plume.tirets)
                    unites.append(l / plume.largeur);
                pen.setDashPattern(unites);
            }
            int differences = 0;
            for (int essai = 0; essai < 1500; ++essai) {
                const bool entiers = essai % 2 == 0;
                QPainterPath chemin;
                bool courant = false;
                port.BeginPath();
                std::string texte;
                // An arc of radius 1 to 8 pixels, from 0 to 6 radians over -6 to 6; the painter's
                // path begins a figure at its start when nothing comes before it.
                auto arc = [&](double x, double y, bool commence) {
                    const double r = 1 + hasard(8);
                    const double debut = hasard(7);
                    const double balayage = hasard(13) - 6;
                    port.AddArc(x, y, r, debut, balayage);
                    const QRectF boite(x - r, y - r, 2 * r, 2 * r);
                    const double degres = 180 / std::numbers::pi;
                    if (commence) chemin.arcMoveTo(boite, debut * degres);
                    chemin.arcTo(boite, debut * degres, balayage * degres);
                    texte += " A" + std::to_string(x) + "," + std::to_string(y);
                };
                const int n = 1 + hasard(8);
                for (int k = 0; k < n; ++k) {
                    const int genre = hasard(10);
                    const double x = coordonnee(kLargeur, entiers);
                    const double y = coordonnee(kHauteur, entiers);
                    if (genre < 3 || !courant) {
                        if (genre == 9) {
                            // An arc begins the path.
                            arc(x, y, true);
                        } else {
                            port.MoveTo(x, y);
                            chemin.moveTo(x, y);
                            texte += " M" + std::to_string(x) + "," + std::to_string(y);
                        }
                    } else if (genre < 8) {
                        // A line, never to the current point (the port draws that as a dot).
                        if (QPointF(x, y) == chemin.currentPosition()) continue;
                        port.LineTo(x, y);
                        chemin.lineTo(x, y);
                        texte += " L" + std::to_string(x) + "," + std::to_string(y);
                    } else {
                        arc(x, y, false);
                    }
                    courant = true;
                    ASSERT_TRUE(port.HasCurrentPoint());
                    ASSERT_EQ(port.CurrentX(), chemin.currentPosition().x()) << texte;
                    ASSERT_EQ(port.CurrentY(), chemin.currentPosition().y()) << texte;
                }
                const int64_t avant = port.CheminsDirects();
                QPainter peintre(&reference);
                if (remplir) {
                    port.FillPath();
                    chemin.setFillRule(Qt::WindingFill);
                    peintre.fillPath(chemin, QBrush(couleur));
                } else {
                    port.StrokePath();
                    if (!chemin.isEmpty()) peintre.strokePath(chemin, pen);
                }
                peintre.end();
                tracesDirects += int(port.CheminsDirects() - avant);
                const QImage& ecrite = image.Q();
                bool pareil = true;
                for (int y = 0; y < kHauteur && pareil; ++y)
                    pareil = std::memcmp(ecrite.constScanLine(y), reference.constScanLine(y),
                                         size_t(4 * kLargeur)) == 0;
                if (!pareil && ++differences <= 5) ADD_FAILURE() << "path" << texte;
                image.Fill(kBlanc);
                reference.fill(kBlanc);
            }
            EXPECT_EQ(differences, 0);
        }
    }
    // Whole straight paths stroked one pixel wide took the direct way, the others the painter.
    EXPECT_GT(tracesDirects, 100);
}

} // namespace
