/*
 * Default answers for accessories: library 0 and two empty operations, which an installed kind
 * overrides.
 */
#include "model/services/AccessoireServices.h"

HookTable<AccessoireServices, Hook::kAccessoireServices> gAccessoireServices;

AccessoireServices::~AccessoireServices() = default;

uint32_t AccessoireServices::GetBibID(ElemBase&) {
    return 0;
}

void AccessoireServices::RecalculPers(ElemBase&) {}

void AccessoireServices::ExploseAcc3D(BaseDD&, uint32_t) {}
