#include "platform/graphics/Port.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/LineWalk.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

namespace platform::graphics {

namespace {

constexpr int32_t kPlumeMax = 1024;
constexpr int32_t kCoordMax = 32767;

// A pen position as PenMoveTo keeps it.
PixelPoint BornePlume(const PixelPoint& p) {
    return PixelPoint{std::clamp(p.x, -kCoordMax, kCoordMax),
                      std::clamp(p.y, -kCoordMax, kCoordMax)};
}

// The colour that inverts what it is exclusive-ored with (the alpha of the source is not used).
const QColor kXorColour(255, 255, 255);

QColor Opaque(uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor WithAlpha(uint32_t rgb, double alpha) {
    QColor c = Opaque(rgb);
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// The rectangle with its sides kept within +-(2^30), so that its width and height hold in an int.
QRect VersQRect(const LongRect& r) {
    constexpr int32_t kBorne = 1 << 30;
    const int32_t l = std::clamp(r.left, -kBorne, kBorne), t = std::clamp(r.top, -kBorne, kBorne);
    const int32_t d = std::clamp(r.right, -kBorne, kBorne);
    const int32_t b = std::clamp(r.bottom, -kBorne, kBorne);
    return QRect(l, t, d - l, b - t);
}

// Path coordinates are kept within a million pixels of the origin, far beyond any surface, so
// that the painter's own integer arithmetic never meets an unbounded value.
constexpr double kBorneChemin = 1e6;

double Borne(double v) {
    return std::clamp(v, -kBorneChemin, kBorneChemin);
}

bool Nombres(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return !std::isnan(v); });
}

bool IsSolid(const Pattern& p) {
    return std::all_of(std::begin(p.rows), std::end(p.rows), [](uint8_t r) { return r == 0xFF; });
}

// num / den in 16.16 fixed point, truncated; den is not 0. The lines of a plan are mostly
// horizontal or vertical: their slope of 0 is answered without a division, which costs tens of
// cycles.
int32_t Pente16(int32_t num, int32_t den) {
    if (num == 0) return 0;
    return int32_t((int64_t(num) * 65536) / den);
}

// The pixels that the painter's cosmetic pen (width 0, square ends, no antialiasing) lights for a
// line between two whole-pixel points, both ends included, written straight into the image's
// words. Along the longer axis (x when the two spans are equal) every position from one end to
// the other is lit; the other coordinate is a 16.16 fixed-point value that starts at the end of
// smaller main coordinate, half a step ahead (rounded up) when it grows, and moves by the slope
// truncated to 1/65536 at each step; its integer part is the pixel. Only the pixels inside
// `cadre` (within the image) are written. The caller keeps the ends within a pixel of the
// image, where the painter does not cut the line before it walks it, and the image below 16,384
// pixels a side, so that no value here overflows. Note: the place of each pixel lit is appended
// to `notes` as well.
template <bool Note = false>
void TracerLigneCosmetique(uint32_t* bits, qsizetype parLigne, const QRect& cadre, QPoint a,
                           QPoint b, uint32_t couleur, std::vector<uint32_t>* notes = nullptr) {
    int32_t dx = b.x() - a.x(), dy = b.y() - a.y();
    const int32_t gauche = cadre.left(), droite = cadre.right();
    const int32_t haut = cadre.top(), bas = cadre.bottom();
    if (std::abs(dx) >= std::abs(dy)) {
        if (dx < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        const int32_t pente = Pente16(dy, dx);
        int32_t y = a.y() * 65536 + (pente > 0 ? pente - (pente >> 1) : 0);
        int32_t x = a.x();
        if (x < gauche) {
            y += (gauche - x) * pente;
            x = gauche;
        }
        const int32_t fin = std::min(b.x(), droite);
        for (; x <= fin; ++x, y += pente) {
            const int32_t rang = y >> 16;
            if (rang >= haut && rang <= bas) {
                bits[rang * parLigne + x] = couleur;
                if constexpr (Note) notes->push_back(uint32_t(rang * parLigne + x));
            }
        }
    } else {
        if (dy < 0) {
            std::swap(a, b);
            dx = -dx;
            dy = -dy;
        }
        const int32_t pente = Pente16(dx, dy);
        int32_t x = a.x() * 65536 + (pente > 0 ? pente - (pente >> 1) : 0);
        int32_t y = a.y();
        if (y < haut) {
            x += (haut - y) * pente;
            y = haut;
        }
        const int32_t fin = std::min(b.y(), bas);
        uint32_t* rang = bits + y * parLigne;
        for (; y <= fin; ++y, x += pente, rang += parLigne) {
            const int32_t colonne = x >> 16;
            if (colonne >= gauche && colonne <= droite) {
                rang[colonne] = couleur;
                if constexpr (Note) notes->push_back(uint32_t(y * parLigne + colonne));
            }
        }
    }
}

// A point of a path of straight figures, and whether it begins a figure (else a line leads to
// it from the point before).
struct SommetChemin {
    double x, y;
    bool debut;
};

// The pixels that the painter lights when it strokes a path of straight figures with a pen one
// pixel wide with butt ends and no antialiasing (its one-pixel stroker), written straight into
// the image's words; only for figures whose points are whole and all lie within one pixel of
// the surface, where the painter does not cut a segment before it walks it. Each segment is walked
// along its longer axis in 16.16 fixed point from its ends taken in 26.6; between the segments of
// one stroke the walk remembers the last pixel lit and the direction, so that a figure does not
// light a pixel twice where two segments meet, nor leave a gap where it turns, and a figure that
// comes back to its first point begins where its last segment ends.
// Borne: whether each pixel is checked against `cadre`; a path whose points all lie two pixels or
// more inside it lights no pixel outside (a segment's walk goes at most one step beyond its
// ends, where it meets the previous one), and is drawn without the checks. Note: the place of
// each pixel lit is appended to `notes` as well.
template <bool Borne, bool Note = false> class TraceurChemin {
public:
    TraceurChemin(uint32_t* bits, qsizetype parLigne, const QRect& cadre, uint32_t couleur,
                  std::vector<uint32_t>* notes = nullptr)
        : bits(bits), parLigne(parLigne), gauche(cadre.left()), droite(cadre.right()),
          haut(cadre.top()), bas(cadre.bottom()), couleur(couleur), notes(notes) {}

    // The path's points, the first of which begins a figure.
    void Tracer(const SommetChemin* s, int n) {
        int i = 0;
        while (i < n) {
            int fin = i + 1;
            while (fin < n && !s[fin].debut)
                ++fin;
            dernier = {INT_MIN, INT_MIN};
            const SommetChemin& p = s[i];
            const SommetChemin& q = s[fin - 1];
            if (p.x == q.x && p.y == q.y && fin - 2 >= 0) {
                const SommetChemin& r = s[fin - 2];
                FinDeFigure(r.x, r.y, q.x, q.y);
            }
            for (int k = i + 1; k < fin; ++k)
                Segment(s[k - 1].x, s[k - 1].y, s[k].x, s[k].y);
            i = fin;
        }
    }

private:
    enum Sens : int { VersLeBas = 1, VersLeHaut = 2, VersLaDroite = 4, VersLaGauche = 8 };
    static constexpr int kVertical = VersLeBas | VersLeHaut;
    static constexpr int kHorizontal = VersLaDroite | VersLaGauche;
    struct Point {
        int32_t x, y;
        bool operator==(const Point&) const = default;
    };

    static int32_t En26_6(double v) { return int32_t(v * 64.); }

    void Allumer(int32_t x, int32_t y) {
        if constexpr (Borne)
            if (x < gauche || x > droite || y < haut || y > bas) return;
        const qsizetype place = y * parLigne + x;
        bits[place] = couleur;
        if constexpr (Note) notes->push_back(uint32_t(place));
    }

    // The last pixel and the direction of the figure's closing segment, for a figure that ends
    // where it begins.
    void FinDeFigure(double rx1, double ry1, double rx2, double ry2) {
        dernier = {INT_MIN, INT_MIN};
        int32_t x1 = En26_6(rx1), y1 = En26_6(ry1), x2 = En26_6(rx2), y2 = En26_6(ry2);
        const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        if (dx < dy) {
            const bool inverse = y1 > y2;
            if (inverse) {
                std::swap(y1, y2);
                std::swap(x1, x2);
            }
            const int32_t pas = Pente16(x2 - x1, y2 - y1);
            int32_t x = x1 * 1024;
            const int32_t y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
            const int32_t arrondi = pas > 0 ? 32 : 0;
            if (y == ys) return;
            x += ((y * 64 + arrondi - y1) * pas) >> 6;
            if (inverse) {
                dernier = {x >> 16, y};
                sens = VersLeHaut;
            } else {
                dernier = {(x + (ys - y - 1) * pas) >> 16, ys - 1};
                sens = VersLeBas;
            }
            aligne = std::abs(pas) < (1 << 14);
        } else {
            if (dx == 0) return;
            const bool inverse = x1 > x2;
            if (inverse) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            const int32_t pas = Pente16(y2 - y1, x2 - x1);
            int32_t y = y1 * 1024;
            const int32_t x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
            const int32_t arrondi = pas > 0 ? 32 : 0;
            if (x == xs) return;
            y += ((x * 64 + arrondi - x1) * pas) >> 6;
            if (inverse) {
                dernier = {x, y >> 16};
                sens = VersLaGauche;
            } else {
                dernier = {xs - 1, (y + (xs - x - 1) * pas) >> 16};
                sens = VersLaDroite;
            }
            aligne = std::abs(pas) < (1 << 14);
        }
    }

    // One segment: along y when it is taller than wide, along x otherwise. A segment that turns
    // back along the same axis gets half a pixel more at its start; the first pixel is not lit
    // again when the previous segment lit it, and one is added when the turn would leave a gap.
    void Segment(double rx1, double ry1, double rx2, double ry2) {
        int32_t x1 = En26_6(rx1), y1 = En26_6(ry1), x2 = En26_6(rx2), y2 = En26_6(ry2);
        const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        Point fin = dernier;
        if (dx < dy) {
            int direction = VersLeBas;
            const bool inverse = y1 > y2;
            if (inverse) {
                std::swap(y1, y2);
                std::swap(x1, x2);
                direction = VersLeHaut;
            }
            const int32_t pas = Pente16(x2 - x1, y2 - y1);
            int32_t x = x1 * 1024;
            if ((sens ^ kVertical) == direction) {
                if (inverse) {
                    y2 += 32;
                } else {
                    y1 -= 32;
                    x -= pas >> 1;
                }
            }
            int32_t y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
            const int32_t arrondi = pas > 0 ? 32 : 0;
            if (y != ys) {
                x += ((y * 64 + arrondi - y1) * pas) >> 6;
                Point premier{x >> 16, y};
                fin = {(x + (ys - y - 1) * pas) >> 16, ys - 1};
                if (inverse) std::swap(premier, fin);
                const bool surAxe = std::abs(pas) < (1 << 14);
                Raccorder(premier, direction, surAxe, inverse, y, ys, x, pas);
                do {
                    Allumer(x >> 16, y);
                    x += pas;
                } while (++y < ys);
            }
        } else {
            if (dx == 0) return;
            int direction = VersLaDroite;
            const bool inverse = x1 > x2;
            if (inverse) {
                std::swap(x1, x2);
                std::swap(y1, y2);
                direction = VersLaGauche;
            }
            const int32_t pas = Pente16(y2 - y1, x2 - x1);
            int32_t y = y1 * 1024;
            if ((sens ^ kHorizontal) == direction) {
                if (inverse) {
                    x2 += 32;
                } else {
                    x1 -= 32;
                    y -= pas >> 1;
                }
            }
            int32_t x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
            const int32_t arrondi = pas > 0 ? 32 : 0;
            if (x != xs) {
                y += ((x * 64 + arrondi - x1) * pas) >> 6;
                Point premier{x, y >> 16};
                fin = {xs - 1, (y + (xs - x - 1) * pas) >> 16};
                if (inverse) std::swap(premier, fin);
                const bool surAxe = std::abs(pas) < (1 << 14);
                Raccorder(premier, direction, surAxe, inverse, x, xs, y, pas);
                do {
                    Allumer(x, y >> 16);
                    y += pas;
                } while (++x < xs);
            }
        }
        dernier = fin;
    }

    // Where a segment meets the previous one: `debut` and `finPas` bound the walk along the main
    // axis, `autre` is the other coordinate in 16.16.
    void Raccorder(const Point& premier, int direction, bool surAxe, bool inverse, int32_t& debut,
                   int32_t& finPas, int32_t& autre, int32_t pas) {
        if (dernier.x != INT_MIN) {
            if (premier == dernier) {
                if (inverse) {
                    --finPas;
                } else {
                    ++debut;
                    autre += pas;
                }
            } else if (sens != direction &&
                       ((surAxe && aligne && dernier.x != premier.x && dernier.y != premier.y) ||
                        std::abs(dernier.x - premier.x) > 1 ||
                        std::abs(dernier.y - premier.y) > 1)) {
                if (inverse) {
                    ++finPas;
                } else {
                    --debut;
                    autre -= pas;
                }
            }
        }
        sens = direction;
        aligne = surAxe;
    }

    uint32_t* bits;
    qsizetype parLigne;
    int32_t gauche, droite, haut, bas;
    uint32_t couleur;
    std::vector<uint32_t>* notes;
    int sens = 0;
    bool aligne = false;
    Point dernier{INT_MIN, INT_MIN};
};

} // namespace

struct Port::State {
    QPainter painter;
    Image* image = nullptr;
    bool active = false;
    WriteMode mode = WriteMode::Copy;

    // Paths
    double lineWidth = 1.0;
    std::vector<double> dash;
    QColor stroke = Qt::black;
    QRgb strokeArgb = 0xFF000000u; // stroke.rgba(), kept for the direct paths
    QColor fill = Qt::black;
    // The path. As long as it holds straight elements only it is kept as a plain list of points
    // (`sommets`), each marked where it begins a figure, with the painter's own rules (a figure
    // begun where another was just begun replaces it; a line to the current point is never
    // added). A QPainterPath is made from it only when the painter has to draw it. From the first
    // arc on, the path is the QPainterPath `path` (`courbe`).
    std::vector<SommetChemin> sommets;
    bool courbe = false;
    // The first `sommetsEntiers` points of `sommets` were added by AddLines: whole numbers, all
    // within the box `entiersXMin`..`entiersYMax` (the box of the lines' ends, which may hold more
    // than the points kept), so that the direct stroke need not look at each of them again.
    size_t sommetsEntiers = 0;
    int32_t entiersXMin = 0, entiersXMax = 0, entiersYMin = 0, entiersYMax = 0;
    QPainterPath path;
    bool hasCurrent = false;
    QPointF Courant() const {
        if (courbe) return path.currentPosition();
        if (sommets.empty()) return QPointF();
        return QPointF(sommets.back().x, sommets.back().y);
    }
    bool CheminVide() const { return courbe ? path.isEmpty() : sommets.size() <= 1; }
    // MoveTo and LineTo for a point already checked and bounded; entiers: the point and the
    // current point are whole numbers.
    void AllerA(double x, double y);
    void LigneVers(double x, double y, bool entiers = false);
    // A line of AddLines between whole points, as MoveTo (unless it starts where the path ends)
    // and LineTo would add it.
    void LigneEntiere(const PixelPoint& a, const PixelPoint& b);
    // The plain list made into the painter's path (from the first arc on, or to draw it).
    void VersQPainterPath() {
        if (courbe) return;
        path.clear();
        for (const SommetChemin& p : sommets) {
            if (p.debut)
                path.moveTo(p.x, p.y);
            else
                path.lineTo(p.x, p.y);
        }
        courbe = true;
    }
    // Figures of one point, drawn as squares when the path is stroked.
    bool figureHasSegment = false;
    std::optional<QPointF> pendingDot;
    std::vector<QPointF> dots;

    // Pixels
    int32_t penW = 1;
    int32_t penH = 1;
    Pattern pattern;
    uint32_t fore = 0x000000;
    uint32_t back = 0xFFFFFF;
    int32_t originH = 0;
    int32_t originV = 0;
    PixelPoint pen;
    // The brush of the pattern in the current colours and mode, made again when one changes.
    bool brushValid = false;
    QBrush patternBrush;
    // The painter's pen is a line pen of that brush (lines of one pixel, drawn one after
    // another, set it once instead of at every line): 1 the one-pixel pen with square ends, 2 the
    // cosmetic pen (width 0) that lights the same pixels and draws a batch of lines much faster.
    int linePen = 0;
    // Lines of one pixel waiting to be drawn together (a batch opened by DebutLot), with the pen
    // and brush of when they came: every other operation draws them first.
    std::vector<QLine> lignesEnAttente;
    int lot = 0;

    // The image's words, where lines of one pixel can be written without the painter (see
    // DirectPossible); null when the surface is not an image of 32-bit words.
    uint32_t* bits = nullptr;
    qsizetype motsParLigne = 0;
    QRect surface;
    // The clip as this port set it: none, one rectangle (`rectDecoupe`, within the surface), or
    // another shape, which the painter alone applies. After the painter was handed out, its clip
    // is compared with this before lines are written straight again.
    enum class Decoupe : uint8_t { Aucune, Rectangle, Autre };
    Decoupe decoupe = Decoupe::Aucune;
    QRect rectDecoupe;
    QRect rectDemande;
    bool decoupeAVerifier = false;
    int64_t lignesDirectes = 0;
    // The lines of one PenLines call that go to the painter together.
    static constexpr int32_t kLignesParAppel = 64;
    QLine lignesParAppel[kLignesParAppel];

    // Whether lines of the one-pixel solid pen can be written straight into the image and light
    // the very pixels the painter would: an image of 32-bit words, the plain source-over
    // composition at full opacity, no antialiasing, no transformation, and no clip or a
    // rectangular one this port knows.
    bool DirectPossible() {
        if (!bits || mode != WriteMode::Copy) return false;
        if (directConnu < 0) directConnu = DirectPossibleSansMemoire() ? 1 : 0;
        return directConnu == 1;
    }
    // The answer of DirectPossible as long as neither the port's clip or composition nor the
    // handed-out painter changes (-1: to be taken again).
    int8_t directConnu = -1;

    bool DirectPossibleSansMemoire() {
        if (decoupeAVerifier) {
            decoupeAVerifier = false;
            if (!painter.hasClipping()) {
                decoupe = Decoupe::Aucune;
            } else if (decoupe != Decoupe::Rectangle ||
                       painter.clipRegion() != QRegion(rectDemande)) {
                decoupe = Decoupe::Autre;
            }
        }
        if (decoupe == Decoupe::Autre || painter.hasClipping() != (decoupe != Decoupe::Aucune))
            return false;
        return painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
               painter.opacity() == 1.0 && !painter.testRenderHint(QPainter::Antialiasing) &&
               painter.deviceTransform().type() == QTransform::TxNone;
    }

    // The painter walks a line with both ends within one pixel of the surface as it is; one
    // that goes further out it first cuts, in floating point, which moves its slope.
    bool PresDeLaSurface(const QPoint& p) const {
        return p.x() >= -1 && p.x() <= surface.width() + 1 && p.y() >= -1 &&
               p.y() <= surface.height() + 1;
    }

    // Whether a path's stroke may be written straight into the image (see TracerCheminDirect):
    // a solid opaque pen one pixel wide that does not invert, and DirectPossible.
    bool PlumeDirecte() {
        return lineWidth == 1.0 && dash.empty() && qAlpha(strokeArgb) == 255 && DirectPossible();
    }
    // The pixels a direct stroke may light: the clip's rectangle or the surface.
    QRect Cadre() const { return decoupe == Decoupe::Rectangle ? rectDecoupe : surface; }
    // The image and frame of a direct stroke made now, of a path or of lines of the pen (with
    // the origin).
    DirectStroke Trace(bool plume = false) const {
        const QRect cadre = Cadre();
        DirectStroke t{surface.width(), surface.height(), int32_t(motsParLigne), cadre.left(),
                       cadre.top(),     cadre.right(),    cadre.bottom()};
        if (plume) {
            t.pen = true;
            t.originH = originH;
            t.originV = originV;
        }
        return t;
    }
    // Noted places set to the colour; they hold for the image and frame of now (see Trace).
    void EcrirePlaces(const uint32_t* places, size_t n, uint32_t couleur) {
        for (size_t i = 0; i < n; ++i)
            bits[places[i]] = couleur;
    }
    // Whether lines of the pen may be written straight into the image (see PenLines).
    bool StyloDirect() {
        return active && penW == 1 && penH == 1 && mode != WriteMode::Xor && IsSolid(pattern) &&
               DirectPossible();
    }

    // Strokes the path straight into the image when the painter would stroke it with its
    // one-pixel stroker and the result is known (see TraceurChemin): a solid opaque pen one
    // pixel wide, not inverting, every element a straight one within a pixel of the surface.
    // Answers false, having drawn nothing, otherwise. Note: the places lit are appended to
    // `notes`.
    template <bool Note = false> bool TracerCheminDirect(std::vector<uint32_t>* notes = nullptr) {
        if (courbe || !PlumeDirecte()) return false;
        const double xMax = surface.width() + 1, yMax = surface.height() + 1;
        const QRect cadre = Cadre();
        // Whether every point lies two pixels or more inside the frame.
        const double gauche = cadre.left() + 2, droite = cadre.right() - 2;
        const double haut = cadre.top() + 2, bas = cadre.bottom() - 2;
        bool dedans = true;
        if (sommetsEntiers == sommets.size() && entiersXMin >= -1 && entiersXMax <= xMax &&
            entiersYMin >= -1 && entiersYMax <= yMax) {
            // Whole points all within their box: the box answers for each of them.
            dedans = entiersXMin >= gauche && entiersXMax <= droite && entiersYMin >= haut &&
                     entiersYMax <= bas;
        } else {
            for (const SommetChemin& p : sommets) {
                const double x = p.x, y = p.y;
                if (!(x >= -1 && x <= xMax && y >= -1 && y <= yMax)) return false;
                // Only whole points: the walk of fractional ones is not known to be the
                // painter's.
                if (x != double(int32_t(x)) || y != double(int32_t(y))) return false;
                dedans = dedans && x >= gauche && x <= droite && y >= haut && y <= bas;
            }
        }
        const uint32_t couleur = strokeArgb | 0xFF000000u;
        if (dedans)
            TraceurChemin<false, Note>(bits, motsParLigne, cadre, couleur, notes)
                .Tracer(sommets.data(), int(sommets.size()));
        else
            TraceurChemin<true, Note>(bits, motsParLigne, cadre, couleur, notes)
                .Tracer(sommets.data(), int(sommets.size()));
        ++cheminsDirects;
        return true;
    }

    // StrokePath's drawing, the path kept; answers whether the stroke was written straight into
    // the image and drew no figure of one point. Note: the places lit are appended to `notes`.
    template <bool Note = false> bool Tracer(std::vector<uint32_t>* notes = nullptr) {
        bool direct = false;
        if (!CheminVide()) {
            direct = TracerCheminDirect<Note>(notes);
            if (!direct) {
                VersQPainterPath();
                painter.strokePath(path, StrokePen());
            }
        }
        // A figure of a single point leaves no stroke with butt ends: it is drawn as a square of
        // the line's width, in the pen's colour.
        if (pendingDot) dots.push_back(*pendingDot);
        const double w = lineWidth;
        const QColor couleur = mode == WriteMode::Xor ? kXorColour : stroke;
        for (const QPointF& p : dots)
            painter.fillRect(QRectF(p.x() - w / 2, p.y() - w / 2, w, w), QBrush(couleur));
        return direct && dots.empty();
    }
    int64_t cheminsDirects = 0;

    void NoterDecoupe(Decoupe genre, const QRect& r = QRect()) {
        directConnu = -1;
        decoupe = genre;
        rectDemande = r;
        rectDecoupe = r & surface;
    }

    void ViderLignes() {
        if (!lignesEnAttente.empty()) TracerLignesEnAttente();
    }
    // Kept out of line: every operation of the port asks ViderLignes first, and lines are seldom
    // waiting.
    [[gnu::noinline]] void TracerLignesEnAttente() {
        if (linePen != 2) {
            painter.setPen(QPen(PatternBrush(), 0, Qt::SolidLine, Qt::SquareCap));
            linePen = 2;
        }
        painter.drawLines(lignesEnAttente.data(), int(lignesEnAttente.size()));
        lignesEnAttente.clear();
    }

    void ApplyMode() {
        directConnu = -1;
        painter.setCompositionMode(mode == WriteMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                          : QPainter::CompositionMode_SourceOver);
    }

    const QBrush& PatternBrush() {
        if (brushValid) return patternBrush;
        if (IsSolid(pattern)) {
            patternBrush = QBrush(mode == WriteMode::Xor ? kXorColour : Opaque(fore));
        } else {
            QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
            const uint32_t on = mode == WriteMode::Xor ? 0xFFFFFFFFu : (0xFF000000u | fore);
            const uint32_t off = mode == WriteMode::Xor ? 0u : (0xFF000000u | back);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    tile.setPixel(x, y, (pattern.rows[y] >> (7 - x)) & 1 ? on : off);
            patternBrush = QBrush(tile);
        }
        brushValid = true;
        return patternBrush;
    }

    // Erasing paints the back colour whatever the write mode.
    template <class Draw> void Erasing(Draw draw) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        draw(QBrush(Opaque(back)));
        ApplyMode();
    }

    QPen StrokePen() const {
        QPen pen(mode == WriteMode::Xor ? kXorColour : stroke);
        pen.setWidthF(lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!dash.empty() && lineWidth > 0) {
            QList<qreal> units;
            for (double l : dash)
                units.append(l / lineWidth);
            pen.setDashPattern(units);
        }
        return pen;
    }

    void FillPolygon(const std::vector<PixelPoint>& points, const QBrush& brush) {
        if (points.size() < 3) return;
        QPolygon polygon;
        for (const PixelPoint& p : points)
            polygon << Surface(p.x, p.y);
        painter.setPen(Qt::NoPen);
        linePen = 0;
        painter.setBrush(brush);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }

    // A pixel point of local coordinates on the surface.
    QPoint Surface(int32_t x, int32_t y) const {
        return QPoint(int(int64_t(x) - originH), int(int64_t(y) - originV));
    }
};

Port::Port(Image& image) : d(std::make_unique<State>()) {
    d->image = &image;
    if (!image.IsNull()) d->active = d->painter.begin(&image.Q());
    if (d->active) {
        d->painter.setRenderHint(QPainter::Antialiasing, false);
        d->painter.setRenderHint(QPainter::TextAntialiasing, false);
        d->painter.setBrushOrigin(0, 0);
    }
    const QImage& q = image.Q();
    const QImage::Format format = q.format();
    if (d->active && q.depth() == 32 && q.width() < 16384 && q.height() < 16384 &&
        (format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32)) {
        // The painter began on the image, which made its data its own: these are the words the
        // painter writes too.
        d->bits = reinterpret_cast<uint32_t*>(const_cast<uchar*>(q.constBits()));
        d->motsParLigne = q.bytesPerLine() / 4;
        d->surface = QRect(0, 0, q.width(), q.height());
    }
}

Port::Port(QPaintDevice* device) : d(std::make_unique<State>()) {
    if (device) d->active = d->painter.begin(device);
    if (d->active) {
        d->painter.setRenderHint(QPainter::Antialiasing, false);
        d->painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
}

Port::~Port() {
    d->ViderLignes();
    if (d->active) d->painter.end();
}

bool Port::IsActive() const {
    return d->active;
}

int Port::Width() const {
    return d->active ? d->painter.device()->width() : 0;
}

int Port::Height() const {
    return d->active ? d->painter.device()->height() : 0;
}

Image* Port::GetImage() const {
    d->ViderLignes();
    return d->image;
}

// ---- Shared state

void Port::SetWriteMode(WriteMode mode) {
    if (mode == d->mode) return;
    d->ViderLignes();
    d->mode = mode;
    d->brushValid = false;
    d->linePen = 0;
    if (d->active) d->ApplyMode();
}

WriteMode Port::GetWriteMode() const {
    return d->mode;
}

void Port::SetClip(const LongRect& r) {
    d->ViderLignes();
    if (!d->active) return;
    const QRect q = VersQRect(r);
    d->painter.setClipRect(q);
    d->NoterDecoupe(
        q.width() > 0 && q.height() > 0 ? State::Decoupe::Rectangle : State::Decoupe::Autre, q);
}

void Port::SetClip(const std::vector<LongRect>& rects) {
    d->ViderLignes();
    if (!d->active) return;
    QRegion region;
    for (const LongRect& r : rects)
        region += VersQRect(r);
    d->painter.setClipRegion(region);
    const QRect q = rects.size() == 1 ? VersQRect(rects[0]) : QRect();
    d->NoterDecoupe(
        q.width() > 0 && q.height() > 0 ? State::Decoupe::Rectangle : State::Decoupe::Autre, q);
}

void Port::ClearClip() {
    d->ViderLignes();
    if (d->active) d->painter.setClipping(false);
    d->NoterDecoupe(State::Decoupe::Aucune);
}

void Port::Clear(uint32_t argb) {
    d->ViderLignes();
    if (!d->active) return;
    d->painter.setCompositionMode(QPainter::CompositionMode_Source);
    d->painter.fillRect(QRect(0, 0, Width(), Height()),
                        QColor::fromRgba(argb)); // premultiplied equals straight when opaque
    d->ApplyMode();
}

void Port::DrawImage(const Image& source, const LongRect& from, const LongRect& to) {
    d->ViderLignes();
    if (!d->active || source.IsNull()) return;
    d->painter.setCompositionMode(QPainter::CompositionMode_Source);
    d->painter.drawImage(VersQRect(to), source.Q(), VersQRect(from));
    d->ApplyMode();
}

// ---- Paths

void Port::SetLineWidth(double width) {
    d->ViderLignes();
    d->lineWidth = std::isfinite(width) && width > 0 ? width : 1.0;
}

void Port::SetDash(const std::vector<double>& lengths) {
    d->ViderLignes();
    const bool usable = !lengths.empty() && lengths.size() % 2 == 0 &&
                        std::all_of(lengths.begin(), lengths.end(),
                                    [](double l) { return std::isfinite(l) && l > 0; });
    d->dash = usable ? lengths : std::vector<double>();
}

void Port::SetStrokeColor(uint32_t rgb, double alpha) {
    d->ViderLignes();
    d->stroke = WithAlpha(rgb, alpha);
    d->strokeArgb = d->stroke.rgba();
}

void Port::SetFillColor(uint32_t rgb, double alpha) {
    d->ViderLignes();
    d->fill = WithAlpha(rgb, alpha);
}

double Port::GetLineWidth() const {
    return d->lineWidth;
}

void Port::BeginPath() {
    d->ViderLignes();
    d->sommets.clear();
    d->sommetsEntiers = 0;
    if (d->courbe) d->path.clear();
    d->courbe = false;
    d->hasCurrent = false;
    d->dots.clear();
    d->pendingDot.reset();
}

void Port::State::AllerA(double x, double y) {
    if (pendingDot) dots.push_back(*pendingDot);
    pendingDot.reset();
    figureHasSegment = false;
    if (courbe) {
        path.moveTo(x, y);
    } else if (!sommets.empty() && sommets.back().debut) {
        // A figure begun where another was just begun replaces it, as in the painter's path.
        sommets.back() = {x, y, true};
        if (sommetsEntiers == sommets.size()) --sommetsEntiers;
    } else {
        sommets.push_back({x, y, true});
    }
    hasCurrent = true;
}

void Port::State::LigneVers(double x, double y, bool entiers) {
    if (!hasCurrent) {
        AllerA(x, y);
        return;
    }
    // Whole numbers of the path's bounds are equal to the painter's fuzzy test only when they
    // are the same: with both points whole the plain comparison answers alike, and sooner.
    const QPointF courant = Courant();
    if (entiers ? (x == courant.x() && y == courant.y()) : QPointF(x, y) == courant) {
        // A line back to where it starts: a dot, unless the figure goes on to draw more.
        if (!figureHasSegment) pendingDot = QPointF(x, y);
        return;
    }
    if (courbe) {
        path.lineTo(x, y);
    } else {
        sommets.push_back({x, y, false});
    }
    figureHasSegment = true;
    pendingDot.reset();
}

void Port::MoveTo(double x, double y) {
    d->ViderLignes();
    if (!Nombres({x, y})) return;
    d->AllerA(Borne(x), Borne(y));
}

void Port::LineTo(double x, double y) {
    d->ViderLignes();
    if (!Nombres({x, y})) return;
    d->LigneVers(Borne(x), Borne(y));
}

void Port::AddLines(const int32_t (*lignes)[4], int32_t n) {
    d->ViderLignes();
    if (n <= 0) return;
    State& e = *d;
    // The box of the ends, and whether they lie within the path's bounds.
    int32_t xMin = lignes[0][0], xMax = lignes[0][0], yMin = lignes[0][1], yMax = lignes[0][1];
    for (int32_t i = 0; i < n; ++i) {
        xMin = std::min({xMin, lignes[i][0], lignes[i][2]});
        xMax = std::max({xMax, lignes[i][0], lignes[i][2]});
        yMin = std::min({yMin, lignes[i][1], lignes[i][3]});
        yMax = std::max({yMax, lignes[i][1], lignes[i][3]});
    }
    constexpr auto kBorne = int32_t(kBorneChemin);
    if (e.courbe || xMin < -kBorne || xMax > kBorne || yMin < -kBorne || yMax > kBorne) {
        for (int32_t i = 0; i < n; ++i)
            e.LigneEntiere({lignes[i][0], lignes[i][1]}, {lignes[i][2], lignes[i][3]});
        return;
    }
    // The plain list, and points the bounds leave as they are: what LigneEntiere does (MoveTo's
    // and LineTo's rules), written out in whole numbers, as a call of LigneEntiere per line
    // costs about a tenth of a plan's redraw. Every point the lines add is one of their ends,
    // within their box.
    const bool entiersSeulement = e.sommetsEntiers == e.sommets.size();
    for (int32_t i = 0; i < n; ++i) {
        const PixelPoint a{lignes[i][0], lignes[i][1]}, b{lignes[i][2], lignes[i][3]};
        SommetChemin* dernier = e.sommets.empty() ? nullptr : &e.sommets.back();
        const bool suite = e.hasCurrent && (dernier ? dernier->x == a.x && dernier->y == a.y
                                                    : a.x == 0 && a.y == 0);
        if (!suite) {
            if (e.pendingDot) e.dots.push_back(*e.pendingDot);
            e.pendingDot.reset();
            e.figureHasSegment = false;
            if (dernier && dernier->debut)
                *dernier = {double(a.x), double(a.y), true};
            else
                e.sommets.push_back({double(a.x), double(a.y), true});
            e.hasCurrent = true;
        }
        if (b == a) {
            // A line back to where it starts: a dot, unless the figure goes on to draw more.
            if (!e.figureHasSegment) e.pendingDot = QPointF(b.x, b.y);
            continue;
        }
        e.sommets.push_back({double(b.x), double(b.y), false});
        e.figureHasSegment = true;
        e.pendingDot.reset();
    }
    if (!entiersSeulement) return;
    if (e.sommetsEntiers == 0) {
        e.entiersXMin = xMin;
        e.entiersXMax = xMax;
        e.entiersYMin = yMin;
        e.entiersYMax = yMax;
    } else {
        e.entiersXMin = std::min(e.entiersXMin, xMin);
        e.entiersXMax = std::max(e.entiersXMax, xMax);
        e.entiersYMin = std::min(e.entiersYMin, yMin);
        e.entiersYMax = std::max(e.entiersYMax, yMax);
    }
    e.sommetsEntiers = e.sommets.size();
}

void Port::State::LigneEntiere(const PixelPoint& a, const PixelPoint& b) {
    // Whole coordinates are numbers: only the bounds of MoveTo and LineTo apply.
    const double ax = a.x, ay = a.y;
    bool suite = false; // the line starts where the path ends
    if (hasCurrent) {
        const QPointF courant = Courant();
        suite = courant.x() == ax && courant.y() == ay;
    }
    if (!suite) AllerA(Borne(ax), Borne(ay));
    // The current point is now the line's start, whole and bounded.
    LigneVers(Borne(b.x), Borne(b.y), true);
}

void Port::AddArc(double cx, double cy, double radius, double start, double sweep) {
    d->ViderLignes();
    if (!std::isfinite(start) || !std::isfinite(sweep) || !Nombres({cx, cy, radius})) return;
    cx = Borne(cx);
    cy = Borne(cy);
    radius = std::clamp(radius, 0.0, kBorneChemin);
    const QRectF box(cx - radius, cy - radius, 2 * radius, 2 * radius);
    const double startDeg = start * 180 / std::numbers::pi;
    const double sweepDeg = sweep * 180 / std::numbers::pi;
    d->VersQPainterPath();
    if (!d->hasCurrent) {
        d->path.arcMoveTo(box, startDeg);
        d->hasCurrent = true;
        d->figureHasSegment = false;
    }
    d->path.arcTo(box, startDeg, sweepDeg);
    d->figureHasSegment = true;
    d->pendingDot.reset();
}

bool Port::HasCurrentPoint() const {
    return d->hasCurrent;
}

double Port::CurrentX() const {
    return d->hasCurrent ? d->Courant().x() : 0;
}

double Port::CurrentY() const {
    return d->hasCurrent ? d->Courant().y() : 0;
}

void Port::StrokePath() {
    d->ViderLignes();
    if (d->active) d->Tracer();
    BeginPath();
}

bool Port::StrokePathNoted(std::vector<uint32_t>& places, DirectStroke& stroke) {
    d->ViderLignes();
    bool note = false;
    if (d->active) {
        const size_t avant = places.size();
        note = d->Tracer<true>(&places);
        if (note)
            stroke = d->Trace();
        else
            places.resize(avant);
    }
    BeginPath();
    return note;
}

bool Port::RedrawNoted(const uint32_t* places, size_t n, const DirectStroke& stroke) {
    d->ViderLignes();
    if (!d->active || !d->PlumeDirecte() || !(d->Trace() == stroke)) return false;
    d->EcrirePlaces(places, n, d->strokeArgb | 0xFF000000u);
    ++d->cheminsDirects;
    return true;
}

void Port::FillPath() {
    d->ViderLignes();
    if (d->active && !d->CheminVide()) {
        d->VersQPainterPath();
        d->path.setFillRule(Qt::WindingFill);
        d->painter.fillPath(d->path, QBrush(d->mode == WriteMode::Xor ? kXorColour : d->fill));
    }
    BeginPath();
}

void Port::FillRect(double left, double top, double right, double bottom) {
    d->ViderLignes();
    if (!d->active || !Nombres({left, top, right, bottom})) return;
    left = Borne(left);
    top = Borne(top);
    right = Borne(right);
    bottom = Borne(bottom);
    d->painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(),
                        QBrush(d->mode == WriteMode::Xor ? kXorColour : d->fill));
}

void Port::FillPolygon(const double* xy, int n) {
    d->ViderLignes();
    if (!d->active || n < 3) return;
    for (int i = 0; i < 2 * n; ++i)
        if (std::isnan(xy[i])) return;
    QPainterPath figure;
    figure.setFillRule(Qt::WindingFill);
    figure.moveTo(Borne(xy[0]), Borne(xy[1]));
    for (int i = 1; i < n; ++i)
        figure.lineTo(Borne(xy[2 * i]), Borne(xy[2 * i + 1]));
    figure.closeSubpath();
    d->painter.fillPath(figure, QBrush(d->mode == WriteMode::Xor ? kXorColour : d->fill));
}

void Port::ClearRect(double left, double top, double right, double bottom, uint32_t rgb) {
    d->ViderLignes();
    if (!d->active || !Nombres({left, top, right, bottom})) return;
    left = Borne(left);
    top = Borne(top);
    right = Borne(right);
    bottom = Borne(bottom);
    d->painter.setCompositionMode(QPainter::CompositionMode_Source);
    d->painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(),
                        Opaque(rgb));
    d->ApplyMode();
}

// ---- Pixels

void Port::SetPenSize(int32_t width, int32_t height) {
    d->ViderLignes();
    d->penW = std::clamp(width, 0, kPlumeMax);
    d->penH = std::clamp(height, 0, kPlumeMax);
}

PixelPoint Port::GetPenSize() const {
    return {d->penW, d->penH};
}

void Port::SetPenPattern(const Pattern& pattern) {
    if (pattern == d->pattern) return;
    d->ViderLignes();
    d->pattern = pattern;
    d->brushValid = false;
    d->linePen = 0;
}

void Port::SetForeColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == d->fore) return;
    d->ViderLignes();
    d->fore = rgb;
    d->brushValid = false;
    d->linePen = 0;
}

void Port::SetBackColor(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    if (rgb == d->back) return;
    d->ViderLignes();
    d->back = rgb;
    d->brushValid = false;
    d->linePen = 0;
}

uint32_t Port::GetForeColor() const {
    return d->fore;
}

uint32_t Port::GetBackColor() const {
    return d->back;
}

void Port::SetOrigin(int32_t h, int32_t v) {
    d->ViderLignes();
    d->originH = h;
    d->originV = v;
}

void Port::PenMoveTo(int32_t x, int32_t y) {
    d->pen = BornePlume({x, y});
}

void Port::PenLines(const PixelPoint* ends, int32_t n) {
    if (n <= 0) return;
    if (!d->active || d->penW != 1 || d->penH != 1 || d->mode == WriteMode::Xor ||
        !IsSolid(d->pattern)) {
        for (int32_t i = 0; i < n; ++i) {
            PenMoveTo(ends[2 * i].x, ends[2 * i].y);
            PenLineTo(ends[2 * i + 1].x, ends[2 * i + 1].y);
        }
        return;
    }
    // Each line is drawn on its own, with the cosmetic pen, which lights the pixels of the
    // one-pixel pen with square ends that PenLineTo uses; a pixel that two lines share is painted
    // twice with the same brush, which changes nothing outside the inverting mode. So the order
    // of the lines does not matter: those near the surface are written straight into the image
    // (the same pixels, without the painter's set-up for each line), the others go to the
    // painter, in a batch when one is open.
    constexpr int32_t kParLot = State::kLignesParAppel;
    QLine* lignes = d->lignesParAppel;
    int32_t nb = 0;
    const bool direct = d->DirectPossible();
    const QRect cadre = d->Cadre();
    const uint32_t couleur = 0xFF000000u | d->fore;
    auto vider = [&] {
        if (nb == 0) return;
        if (d->linePen != 2) {
            d->painter.setPen(QPen(d->PatternBrush(), 0, Qt::SolidLine, Qt::SquareCap));
            d->linePen = 2;
        }
        d->painter.drawLines(lignes, nb);
        nb = 0;
    };
    for (int32_t i = 0; i < n; ++i) {
        const PixelPoint from = BornePlume(ends[2 * i]);
        const PixelPoint to = BornePlume(ends[2 * i + 1]);
        const QPoint a = d->Surface(from.x, from.y);
        const QPoint b = d->Surface(to.x, to.y);
        if (a == b) {
            vider();
            d->ViderLignes();
            d->painter.fillRect(QRect(a.x(), a.y(), 1, 1), d->PatternBrush());
            continue;
        }
        if (direct && d->PresDeLaSurface(a) && d->PresDeLaSurface(b)) {
            TracerLigneCosmetique(d->bits, d->motsParLigne, cadre, a, b, couleur);
            ++d->lignesDirectes;
            continue;
        }
        if (d->lot > 0) {
            // In a batch the line waits for the others.
            d->lignesEnAttente.emplace_back(a, b);
            continue;
        }
        lignes[nb++] = QLine(a, b);
        if (nb == kParLot) vider();
    }
    vider();
    d->pen = BornePlume(ends[2 * n - 1]);
}

bool Port::PenLinesNoted(const PixelPoint* ends, int32_t n, std::vector<uint32_t>& places,
                         DirectStroke& stroke) {
    if (n <= 0) return false;
    bool direct = d->StyloDirect();
    for (int32_t i = 0; i < n && direct; ++i) {
        const PixelPoint from = BornePlume(ends[2 * i]), to = BornePlume(ends[2 * i + 1]);
        const QPoint a = d->Surface(from.x, from.y), b = d->Surface(to.x, to.y);
        direct = a != b && d->PresDeLaSurface(a) && d->PresDeLaSurface(b);
    }
    if (!direct) {
        PenLines(ends, n);
        return false;
    }
    // As PenLines writes them (the lines' order does not matter there).
    const QRect cadre = d->Cadre();
    const uint32_t couleur = 0xFF000000u | d->fore;
    for (int32_t i = 0; i < n; ++i) {
        const PixelPoint from = BornePlume(ends[2 * i]), to = BornePlume(ends[2 * i + 1]);
        TracerLigneCosmetique<true>(d->bits, d->motsParLigne, cadre, d->Surface(from.x, from.y),
                                    d->Surface(to.x, to.y), couleur, &places);
    }
    d->lignesDirectes += n;
    d->pen = BornePlume(ends[2 * n - 1]);
    stroke = d->Trace(true);
    return true;
}

bool Port::PenRedrawNoted(const uint32_t* places, size_t n, const DirectStroke& stroke) {
    if (!d->StyloDirect() || !(d->Trace(true) == stroke)) return false;
    d->EcrirePlaces(places, n, 0xFF000000u | d->fore);
    return true;
}

void Port::PenLineTo(int32_t x, int32_t y) {
    d->ViderLignes();
    const PixelPoint from = d->pen;
    PenMoveTo(x, y);
    if (!d->active || d->penW == 0 || d->penH == 0) return;
    const QPoint a = d->Surface(from.x, from.y);
    const QPoint b = d->Surface(d->pen.x, d->pen.y);
    const QBrush& brush = d->PatternBrush();
    if (a == b) {
        d->painter.fillRect(QRect(a.x(), a.y(), d->penW, d->penH), brush);
        return;
    }
    if (d->penW == 1 && d->penH == 1) {
        // Qt's one-pixel line with square ends draws both ends.
        if (d->linePen != 1) {
            d->painter.setPen(QPen(brush, 1, Qt::SolidLine, Qt::SquareCap));
            d->linePen = 1;
        }
        d->painter.drawLine(a, b);
        return;
    }
    // The pen's rectangle swept from one end to the other, position by position along the line
    // (one pixel a step over its longer axis): on each pixel row the positions that reach it
    // cover one run, from the leftmost to the rightmost plus the pen's width. The runs do not
    // overlap, so an exclusive-or sweep inverts each pixel once.
    const int64_t w = d->penW, h = d->penH;
    const int64_t haut = std::min(a.y(), b.y());
    std::vector<std::pair<int64_t, int64_t>> runs(size_t(std::llabs(int64_t(b.y()) - a.y()) + h),
                                                  {INT64_MAX, INT64_MIN});
    WalkLine(a.x(), a.y(), b.x(), b.y(), [&](int64_t x, int64_t y) {
        for (int64_t r = y; r < y + h; ++r) {
            auto& run = runs[size_t(r - haut)];
            run.first = std::min(run.first, x);
            run.second = std::max(run.second, x + w);
        }
    });
    for (size_t r = 0; r < runs.size(); ++r)
        if (runs[r].first < runs[r].second)
            d->painter.fillRect(QRect(int(runs[r].first), int(haut + int64_t(r)),
                                      int(runs[r].second - runs[r].first), 1),
                                brush);
}

PixelPoint Port::PenPosition() const {
    return d->pen;
}

void Port::PaintRect(const LongRect& r) {
    d->ViderLignes();
    if (!d->active || r.right <= r.left || r.bottom <= r.top) return;
    const QPoint tl = d->Surface(r.left, r.top);
    d->painter.fillRect(VersQRect(r).translated(tl - QPoint(r.left, r.top)), d->PatternBrush());
}

void Port::EraseRect(const LongRect& r) {
    d->ViderLignes();
    if (!d->active || r.right <= r.left || r.bottom <= r.top) return;
    const QPoint tl = d->Surface(r.left, r.top);
    d->Erasing([&](const QBrush& b) {
        d->painter.fillRect(VersQRect(r).translated(tl - QPoint(r.left, r.top)), b);
    });
}

void Port::PaintPolygon(const std::vector<PixelPoint>& points) {
    d->ViderLignes();
    if (d->active) d->FillPolygon(points, d->PatternBrush());
}

void Port::ErasePolygon(const std::vector<PixelPoint>& points) {
    d->ViderLignes();
    if (d->active) d->Erasing([&](const QBrush& b) { d->FillPolygon(points, b); });
}

void Port::FramePolygon(const std::vector<PixelPoint>& points) {
    d->ViderLignes();
    if (points.empty()) return;
    PenMoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        PenLineTo(points[i].x, points[i].y);
}

void Port::FrameArc(const LongRect& oval, int32_t startDegrees, int32_t extentDegrees) {
    d->ViderLignes();
    if (!d->active || d->penW == 0 || d->penH == 0) return;
    // The pen runs inside the oval: its centre line is the oval inset by half the pen.
    const QPoint tl = d->Surface(oval.left, oval.top);
    const double pw = d->penW, ph = d->penH;
    const QRectF centreLine(tl.x() + pw / 2, tl.y() + ph / 2, (oval.right - oval.left) - pw,
                            (oval.bottom - oval.top) - ph);
    if (centreLine.width() < 0 || centreLine.height() < 0) return;
    QPen pen(d->PatternBrush(), std::max(pw, ph), Qt::SolidLine, Qt::FlatCap);
    d->painter.setPen(pen);
    d->linePen = 0;
    d->painter.setBrush(Qt::NoBrush);
    // Qt counts from 3 o'clock counterclockwise in sixteenths of a degree.
    const int64_t debut = (90 - int64_t(startDegrees)) % 360;
    const int64_t etendue = std::clamp<int64_t>(-int64_t(extentDegrees), -360, 360);
    d->painter.drawArc(centreLine, int(debut * 16), int(etendue * 16));
}

void Port::DebutLot() {
    ++d->lot;
}

void Port::FinLot() {
    if (d->lot > 0 && --d->lot == 0) d->ViderLignes();
}

void Port::Flush() {
    d->ViderLignes();
}

int64_t Port::LignesDirectes() const {
    return d->lignesDirectes;
}

int64_t Port::CheminsDirects() const {
    return d->cheminsDirects;
}

QPainter& Port::Painter() {
    d->ViderLignes();
    // Whoever takes the painter may set its pen, and its clip.
    d->linePen = 0;
    d->decoupeAVerifier = true;
    d->directConnu = -1;
    return d->painter;
}

} // namespace platform::graphics
