#include "perspective/Perspective.h"

#include "perspective/ServicesPers.h"

namespace {

ServicesPers gServicesPers;

} // namespace

void LaunchPerspective() {
    gPersServices.Install(&gServicesPers);
}

void ResetPerspective() {
    gPersServices.Reset();
}
