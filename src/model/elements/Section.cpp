#include "model/elements/Section.h"

#include "foundation/SigneBande.h"
#include "foundation/TableBrute.h"

#include <cstring>

void ElemSec::Init() {
    debut.Init();
    fin.Init();
    element = 0;
    face = -1;
}

void ElemSec::Init(const XPoint3& a, const XPoint3& b, uint32_t elem, int16_t f) {
    debut = a;
    fin = b;
    element = elem;
    face = f;
}

void Section::Init(const XPoint3& point, const XVecteur3& normal) {
    XVecteur3 unit = normal;
    unit.Normer(1);
    fReference.Init(point, unit);
    fCoupe.Init(point, unit);
    fCoupe.Normer();
}

int32_t Section::Coupe(int32_t n, const XPoint3* polygon, XPoint3* out) const {
    int32_t count = 0;
    for (int32_t k = 0; k < n; ++k) {
        const XPoint3& p = polygon[k];
        if (fCoupe.Contient(p)) {
            out[count++] = p;
            continue;
        }
        const XPoint3& q = polygon[k + 1 < n ? k + 1 : 0];
        if (!fCoupe.Contient(q) && fCoupe.IntersecteS(p, q))
            out[count++] = fCoupe.IntersectionI(p, q);
    }
    return count;
}

int32_t Section::CoupeSignes(int32_t n, const XPoint3* polygon, const int16_t* sens,
                             XPoint3* out) const {
    int32_t count = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (sens[k] == 0) {
            out[count++] = polygon[k];
            continue;
        }
        const int32_t suivant = k + 1 < n ? k + 1 : 0;
        // Strictly on the other side: the edge crosses the plane.
        if (sens[suivant] == -sens[k])
            out[count++] = fCoupe.IntersectionI(polygon[k], polygon[suivant]);
    }
    return count;
}

bool Section::Coupe(const XPoint3* quad, ElemSec& seg, uint32_t element, int32_t face) const {
    XPoint3 points[4];
    if (Coupe(4, quad, points) != 2) return false;
    seg.Init(points[0], points[1], element, int16_t(face));
    return true;
}

int32_t Section::Coupe(const XPoint3* bas, const XPoint3* haut, uint32_t element, ElemSec* segs,
                       int32_t capacity) const {
    if (capacity < kNbFacesBloc) return 0;
    // The side of each corner, taken once: every corner belongs to three faces.
    int16_t sensBas[4], sensHaut[4];
    for (int i = 0; i < 4; ++i) {
        sensBas[i] = SigneBande(fCoupe * bas[i]);
        sensHaut[i] = SigneBande(fCoupe * haut[i]);
    }
    // Every corner strictly on one side: no face has a point on the plane or an edge across it.
    const int16_t cote = sensBas[0];
    if (cote != 0 && sensBas[1] == cote && sensBas[2] == cote && sensBas[3] == cote &&
        sensHaut[0] == cote && sensHaut[1] == cote && sensHaut[2] == cote && sensHaut[3] == cote)
        return 0;
    int32_t count = 0;
    // A face whose cut has exactly two points gives the segment between them.
    auto face = [&](const XPoint3* coins, const int16_t* sens, int32_t numero) {
        TableBrute<XPoint3, 4> points;
        if (CoupeSignes(4, coins, sens, points) != 2) return;
        segs[count++].Init(points[0], points[1], element, int16_t(numero));
    };
    for (int j = 0; j < 4; ++j) {
        const int k = (j + 1) & 3;
        const XPoint3 coins[4] = {bas[j], bas[k], haut[k], haut[j]};
        const int16_t sens[4] = {sensBas[j], sensBas[k], sensHaut[k], sensHaut[j]};
        face(coins, sens, j);
    }
    face(bas, sensBas, 4);
    face(haut, sensHaut, 5);
    return count;
}

const Section& Section::DuPlan(const XPoint3& point, const XVecteur3& normal) {
    // The last plane asked for in this thread. The input is compared bit for bit, so that the
    // section kept is exactly the one Init would make again.
    struct Derniere {
        XPoint3 point;
        XVecteur3 normal;
        Section section;
        bool faite = false;
    };
    thread_local Derniere derniere;
    if (!derniere.faite || std::memcmp(&derniere.point, &point, sizeof point) != 0 ||
        std::memcmp(&derniere.normal, &normal, sizeof normal) != 0) {
        derniere.section.Init(point, normal);
        derniere.point = point;
        derniere.normal = normal;
        derniere.faite = true;
    }
    return derniere.section;
}
