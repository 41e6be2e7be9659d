#pragma once
// The circle (1304) and the arc (1309) tangent to a segment or a circle: the first click picks
// the element and the tangent point (its point nearest to the click), the second gives a point
// of the circle. The history keeps the element, so that the circle follows it.

#include "tools/dessin/FoncCrCercle.h"

class FoncCrCercleTang1 : public FoncCrCercle {
public:
    explicit FoncCrCercleTang1(int16_t number);

    // The circle through the point, after the first click.
    void Reticule(XPoint3& point) override;
    // The element, then the circle. -1 (message 5) when no segment or circle is under the first
    // click or the circle cannot be built.
    int16_t Do() override;
    Cercle* CalculNewCercle(const PntC& last) override;

    uint32_t GetElement() const { return fAvecReference ? fReference.GetId1() : 0; }

private:
    PntC fReference; // the element picked, at the first click
    bool fAvecReference = false;
};
