/*
 * Holds two constant tables indexed by entity type, so their rows must stay in the numeric order
 * of the ObjTyp values.
 */
#include "files/import/Canonique.h"

const uint32_t gCanSize[kCanNbTypes] = {
    0,
    sizeof(TCanBloc),
    sizeof(TCanBloc),
    sizeof(TCanonique),
    sizeof(TCanLigne),
    sizeof(TCanCercle),
    sizeof(TCanCercle),
    sizeof(TCanTexte),
    sizeof(TCanCotation),
    sizeof(TCanAccessory),
    sizeof(TCanContour),
    sizeof(TCanonique),
    sizeof(TCanonique),
    0,
    0,
    0,
};

const uint32_t gNbPt[kCanNbTypes] = {0, 8, 8, 1, 2, 3, 3, 1, 1, 1, 0, 4, 1, 0, 0, 0};
