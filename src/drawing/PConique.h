#pragma once
// The conical projections: PConique, their base, sees from an observer point; ProjectionConique
// is the conical perspective from an observer toward a target. A point is projected where the ray
// from the observer through it meets the projection plane. The observer value is the plane value
// of the observer for the projection plane (1000 times its signed distance).

#include "drawing/Projection.h"

class PConique : public Projection {
public:
    PConique() { Init(); }
    ~PConique() override;

    // Projection::Init, then type 1, conical flag 1, the observer at the projection plane's
    // origin, observer value 0.
    void Init();

    const XPoint3& GetObservateur() const { return fObs; }
    double GetValeurObs() const { return fValeurObs; }

    // The observer, as a point value.
    PVec3 GetObs() const override;
    XPoint3 GetObsClic() const override { return fObs; }
    int32_t GetNbPoint(const XPoint3& a, const XPoint3& b, int32_t n) const override;
    // GetNbPoint of the first two points.
    int32_t GetNombrePoint(const XPoint3* points, int32_t n) const override;
    bool EstACouper(const XPoint3* quad) const override;
    // The half-line from the observer through p.
    XDroite GetAxeVisee(const XPoint3& p) const override;
    // A conical sight from the observer, through p, through DeplaceProj(p).
    Viseur GetViseur(const XPoint3& p, double tolerance) const override;
    Viseur GetViseurProj(const XPoint3& p, double tolerance) const override;
    using Projection::GetViseurProj;
    bool IsVerticale() const override;

protected:
    XPoint3 fObs;
    double fValeurObs = 0;
};

class ProjectionConique : public PConique {
public:
    // A conical perspective can place a point at most this many times its distance from the
    // observer.
    static constexpr double kFacteurMax = 1000;

    ProjectionConique() { fType = kConique; }
    ~ProjectionConique() override;

    // PConique::Init, type 3, the projection plane through the target with the normal
    // observateur - cible, the observer and its value.
    void Init(const XPoint3& observateur, const XPoint3& cible);

    void NProj(const XPoint3& observateur, const XPoint3& cible) override;
    // Where the ray from the observer through p meets the projection plane: p itself on the
    // plane; the plane's origin (anomaly 443) when p is as far from the plane as the observer;
    // the factor along the ray kept within +-1000 (anomaly 930), so that the point stays finite.
    XPoint3 DeplaceProj(const XPoint3& p) const override;
    // Where the line through p and the observer meets the working plane (its origin, with
    // anomaly 440, when the line is parallel to it).
    XPoint3 DeplaceTravail(const XPoint3& p) const override;
};
