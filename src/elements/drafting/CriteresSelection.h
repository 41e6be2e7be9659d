#pragma once
// The selection by criteria on a database: an element meets the criteria when every criterion
// ticked in the selection settings holds (with no box ticked every element does): cut by the
// drawing's working plane, of the colour, layer or reference, of the saved drawings ticked in or
// out, a contour of the hatch style, a segment, circle or outlined contour of the line kind or
// thickness, a text or a dimension of the style.

#include <cstdint>

class BaseDD;
class ElemBase;
class SelectParam;
class TDessin;

bool RepondCriteres(ElemBase* e, SelectParam& p, BaseDD* base, TDessin* dessin);
// The button of the criteria dialog applied to every element: 'adds' selects the selectable
// elements that meet the criteria, 'subs' deselects the selected ones that meet them, 'only'
// deselects every element first, then selects as 'adds'. On an OpenGL drawing the elements whose
// selection changed have their display lists made again. Nothing is drawn.
void SelectionnerParCriteres(BaseDD& base, SelectParam& p, TDessin* dessin, uint32_t bouton);
