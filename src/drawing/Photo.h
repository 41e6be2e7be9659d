#pragma once
// The camera of one stored view: the point the view looks at (the target, origin of the view's
// projection plane), the point it looks from (the observer; for parallel views only the direction
// from the target to it counts), the drawing scale as numerator / denominator (device pixels per
// model unit) and the projection-plane point (model units) shown at the middle of the view.
//
// Stored-view indices: 0 the plan, 2 the conical perspective, 1 and 3 to 6 the other, parallel,
// views. The camera's fields and its fixed 72-byte record are the model's (PhotoBase, which saved
// drawings and work environments keep); a Photo builds the projection of its view and computes
// the OpenGL model-view and projection matrices of its view; loading them into OpenGL is left to
// the hook the OpenGL path installs.

#include "foundation/FourCC.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "model/lists/PhotoBase.h"

#include <cstdint>
#include <memory>

class Projection;
class TKorFile;
class XPlan;

// A 4 x 4 matrix as OpenGL takes it: 16 doubles, column after column.
struct MatriceGL {
    double m[16] = {};

    double operator()(int ligne, int colonne) const { return m[colonne * 4 + ligne]; }
    double& operator()(int ligne, int colonne) { return m[colonne * 4 + ligne]; }
};

// The viewing volume of a projection matrix: glOrtho's or glFrustum's six values.
struct VolumeVueGL {
    bool conique = false;
    double gauche = 0;
    double droite = 0;
    double bas = 0;
    double haut = 0;
    double proche = 0;
    double loin = 0;

    // The matrix glFrustum (conique) or glOrtho builds from the six values.
    MatriceGL GetMatrice() const;
};

// Loads a matrix into the current OpenGL matrix stack (replacing what it holds).
using ChargeMatriceGLFn = void (*)(const MatriceGL& matrice);
// Installs the loader of the OpenGL path; null: back to the default, which loads nothing.
void SetChargeMatriceGL(ChargeMatriceGLFn fn);
void ResetChargeMatriceGL();

class Photo : public PhotoBase {
public:
    // Where the plan view is seen from (straight above the origin).
    static constexpr double kHauteurPlan = 100000;

    // Target and observer at (0, 0, 0), scale 1 / 5000, centre (0, 0).
    Photo() = default;
    Photo(const XPoint3& cible, const XPoint3& observateur, int32_t numerateur,
          int32_t denominateur, const XPoint2& centre)
        : PhotoBase(cible, observateur, numerateur, denominateur, centre) {}
    // The camera the model keeps (a saved drawing's, a work environment's).
    explicit Photo(const PhotoBase& photo) : PhotoBase(photo) {}

    // ---- The view

    // The projection of the view, with the given working plane: 0 the plan, 2 a conical
    // perspective from the observer toward the target, 1 and 3 to 6 a parallel view along the
    // same direction; null above 6.
    std::unique_ptr<Projection> InitProjection(uint32_t index, const XPlan& planTravail) const;

    // The model-view matrix of the view: a scale by 2 numerator / denominator, then the look from
    // the observer at the target, up along +z (the plan: from straight above the origin, up +y).
    MatriceGL GetMatriceVue(uint32_t index) const;
    // The viewing volume of the view for a drawing of width x height pixels and the box (two
    // opposite corners) that must stay between the near and far planes.
    VolumeVueGL GetVolumeVue(uint32_t index, int largeur, int hauteur, const XPoint3& boiteMin,
                             const XPoint3& boiteMax) const;
    MatriceGL GetMatriceProjection(uint32_t index, int largeur, int hauteur,
                                   const XPoint3& boiteMin, const XPoint3& boiteMax) const {
        return GetVolumeVue(index, largeur, hauteur, boiteMin, boiteMax).GetMatrice();
    }
    // The same matrices handed to the installed loader.
    void GL_MatrixView(uint32_t index) const;
    void GL_MatrixProjection(uint32_t index, int largeur, int hauteur, const XPoint3& boiteMin,
                             const XPoint3& boiteMax) const;

private:
    // The eye and the target of the view (the plan's are fixed).
    void GetOeilCible(uint32_t index, XPoint3& oeil, XPoint3& cible) const;
};
