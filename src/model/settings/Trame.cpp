/*
 * Holds the snapping grid's settings and applies them: Caler moves a point to a node, DoExplosion
 * sends the nodes to a visitor, and LoadPointFile fills the table both use for the point-file
 * type. For the computed types both work in axes turned by fAngle around the origin, so a change
 * to a node formula in one has to be matched in the other. Write and Read do not handle the table,
 * which has to be loaded before its points can snap or be drawn.
 */
#include "model/settings/Trame.h"

#include "foundation/ClutColors.h"
#include "foundation/PlanProj.h"
#include "foundation/TKorFile.h"
#include "model/elements/ProcAction.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/TFileText.h"

#include "platform/memory/Memory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <numbers>

Trame::Trame()
    : fOrigineX(0), fOrigineY(0), fCouleur(ColorFromClut(5)), fNombre(10), fAngle(0),
      fType(kRectangulaire), fPasX(100000), fPasY(100000), fPasReserve(100000),
      fPasTriangle(100000), fPasRayon(100000), fReserve(5) {
    fPasAngle.SetAngleDegres(5);
}

OSErr Trame::Write(TKorFile* file) const {
    return OrErr({fOrigineX.Write(file), fOrigineY.Write(file), fCouleur.Write(file),
                  file->Write(&fAffiche), fNombre.Write(file), fAngle.Write(file),
                  file->Write(&fCalage), file->Write(&fType), fPasX.Write(file), fPasY.Write(file),
                  fPasReserve.Write(file), fPasTriangle.Write(file), fPasAngle.Write(file),
                  fPasRayon.Write(file), fReserve.Write(file)});
}

OSErr Trame::Read(TKorFile* file) {
    // Takes the items in the order Write puts them; the braced list guarantees calls from left to
    // right.
    return OrErr({fOrigineX.Read(file), fOrigineY.Read(file), file->ReadEColor(&fCouleur),
                  file->Read(&fAffiche), fNombre.Read(file), fAngle.Read(file),
                  file->Read(&fCalage), file->Read(&fType), fPasX.Read(file), fPasY.Read(file),
                  fPasReserve.Read(file), fPasTriangle.Read(file), fPasAngle.Read(file),
                  fPasRayon.Read(file), fReserve.Read(file)});
}

void Trame::DoNeedDiskSpace(int32_t& size) const {
    size += kDiskSize;
}

namespace {

// v rounded to the nearest multiple of step (halfway cases to the even multiple); a zero step
// leaves v as it is.
double Arrondi(double v, double step) {
    if (step == 0) return v;
    // With step 100000, 250000 gives 2.5, rounded to 2, so 200000; 350000 gives 3.5, rounded to 4,
    // so 400000.
    return std::rint(v / step) * step;
}

// The direction of (x, y): 0 at the origin, +-pi/2 on the y axis.
double Direction(double x, double y) {
    if (x == 0) return y == 0 ? 0.0 : (y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    // atan covers the right half plane, so points on the left are shifted by half a turn: (-1, 1)
    // gives -pi/4 + pi = 3pi/4.
    const double a = std::atan(y / x);
    if (x > 0) return a;
    return y >= 0 ? a + std::numbers::pi : a - std::numbers::pi;
}

// Reads one whole number after optional blanks and tabs; false when none is there or it does not
// fit 32 bits.
bool LireEntier(std::string_view& text, int32_t* value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool plus = false;
    if (i < text.size() && text[i] == '+') {
        plus = true;
        ++i;
    }
    const char* debut = text.data() + i;
    const char* fin = text.data() + text.size();
    // from_chars accepts a minus but no plus, so the plus was skipped by hand; this test refuses
    // "+-5".
    if (plus && debut < fin && *debut == '-') return false;
    const auto r = std::from_chars(debut, fin, *value);
    if (r.ec != std::errc()) return false;
    // The rest stays for the next call: "12.5 3" gives 12 and leaves ".5 3", on which the next
    // call fails.
    text.remove_prefix(static_cast<size_t>(r.ptr - text.data()));
    return true;
}

} // namespace

void Trame::Caler(XPoint3* point, const PlanProj& plan, double radius) const {
    if (fType == kSansTrame) return;
    const XPoint2 q = plan.Converti(*point);
    // Tested before the point-file case, so with the switch off the table is not searched either.
    if (fCalage == 0) {
        *point = plan.Converti(q);
        return;
    }
    if (fType == kFichierPoints) {
        double best = radius;
        const XPoint3* choisi = nullptr;
        for (const XPoint3& e : fPoints) {
            const double dx = std::fabs(e.x - point->x);
            // The x distance alone can rule an entry out. With radius 500, an entry 300 away in
            // both x and y sums to 600 and is refused; on equal sums the earlier entry stays.
            if (dx < best) {
                const double s = dx + std::fabs(e.y - point->y);
                if (s < best) {
                    best = s;
                    choisi = &e;
                }
            }
        }
        if (choisi != nullptr) *point = XPoint3(choisi->x, choisi->y, 0);
        return;
    }
    double x = q.x - fOrigineX.Get();
    double y = q.y - fOrigineY.Get();
    const double gamma = fAngle.Get();
    const double c = std::cos(gamma);
    const double s = std::sin(gamma);
    // Turns by -gamma into the grid's axes; tx keeps the old x available for the y line. The
    // opposite turn follows the snapping.
    if (gamma != 0) {
        const double tx = x * c + y * s;
        y = y * c - x * s;
        x = tx;
    }
    switch (fType) {
    case kRectangulaire:
        x = Arrondi(x, fPasX.Get());
        y = Arrondi(y, fPasY.Get());
        break;
    case kTriangulaire: {
        const double d = fPasTriangle.Get();
        if (d == 0) break;
        const double r3 = std::numbers::sqrt3;
        // i and j count steps along two axes 60 degrees apart, each rounded on its own. With d
        // 100000, (60000, 80000) gives i 0 and j 1, hence (50000, 86603).
        const double i = std::rint((x - y / r3) / d);
        const double j = std::rint((2 * y / r3) / d);
        x = j * d / 2 + i * d;
        y = j * d * r3 / 2;
        break;
    }
    case kPolaire: {
        // Distance and direction are rounded separately. With rings every 100000 and rays every 5
        // degrees, (100000, 10000) lies at 100499 and 5.71 degrees and goes to 100000 and 5
        // degrees.
        const double r = Arrondi(std::sqrt(x * x + y * y), fPasRayon.Get());
        const double theta = Arrondi(Direction(x, y), fPasAngle.Get());
        x = r * std::cos(theta);
        y = r * std::sin(theta);
        break;
    }
    default:
        break;
    }
    if (gamma != 0) {
        const double tx = x * c - y * s;
        y = x * s + y * c;
        x = tx;
    }
    *point = plan.Converti(x + fOrigineX.Get(), y + fOrigineY.Get());
}

// Writes point only on success. "12 -3 7" gives (120, -30, 0); multiplying by 10.0 works in
// double, so a large 32-bit value cannot overflow.
bool Trame::LirePoint(std::string_view line, XPoint3* point) {
    int32_t x = 0;
    int32_t y = 0;
    if (!LireEntier(line, &x)) return false;
    if (!LireEntier(line, &y)) return false;
    *point = XPoint3(10.0 * x, 10.0 * y, 0);
    return true;
}

OSErr Trame::LoadPointFile(uint32_t* skipped) {
    uint32_t rejetees = 0;
    if (skipped != nullptr) *skipped = 0;
    TFileText texte(fFichierPoints);
    const OSErr err = texte.ITFileText();
    if (err != 0) return err;
    // The old points are dropped only once the file has been read, which is why a file error
    // leaves them in place.
    fPoints.clear();
    // The table grows with the points found rather than with the line count, which a file of
    // blank lines can make far larger; when memory runs out the table stays empty.
    try {
        for (uint32_t n = 1; n <= texte.LineCount(); ++n) {
            const std::string_view ligne = texte.Line(n);
            XPoint3 p;
            if (LirePoint(ligne, &p))
                fPoints.push_back(p);
            else if (ligne.find_first_not_of(" \t") != std::string_view::npos)
                ++rejetees;
        }
    } catch (const std::bad_alloc&) {
        fPoints.clear();
        fPoints.shrink_to_fit();
        return platform::memory::kMemFull;
    }
    // Reached only when the whole file was parsed; after an error the caller sees the 0 set at the
    // start.
    if (skipped != nullptr) *skipped = rejetees;
    return 0;
}

void Trame::DoExplosion(ProcAction& visitor, const PlanProj& plan, const TraceVecteur& fleche) {
    // An empty fleche tests false, so a caller without an arrow gets the nodes alone. fAffiche is
    // not tested in this method.
    if (fleche && gPref && gPref->fRedessinPlan) {
        visitor.ActionPlume(0, 0, uint32_t(gPref->fCouleurPlan), 0);
        XVecteur3 normale = plan.GetNormal();
        normale.Normer((fPasX.Get() + fPasY.Get()) / 2);
        fleche(visitor, plan.Converti(fOrigineX.Get(), fOrigineY.Get()), normale);
    }
    // Set after the arrow, which has its own pen colour, so that the nodes get the grid colour.
    visitor.ActionPlume(0, 0, uint32_t(fCouleur), 0);
    const double gamma = fAngle.Get();
    const double c = std::cos(gamma);
    const double s = std::sin(gamma);
    const double ox = fOrigineX.Get();
    const double oy = fOrigineY.Get();
    auto noeud = [&](double x, double y) {
        visitor.ActionPnt(plan.Converti(x * c - y * s + ox, x * s + y * c + oy));
    };
    // Signed, so that -n works in the loops below. A count of 10 gives 21 x 21 = 441 nodes for the
    // rectangular and triangular types.
    const int64_t n = std::min(uint32_t(fNombre), kNoeudsMax);
    switch (fType) {
    case kRectangulaire:
        for (int64_t i = -n; i <= n; ++i)
            for (int64_t j = -n; j <= n; ++j)
                noeud(double(i) * fPasX.Get(), double(j) * fPasY.Get());
        break;
    case kTriangulaire: {
        const double d = fPasTriangle.Get();
        // The same lattice as in Caler with the roles of i and j exchanged; the drawn nodes fill a
        // slanted parallelogram.
        for (int64_t j = -n; j <= n; ++j)
            for (int64_t i = -n; i <= n; ++i)
                noeud(double(j) * d + double(i) * d / 2, double(i) * d * std::numbers::sqrt3 / 2);
        break;
    }
    case kPolaire: {
        const double pas = fPasAngle.Get();
        int64_t m = 1;
        // Whole steps in a full turn: 7 degrees gives 51 rays, the last at 350. The cap is applied
        // before the conversion, so a tiny step cannot exceed the integer range.
        if (pas != 0)
            m = int64_t(std::min(1000.0, std::floor(2 * std::numbers::pi / std::fabs(pas))));
        // Ring 0 is the origin itself, so 10 rings spaced 100000 apart reach 900000.
        for (int64_t k = 0; k < n; ++k)
            for (int64_t i = 0; i < m; ++i) {
                const double rho = double(k) * fPasRayon.Get();
                const double theta = double(i) * pas;
                noeud(rho * std::cos(theta), rho * std::sin(theta));
            }
        break;
    }
    case kFichierPoints:
        for (const XPoint3& e : fPoints)
            visitor.ActionPnt(e);
        break;
    default:
        break;
    }
}
