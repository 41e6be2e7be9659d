#pragma once
// The measuring visitor: grows a 3D box, held in two points of the caller, over every primitive an
// element sends. Segments and faces add their corners; a text adds the corners of each of its
// lines; circles and arcs add the extreme points of the circle along two perpendicular axes of
// their own plane, so that the box holds the whole curve and not merely its three given points.
// The elements measure their bounding box with it (CalculEncombrement). Points, paths' moves,
// pens, styles and normals measure nothing.

#include "model/elements/ProcAction.h"

#include <cstdint>

class ProcEncombrement : public ProcAction {
public:
    // Measures into *min and *max, which are not read before the first measured primitive: they
    // stay untouched when the element sends nothing measurable.
    ProcEncombrement(XPoint3* min, XPoint3* max);

    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // The square of the circle's plane around the circle, each side 2 R.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    // The ends, and each axis point of the circle the arc passes.
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override;
    // Nothing for a height or width vector of length 0; otherwise the origin and the text's extent
    // (EncombrementText).
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, double second, const char* text) override;

    uint8_t vide = 1; // 1 while nothing has been measured
    XPoint3* pMin;
    XPoint3* pMax;

private:
    // Sets the box to p when it is empty.
    void Debut(const XPoint3& p);
    // Widens the (non-empty) box to hold p.
    void Ajoute(const XPoint3& p);
};

// Widens the box (min, max) to hold a text: its lines (carriage returns separate them; the first
// 2047 characters are taken) lie one step apart from the origin, the step being the height vector
// turned back and rescaled to the line spacing (to 1 when the spacing is 0); each line with its
// origin O adds O, O + height and O + width. An empty line after the first adds nothing but still
// takes its step. The drawing device's text box is this rule.
void EncombrementText(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, const char* text, XPoint3& min, XPoint3& max);
