#pragma once
// The straight segment of the drafting elements (element type 3, "Segment"): the lines of plans
// and elevations, construction lines, the edges other elements explode into, the pieces the trim
// tool cuts. It keeps its two ends in the coordinates of its base, untransformed; everything it
// hands out (ends, direction, characteristic points, picking, drawing) first goes through the
// base's point transform (BaseDD::TransformePt). Only SetPt1, SetPt2, ISegment3, the construction
// functions, Allonger and ModifierElem write the stored ends.
//
// It is rebuilt from its history by three construction functions: between two points (1200,
// 1201, 1207; of a given length from the first point 1205 or centred between the clicks 1206),
// tangent to a circle (1204), perpendicular (1202) or parallel (1203) to another segment.
//
// Record (little-endian), after the ElementTE part (88 bytes with the common part):
//   offset  0  24  first end (x, y, z doubles)
//   offset 24  24  second end
// then the history when there is one.

#include "model/elements/Element3D.h"

#include <cstdint>

class Historique;

// The points where the tangents from P touch the circle of centre K, radius r, in the plane of
// unit normal n: -1 when P lies inside the circle; 1 with out[0] the circle's point towards P
// when P lies on the circle (or r is 0); 2 with both contact points, on either side of the line
// KP (out[0] on the side of n ^ KP); 0 when P is the centre or no tangent is found.
int16_t PointTangentCercle(const XPoint3& K, double r, const XVecteur3& n, const XPoint3& P,
                           XPoint3* out);

class Segment3 : public ElementTE {
public:
    static constexpr uint32_t kType = 3;
    static constexpr int32_t kDiskSize = ElementTE::kDiskSize + 48;

    // The history functions.
    static constexpr uint32_t kHistoSeg = 1200;          // between two clicks
    static constexpr uint32_t kHistoSegChaine = 1201;    // chained segments
    static constexpr uint32_t kHistoSegPerp = 1202;      // perpendicular to a segment
    static constexpr uint32_t kHistoSegPar = 1203;       // parallel to a segment
    static constexpr uint32_t kHistoSegTang = 1204;      // tangent to a circle
    static constexpr uint32_t kHistoSegLong = 1205;      // given length from the first point
    static constexpr uint32_t kHistoSegLongMil = 1206;   // given length centred between clicks
    static constexpr uint32_t kHistoSegParallele = 1207; // first parallel offset of the tool

    // Both ends at the origin.
    Segment3();

    // The element set up from the settings (IElemBase), then both ends as given.
    void ISegment3(const XPoint3* first, const XPoint3* second, BaseDD* base, ElemParam* p);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Segment"; }

    // ---- Ends (stored as given; handed out transformed by the base)

    void SetPt1(const XPoint3* p) { fPt1 = *p; }
    void SetPt2(const XPoint3* p) { fPt2 = *p; }
    XPoint3 GetPt1() const;
    XPoint3 GetPt2() const;
    XPoint3* GetPt1(XPoint3* out) const;
    XPoint3* GetPt2(XPoint3* out) const;
    const XPoint3& GetPt1Stocke() const { return fPt1; }
    const XPoint3& GetPt2Stocke() const { return fPt2; }
    bool GetBoutsStockes(XPoint3* first, XPoint3* second) const override {
        *first = fPt1;
        *second = fPt2;
        return true;
    }
    // The second end less the first (not normalised).
    XVecteur3 GetDir() const;

    // ---- Picking geometry

    uint32_t GetNbSegment() override { return 1; }
    // The two ends, whatever n.
    void GetSegment(uint32_t n, XPoint3& first, XPoint3& second) override;
    // Characteristic point n: 0 the first end, 1 the second, 2 the middle; -1 (out untouched)
    // for any other n.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    // The characteristic point nearest to p: the middle only when strictly nearer than both
    // ends, the second end only when strictly nearer than the first.
    uint32_t CoinProche(XPoint3* p) override;
    // p becomes its foot on the segment's infinite line (unchanged for a segment of no length).
    void PointProche(XPoint3* p) override;
    // The distance from p to the nearest point of the finite segment.
    double DistPtElem(XPoint3* p) override;
    // The direction crossed with v; p is not used.
    XVecteur3 VecteurNormal(const XVecteur3& v, XPoint3* p) const;
    // The two stored ends differ.
    bool IsCoherent() override { return !(fPt1 == fPt2); }
    // Whether two points differ by no more than the rounding of the computations that place a
    // segment's end (1e-9 of the first point's largest coordinate, at least 1e-9).
    static bool AuMemeEndroit(const XPoint3& a, const XPoint3& b);
    // Whether the two stored ends lie at one place to that rounding: a segment made so by a
    // projection or a join would be rounded to a point by the next move.
    bool EstUnPoint() const { return AuMemeEndroit(fPt1, fPt2); }

    // The line of the ends meets the plane through p normal to the segment there: that point
    // replaces the first end (which 0) or the second (otherwise); 0. -1, nothing changed, when
    // the line does not meet the plane. The element is not marked modified.
    int16_t Allonger(const XPoint3& p, int16_t which);

    // ---- Perspective: one perspective segment between the transformed ends, straight into the
    // group it is given (no sub-group); a segment hides nothing (no volume, no mask).

    uint32_t GetTailleSeg() const override;
    // GetTailleSeg when the run produces segments, else 0.
    uint32_t GetTailleObj(PrmPers& prm) override;
    void CreeSeg(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasque(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasqueCoupe(PrmPers& prm) override { CreeObjCoupe(prm); }
    void CreeMasque(PrmPers&) const override {}
    void CreeMasqueCoupe(PrmPers&) const override {}
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}
    bool IsMasqueCoupe(PrmPers&) override { return false; }
    // In a section run: the segment on each shown plane that holds it (its own attributes), then
    // its part in each slab with the slab's override.
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const override;

    // The mask list's answer for the two ends, without the box test first.
    int32_t VisibleGlobal(EqListe& masks) override { return ExactVisibleGlobal(masks); }
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    // Picking: the sight's answers for the segment of the two ends.
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;

    // Crossings with the stored (untransformed) segment: the segment a b crosses it when the
    // point of the segment nearest to a b lies within 50 units (0.5 mm) of a b; out[0] is then
    // its distance from a (1; 0 otherwise, and anomaly 170 without room). A segment has no
    // openings: InterBipSO is InterBip.
    int32_t InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    int32_t InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) override {
        return InterBip(a, b, out, max);
    }
    // A line meeting the segment: out[0] its coefficient along the line (1), else 0.
    int32_t InterBip2(XDroite& line, double* out, int32_t max) override;
    // The line clipped to the segment's box, inflated where flat, then InterBip2.
    int32_t InterDroite2(XDroite& line, double* out, int32_t max) override;
    int32_t InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    // A crossing of the line through a and b that the section does not hide.
    int32_t InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                             PrmCoupe& section) override;

    // ---- Histories

    // The construction function of the history's number: its answer; -1 for another number.
    int16_t ExecuteHisto(Historique* history) override;
    int16_t FCreaSeg(Historique* history);
    int16_t FCreaSegTang(Historique* history);
    int16_t FCreaSegPerPar(Historique* history);

    // ---- Element operations

    // Into the segment settings (a SegParam): line type, thickness and own colour; then the
    // common attributes.
    void GetVElemParam(ElemParam* p) const override;
    // The box of the two ends. Answers 1.
    int16_t CalculEncombrement() override;
    // Marks the element modified; with only = 1 or without history both stored ends are
    // transformed, otherwise the history is. Answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    // The pen (line type, thickness, colour for the visitor's colour mode, pattern), then one
    // segment between the transformed ends. 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // Nothing unless every display bit 0x7E0 is set; then the element's pen and the segment
    // through a drawing visitor of the device.
    void Trace(TDessin* drawing) override;
    // 1 when the segment touches or crosses the drawing's working plane, else 0.
    int32_t CoupeGreen(TDessin* drawing) override;

    // ---- Record

    // ElementTE's part, then both ends; the OR of the codes. The ends change only when both
    // were read.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 136
    void* GetHistoriquePos() override { return ApresObjet(this); }

private:
    XPoint3 Transforme(const XPoint3& p) const;

    XPoint3 fPt1;
    XPoint3 fPt2;
};
