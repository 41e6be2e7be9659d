#pragma once
// The contour-line mesh (command 1025): the selected elements cut by the drawing's working plane,
// stored as one new mesh of points and segments (two points a segment, none merged), in the
// block settings' colour and attributes, pickable. A mesh with nothing is added when nothing is
// selected. The mesh is added as a new operation with its undo snapshot (AjouterElement's first
// flag); it is not drawn.

class BaseDD;
class BlocParam;
class TDessin;

void CrCourbeNiveau(BaseDD& base, TDessin& dessin, BlocParam& reglages);
