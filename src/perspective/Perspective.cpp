#include "perspective/Perspective.h"

#include "elements/building/BatimentServices.h"
#include "elements/building/Bloc.h"
#include "perspective/ServicesPers.h"

namespace {

ServicesPers gServicesPers;

// The blocks' explosion into their visible edges and faces, and their working-plane cut holed
// where openings pass.
class ServicesBatimentPers : public BatimentServices {
public:
    int16_t DoSegFac34(const Bloc& bloc, ProcAction& visitor) override {
        return bloc.DoSegFac34(visitor);
    }
    int16_t DoGreenSegFac34(const Bloc& bloc, ProcAction& visitor, const XPlan& plane) override {
        return bloc.DoGreenSegFac34(visitor, plane);
    }
};

ServicesBatimentPers gServicesBatimentPers;

} // namespace

void LaunchPerspective() {
    gPersServices.Install(&gServicesPers);
    gBatimentServices.Install(&gServicesBatimentPers);
}

void ResetPerspective() {
    gPersServices.Reset();
    gBatimentServices.Reset();
}
