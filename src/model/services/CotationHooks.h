#pragma once
// What the database's dimension and text operations ask of the dimension and text kinds, which
// belong to the drafting library built after the model: the chained linear dimension exploded
// into single dimensions, and a text or a dimension seen through a projection turned into
// elements of a base (when the result of a hidden-line view becomes a new document).
//
// The drafting launch installs the hooks. Until it does, nothing is a chained dimension, no
// dimension can be copied as a dimension and nothing is exploded: the operations change nothing.

#include <cstdint>

class BaseDD;
class ElemBase;
class ElemParam;
class Projection;

struct CotationHooks {
    // The number of sub-dimensions of a chained linear dimension; 0 for any other element.
    uint32_t (*nbSousCotL)(ElemBase& chaine) = nullptr;
    // The record size of a linear dimension of n sub-dimensions.
    uint32_t (*tailleCotationL)(uint32_t n) = nullptr;
    // Builds in place the single dimension that sub-dimension i (1-based) of the chain becomes:
    // one sub-dimension (a copy of sub-dimension i), the chain's style, normal, line type,
    // thickness and colour, the parameters, points i - 1 and i of the chain as origin and
    // extremity, the extension length at its first point (the chain's first one for i = 1, else
    // the end extension length of sub-dimension i - 1), no history, selected. The element or
    // null.
    ElemBase* (*construitCotationSimple)(void* place, uint32_t taille, BaseDD& base,
                                         ElemBase& chaine, uint32_t i, ElemParam& param) = nullptr;

    // Whether the dimension is copied as a dimension under the projection (its normal parallel to
    // the projection plane's normal, under a parallel projection); the record size of that copy,
    // and the copy built in place as the projection of the source. Null when it cannot be built.
    bool (*copieCommeCotation)(ElemBase& cotation, Projection* projection) = nullptr;
    uint32_t (*tailleCopie)(ElemBase& cotation) = nullptr;
    ElemBase* (*construitCopie)(void* place, uint32_t taille, BaseDD& base, ElemBase& cotation,
                                Projection* projection) = nullptr;

    // Explodes the element, seen through the projection, into plain elements added to base.
    void (*exploser)(ElemBase& source, BaseDD& base, Projection* projection) = nullptr;
};

extern CotationHooks gCotationHooks;
// Tests: nothing installed.
void ResetCotationHooks();
