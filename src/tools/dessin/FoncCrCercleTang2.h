#pragma once
// The circle (1305) and the arc (1310) tangent to two segments or circles: the first two clicks
// pick the two elements (each the nearest to its click), the third places the circle among the
// solutions; for the arc a fourth click chooses the part of the circle kept (the side of the
// chord between the tangent points). The history keeps both elements.

#include "tools/dessin/FoncCrCercle.h"

class FoncCrCercleTang2 : public FoncCrCercle {
public:
    explicit FoncCrCercleTang2(int16_t number);

    // After the two elements the tangent circle for the point; for the arc the whole circle
    // until the third click, then the arc.
    void Reticule(XPoint3& point) override;
    // The two elements, then the circle. -1 (message 5) when the clicks do not find two
    // different segments or circles, or the circle cannot be built.
    int16_t Do() override;
    Cercle* CalculNewCercle(const PntC& last) override;

    bool AvecElements() const { return fAvecElements; }

private:
    PntC fElement1; // the elements picked, at their clicks
    PntC fElement2;
    bool fAvecElements = false;
};
