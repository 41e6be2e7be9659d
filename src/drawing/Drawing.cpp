#include "drawing/Drawing.h"

#include "drawing/ProcDessin.h"
#include "drawing/ProjAxo.h"
#include "foundation/ProjetteAxo.h"
#include "model/ElemBase.h"
#include "model/VisiteurServices.h"

namespace {

class VisiteurDessin : public VisiteurServices {
public:
    ProcAction* EnAction(ProcDessin& visitor) override { return &visitor; }
    void ActionPlume(ProcDessin& visitor, int16_t lineType, int16_t width, uint32_t colour,
                     uint32_t brush) override {
        visitor.ActionPlume(uint32_t(lineType), uint32_t(width), colour, brush);
    }
    // An element drawn by a drawing visitor sends what it explodes into.
    int32_t DoTrace(ElemBase& elem, ProcDessin& visitor) override {
        return elem.DoExplosion(visitor);
    }
};

VisiteurDessin gVisiteurDessin;

} // namespace

void LaunchDrawing() {
    InitUProjection();
    gVisiteurServices.Install(&gVisiteurDessin);
}

void ResetDrawing() {
    ResetProjetteAxo();
    gVisiteurServices.Reset();
}
