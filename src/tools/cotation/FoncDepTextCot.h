#pragma once
// Moving the text of a dimension (1509): the first click picks the text (the dimension found
// under the cursor before the click, else the one nearest to it), the second gives its new
// place. For a linear dimension the text of the sub-dimension nearest to the first click moves;
// with the Option key down it slides along the dimension only. A dimension that keeps its
// construction history is refused (its texts would be computed again).

#include "tools/commun/Fonction.h"

class Cotation;

class FoncDepTextCot : public FonctionT {
public:
    explicit FoncDepTextCot(int16_t number);

    int16_t Do() override;
    // Before the first click, the dimension under the cursor is remembered; after it, a copy of
    // the dimension shows its text at the cursor.
    void Reticule(XPoint3& point) override;

    // The text of the dimension picked at pick moved to place: true when the dimension is of a
    // kind whose text moves (the dimension marked modified).
    bool RecalculCote(Cotation& cotation, const XPoint3& pick, const XPoint3& place);

    uint32_t GetIdCotation() const { return fIdCot; }

private:
    uint32_t fIdCot = 0;
};
