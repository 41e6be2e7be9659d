#include "drawing/Photo.h"

#include "drawing/PConique.h"
#include "drawing/ProjAxo.h"
#include "foundation/Hooks.h"
#include "foundation/XPlan.h"

#include <algorithm>

namespace {

void ChargeRien(const MatriceGL&) {}

ChargeMatriceGLFn gChargeMatriceGL = ChargeRien;

// Row-major 4 x 4 products for building the matrices.
using Mat4 = double[4][4];

MatriceGL VersGL(const Mat4& a) {
    MatriceGL g;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            g(l, c) = a[l][c];
    return g;
}

// A unit vector; a null one stays null (as the OpenGL utility library does).
XVecteur3 Unitaire(XVecteur3 v) {
    v.Normer(1);
    return v;
}

} // namespace

void SetChargeMatriceGL(ChargeMatriceGLFn fn) {
    gChargeMatriceGL = fn ? fn : ChargeRien;
    MarkHook(Hook::kChargeMatriceGL, fn != nullptr);
}

void ResetChargeMatriceGL() {
    SetChargeMatriceGL(nullptr);
}

MatriceGL VolumeVueGL::GetMatrice() const {
    const double l = gauche, r = droite, b = bas, t = haut, n = proche, f = loin;
    Mat4 a = {};
    if (conique) {
        a[0][0] = 2 * n / (r - l);
        a[0][2] = (r + l) / (r - l);
        a[1][1] = 2 * n / (t - b);
        a[1][2] = (t + b) / (t - b);
        a[2][2] = -(f + n) / (f - n);
        a[2][3] = -2 * f * n / (f - n);
        a[3][2] = -1;
    } else {
        a[0][0] = 2 / (r - l);
        a[0][3] = -(r + l) / (r - l);
        a[1][1] = 2 / (t - b);
        a[1][3] = -(t + b) / (t - b);
        a[2][2] = -2 / (f - n);
        a[2][3] = -(f + n) / (f - n);
        a[3][3] = 1;
    }
    return VersGL(a);
}

// ---- Projection ----

std::unique_ptr<Projection> Photo::InitProjection(uint32_t index, const XPlan& planTravail) const {
    std::unique_ptr<Projection> projection;
    switch (index) {
    case 0: {
        auto p = std::make_unique<ProjZ>();
        p->Init();
        projection = std::move(p);
        break;
    }
    case 2: {
        auto p = std::make_unique<ProjectionConique>();
        p->Init(fObs, fCible);
        projection = std::move(p);
        break;
    }
    case 1:
    case 3:
    case 4:
    case 5:
    case 6: {
        auto p = std::make_unique<ProjectionAxo>();
        p->Init(fObs, fCible);
        projection = std::move(p);
        break;
    }
    default:
        return nullptr;
    }
    projection->InitTravail(planTravail.GetOrigine(), planTravail.GetNormal());
    return projection;
}

// ---- OpenGL matrices ----

void Photo::GetOeilCible(uint32_t index, XPoint3& oeil, XPoint3& cible) const {
    if (index == 0) {
        oeil.Init(0, 0, kHauteurPlan);
        cible.Init();
    } else {
        oeil = fObs;
        cible = fCible;
    }
}

MatriceGL Photo::GetMatriceVue(uint32_t index) const {
    XPoint3 oeil, cible;
    GetOeilCible(index, oeil, cible);
    XVecteur3 d = cible - oeil;
    // Up along +z, except for a vertical line of sight (and the plan), where +y keeps the
    // picture as the projection shows it: from above +x right and +y up, from below -x right and
    // +y up.
    XVecteur3 haut(0, 0, 1);
    if (index == 0 || (d.x == 0 && d.y == 0)) haut.Init(0, 1, 0);

    // The look from the eye at the target (the OpenGL utility library's look-at).
    XVecteur3 f = Unitaire(d);
    XVecteur3 s = Unitaire(f ^ haut);
    XVecteur3 u = s ^ f;
    XVecteur3 e;
    e.Init(oeil);
    const Mat4 vue = {{s.x, s.y, s.z, -(s * e)},
                      {u.x, u.y, u.z, -(u * e)},
                      {-f.x, -f.y, -f.z, f * e},
                      {0, 0, 0, 1}};
    // The scale applies after the look: scale x look.
    const double k = 2.0 * double(fNumerateur) / double(fDenominateur);
    Mat4 m = {};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c)
            m[l][c] = k * vue[l][c];
    m[3][3] = 1;
    return VersGL(m);
}

VolumeVueGL Photo::GetVolumeVue(uint32_t index, int largeur, int hauteur, const XPoint3& boiteMin,
                                const XPoint3& boiteMax) const {
    XPoint3 oeil, cible;
    GetOeilCible(index, oeil, cible);
    XVecteur3 visee = cible - oeil;
    const double distanceCible = visee.Norme();

    // Depths along the line of sight of the box's eight corners; the near plane never lies
    // beyond the target.
    double dmin = distanceCible;
    double dmax = 0;
    bool premier = true;
    for (int i = 0; i < 8; ++i) {
        XPoint3 coin((i & 1) ? boiteMax.x : boiteMin.x, (i & 2) ? boiteMax.y : boiteMin.y,
                     (i & 4) ? boiteMax.z : boiteMin.z);
        double profondeur = ((coin - oeil) * visee) / distanceCible;
        dmin = std::min(dmin, profondeur);
        dmax = premier ? profondeur : std::max(dmax, profondeur);
        premier = false;
    }

    const double s = double(fNumerateur) / double(fDenominateur);
    const double procheBrut = 2 * s * dmin - 1;
    VolumeVueGL v;
    v.loin = 2 * s * dmax + 1;
    if (index == 2) {
        v.conique = true;
        v.proche = std::max(10.0, procheBrut);
        const double w = largeur / s;
        const double h = hauteur / s;
        const double n = v.proche;
        v.gauche = (fCentre.x - w / 2) / distanceCible * n;
        v.droite = (fCentre.x + w / 2) / distanceCible * n;
        v.bas = (fCentre.y - h / 2) / distanceCible * n;
        v.haut = (fCentre.y + h / 2) / distanceCible * n;
    } else {
        // The parallel views keep the unclamped near value.
        v.proche = procheBrut;
        const int w2 = largeur / 2;
        const int h2 = hauteur / 2;
        v.gauche = 2 * (s * fCentre.x - w2);
        v.droite = 2 * (s * fCentre.x + w2);
        v.bas = 2 * (s * fCentre.y - h2);
        v.haut = 2 * (s * fCentre.y + h2);
    }
    return v;
}

void Photo::GL_MatrixView(uint32_t index) const {
    gChargeMatriceGL(GetMatriceVue(index));
}

void Photo::GL_MatrixProjection(uint32_t index, int largeur, int hauteur, const XPoint3& boiteMin,
                                const XPoint3& boiteMax) const {
    gChargeMatriceGL(GetMatriceProjection(index, largeur, hauteur, boiteMin, boiteMax));
}
