#pragma once
// Removing a point of a linear dimension (1515): the point of the dimension nearest to the click
// goes. The first point moves the dimension's origin to the second, an inner point merges its two
// sub-dimensions into one of their summed length, the last point drops the last sub-dimension. A
// dimension of one sub-dimension, an angular dimension, or one that keeps its construction
// history is left as it is.

#include "tools/commun/Fonction.h"

class FoncSupSousCot : public FonctionT {
public:
    explicit FoncSupSousCot(int16_t number);

    int16_t Do() override;
};
