#pragma once
// The dimensions' share of the database's dimension operations (model/CotationHooks.h): a
// chained linear dimension exploded into single dimensions, and a dimension of another base
// copied as a dimension under a parallel projection that faces its plane; and, for the flattening
// visitor (drawing/ProcExploseElem.h), the text style a dimension's texts take when it is exploded
// into plain elements instead.

#include "foundation/FourCC.h"

class ElemBase;
class Projection;

// Installs the hooks (the drafting launch calls it).
void InstallerHooksCotation();
// Tests: the hooks installed here back to none (the others stay).
void ResetHooksCotation();

// Whether the dimension is copied as a dimension under the projection: a parallel projection
// whose plane's normal is (almost) parallel to the dimension's normal.
bool CopieCommeCotation(ElemBase& cotation, Projection* projection);
