#include "perspective/Perspective.h"

#include "perspective/ServicesPers.h"

namespace {

ServicesPers gServicesPers;

} // namespace

void LaunchPerspective() {
    SetElemServices(&gServicesPers);
}

void ResetPerspective() {
    ResetElemServices();
}
