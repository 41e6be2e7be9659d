#pragma once
// The placement of a dimension on a dimension face of a perspective: the transform applied to
// the source dimension when the face redraws it.

#include "foundation/TMatrice4.h"

class PCotation {
public:
    // The identity.
    PCotation() = default;

    // Copies the 16 values of m.
    void SetMatrice(const TMatrice4& m) { fMatrice = m; }
    TMatrice4 GetMatrice() const { return fMatrice; }

private:
    TMatrice4 fMatrice;
};
