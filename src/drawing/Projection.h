#pragma once
// The projection of a view: turns model points into the 2D coordinates of the view and back. It
// carries two planes with their own frames: the projection plane, through the view's target with
// its normal pointing from the target toward the observer (its frame gives the view's 2D
// coordinates), and the working plane, onto which clicked points are brought (Saisie). It answers
// what drawing, picking and the tools ask about the view (vertical or not, parallel or conical,
// where the observer is, the line of sight through a point) and builds the pick sights.
//
// Kinds: ProjRien (every point stays where it is), the parallel kinds below ProjAxo (ProjZ, the
// plan, and ProjectionAxo, a parallel view along a direction) and the conical kind below PConique
// (ProjectionConique). Every initialiser resets both planes to z = 0 first: a caller that keeps a
// working plane sets it again afterwards. The 2D results are never rotated or shifted after
// projecting.

#include "foundation/PVec3.h"
#include "foundation/PlanProj.h"
#include "foundation/TMatrice4.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/Viseur.h"

#include <cstdint>

// The empty root of the projection parameters.
class PrmP {};

class Projection : public PrmP {
public:
    // Type codes.
    static constexpr int32_t kRien = 0;
    static constexpr int32_t kPConique = 1;
    static constexpr int32_t kProjAxo = 2;
    static constexpr int32_t kConique = 3;
    static constexpr int32_t kAxo = 6;
    static constexpr int32_t kZ = 10;

    Projection() { Init(); }
    virtual ~Projection();

    // Both planes the plane z = 0 through the origin; type 0; both flags 0.
    void Init();

    // ---- The view's operations

    // The 2D coordinates of DeplaceProj(p), as (x, y, 0).
    virtual XPoint3 BDDToProj2Z0(const XPoint3& p) const;
    // Re-aims the view; the type, the flags and the working plane stay.
    virtual void NProj(const XPoint3& observateur, const XPoint3& cible) = 0;
    // The observer value: none here.
    virtual PVec3 GetObs() const;
    // The observer point used by picking.
    virtual XPoint3 GetObsClic() const = 0;
    // p moved onto the projection plane, onto the working plane.
    virtual XPoint3 DeplaceProj(const XPoint3& p) const = 0;
    virtual XPoint3 DeplaceTravail(const XPoint3& p) const = 0;
    // The projection-plane coordinates of DeplaceProj(p).
    virtual XPoint2 Projette(const XPoint3& p) const;
    // How many points a segment needs in this view (2 for every kind).
    virtual int32_t GetNbPoint(const XPoint3& a, const XPoint3& b, int32_t n) const = 0;
    virtual int32_t GetNombrePoint(const XPoint3* points, int32_t n) const = 0;
    // Whether a quadrilateral must be cut before drawing.
    virtual bool EstACouper(const XPoint3* quad) const = 0;
    // The line of sight through p.
    virtual XDroite GetAxeVisee(const XPoint3& p) const = 0;
    // Pick sights through p, built ready (Init, setter, CalculMasque): here a point sight around
    // p, and around DeplaceProj(p).
    virtual Viseur GetViseur(const XPoint3& p, double tolerance) const;
    virtual Viseur GetViseurProj(const XPoint3& p, double tolerance) const;
    // The sight through p for a segment a b; here the two-argument form.
    virtual Viseur GetViseurProj(const XPoint3& p, double tolerance, const XPoint3& a,
                                 const XPoint3& b) const;
    // The plan's type code.
    virtual bool IsVerticale() const;
    // The identity.
    virtual TMatrice4 GetMatrice() const;

    // ---- Queries and conversions

    int32_t GetType() const { return fType; }
    bool EstDeTypeAxo() const { return fAxo != 0; }
    bool EstDeTypeConique() const { return fConique != 0; }
    // The view's target: the projection plane's origin.
    XPoint3 GetCible() const { return fPlanProj.GetOrigine(); }
    void GetPlanProj(XPoint3& origine, XVecteur3& normale) const;
    void GetPlanTravail(XPoint3& origine, XVecteur3& normale) const;
    // The working plane with a normal of length 1000.
    void GetPlanTravail(XPlan& plan) const { fPlanTravail.GetPlan(plan); }
    void GetPlanTravail(PlanProj& plan) const { plan = fPlanTravail; }
    const PlanProj& GetPlanProj() const { return fPlanProj; }
    void InitTravail(const XPoint3& origine, const XVecteur3& normale) {
        fPlanTravail.Init(origine, normale);
    }
    void InitTravail(const PlanProj& plan) { fPlanTravail = plan; }

    XPoint3 Proj3ToTrav3(const XPoint3& p) const { return DeplaceTravail(p); }
    XPoint3 Trav3ToProj3(const XPoint3& p) const { return DeplaceProj(p); }
    // The projection-plane coordinates of DeplaceProj(p); the working-plane coordinates of
    // DeplaceTravail(p).
    XPoint2 BDDToProj2(const XPoint3& p) const { return fPlanProj.Converti(DeplaceProj(p)); }
    XPoint2 BDDToTrav2(const XPoint3& p) const { return fPlanTravail.Converti(DeplaceTravail(p)); }
    // The plane coordinates of p as it is.
    XPoint2 Converti2D(const XPoint3& p) const { return fPlanProj.Converti(p); }
    XPoint2 Proj3ToProj2(const XPoint3& p) const { return fPlanProj.Converti(p); }
    XPoint2 Trav3ToTrav2(const XPoint3& p) const { return fPlanTravail.Converti(p); }
    // The point of the plane with 2D coordinates p.
    XPoint3 DeProjette(const XPoint2& p) const { return fPlanProj.Converti(p); }
    XPoint3 Proj2ToProj3(const XPoint2& p) const { return fPlanProj.Converti(p); }
    XPoint3 Trav2ToTrav3(const XPoint2& p) const { return fPlanTravail.Converti(p); }
    // The input point of a click at view coordinates p: DeplaceTravail(DeProjette(p)).
    XPoint3 Saisie(const XPoint2& p) const { return DeplaceTravail(DeProjette(p)); }
    // A parallel view that looks along the working plane (an elevation with the plan's
    // horizontal plane) sees it edge on: no point of the plane lies under the cursor. One that
    // looks along the plane's normal sees it face on. A conical view does neither.
    bool TravailVuDeChant() const;
    bool TravailVuDeFace() const;
    // The input point of a click at view coordinates p when the working plane is seen edge on:
    // the point under the cursor on the plane through the working plane's origin that faces the
    // view.
    XPoint3 SaisieDeChant(const XPoint2& p) const;
    // The segment a b as a polyline of GetNbPoint(a, b, n) points written to out (which must hold
    // them); answers their number.
    int32_t Projetter(const XPoint3& a, const XPoint3& b, XPoint2* out, int32_t n) const;
    // Nothing to change: the 2D results are never rotated or shifted.
    void SetNoDepRot() {}
    // The two planes' stored normals exactly perpendicular, exactly parallel; the same plane.
    bool TravProjOrtho() const { return fPlanTravail.EstOrtho(fPlanProj); }
    bool TravProjParallele() const { return fPlanTravail.EstParallele(fPlanProj); }
    bool TravProjEgal() const { return fPlanProj.IsEgal(fPlanTravail); }

protected:
    PlanProj fPlanProj;
    PlanProj fPlanTravail;
    int32_t fType = kRien;
    uint8_t fAxo = 0;
    uint8_t fConique = 0;
};

// No projection: every point stays where it is.
class ProjRien : public Projection {
public:
    ProjRien() = default;
    ~ProjRien() override;

    void NProj(const XPoint3& observateur, const XPoint3& cible) override;
    PVec3 GetObs() const override;
    // (0, 0, 0).
    XPoint3 GetObsClic() const override;
    XPoint3 DeplaceProj(const XPoint3& p) const override { return p; }
    XPoint3 DeplaceTravail(const XPoint3& p) const override { return p; }
    int32_t GetNbPoint(const XPoint3& a, const XPoint3& b, int32_t n) const override;
    int32_t GetNombrePoint(const XPoint3* points, int32_t n) const override;
    bool EstACouper(const XPoint3* quad) const override;
    // The line through p with a null direction.
    XDroite GetAxeVisee(const XPoint3& p) const override;
    Viseur GetViseur(const XPoint3& p, double tolerance) const override;
    Viseur GetViseurProj(const XPoint3& p, double tolerance) const override;
    using Projection::GetViseurProj;
    bool IsVerticale() const override;
};

// A ready sight of each kind (Init, setter, CalculMasque).
Viseur ViseurPonctuel(const XPoint3& p, double tolerance);
Viseur ViseurAxoInfini(const XPoint3& oeil, const XPoint3& cible, double tolerance);
Viseur ViseurConique(const XPoint3& oeil, const XPoint3& cible, double tolerance);
