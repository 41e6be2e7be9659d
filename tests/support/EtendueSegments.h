#pragma once
// A visitor for tests: the extent of the segments an element sends it.

#include "foundation/XPoint3.h"
#include "model/elements/ProcAction.h"

#include <algorithm>
#include <cstdint>

// The extent of every segment end a visitor receives.
class Etendue : public ProcAction {
public:
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        for (const XPoint3& p : {a, b}) {
            if (n++ == 0) {
                min = max = p;
                continue;
            }
            min = XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
        return 0;
    }
    int n = 0;
    XPoint3 min, max;
};
