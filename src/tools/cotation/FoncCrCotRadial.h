#pragma once
// The radial dimensions: a click on a circle, then the position: its radius from inside (1504)
// or outside (1505), its diameter from inside (1506) or outside (1507), each in the dimension
// style of its kind ("Internal Radius", "External Radius", "Internal Diameter", "External
// Diameter"). A first click that finds no circle is forgotten.

#include "tools/commun/Fonction.h"

class CotationL;

class FoncCrCotRadial : public FonctionT {
public:
    explicit FoncCrCotRadial(int16_t number);

    // The circle nearest to the click within the snap radius becomes slot 1; none: the click
    // count returns to 0.
    int16_t Do1() override;
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    CotationL* CalculNewCotation(const PntC& position);
};
