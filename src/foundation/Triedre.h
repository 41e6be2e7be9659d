#pragma once
// A frame of three axis vectors with their lengths, without an origin. Extrait goes from frame
// coordinates to model coordinates, Converti back (for perpendicular unit axes the two are
// inverse). A new frame has the axes (0, 1, 0), (0, 0, 1) and (1, 0, 0).

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class Triedre {
public:
    Triedre() { Init(); }

    // The lengths are recomputed each time the axes are set; a null axis gets the length 1, so
    // that Converti never divides by 0.
    void Init(const XVecteur3& premier, const XVecteur3& second, const XVecteur3& troisieme);
    // The third axis is premier ^ second.
    void Init(const XVecteur3& premier, const XVecteur3& second);
    // The second axis is (1, 0, 0), or premier's GetOrtho() when premier's x is exactly 0; the
    // third is premier ^ second.
    void Init(const XVecteur3& premier);
    // Init((0, 1, 0)).
    void Init();

    // v.x premier + v.y second + v.z troisieme.
    XVecteur3 Extrait(const XVecteur3& v) const;
    // The components of v along each axis, divided by that axis's length.
    XVecteur3 Converti(const XVecteur3& v) const;
    // The same on the point's coordinates taken as a vector from (0, 0, 0).
    XPoint3 Extrait(const XPoint3& p) const;
    XPoint3 Converti(const XPoint3& p) const;

    const XVecteur3& GetPremier() const { return fAxes[0]; }
    const XVecteur3& GetSecond() const { return fAxes[1]; }
    const XVecteur3& GetTroisieme() const { return fAxes[2]; }
    double GetLongueur(int axe) const { return fLongueurs[axe]; }

private:
    XVecteur3 fAxes[3];
    double fLongueurs[3] = {1, 1, 1};
};
