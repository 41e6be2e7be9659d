#include "model/elements/Section.h"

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

bool Section::Coupe(const XPoint3* quad, ElemSec& seg, uint32_t element, int32_t face) const {
    XPoint3 points[4];
    if (Coupe(4, quad, points) != 2) return false;
    seg.Init(points[0], points[1], element, int16_t(face));
    return true;
}

int32_t Section::Coupe(const XPoint3* bas, const XPoint3* haut, uint32_t element, ElemSec* segs,
                       int32_t capacity) const {
    if (capacity < kNbFacesBloc) return 0;
    int32_t count = 0;
    for (int j = 0; j < 4; ++j) {
        const int k = (j + 1) & 3;
        const XPoint3 face[4] = {bas[j], bas[k], haut[k], haut[j]};
        if (Coupe(face, segs[count], element, j)) ++count;
    }
    if (Coupe(bas, segs[count], element, 4)) ++count;
    if (Coupe(haut, segs[count], element, 5)) ++count;
    return count;
}
