#pragma once
// Outline following: ContourSuivi collects the outline segments a perspective surface's walk
// gives (PersSur::BalayageContour), orders them into chains (Trier, exact point comparisons),
// merges nearly aligned neighbours (EnleveAligne, with the point tolerance) and writes the first
// chain as a polygon (ExtraitContourSimple). The automatic room detection reads a room's outline
// this way. Built with the engine because the engine's surfaces give their outline through it.
//
// ActionContour is the base of the visitors that want the points of what they receive: segments,
// circles and arcs hand their points to ActionPoint in argument order.

#include "foundation/XPoint3.h"
#include "model/ProcAction.h"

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
