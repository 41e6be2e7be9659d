#pragma once
// What the building kinds ask of the subsystems built after them: the perspective construction
// (a block's explosion into what is really visible of it, its edges and faces cut by its own
// masks with its openings' reveals and face meshes, and its cut by the working plane holed where
// openings pass) and the dialogs (the heights of three vertical edges of a block, the edit dialog
// of an opening and of a mesh). Each of those subsystems derives from BatimentServices, overrides
// what it provides and installs the result at launch (SetBatimentServices).
//
// Until something is installed: a block explodes into its visible edges as they stand (none for
// a visitor of faces only, mode 2), with no faces and nothing of its children; its working-plane
// cut is the segments of its faces cut by the plane, without holes; the dialogs answer "cancel".

#include <cstdint>

class Bloc;
class MultiFace;
class Ouv;
class ProcAction;
class TKorDoc;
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
    // The dialog of the heights of the vertical edges at three corners (0-3) of a block; true
    // when confirmed (false: cancelled, by default).
    virtual bool Edit3Z(Bloc& bloc, TKorDoc* doc, int16_t corner1, int16_t corner2,
                        int16_t corner3);
    // The edit dialog of an opening; 1 when confirmed (0: cancelled, by default).
    virtual uint8_t EditOuv(Ouv& opening, TKorDoc* doc);
    // The edit dialog of a mesh (colour, layer, reference, drawings, line type and thickness);
    // 1 when confirmed (0: cancelled, by default).
    virtual uint8_t EditMultiFace(MultiFace& mesh, TKorDoc* doc);
};

// The installed services; never null.
extern BatimentServices* gBatimentServices;
// Installs services (null: back to the defaults). The caller keeps ownership.
void SetBatimentServices(BatimentServices* services);
// Tests: back to the defaults.
void ResetBatimentServices();
