#pragma once
// The chained dimensions (1502, 1503, 1514): each click adds a measured point; a second click on
// the same point ends the collection, and the next click places the dimension line (constrained
// to 15-degree steps from the last point unless Shift is held). The dimension measures along the
// work plane's direction perpendicular to the offset of the position from the last point, one
// sub-dimension per pair of successive points. 1503 always takes the fourth dimension style.
// 1514 then asks for the position of an overall dimension from the first to the last point
// before it starts over.

#include "model/database/BaseDD.h"
#include "tools/commun/Fonction.h"

#include <vector>

class CotationL;

class FoncCrCotChaine : public FonctionT {
public:
    explicit FoncCrCotChaine(int16_t number);

    // While the position is awaited, the click is constrained to 15-degree steps.
    bool ForceContrainte() override { return fNbClickMax == 3; }
    // A measured point, the end of the collection, or the position. -1 (message 5) when the
    // position gave no dimension.
    int16_t Do() override;
    // While collecting, the path from the cursor back through the points; then the dimension the
    // cursor would place.
    void Reticule(XPoint3& point) override;

    // The dimension of the collected points placed at position, built in the base's free room and
    // left locked there, not added; null (the base unlocked) when the position is the last point
    // or the dimension cannot be built.
    CotationL* CalculNewCotation(const PntC& position);

    size_t GetNbPoints() const { return fPoints.size(); }
    // 0 for 1502 and 1503; for 1514, 1 while the chain is to be placed, 2 for the overall one.
    int GetMode() const { return fMode; }

private:
    void Recommencer();

    std::vector<PntC> fPoints;
    int fMode = 0;
    // The undo state once the chain of a 1514 was added, which its overall dimension joins.
    BaseDD::MarqueUndo fMarque;
};
