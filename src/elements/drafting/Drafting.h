#pragma once
// The launch of the drafting elements: their kinds registered in the type-code table and the
// result kinds of the hidden-line engine installed (GenresResultat.h), so that a perspective
// result becomes real segments and circles. The application's launch calls it once, after the
// building's; nothing here runs from a static initialiser. It also installs the segment edits of
// the building's edit operations (ActionSeg.h), the intersection of two elements the constrained
// points resolve through (IntersectionServices, IntersectionElement.h), the uses of the text,
// dimension and hatching styles (CompteursStyles.h) and the font table's look-ups of new import
// settings (Fontes.h).
//
// Kinds: 3 Segment3 (segments), 0xA Cercle (circles and arcs), 0x10C CotationL (linear
// dimensions), 0x1000020C CotationA (angular dimensions, read also under 0x20C).
// Texts: 0x1000000D Texte, also read under the older code 13 (Texte.h).
// Contours: 0x2000000B Contour, also read under 0xB and 0x1000000B; rooms: 0x1000010B
// ContourPiece, also read under 0x10B (Contour.h).

#include "foundation/FourCC.h"

// Registers the kinds and installs the result kinds; 0, or -1 when the table refuses a kind (the
// rest is registered and installed all the same).
OSErr LaunchDrafting();
// Tests: the result kinds back to none, the segment edits and the intersections uninstalled (the
// kinds leave the table with ElemTypeTable::Reset).
void ResetDrafting();
