/*
 * Reduces a set of points to a simpler figure: the two points where a closed contour meets a
 * plane, the segment spanned by a flattened face, or four corners enclosing a face; one more test
 * tells whether points hold at most two distinct positions. The functions share no state and do
 * not call one another. A false answer can still leave points written in the caller's array, so
 * the result must be tested before out is used.
 */
#include "hidden/FonctionsPlan.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/PFace4.h"

namespace {

constexpr const char* kClasse = "Fonc. Plan";

void RAZ(XPoint3* out) {
    for (int i = 0; i < 4; ++i)
        out[i].Init();
}

// Strictly on opposite sides.
bool Opposes(int32_t a, int32_t b) {
    return (a == kVI && b == kCA) || (a == kCA && b == kVI);
}

} // namespace

bool GetBipointContour(const XPlan& plan, XPoint3* out, const XPoint3* points, int32_t n) {
    if (n <= 0) return false;
    bool horsPlan = false;
    // A contour lying wholly on the plane has no single pair of meeting points, so one vertex off
    // it is required.
    for (int32_t i = 0; i < n && !horsPlan; ++i)
        horsPlan = plan.Voir(points[i]) != kPA;
    if (!horsPlan) return false;

    int32_t pris = 0;
    int32_t code = plan.Voir(points[0]);
    for (int32_t i = 0; i < n && pris < 2; ++i) {
        const XPoint3& suivant = points[(i + 1) % n];
        int32_t codeSuivant = plan.Voir(suivant);
        // A vertex on the plane is taken itself and its edges are not intersected, so it is
        // counted once.
        if (code == kPA) {
            out[pris++] = points[i];
        } else if (Opposes(code, codeSuivant)) {
            XPoint3 x;
            if (plan.Intersec(points[i], suivant, x)) out[pris++] = x;
        }
        code = codeSuivant;
    }
    return pris == 2;
}

bool GetFaceAplatie(XPoint3* out, const XPoint3* points, int32_t n) {
    if (n <= 1) {
        KOR_SET_BUG(860, kClasse);
        return false;
    }
    if (n == 2) {
        if (points[0].EstProcheDe(points[1])) return false;
        out[0] = points[0];
        out[1] = points[1];
        return true;
    }
    out[0] = points[0];
    int32_t j = 1;
    while (j < n && points[j].EstProcheDe(out[0]))
        ++j;
    if (j == n) return false;
    out[1] = points[j];

    double l = Distance(out[0], out[1]);
    for (int32_t i = j + 1; i < n; ++i) {
        const XPoint3& q = points[i];
        if (q.EstProcheDe(out[0]) || q.EstProcheDe(out[1])) continue;
        // One order of the three points found nearly aligned is enough to keep q.
        if (!IsPresqueAligne(out[0], out[1], q) && !IsPresqueAligne(out[1], out[0], q) &&
            !IsPresqueAligne(q, out[1], out[0]))
            return false;
        double d = Distance(out[0], q);
        double e = Distance(out[1], q);
        if (l > d && l > e) continue; // between the two ends
        // q lies beyond an end and replaces the nearer one: with ends at 0 and 4, q at 6 gives d =
        // 6 and e = 2, so out[1] moves and l becomes 6.
        if (d <= e) {
            out[0] = q;
            l = e;
        } else {
            out[1] = q;
            l = d;
        }
    }
    return true;
}

// Compares each point with the first point kept for each position and stops at a third position;
// no points give true.
bool PositionsAuPlusDeux(const XPoint3* points, int32_t n) {
    XPoint3 positions[2];
    int32_t nb = 0;
    for (int32_t k = 0; k < n; ++k) {
        bool nouvelle = true;
        for (int32_t j = 0; j < nb && nouvelle; ++j)
            nouvelle = !points[k].EstProcheDe(positions[j]);
        if (!nouvelle) continue;
        if (nb == 2) return false;
        positions[nb++] = points[k];
    }
    return true;
}

bool GetFaceEnglobante(const XPlan& plan, XPoint3* out, const XPoint3* points, int32_t n) {
    if (n <= 2) {
        if (n <= 0) KOR_SET_BUG(442, kClasse);
        RAZ(out);
        return false;
    }

    if (n == 3) {
        const XPoint3 &p0 = points[0], &p1 = points[1], &p2 = points[2];
        if (IsAligne(p0, p1, p2)) {
            RAZ(out);
            return false;
        }
        out[0] = p0;
        out[1] = p1;
        out[2] = p2;
        // Completes the parallelogram: (0,0), (4,0), (4,3) give (0,3).
        out[3] = p0 + (p2 - p1);
        return !p0.EstProcheDe(p1) && !p0.EstProcheDe(p2) && !p1.EstProcheDe(p2);
    }
    if (n == 4) {
        PFace4 face;
        face.Init(points);
        face.EnlevePapillon();
        int32_t d = face.CoinInterne();
        if (d < 0) {
            for (int32_t i = 0; i < 4; ++i)
                out[i] = face.GetPoint(i);
        } else {
            // Corner d is dropped and the other three span a parallelogram from the corner
            // opposite it: (0,0), (4,0) and (0,4) give out[2] = (4,4).
            out[0] = face.GetPoint(d + 2);
            out[1] = face.GetPoint(d + 3);
            out[3] = face.GetPoint(d + 1);
            out[2] = out[1] + (out[3] - out[0]);
        }
        // Corners too close together leave out filled, whereas the aligned case below clears it.
        if (out[0].EstProcheDe(out[1]) || out[0].EstProcheDe(out[2]) || out[0].EstProcheDe(out[3]))
            return false;
        if (IsPresqueAligne(out[0], out[1], out[2])) {
            RAZ(out);
            return false;
        }
        return true;
    }
    // The rectangle of the plane's own frame, corners (min x, min y), (min x, max y),
    // (max x, max y), (max x, min y).
    PFace4 face;
    bool ok = face.InitFaceEnglobante(plan, points, n);
    for (int32_t i = 0; i < 4; ++i)
        out[i] = face.GetPoint(i);
    return ok;
}
