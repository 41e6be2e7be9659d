/*
 * Collects segments as index pairs over a growing point table. Only ActionSeg stores anything; the
 * other primitives overridden here answer 0 at once, which keeps the plain visitor's handling of
 * them from running.
 */
#include "drawing/ProcCourbeNiveau.h"

ProcCourbeNiveau::ProcCourbeNiveau(TDessin* d, int32_t m) : ProcDessinMesure(d, m) {
    points.ITable(sizeof(XPoint3));
    erreur = segments.ITable(sizeof(Paire));
}

void ProcCourbeNiveau::ActionPlume(uint32_t, uint32_t, uint32_t, uint32_t) {}

int16_t ProcCourbeNiveau::ActionPnt(const XPoint3&) {
    return 0;
}

int16_t ProcCourbeNiveau::ActionSeg(const XPoint3& a, const XPoint3& b) {
    // Index 0 means the append failed, and b is then not tried. If b fails, a stays in the table
    // with no pair naming it.
    const uint32_t i = points.Ajouter(&a);
    const uint32_t j = i ? points.Ajouter(&b) : 0;
    // A pair naming a point that is not in the table would give the mesh a missing vertex.
    if (!i || !j) return -1;
    // On fresh tables the second segment gets the pair (3, 4), even when it starts where the first
    // one ended.
    const Paire paire{int32_t(i), int32_t(j)};
    return segments.Ajouter(&paire) ? 0 : -1;
}

int16_t ProcCourbeNiveau::ActionCer(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcCourbeNiveau::ActionArc(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcCourbeNiveau::ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}

int16_t ProcCourbeNiveau::ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&,
                                     const XPoint3&) {
    return 0;
}

int16_t ProcCourbeNiveau::ActionTxt(const XPoint3&, const XVecteur3&, const XVecteur3&, double,
                                    double, const char*) {
    return 0;
}
