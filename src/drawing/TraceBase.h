#pragma once
// The redraw of a whole model on a 3D drawing device, and the screen clipping flags that a
// computation reads. The database (model library) cannot know the device, so these operations of
// the database live here, beside the device, taking the database as their first argument.
//
// A redraw walks the elements in ID order in two passes, so that filled areas (contours, rooms,
// meshes) lie under the lines of everything else: the first pass draws the faces of meshes and
// the contours and rooms, the second the rest and the edges of meshes. Only family heads draw
// (TraceFamille); late-regenerated elements (0x800) are drawn by their family. An element is
// drawn only with the clip flag 0x400, set by the redraw that follows a new clip of the view
// (one exact test of the element's box against the view's clip list). The redraw polls the
// interrupt key between elements (Escape stops it; with arrows allowed, an arrow key stops it and
// the elements' boxes are drawn) and copies the drawing to the window at the flush interval.

#include <cstdint>

class BaseDD;
class EqListe;
class TDessin;

// The elements the last redraw drew and those it passed over (a drawing view resets both before
// it redraws, and shows them in its timing line).
extern int32_t gDebug130598ObjetsDessines;
extern int32_t gDebug130598ObjetsNonDessines;

// Draws the model; masques, when given, hides more during this redraw only; forcerCopie is the
// force of the final copy to the window.
void Trace(BaseDD& base, TDessin* dessin, EqListe* masques, uint8_t forcerCopie);
// The clip volume rebuilt, then Trace with the final copy forced.
void TraceBDD(BaseDD& base, TDessin* dessin);
// Recomputes flag 0x400 of every element for the view (with no view: every displayable element
// that has a box); with recentrer the view first moves to centre (0, 0) at its scale.
void UpdateScreenClipping(BaseDD& base, TDessin* dessin, uint8_t recentrer);
