/*
 * Holds three axes with their lengths and carries vectors and points between frame and model
 * coordinates. Each shorter Init ends in the three-vector one, so axes and lengths are set
 * together.
 */
#include "foundation/Triedre.h"

void Triedre::Init(const XVecteur3& premier, const XVecteur3& second, const XVecteur3& troisieme) {
    fAxes[0] = premier;
    fAxes[1] = second;
    fAxes[2] = troisieme;
    for (int i = 0; i < 3; ++i) {
        double l = fAxes[i].Norme();
        fLongueurs[i] = l == 0 ? 1 : l;
    }
}

void Triedre::Init(const XVecteur3& premier, const XVecteur3& second) {
    Init(premier, second, premier ^ second);
}

void Triedre::Init(const XVecteur3& premier) {
    XVecteur3 second(1, 0, 0);
    if (premier.EstOrtho(second)) second = premier.GetOrtho();
    Init(premier, second);
}

void Triedre::Init() {
    Init(XVecteur3(0, 1, 0));
}

XVecteur3 Triedre::Extrait(const XVecteur3& v) const {
    return fAxes[0] * v.x + fAxes[1] * v.y + fAxes[2] * v.z;
}

// Divides by the length, not its square: along an axis of length 2, Extrait turns 1 into 2 model
// units and Converti answers 2, not 1.
XVecteur3 Triedre::Converti(const XVecteur3& v) const {
    return XVecteur3(v * fAxes[0] / fLongueurs[0], v * fAxes[1] / fLongueurs[1],
                     v * fAxes[2] / fLongueurs[2]);
}

XPoint3 Triedre::Extrait(const XPoint3& p) const {
    XVecteur3 v = Extrait(XVecteur3(p.x, p.y, p.z));
    return XPoint3(v.x, v.y, v.z);
}

XPoint3 Triedre::Converti(const XPoint3& p) const {
    XVecteur3 v = Converti(XVecteur3(p.x, p.y, p.z));
    return XPoint3(v.x, v.y, v.z);
}
