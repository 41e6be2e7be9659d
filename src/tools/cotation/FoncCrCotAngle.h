#pragma once
// The angular dimension (1508): five clicks, the vertex of the angle, a point on its first side,
// a point on its second side, a point the dimension arc passes through, and the text position.
// After the third click the rubber band shows the dimension with the cursor as both the arc's
// point and the text position; after the fourth, with the cursor as the text position.

#include "tools/commun/Fonction.h"

class CotationA;

class FoncCrCotAngle : public FonctionT {
public:
    explicit FoncCrCotAngle(int16_t number);

    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    // The dimension of the three first clicks with its arc through arc and its text at texte,
    // built in the base's free room and left locked there, not added; null (the base unlocked)
    // when it cannot be built.
    CotationA* CalculNewCotation(const PntC& arc, const PntC& texte);
};
