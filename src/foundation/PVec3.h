#pragma once
// The observer value of a view: a point for a conic view, a direction for a parallel view, or
// nothing. The coordinates are kept with an integer copy (each truncated toward zero) for the
// exact integer tests of the hidden-line engine.

#include "foundation/Point3.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class PVec3 {
public:
    static constexpr int32_t kNul = 0;
    static constexpr int32_t kPoint = 1;
    static constexpr int32_t kVecteur = 2;

    PVec3() = default;

    void Init(const PVec3& w) { *this = w; }
    // An observer point: kind 1 and its coordinates.
    void Init(const XPoint3& p);
    // A viewing direction: kind 2 and its components.
    void Init(const XVecteur3& v);
    // No observer: kind 0, coordinates (0, 0, 0).
    void Init();

    // Stores the coordinates and their integer copy; the kind is kept.
    void Set(double x, double y, double z);
    // Kind 0; the coordinates stay.
    void SetNul() { fType = kNul; }

    bool IsPoint() const { return fType == kPoint; }
    bool IsVecteur() const { return fType == kVecteur; }
    bool IsNul() const { return fType == kNul; }
    int32_t GetType() const { return fType; }

    XPoint3 GetXPoint() const { return fCoord; }
    XPoint3 GetPoint() const { return fCoord; }
    XVecteur3 GetXVecteur() const { return XVecteur3(fCoord.x, fCoord.y, fCoord.z); }
    XVecteur3 GetVecteur() const { return GetXVecteur(); }
    // The integer copy of the coordinates.
    const Point3& GetPoint3() const { return fEntier; }

    // The view vector at p: the direction itself for a direction, the observer point minus p for
    // a point, the null vector when there is no observer.
    XVecteur3 GetVecteur(const XPoint3& p) const;
    // The distance from p to a point observer; 0 for a direction or a null observer.
    double Distance(const XPoint3& p) const;

private:
    int32_t fType = kNul;
    Point3 fEntier;
    XPoint3 fCoord;
};
