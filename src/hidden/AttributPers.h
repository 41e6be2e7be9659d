#pragma once
// The render attribute an element gives the perspective objects it creates: colour
// (GetCouleur(0)) for segments and facets, texture, thickness, brush, layer, the element's ID and
// database; with a run that imposes a segment colour, both colours are that colour.

#include "hidden/Attribut.h"

class ElemBase;
class PrmPers;

Attribut GetAttributPers(const ElemBase& elem);
Attribut GetAttributPers(const ElemBase& elem, const PrmPers& prm);
