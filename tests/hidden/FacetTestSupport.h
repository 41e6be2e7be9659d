#pragma once
// Shared helpers of the facet-cut tests: the pool chain in a test-owned area, cuts written and
// read as plain entry lists, and an independent reading of an entry list as a partition of the
// parameter square (which code a point has, how far it lies from the nearest boundary).

#include "foundation/GeometryTestSupport.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupFac.h"
#include "hidden/DecoupFac.h"
#include "hidden/TabFacM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t FIN = CoupFac::kFin;
constexpr int32_t VI = kVI;
constexpr int32_t CA = kCA;

using Entrees = std::vector<int32_t>;

// The content of a partial cut (its references followed); empty for a whole cut.
inline Entrees LireEntrees(const CoupFac& c) {
    Entrees e;
    for (int32_t i = 0; i < c.GetNbCoupure(); ++i)
        e.push_back(c.GetEntree(i));
    return e;
}

inline void Remplir(CoupFac& c, const Entrees& e) {
    c.InitTable(e.data(), int32_t(e.size()));
}

// Readable form of an entry list for failure messages.
inline std::string Texte(const Entrees& e) {
    std::string s;
    for (int32_t x : e) {
        if (!s.empty()) s += ' ';
        if (x == kVI)
            s += "VI";
        else if (x == kCA)
            s += "CA";
        else if (x == kPA)
            s += "PA";
        else if (x == FIN)
            s += "FIN";
        else
            s += std::to_string(x);
    }
    return s;
}

// An entry list read back independently: ribbons of cells, each cell with its right line.
struct Partition {
    struct Cellule {
        int32_t code;
        int32_t uBas, uHaut; // the right line
    };
    struct Ruban {
        int32_t bas, haut;
        std::vector<Cellule> cellules;
    };
    std::vector<Ruban> rubans;
    bool valide = false;

    explicit Partition(const Entrees& e) {
        size_t i = 0;
        int32_t bas = 0;
        while (i < e.size()) {
            Ruban r{bas, 0, {}};
            for (;;) {
                if (i + 2 >= e.size()) return;
                if (e[i + 1] == FIN && e[i + 2] == FIN) {
                    if (i + 3 >= e.size()) return;
                    r.cellules.push_back({e[i], FIN, FIN});
                    r.haut = e[i + 3];
                    i += 4;
                    break;
                }
                r.cellules.push_back({e[i], e[i + 1], e[i + 2]});
                i += 3;
            }
            rubans.push_back(r);
            bas = r.haut;
            if (r.haut == FIN) {
                valide = i == e.size();
                return;
            }
        }
    }

    // The code at (u, v): the ribbon with bas <= v < haut (the last one for v = FIN), the first
    // cell whose right line lies at or right of u.
    int32_t Code(double u, double v) const {
        for (const Ruban& r : rubans) {
            if (r.haut <= r.bas) continue;
            if (v < r.bas || (v >= r.haut && r.haut < FIN)) continue;
            double x = (v - r.bas) / (double(r.haut) - r.bas);
            for (const Cellule& c : r.cellules) {
                double ligne = c.uBas + (double(c.uHaut) - c.uBas) * x;
                if (u <= ligne) return c.code;
            }
            return r.cellules.back().code;
        }
        return 0;
    }

    // Distance from (u, v) to the nearest line or inner ribbon boundary.
    double Distance(double u, double v) const {
        double d = 1e30;
        for (const Ruban& r : rubans) {
            if (r.bas > 0) d = std::min(d, std::fabs(v - r.bas));
            for (const Cellule& c : r.cellules) {
                if (c.uBas == FIN && c.uHaut == FIN) continue;
                d = std::min(d, DistanceSegment(u, v, c.uBas, r.bas, c.uHaut, r.haut));
            }
        }
        return d;
    }

    static double DistanceSegment(double px, double py, double ax, double ay, double bx,
                                  double by) {
        double dx = bx - ax, dy = by - ay;
        double l2 = dx * dx + dy * dy;
        double t = l2 == 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / l2;
        t = std::clamp(t, 0.0, 1.0);
        double qx = ax + t * dx - px, qy = ay + t * dy - py;
        return std::sqrt(qx * qx + qy * qy);
    }
};

// The facet pool chain in an area owned by the test; forgotten again at the end.
class PoolCoupFac {
public:
    explicit PoolCoupFac(uint32_t bytes) : fArea(bytes / 8 + 1), fBytes(bytes) {
        CoupFac::InitSurplu(fArea.data(), fBytes);
    }
    ~PoolCoupFac() { CoupFac::ResetSurplu(); }
    PoolCoupFac(const PoolCoupFac&) = delete;
    PoolCoupFac& operator=(const PoolCoupFac&) = delete;

    TabFacM& Tete() { return *CoupFac::fSurplu; }
    // Table k of the chain (0 for M1).
    TabFacM& Table(int32_t k) {
        TableM* t = CoupFac::fSurplu;
        while (k-- > 0)
            t = t->GetSuivant();
        return *static_cast<TabFacM*>(t);
    }

private:
    std::vector<uint64_t> fArea;
    uint32_t fBytes;
};

// Anomalies of one code recorded by a facet-cut class.
inline int32_t Anomalies(int32_t code, const char* classe, const char* source) {
    return TallyCount(code, classe, source);
}
