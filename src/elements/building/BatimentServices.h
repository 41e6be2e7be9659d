#pragma once
// What the building kinds ask of the perspective construction, built after them: a block's
// explosion into what is really visible of it (its edges and faces cut by its own masks with its
// openings' reveals and face meshes) and its cut by the working plane holed where openings pass.
// The perspective construction derives from BatimentServices, overrides what it provides and
// installs the result at launch (gBatimentServices.Install). The dialogs of the building kinds
// are DialoguesBatiment.h.
//
// Until something is installed: a block explodes into its visible edges as they stand (none for
// a visitor of faces only, mode 2), with no faces and nothing of its children; its working-plane
// cut is the segments of its faces cut by the plane, without holes.

#include "foundation/Hooks.h"

#include <cstdint>

class Bloc;
class ProcAction;
class XPlan;

class BatimentServices {
public:
    BatimentServices() = default;
    virtual ~BatimentServices();
    BatimentServices(const BatimentServices&) = delete;
    BatimentServices& operator=(const BatimentServices&) = delete;

    // The block's visible edges and faces (faces left out under the block's kSansFaces flag),
    // its openings' reveals and its face meshes, sent to the visitor; answers the status of the
    // face meshes' explosion (0 by default).
    virtual int16_t DoSegFac34(const Bloc& bloc, ProcAction& visitor);
    // The block's cut by the plane, sent to the visitor; answers 0.
    virtual int16_t DoGreenSegFac34(const Bloc& bloc, ProcAction& visitor, const XPlan& plane);
};

extern HookTable<BatimentServices, Hook::kBatimentServices> gBatimentServices;
