#pragma once
// The circle and the circular arc of the drafting elements (element type 0xA, "Cercle"), in any
// plane of the model. It keeps nothing but three points of the circle: a start point, an end point
// and an intermediate point. Element flag kPlein (bit 31) makes it the whole circle through the
// three points; without it the element is the arc that runs from the start point through the
// intermediate point to the end point. Centre, radius, plane and normal are always derived from
// the three points; the arc's orientation follows from them (it turns counter-clockwise about
// GetNormal), never from a stored sense.
//
// The points are stored untransformed; every point, length or vector handed out first goes
// through the owning base's point transform (BaseDD::TransformePt), so that a circle of a library
// document is seen at its placement. The setters store their argument as given.
//
// Record (little-endian), after the ElementTEB part (92 bytes with the common part):
//   offset  0  24  start point (x, y, z doubles)
//   offset 24  24  intermediate point
//   offset 48  24  end point
//   offset 72   4  reserved long (stored and read back; nothing reads it)
// Note the intermediate point before the end point, unlike the memory order. The history, when
// there is one, follows the record.

#include "hidden/PCercle.h"
#include "model/elements/Element3D.h"

#include <cstdint>

class CercleParam;
class Historique;
class Segment3;
class XPlan;

// The angle of the unit vector w in the frame of the unit vectors u and v, in (-5pi/4, 3pi/4]:
// the one cut of the range lies at 135 degrees.
double Angle3Vec(const XVecteur3& u, const XVecteur3& v, const XVecteur3& w);

class Cercle : public ElementTEB {
public:
    static constexpr uint32_t kType = 0xA;
    static constexpr int32_t kDiskSize = ElementTEB::kDiskSize + 76;
    // The whole circle through the three points (clear: the arc).
    static constexpr uint32_t kPlein = 0x80000000;
    // Step of the polyline that traces an arc (GetParam): 10 degrees.
    static constexpr double kPasTrace = 0.17453292519943295;

    // The three points at the origin, reserved 0.
    Cercle();

    // The element set up from the settings (IElemBase), then the three points as given (note the
    // argument order: start, end, intermediate).
    void ICercle(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter, BaseDD* base,
                 ElemParam* p);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Cercle"; }

    bool EstPlein() const { return Is(kPlein); }

    // ---- Points (stored as given; handed out transformed by the base)

    void SetPDep(const XPoint3& p) { fDebut = p; }
    void SetPFin(const XPoint3& p) { fFin = p; }
    void SetPInter(const XPoint3& p) { fInter = p; }
    XPoint3* GetPDep(XPoint3* out) const;
    XPoint3* GetPFin(XPoint3* out) const;
    XPoint3* GetPInter(XPoint3* out) const;
    // The stored points, untransformed.
    const XPoint3& GetPDepStocke() const { return fDebut; }
    const XPoint3& GetPFinStocke() const { return fFin; }
    const XPoint3& GetPInterStocke() const { return fInter; }
    int32_t GetReserveCercle() const { return fReserve; }
    void SetReserveCercle(int32_t value) { fReserve = value; }

    // ---- Geometry

    // The centre of the circle through the three points; (0, 0, 0) when they are collinear.
    XPoint3* GetCentre(XPoint3* out) const;
    // The distance from the centre to the intermediate point.
    double GetRayon() const;
    // The unit vector (intermediate - start) x (end - intermediate); n is ignored. The arc turns
    // counter-clockwise about it. Null for collinear points.
    XVecteur3 GetNormal(uint32_t n) override;
    XVecteur3 GetNormale() const;
    // The plane through start, end and intermediate point, in that order; n is ignored.
    void GetPlan(XPlan& plan, uint32_t n) override;
    bool IsPlan() const override { return true; }
    // Characteristic point n: 0 the centre, 1 the start, 2 the intermediate point, 3 the end;
    // -1 (out untouched) for any other n.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    // The characteristic point 1 to 3 nearest to p (ties to the lower number); 0 when none is
    // nearer than 134217727.
    uint32_t CoinProche(XPoint3* p) override;
    // p becomes the nearest point of the whole circle (the arc's ends are not considered); the
    // centre itself goes towards the start point.
    void PointProche(XPoint3* p) override;
    // The radius vector from the centre to the circle point nearest to p.
    XVecteur3 VecteurNormal(XPoint3* p) override;
    // The distance from p to the whole circle.
    double DistPtElem(XPoint3* p) override;
    // All nine stored coordinates within +-1e20, the end and the start both differ from the
    // intermediate point (start and end may coincide).
    bool IsCoherent() override;

    // The parameters that trace the arc as a polyline: the points centre + u cos a + v sin a for
    // a = debut + i pas, i = 0 to nombre. u and v are the plane's directions at the radius; the
    // interval [debut, fin] increases and contains the intermediate point's angle (for an arc
    // that runs clockwise about u ^ v it begins at the end point); nombre is its span in steps of
    // 10 degrees, rounded to nearest (halves to even), at least 1.
    void GetParam(double* debut, double* fin, double* pas, uint32_t* nombre, XPoint3* centre,
                  XVecteur3* u, XVecteur3* v) const;

    // ---- Histories (CercleHisto.cpp)

    // The construction functions of the circle tools.
    static constexpr uint32_t kHistoRayon = 1300;      // normal, centre, radius: full circle
    static constexpr uint32_t kHistoDiametre = 1301;   // normal, two ends of a diameter
    static constexpr uint32_t kHisto3Pt = 1302;        // through three points: full circle
    static constexpr uint32_t kHistoCentrePt = 1303;   // normal, centre, a point of the circle
    static constexpr uint32_t kHistoTang1 = 1304;      // tangent to an element at a point
    static constexpr uint32_t kHistoTang2 = 1305;      // tangent to two elements
    static constexpr uint32_t kHistoCentrePt2 = 1306;  // as 1303
    static constexpr uint32_t kHistoArc3Pt = 1307;     // arc through three points
    static constexpr uint32_t kHistoArcRayon = 1308;   // 1300 with start and end angles
    static constexpr uint32_t kHistoArcTang1 = 1309;   // arc of 1304 up to the point
    static constexpr uint32_t kHistoArcTang2 = 1310;   // arc of 1305 on the side of a point
    static constexpr uint32_t kHistoArcCentre = 1311;  // normal, centre, radius point, angles
    static constexpr uint32_t kHistoArcRayons = 1312;  // centre, end ray, start point, normal
    static constexpr uint32_t kHistoArcRayons2 = 1313; // as 1312 at a given radius

    // -1 for a number outside 1300 to 1313 (nothing changed), else FCreaCercle's answer.
    int16_t ExecuteHisto(Historique* history) override;
    // Rebuilds the three points and the full-circle flag from the history: the OR of the codes
    // of the reads (for 1305 and 1310 the tangent solver's answer), -1 when the construction
    // fails or its points are not coherent (they stay as far as they were written).
    int16_t FCreaCercle(Historique* history);

    // A circle tangent to two elements, touching the first near the hint: the start point on
    // the first, the end point on the second, the intermediate point on the circle between
    // them (never on the centre: where the two radii are opposite a direction of the elements
    // stands in). Only the three points are set. 0, or -1 when no centre is found, the hint
    // lying in the dead band of a side test included (the points unchanged).
    int16_t TangSegSeg(XPoint3 hint, Segment3& first, Segment3& second);
    int16_t TangCerCer(XPoint3 hint, Cercle& first, Cercle& second);
    int16_t TangSegCer(XPoint3 hint, Segment3& first, Cercle& second);
    int16_t TangCerSeg(XPoint3 hint, Cercle& first, Segment3& second);

    // ---- Element operations

    // Into the circle settings (a CercleParam): line type, thickness, radius and own colour; then
    // the common attributes.
    void GetVElemParam(ElemParam* p) const override;
    // The box: a whole circle's square around the centre (with the centre), an arc's two ends with
    // the quarter points of the circle it passes. Answers 1.
    int16_t CalculEncombrement() override;
    // Marks the element modified; with only = 1 or without history the three stored points are
    // transformed, otherwise the history is (the points follow at the next regeneration). 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    // The pen (line type, thickness, colour for the visitor's colour mode, pattern), then
    // ActionCer for a whole circle or ActionArc for an arc (start, end, intermediate). 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // ---- Perspective: the circle or arc of the explosion as one perspective circle; a circle
    // hides nothing (no volume, no mask).
    // The bytes of what the explosion gives (anomaly 744 when it fails).
    uint32_t GetTailleCer() const override;
    // The explosion into the run's object group (anomaly 745 without one, 746 when it fails).
    void CreeCer(PrmPers& prm) const override;
    void CreeMasque(PrmPers&) const override {}
    void CreeMasqueCoupe(PrmPers&) const override {}
    // The circle or arc that carries the element (start, end, intermediate; whole when full).
    PCercle GetSupportArc() const;
    // Picking: the sight's answers for the carrying circle or arc.
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;
    // Nothing unless every display bit 0x7E0 is set; then the element's pen and the circle or
    // arc through a drawing visitor of the device.
    void Trace(TDessin* drawing) override;
    // Whether the circle crosses the drawing's working plane (1 on crossing, 0 otherwise).
    int32_t CoupeGreen(TDessin* drawing) override;
    // Lasso test: the box is hidden ('__CA') by the list's first member mask. False without one.
    bool IsIn(EqListe* masks) override;

    // ---- Record

    // ElementTEB's part, then start, intermediate, end and reserved; the OR of the codes. The
    // points change only when all four fields were read.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 168
    void* GetHistoriquePos() override { return ApresObjet(this); }

private:
    XPoint3 Transforme(const XPoint3& p) const;

    XPoint3 fDebut;
    XPoint3 fFin;
    XPoint3 fInter;
    int32_t fReserve = 0;
};
