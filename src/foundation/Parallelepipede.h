#pragma once
// A plain axis-aligned box of two corners; both (0, 0, 0) when new.

#include "foundation/XPoint3.h"

class Parallelepipede {
public:
    Parallelepipede() = default;

    // The box spanned by two points, in any order.
    void Init(const XPoint3& p, const XPoint3& q);
    // On each axis the smaller corner moves down to p and the larger one up to p where p lies
    // beyond them.
    void AddPnt3(const XPoint3& p);

    const XPoint3& GetMin() const { return fMin; }
    const XPoint3& GetMax() const { return fMax; }

private:
    XPoint3 fMin;
    XPoint3 fMax;
};
