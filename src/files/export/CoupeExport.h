#pragma once
// The working plane's cut of the blocks in the vector exports. On screen and on paper every block
// is drawn with its cut by the drawing's working plane; where a kept join replaced a face of the
// block by a face mesh, that cut is the only line drawn there (the mitre of an L join: the block
// no longer draws the face's outline and the mesh keeps only its vertical lines). The vector
// exports draw those pieces of the cut too, in the block's own pen, so that they show the joins
// as the printed page does.

#include "foundation/XPoint3.h"

#include <utility>
#include <vector>

class ElemBase;
class ProcAction;

// A working plane: a point of it and its normal.
struct PlanDeCoupe {
    XPoint3 point;
    XVecteur3 normale;
};

// The pieces of cut of one export, each drawn once: the two blocks of an L join share their
// mitre.
class CoupeExport {
public:
    explicit CoupeExport(const PlanDeCoupe& plan) : fPlan(plan) {}
    // Sends to the visitor, in the element's pen, the pieces of its cut by the plane that only
    // the cut draws (Bloc::CoupeFacesMaillees) and that no block sent before; nothing for an
    // element that is not a block.
    void Exporter(ElemBase& element, ProcAction& visiteur);

private:
    PlanDeCoupe fPlan;
    std::vector<std::pair<XPoint3, XPoint3>> fEnvoyees;
};
