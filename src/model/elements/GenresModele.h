#pragma once
// The element kinds of the model itself, groups and joins, registered in the type-code table
// (ElemTypeTable.h) by the application's launch, next to the kinds of the building and drafting
// elements:
//   7           Groupe
//   15          RaccordL
//   16          RaccordT (also every plain join written before plain joins had a code of their
//               own)
//   0x10000010  Raccord0

#include "foundation/FourCC.h"

// Registers the kinds; 0, or -1 when the table refuses one of them.
OSErr EnregistrerGenresModele();
