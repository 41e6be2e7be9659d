#pragma once
// The affine transform: 16 doubles m[row][column]. Points are column vectors, the translation is
// the last column, and the last row plays no part in transforming points (no perspective
// division). A new matrix is the identity.
//
// Composition multiplies on the right: ProdMat(B) makes this matrix this x B, so a transform built
// by successive Set calls applies the last one first. The initialisers replace the whole matrix.

#include "foundation/TAngle.h"

#include <cstdint>

struct Point3;
struct XPoint3;
struct XVecteur3;

class TMatrice4 {
public:
    TMatrice4() { Identite(); }

    void Identite();
    // The 16 values, row by row.
    void InitMatrice4(const double m[4][4]);
    void InitMatrice4(const TMatrice4* m) { *this = *m; }
    // The frame whose axes are a, b, c and whose origin is p: columns a, b, c and translation p,
    // last row (0, 0, 0, 1). It maps frame coordinates to model coordinates.
    void InitMatrice4(const XVecteur3* a, const XVecteur3* b, const XVecteur3* c, const XPoint3* p);
    void InitTranslate(double tx, double ty, double tz);
    void InitScale(double sx, double sy, double sz);
    // Rotation by the angle (radians) about the z axis.
    void InitRotZ(double radians);
    void InitRotZ(const TAngle* a) { InitRotZ(a->GetAngleRadian()); }
    // Mirror symmetry through the plane through p with the normal n.
    void InitSymetriePlan(const XPoint3* p, const XVecteur3* n);
    // Rotation by the angle (radians) about the axis through p, counter-clockwise seen from the
    // axis's tip. Replaces the matrix and answers 0, or -1 with the identity when the axis is
    // shorter than 1e-5.
    int16_t SetRot(const XPoint3& p, const XVecteur3& axe, double radians);
    int16_t SetRot(const XPoint3* p, const XVecteur3* axe, double radians) {
        return SetRot(*p, *axe, radians);
    }
    int16_t SetRot(const XPoint3& p, const XVecteur3& axe, const TAngle& angle) {
        return SetRot(p, axe, angle.GetAngleRadian());
    }
    int16_t SetRot(const XPoint3* p, const XVecteur3* axe, const TAngle* angle) {
        return SetRot(*p, *axe, angle->GetAngleRadian());
    }

    // Compositions, each on the right.
    void ProdMat(const TMatrice4* b);
    void SetSymetriePlan(const XPoint3* p, const XVecteur3* n);
    void SetHomothetie(double sx, double sy, double sz);
    void SetTranslate(double tx, double ty, double tz);

    // Transforms n points in place.
    void Transforme(XPoint3* points, int32_t n) const;
    // Transforms n integer points in place; each result is truncated toward zero (and held within
    // the 32-bit range).
    void Transforme(Point3* points, int32_t n) const;
    // The transformed point.
    XPoint3 Transforme(const XPoint3& p) const;

    // The 16 values are bit for bit those of the identity (a stored -0.0 is not 0).
    bool IsIdentite() const;
    double Get(int ligne, int colonne) const { return m[ligne][colonne]; }

private:
    double m[4][4];
};
