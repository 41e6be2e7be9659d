#pragma once
// Putting dimension texts back in their default place (1510): a click puts back the text of the
// sub-dimension of a linear dimension nearest to it; a drag draws a selection box and puts back
// the texts of every sub-dimension, of every linear dimension shown, whose two ends lie inside
// the box. Dimensions that keep their construction history are left as they are (a click on one
// is refused).

#include "tools/commun/Fonction.h"

class BoiteLasso;
class ElemBase;

class FoncCentreTextCot : public FonctionT {
public:
    explicit FoncCentreTextCot(int16_t number);

    int16_t Do() override;
    // Once pressed, the selection box from the press to the cursor.
    void Reticule(XPoint3& point) override;

    // The texts of the element's sub-dimensions whose ends the box holds back in place, when it
    // is a linear dimension without history, displayed and selectable; answers how many.
    static uint32_t ModifCota(ElemBase* element, const BoiteLasso& boite);
};
