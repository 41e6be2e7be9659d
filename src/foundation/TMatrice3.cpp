/*
 * Sets a 3 x 3 matrix to the identity or to three row vectors, and inverts it directly from its
 * cofactors.
 */
#include "foundation/TMatrice3.h"

#include "foundation/XVecteur3.h"

TMatrice3::TMatrice3() {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1 : 0;
}

TMatrice3::TMatrice3(const XVecteur3* a, const XVecteur3* b, const XVecteur3* c) {
    const XVecteur3* lignes[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        m[i][0] = lignes[i]->x;
        m[i][1] = lignes[i]->y;
        m[i][2] = lignes[i]->z;
    }
}

bool TMatrice3::Inverse(TMatrice3* result) const {
    // The entries are copied and all nine cofactors computed before the first store, so result may
    // be this matrix itself.
    const double a00 = m[0][0], a01 = m[0][1], a02 = m[0][2];
    const double a10 = m[1][0], a11 = m[1][1], a12 = m[1][2];
    const double a20 = m[2][0], a21 = m[2][1], a22 = m[2][2];
    double det = a00 * a11 * a22 + a10 * a02 * a21 + a01 * a12 * a20 - a11 * a02 * a20 -
                 a10 * a01 * a22 - a00 * a12 * a21;
    // Only an exact 0 is refused; a tiny determinant still goes on to the division. For the
    // diagonal 2, 4, 5 the determinant is 40 and the first entry becomes 20 / 40 = 0.5.
    if (det == 0) return true;
    // The adjugate (the transposed cofactors) over the determinant.
    const double inverse[3][3] = {
        {(a11 * a22 - a21 * a12), -(a01 * a22 - a21 * a02), (a01 * a12 - a11 * a02)},
        {-(a10 * a22 - a12 * a20), (a22 * a00 - a02 * a20), -(a00 * a12 - a02 * a10)},
        {(a10 * a21 - a11 * a20), -(a00 * a21 - a20 * a01), (a11 * a00 - a10 * a01)},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result->m[i][j] = inverse[i][j] / det;
    return false;
}
