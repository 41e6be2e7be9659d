#pragma once
// The linear dimension (1500): the two measured points, then the position of the dimension line.
// The dimension keeps its construction history (so that it follows what its points were snapped
// to) when the document or the dimension settings keep histories. From the second click on, the
// rubber band shows the dimension the cursor would place.

#include "tools/commun/Fonction.h"

class CotationL;

class FoncCrCotation : public FonctionT {
public:
    explicit FoncCrCotation(int16_t number);

    // The dimension placed by the third click; -1 (message 5) when none could be built.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    // The dimension of the two measured points placed at position, built in the base's free room
    // and left locked there, not added; null (the base unlocked) when it cannot be built.
    CotationL* CalculNewCotation(const PntC& position);
};
