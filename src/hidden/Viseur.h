#pragma once
// The pick sight: the thin volume around the line of sight through the cursor with which the
// elements under the cursor are found in any view. In a parallel view it is a square prism of
// half-width the tolerance along the viewing direction (type 1), in a conical view a square
// pyramid from the eye through the cursor (type 4), and for a plain point test a small cube around
// the point (type 5).
//
// The boundary is kept as a mask list of plane equations held inside the sight itself (no
// allocation per pick): whatever the mask would hide lies in the sight. A point or shape wholly
// inside answers '__CA', one crossing the boundary '__PA', one wholly outside '__VI'; anything but
// '__VI' is in sight.
//
// Use: Init, a setter, then CalculMasque (state 2, ready). The sight also measures: the position
// of a point on the line of sight, its distance from the eye and its lateral distance from the
// line; the per-kind tests (a point, a segment, a quadrilateral, a plane, a box, a circle or arc,
// and the element kinds that reduce to them) answer whether a shape is in sight and which of its
// points is nearest to the line of sight. Anomalies are tallied under the class "Viseur".

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class EqListe;
class Envelope;
class PCercle;
class PFace4;
class XDroite;
class XPlan;

class Viseur {
public:
    // States.
    static constexpr int32_t kPasPret = 0;
    static constexpr int32_t kPret = 2;
    static constexpr int32_t kSansMasque = 3;
    // Types.
    static constexpr int32_t kAxoInfinie = 1;
    static constexpr int32_t kConique = 4;
    static constexpr int32_t kPonctuel = 5;
    // The area that holds the mask list (its header and its members).
    static constexpr uint32_t kTailleMasque = 1056;

    // The two points at the origin, an empty mask list, not ready.
    Viseur();
    ~Viseur();
    // A copy holds its own copy of the mask.
    Viseur(const Viseur& other);
    Viseur& operator=(const Viseur& other);

    // Not ready; the type, the points and the mask stay.
    void Init() { fEtat = kPasPret; }
    // The setters keep the state. A tolerance that is not positive becomes PVX::GetEpsilon().
    void SetAxoInfinie(const XPoint3& oeil, const XPoint3& cible, double tolerance);
    void SetConique(const XPoint3& oeil, const XPoint3& cible, double tolerance);
    // Eye at the model origin, target the point.
    void SetPonctuel(const XPoint3& point, double tolerance);
    // Builds the mask of the type: state 2; a type without a mask gives state 3.
    void CalculMasque();

    bool IsReady() const { return fEtat == kPret; }
    int32_t GetEtat() const { return fEtat; }
    int32_t GetType() const { return fType; }
    double GetTolerance() const { return fTolerance; }
    // The mask when ready; null with anomaly 529 otherwise.
    EqListe* GetMasque();
    const EqListe* GetMasque() const;
    const XPoint3& GetObs() const { return fOeil; }
    const XPoint3& GetCible() const { return fCible; }
    // target - eye.
    XVecteur3 GetDir() const { return fCible - fOeil; }
    // The unbounded line through eye and target.
    void GetDroite(XDroite& droite) const;
    // The line of sight of the type: type 1 the unbounded line through eye and target, type 4
    // the half-line from the eye through the target, otherwise a cleared line.
    void GetDroiteVisee(XDroite& droite) const;

    // The point of the line of sight nearest to p (for the conical sight a point behind the eye
    // gives the eye); p itself for a point sight.
    XPoint3 CalculPosViseur(const XPoint3& p) const;
    // Distance from the eye to p.
    double CalculeDistanceOeil(const XPoint3& p) const;
    // Distance from p to its position on the sight: 0 for a point sight.
    double CalculeDistanceLat(const XPoint3& p) const;
    // The square of half-side the tolerance around the target, perpendicular to the sight:
    // target + u + w, target + u - w, target - u - w, target - u + w.
    void GetContourCible(XPoint3* coins) const;

    // ---- Pick tests by kind. The in-sight tests need a ready sight: asked of another one they
    // tally their anomaly and answer "in sight". The derived measures follow one rule:
    // GetPosViseur(x) = CalculPosViseur(GetPointProche(x)), DistanceOeil(x) =
    // CalculeDistanceOeil(GetPosViseur(x)), DistanceLat(x) = CalculeDistanceLat(GetPointProche(x)).

    // A point (455).
    bool IsInSight(const XPoint3& p) const;
    XPoint3 GetPosViseur(const XPoint3& p) const { return CalculPosViseur(p); }
    double DistanceOeil(const XPoint3& p) const;
    double DistanceLat(const XPoint3& p) const { return CalculeDistanceLat(p); }

    // The segment a b (456; nearest point without a ready sight: a, anomaly 452).
    bool IsInSight(const XPoint3& a, const XPoint3& b) const;
    XPoint3 GetPointProche(const XPoint3& a, const XPoint3& b) const;
    XPoint3 GetPosViseur(const XPoint3& a, const XPoint3& b) const;
    double DistanceOeil(const XPoint3& a, const XPoint3& b) const;
    double DistanceLat(const XPoint3& a, const XPoint3& b) const;

    // The quadrilateral of four corners (459). Its derived measures serve the texts (their
    // frame's corners).
    bool IsInSight(const XPoint3* coins) const;
    XPoint3 GetPointProche(const XPoint3* coins) const;
    XPoint3 GetPosViseur(const XPoint3* coins) const;
    double DistanceOeil(const XPoint3* coins) const;
    double DistanceLat(const XPoint3* coins) const;
    // A block face: the quadrilateral of its corners.
    bool IsInSight(const PFace4& face) const;
    XPoint3 GetPointProche(const PFace4& face) const;

    // The nearest point of a plane (without a ready sight: its origin, anomaly 451).
    XPoint3 GetPointProche(const XPlan& plan) const;

    // A bounding box (458).
    bool IsInSight(const Envelope& boite) const;
    XPoint3 GetPointProche(const Envelope& boite) const;
    XPoint3 GetPosViseur(const Envelope& boite) const;
    double DistanceOeil(const Envelope& boite) const;
    double DistanceLat(const Envelope& boite) const;

    // A circle or arc (457): in sight when some part of the arc itself lies in the sight.
    bool IsInSight(const PCercle& cercle) const;
    XPoint3 GetPointProche(const PCercle& cercle) const;
    XPoint3 GetPosViseur(const PCercle& cercle) const;
    double DistanceOeil(const PCercle& cercle) const;
    double DistanceLat(const PCercle& cercle) const;

    // A block: its bounding box, then its six faces in the order 0 (bottom) to 5 (top). In sight
    // when the box is and one face is; the nearest point is that of the face nearest to the line
    // (the lower face number on a tie).
    bool IsInSightBloc(const Envelope& boite, const PFace4* faces) const;
    XPoint3 GetPointProcheBloc(const PFace4* faces) const;
    XPoint3 GetPosViseurBloc(const PFace4* faces) const;
    double DistanceOeilBloc(const PFace4* faces) const;
    double DistanceLatBloc(const PFace4* faces) const;

    // A contour, given by its plane, its inside test (bool(const XPoint3&)) and the point of its
    // outline nearest to a point (XPoint3(const XPoint3&)). P is the nearest point of the plane:
    // the contour is in sight when P is and lies inside it, or else when the outline point
    // nearest to P is; its nearest point is P inside, that outline point outside.
    template <class Contient, class Proche>
    bool IsInSightContour(const XPlan& plan, Contient contient, Proche proche) const {
        XPoint3 p = GetPointProche(plan);
        if (!IsInSight(p)) return false;
        if (contient(p)) return true;
        return IsInSight(XPoint3(proche(p)));
    }
    template <class Contient, class Proche>
    XPoint3 GetPointProcheContour(const XPlan& plan, Contient contient, Proche proche) const {
        XPoint3 p = GetPointProche(plan);
        return contient(p) ? p : XPoint3(proche(p));
    }
    template <class Contient, class Proche>
    XPoint3 GetPosViseurContour(const XPlan& plan, Contient contient, Proche proche) const {
        return CalculPosViseur(GetPointProcheContour(plan, contient, proche));
    }
    template <class Contient, class Proche>
    double DistanceOeilContour(const XPlan& plan, Contient contient, Proche proche) const {
        return CalculeDistanceOeil(GetPosViseurContour(plan, contient, proche));
    }
    template <class Contient, class Proche>
    double DistanceLatContour(const XPlan& plan, Contient contient, Proche proche) const {
        return CalculeDistanceLat(GetPointProcheContour(plan, contient, proche));
    }

    // ---- Steps of CalculMasque

    // A new mask list in the sight's own area: capacity 1056, decisive '__CA', constant first
    // entry '__PA'.
    void InitMasque();
    // InitMasque, then the n planes as one hiding pyramid.
    void MasquePlan(const XPlan* plans, int32_t n);
    void MasqueAxoInfini();
    void MasqueConique();
    void MasquePonctuel();

private:
    // The list in the area, whatever the state.
    EqListe* Liste();
    const EqListe* Liste() const;
    // The side planes of the prism and of the cube, around the target's square.
    void PlansLateraux(XPlan* plans) const;
    // Copies what the other sight holds (its mask included) into this one.
    void Copier(const Viseur& other);

    int32_t fEtat = kPasPret;
    int32_t fType = 0;
    XPoint3 fOeil;
    XPoint3 fCible;
    double fTolerance = 0;
    alignas(8) unsigned char fZone[kTailleMasque];
};
