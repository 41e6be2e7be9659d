#pragma once
// The parallel projections: ProjAxo, their base, projects along a viewing direction (the vector
// from the target toward the observer, kept as given); ProjZ is the plan (the vertical projection
// on z = 0) and ProjectionAxo a parallel view from an observer toward a target (elevations,
// sections, axonometric views).

#include "drawing/Projection.h"

class ProjAxo : public Projection {
public:
    ProjAxo() { Init(); }
    ~ProjAxo() override;

    // Projection::Init, then type 2, parallel flag 1, direction (0, 0, -1).
    void Init();

    const XVecteur3& GetDirection() const { return fDirection; }

    // The direction, as a vector value.
    PVec3 GetObs() const override;
    // target + direction.
    XPoint3 GetObsClic() const override;
    // Where the line through p along the direction meets the working plane (its origin, with
    // anomaly 440, when the direction lies in it).
    XPoint3 DeplaceTravail(const XPoint3& p) const override;
    int32_t GetNbPoint(const XPoint3& a, const XPoint3& b, int32_t n) const override;
    int32_t GetNombrePoint(const XPoint3* points, int32_t n) const override;
    // No, and anomaly 445: a parallel view is never asked this.
    bool EstACouper(const XPoint3* quad) const override;
    // The unbounded line through p along the direction.
    XDroite GetAxeVisee(const XPoint3& p) const override;
    // An infinite axonometric sight, eye p + direction, target p.
    Viseur GetViseur(const XPoint3& p, double tolerance) const override;
    // Through Q = DeplaceProj(p), the eye 5e19 units away on the observer side.
    Viseur GetViseurProj(const XPoint3& p, double tolerance) const override;
    // Through Q = DeplaceProj(p) for the segment a b: eye Q + v, target Q - v, v the direction
    // scaled to |Q - middle(a, b)| + |a - b|.
    Viseur GetViseurProj(const XPoint3& p, double tolerance, const XPoint3& a,
                         const XPoint3& b) const override;
    // The direction exactly parallel to (0, 0, 1).
    bool IsVerticale() const override;
    // The rigid transform to the projection plane's frame: p goes to ((p - O) . X, (p - O) . Y,
    // (p - O) . N), the axes at length 1.
    TMatrice4 GetMatrice() const override;

protected:
    XVecteur3 fDirection;
};

// The plan: the vertical projection on z = 0.
class ProjZ : public ProjAxo {
public:
    ProjZ() { Init(); }
    ~ProjZ() override;

    // ProjAxo::Init, direction (0, 0, 1), the projection plane through origine with that normal,
    // type 10.
    void Init(const XPoint3& origine);
    void Init() { Init(XPoint3()); }

    // The projection plane through the target with the normal (0, 0, 1).
    void NProj(const XPoint3& observateur, const XPoint3& cible) override;
    // (p.x, p.y, 0).
    XPoint3 DeplaceProj(const XPoint3& p) const override;
    // (p.x, p.y).
    XPoint2 Projette(const XPoint3& p) const override;
    bool IsVerticale() const override;
};

// A parallel view along the direction from an observer toward a target.
class ProjectionAxo : public ProjAxo {
public:
    ProjectionAxo() { fType = kAxo; }
    ~ProjectionAxo() override;

    // ProjAxo::Init, type 6, the projection plane through the target with the direction as its
    // normal.
    void Init(const XVecteur3& direction, const XPoint3& cible);
    // The same with the direction observateur - cible.
    void Init(const XPoint3& observateur, const XPoint3& cible) {
        Init(observateur - cible, cible);
    }

    void NProj(const XPoint3& observateur, const XPoint3& cible) override;
    // Where the line through p along the direction meets the projection plane.
    XPoint3 DeplaceProj(const XPoint3& p) const override;
};

// The foundation's axonometric projection of three points (the 3D angle): a ProjectionAxo along
// the direction through the target, with its working plane there, projecting p.
XPoint2 ProjetteParProjectionAxo(const XVecteur3& direction, const XPoint3& cible,
                                 const XPoint3& p);
// Installs what the foundation asks of the projections (SetProjetteAxo). Called at launch.
void InitUProjection();
