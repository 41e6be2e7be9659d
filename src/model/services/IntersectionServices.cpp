/*
 * Defines the intersection service table and a fallback that returns -1 without reading its
 * arguments.
 */
#include "model/services/IntersectionServices.h"

HookTable<IntersectionServices, Hook::kIntersectionServices> gIntersectionServices;

IntersectionServices::~IntersectionServices() = default;

int16_t IntersectionServices::IntersectionElement(ElemBase*, ElemBase*, XPoint3*) {
    return -1;
}
