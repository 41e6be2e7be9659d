/*
 * Keeps a box as its smallest and largest corners; without Init, AddPnt3 extends a box that
 * already holds the model origin.
 */
#include "foundation/Parallelepipede.h"

#include "foundation/GeoFonctions.h"

void Parallelepipede::Init(const XPoint3& p, const XPoint3& q) {
    fMin = MinLasso(p, q);
    fMax = MaxLasso(p, q);
}

void Parallelepipede::AddPnt3(const XPoint3& p) {
    if (p.x < fMin.x) fMin.x = p.x;
    if (p.y < fMin.y) fMin.y = p.y;
    if (p.z < fMin.z) fMin.z = p.z;
    if (p.x > fMax.x) fMax.x = p.x;
    if (p.y > fMax.y) fMax.y = p.y;
    if (p.z > fMax.z) fMax.z = p.z;
}
