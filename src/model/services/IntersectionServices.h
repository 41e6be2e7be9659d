#pragma once
// What the constrained points ask of the drafting kinds: the intersection point of two elements.
// The drafting library derives from IntersectionServices and installs the result at launch
// (LaunchDrafting).
//
// Until something is installed no pair of elements intersects (every pair answers -1).

#include "foundation/Hooks.h"

#include <cstdint>

class ElemBase;
struct XPoint3;

class IntersectionServices {
public:
    IntersectionServices() = default;
    virtual ~IntersectionServices();
    IntersectionServices(const IntersectionServices&) = delete;
    IntersectionServices& operator=(const IntersectionServices&) = delete;

    // The intersection point of two elements: 0 with the point, -1 (out untouched) for kinds
    // that do not intersect. On entry out holds the point's last known position.
    virtual int16_t IntersectionElement(ElemBase* first, ElemBase* second, XPoint3* out);
};

extern HookTable<IntersectionServices, Hook::kIntersectionServices> gIntersectionServices;
