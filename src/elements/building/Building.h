#pragma once
// The launch of the building elements: their kinds registered in the type-code table and their
// services installed where the earlier subsystems call them. The application's launch calls it
// once, after the drawing library's; nothing here runs from a static initialiser.
//
// Kinds: 1 Bloc (walls and slabs), 5 Accessoire3D (3D accessories and door frames), 6 Ouv
// (openings), 0x1000 Action (edit operations), 0x20000011 Accessoire2D (2D accessories).
// Services: the block geometry of the joins and of the consistency repair, its skew-face and
// opening-outside checks included (BlocServices), the accessories' library numbers
// (AccessoireServices), and the blocks that bound the automatic rooms
// (GenresResultat).

#include "foundation/FourCC.h"

// Registers the kinds and installs the services; 0, or -1 when the table refuses a kind (the
// services are installed all the same).
OSErr LaunchBuilding();
// Tests: the services (the segment edits' hook too) back to their defaults (the kinds leave the
// table with ElemTypeTable::Reset).
void ResetBuildingServices();
