#pragma once
// Outline following: ContourSuivi collects the outline segments a perspective surface's walk
// gives (PersSur::BalayageContour), orders them into chains (Trier, exact point comparisons),
// merges nearly aligned neighbours (EnleveAligne, with the point tolerance) and writes the first
// chain as a polygon (ExtraitContourSimple). The automatic room detection reads a room's outline
// this way. Built with the engine because the engine's surfaces give their outline through it.
//
// ActionContour is the base of the visitors that want the points of what they receive: segments,
// circles and arcs hand their points to ActionPoint in argument order.
//
// FaceEnglobante grows the rectangle, in a contour's plane, that holds everything the contour's
// outline gives (its segments, the squares around its circles, the boxes of its arcs);
// ProcActionConcave cuts a facet laid over that rectangle down to the inside of the outline.

#include "foundation/PlanProj.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "model/elements/ProcAction.h"

class PersFac;

#include <cstdint>

class ActionContour : public ProcAction {
public:
    // 0 goes on; the first other answer stops the primitive and is its answer.
    virtual int16_t ActionPoint(const XPoint3& p) = 0;

    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& debut, const XPoint3& fin, const XPoint3& milieu) override;
};

class ContourSuivi : public ActionContour {
public:
    // The caller's two arrays of capacity points each; no segment.
    void Init(XPoint3* debuts, XPoint3* fins, int32_t capacite);

    int32_t GetNb() const { return fNb; }
    const XPoint3& GetDebut(int32_t i) const { return fDebuts[i]; }
    const XPoint3& GetFin(int32_t i) const { return fFins[i]; }

    // Stores the segment unless its ends are equal; at capacity anomaly 0 and nothing stored.
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // Circles and arcs are ignored.
    int16_t ActionPoint(const XPoint3&) override { return 0; }

    // Orders the segments into a chain, each continuing the previous one's end (reversed when its
    // end meets it).
    void Trier();
    // Merges touching, nearly aligned neighbours, the last with the first when the chain closes.
    void EnleveAligne();
    // The first connected chain as at most max points (a closed chain of k segments gives k + 1
    // points, the last equal to the first); answers their number.
    int32_t ExtraitContourSimple(XPoint3* out, int32_t max) const;

private:
    void Echange(int32_t i, int32_t j);

    XPoint3* fDebuts = nullptr;
    XPoint3* fFins = nullptr;
    int32_t fNb = 0;
    int32_t fCapacite = 0;
};

class FaceEnglobante : public ActionContour {
public:
    // The plane and its frame; nothing seen yet.
    void Init(const XPlan& plan);
    // Widens the rectangle to the point's coordinates in the plane. 0.
    int16_t ActionPoint(const XPoint3& p) override;
    // The four corners of the square around the circle through the three points.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    // The rectangle over the arc's chord that reaches its middle point; an arc beyond a half
    // circle spans the diameter along the chord.
    int16_t ActionArc(const XPoint3& debut, const XPoint3& fin, const XPoint3& milieu) override;
    // The corners (x0, y0), (x0, y1), (x1, y1), (x1, y0) back in the model. False, out untouched,
    // when nothing was seen; false too (out written) when the rectangle is flat.
    bool GetEnglobante(XPoint3* out) const;

private:
    PlanProj fPlan;
    XPoint2 fMin;
    XPoint2 fMax;
    bool fVide = true;
};

// Each outline segment toggles the part of the facet it bounds (the facet starts wholly hidden),
// so that after a closed outline the facet's visible part is the inside of the outline.
class ProcActionConcave : public ProcAction {
public:
    void Init(PersFac* facette);
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    void Termine() {}

private:
    PersFac* fFacette = nullptr;
};
