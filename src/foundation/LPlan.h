#pragma once
// Exact integer plane: an integer origin and an integer normal kept reduced by the greatest
// common divisor of its components. Side tests have no thickness.

#include "foundation/Point3.h"
#include "foundation/Vecteur3.h"

#include <cstdint>

class LPlan {
public:
    LPlan() = default;

    // Origin p, normal u ^ v reduced.
    void Init(const Point3& p, const Vecteur3& u, const Vecteur3& v);
    // Through p1, containing v and the direction to p2.
    void Init(const Point3& p1, const Point3& p2, const Vecteur3& v) { Init(p1, v, p2 - p1); }

    const Point3& GetOrigine() const { return fOrigine; }
    const Vecteur3& GetNormal() const { return fNormal; }

    // Plane value (p - origin) . normal, computed exactly and rounded once to double precision.
    double operator*(const Point3& p) const;
    // 1 visible, -1 hidden, 0 on the plane: the exact sign of the plane value.
    int16_t Sens(const Point3& p) const;
    void Inverser() { fNormal = -fNormal; }
    // Reverses the normal when p is hidden.
    void MakeVisi(const Point3& p);
    // Moves the origin onto p when p is hidden.
    void AjusterVI(const Point3& p);

private:
    Point3 fOrigine;
    Vecteur3 fNormal;
};
