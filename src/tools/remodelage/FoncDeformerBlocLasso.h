#pragma once
// Stretching by a lasso: the user drags a lasso window (press, drag, release), then a
// displacement (press, drag, release). Every point of an element that lies inside the lasso
// volume moves by the displacement, the other points stay: a wall with one end in the lasso
// gets longer or shorter, its openings (and their door frames) inside the lasso follow, the
// others stay. Elements that keep a construction history are left alone: they follow their
// histories. A wall or an opening that would no longer be coherent keeps its shape.
//
// The lasso volume is the selection lasso's (Fonction::InitLasso): the rectangle on the work
// plane along the grid direction, lifted between the two heights of the selection settings.
// The whole stretch is one undo step, taken even when nothing was inside.

#include "tools/commun/Fonction.h"

#include <cstdint>

class ElemBase;
class MasqueLasso;

class FoncDeformerBlocLasso : public FonctionT {
public:
    explicit FoncDeformerBlocLasso(int16_t number);

    // The lasso box from the first press to the cursor; then the displacement as a line.
    void Reticule(XPoint3& point) override;
    // At the fourth click: the stretch. Answers the undo snapshot's code, -1 (message 5) when
    // the lasso gives no volume.
    int16_t Do() override;

    // What the stretch does to one element of the base (nothing to an element with a history
    // or one that is not shown, pickable and selectable). Answers whether the element was
    // visited.
    static bool ModifElem(ElemBase* element, const XVecteur3& v, const MasqueLasso& masque);
};
