#pragma once
// What the database asks of the accessories (3D and 2D library items, a kind of the building
// elements): the library an accessory comes from and the projected drawing of a 2D accessory. The
// accessory kinds derive from AccessoireServices and install the result at launch
// (gAccessoireServices.Install).
//
// Until something is installed an accessory names no library (0), recomputes nothing and does
// not explode.

#include "foundation/Hooks.h"

#include <cstdint>

class BaseDD;
class ElemBase;

class AccessoireServices {
public:
    AccessoireServices() = default;
    virtual ~AccessoireServices();
    AccessoireServices(const AccessoireServices&) = delete;
    AccessoireServices& operator=(const AccessoireServices&) = delete;

    // The library number of an accessory (its library document's position in the document's
    // list of that kind); 0 for none.
    virtual uint32_t GetBibID(ElemBase& accessory);
    // A 2D accessory recomputes its projected drawing.
    virtual void RecalculPers(ElemBase& accessory);
    // The 3D accessory of that identifier in the database is replaced by copies of its
    // library's elements (BaseDD::ExploseAcc3D); nothing for another element.
    virtual void ExploseAcc3D(BaseDD& base, uint32_t id);
};

extern HookTable<AccessoireServices, Hook::kAccessoireServices> gAccessoireServices;
