#pragma once
// A 3 x 3 matrix with an inverse, used by the projections.

struct XVecteur3;

// Kept as three rows; a new one is the identity.
class TMatrice3 {
public:
    TMatrice3();
    // Rows a, b, c.
    TMatrice3(const XVecteur3* a, const XVecteur3* b, const XVecteur3* c);

    // Writes the inverse into result and answers false; answers true, with result unchanged, when
    // the determinant is exactly 0.
    bool Inverse(TMatrice3* result) const;
    double Get(int ligne, int colonne) const { return m[ligne][colonne]; }

private:
    double m[3][3];
};
