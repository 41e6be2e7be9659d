/*
 * Supplies the answers used until a drawing library installs its own; EnAction gives null, so its
 * result needs testing before use.
 */
#include "model/services/VisiteurServices.h"

HookTable<VisiteurServices, Hook::kVisiteurServices> gVisiteurServices;

VisiteurServices::~VisiteurServices() = default;

ProcAction* VisiteurServices::EnAction(ProcDessin&) {
    return nullptr;
}

void VisiteurServices::ActionPlume(ProcDessin&, int16_t, int16_t, uint32_t, uint32_t) {}

int32_t VisiteurServices::DoTrace(ElemBase&, ProcDessin&) {
    return 0;
}
