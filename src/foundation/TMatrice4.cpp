/*
 * Builds affine transforms and applies them to points. Compositions go through ProdMat, which
 * multiplies on the right, so the factor added last acts first on a point. The Init methods
 * overwrite all 16 values, while the Set compositions build a temporary matrix and multiply it in;
 * SetRot differs, as it starts again from the identity. The rotation and the mirror are products
 * of simple matrices: into a convenient frame, the action there, and back.
 */
#include "foundation/TMatrice4.h"

#include "foundation/Point3.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cmath>
#include <cstring>

namespace {

// Shorter rotation axes are refused, and below it an axis counts as lying along x.
constexpr double kToleranceMath = 1e-5;

} // namespace

void TMatrice4::Identite() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1 : 0;
}

void TMatrice4::InitMatrice4(const double valeurs[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = valeurs[i][j];
}

void TMatrice4::InitMatrice4(const XVecteur3* a, const XVecteur3* b, const XVecteur3* c,
                             const XPoint3* p) {
    // The vectors become columns, so the frame point (1, 0, 0) maps to p + a.
    const double valeurs[4][4] = {
        {a->x, b->x, c->x, p->x},
        {a->y, b->y, c->y, p->y},
        {a->z, b->z, c->z, p->z},
        {0, 0, 0, 1},
    };
    InitMatrice4(valeurs);
}

void TMatrice4::InitTranslate(double tx, double ty, double tz) {
    Identite();
    m[0][3] = tx;
    m[1][3] = ty;
    m[2][3] = tz;
}

void TMatrice4::InitScale(double sx, double sy, double sz) {
    Identite();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

void TMatrice4::InitRotZ(double radians) {
    Identite();
    double c = std::cos(radians), s = std::sin(radians);
    m[0][0] = c;
    m[0][1] = -s;
    m[1][0] = s;
    m[1][1] = c;
}

void TMatrice4::InitSymetriePlan(const XPoint3* p, const XVecteur3* n) {
    XPlan plan(*p, *n);
    XVecteur3 u, v, w;
    plan.GetVecDirH(u, v, w);
    // Model to plane frame (for an orthonormal frame), mirror of the third coordinate, and back.
    TMatrice4 repere, miroir, inverse;
    repere.InitMatrice4(&u, &v, &w, p);
    miroir.InitScale(1, 1, -1);
    XVecteur3 o(p->x, p->y, p->z);
    const double valeurs[4][4] = {
        {u.x, u.y, u.z, -(o * u)},
        {v.x, v.y, v.z, -(o * v)},
        {w.x, w.y, w.z, -(o * w)},
        {0, 0, 0, 1},
    };
    inverse.InitMatrice4(valeurs);
    // A point meets inverse first, then miroir, then repere. With w = (0, 0, 1) and p = (0, 0, 5),
    // z = 7 becomes 2 in the frame, -2 after the mirror and 3 back in the model.
    Identite();
    ProdMat(&repere);
    ProdMat(&miroir);
    ProdMat(&inverse);
}

int16_t TMatrice4::SetRot(const XPoint3& p, const XVecteur3& axe, double radians) {
    Identite();
    double longueur = axe.Norme();
    if (longueur < kToleranceMath || longueur == 0) return -1;
    XVecteur3 u(axe);
    u.Normer(1);
    double d = std::sqrt(u.y * u.y + u.z * u.z);
    // The axis is turned about x into the xz plane (Rx), then about y onto z (Ry); the rotation
    // is made about z, and both turns are undone.
    bool avecRx = d >= kToleranceMath && d != 0;
    TMatrice4 rx;
    InitTranslate(p.x, p.y, p.z);
    // As the last factor acts first, the turns filled in here are the undoing ones; the
    // sign-flipped ones after rz bring the axis onto z.
    if (avecRx) {
        rx.m[1][1] = u.z / d;
        rx.m[1][2] = u.y / d;
        rx.m[2][1] = -u.y / d;
        rx.m[2][2] = u.z / d;
        ProdMat(&rx);
    } else {
        // An axis along x needs no turn about x, and d is made exactly 0 so that ry is a plain
        // quarter turn.
        d = 0;
    }
    TMatrice4 ry;
    ry.m[0][0] = d;
    ry.m[0][2] = u.x;
    ry.m[2][0] = -u.x;
    ry.m[2][2] = d;
    ProdMat(&ry);
    TMatrice4 rz;
    rz.InitRotZ(radians);
    ProdMat(&rz);
    ry.m[0][2] = -u.x;
    ry.m[2][0] = u.x;
    ProdMat(&ry);
    if (avecRx) {
        // For the axis (0, 3, 4), u is (0, 0.6, 0.8) and d is 1: this turn gives (0, 0, 1), which
        // ry leaves in place.
        rx.m[1][2] = -u.y / d;
        rx.m[2][1] = u.y / d;
        ProdMat(&rx);
    }
    SetTranslate(-p.x, -p.y, -p.z);
    return 0;
}

void TMatrice4::ProdMat(const TMatrice4* b) {
    // The product is gathered apart because m is read until the last entry is done; b may
    // therefore be this matrix.
    double produit[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double somme = 0;
            for (int k = 0; k < 4; ++k)
                somme += m[i][k] * b->m[k][j];
            produit[i][j] = somme;
        }
    InitMatrice4(produit);
}

void TMatrice4::SetSymetriePlan(const XPoint3* p, const XVecteur3* n) {
    TMatrice4 s;
    s.InitSymetriePlan(p, n);
    ProdMat(&s);
}

void TMatrice4::SetHomothetie(double sx, double sy, double sz) {
    TMatrice4 s;
    s.InitScale(sx, sy, sz);
    // After InitTranslate(5, 0, 0), a scale of 2 added here takes x = 1 to 2 and then to 7, not to
    // 12.
    ProdMat(&s);
}

void TMatrice4::SetTranslate(double tx, double ty, double tz) {
    TMatrice4 t;
    t.InitTranslate(tx, ty, tz);
    ProdMat(&t);
}

XPoint3 TMatrice4::Transforme(const XPoint3& p) const {
    return XPoint3(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                   m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                   m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]);
}

void TMatrice4::Transforme(XPoint3* points, int32_t n) const {
    for (int32_t i = 0; i < n; ++i)
        points[i] = Transforme(points[i]);
}

void TMatrice4::Transforme(Point3* points, int32_t n) const {
    for (int32_t i = 0; i < n; ++i) {
        XPoint3 p(points[i].x, points[i].y, points[i].z);
        // The sum is made in doubles and truncated once at the end: 3 scaled by 0.5 gives 1.5,
        // stored as 1.
        points[i].Init(Transforme(p));
    }
}

bool TMatrice4::IsIdentite() const {
    TMatrice4 identite;
    return std::memcmp(m, identite.m, sizeof m) == 0;
}
