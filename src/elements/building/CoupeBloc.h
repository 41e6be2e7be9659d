#pragma once
// Cuts of walls: a wall (block) split by a plane into two walls. The pieces are new elements
// without construction history; the source element dies with its whole family (openings, door
// frames, joins, face meshes), its openings are copied into the piece that holds them and its L
// joins rebuilt on the pieces.
//
// Piece 1 of a block keeps the face opposite to the face f that lies wholly on one side of the
// plane (face f moved onto the plane); piece 2 keeps face f (the opposite face moved onto the
// plane). An L join at the face opposite to f goes with piece 1, one at f with piece 2; joins at
// other faces, and T and plain joins, are not rebuilt.
//
// A cut that cannot be finished (no record for the second piece) takes the first piece back, so
// that the source never lives on beside a piece of itself.
//
// A pass that cuts several blocks compacts the base once at its end: compaction renumbers the
// elements, and the pass walks the IDs it listed before the first cut.
//
// The cuts run for a document (HoteOperation): its database, its drawing (the pieces drawn on a
// device that draws at once, else its current view redrawn after each cut), its join settings
// and its message line. They take no undo snapshot: the caller opens the undo step.

#include <cstdint>

class BaseDD;
class ElemBase;
class HoteOperation;
class TDessin;
class XPlan;

// Messages of the general list: a block the plane does not cut; a block used by histories.
constexpr int16_t kMessageCoupeImpossible = 20;
constexpr int16_t kMessageCoupeHistoires = 424;

// The drawing pass of a cut on a device that draws at once; on an OpenGL device nothing is drawn
// and the document's current view is redrawn from its display lists at the end instead.
class PasseDessinCoupe {
public:
    PasseDessinCoupe(HoteOperation& hote, BaseDD* base);
    ~PasseDessinCoupe();
    PasseDessinCoupe(const PasseDessinCoupe&) = delete;
    PasseDessinCoupe& operator=(const PasseDessinCoupe&) = delete;

    // The element's family erased, or drawn.
    void Effacer(uint32_t id);
    void Tracer(uint32_t id);
    // A cut that could not be finished changes nothing: the piece already added (0: none) dies,
    // and the source, still alive, is drawn again. Answers -1.
    int16_t Abandonner(uint32_t source, uint32_t piece);

private:
    HoteOperation& fHote;
    BaseDD* fBase;
    TDessin* fDessin = nullptr;
};

// A pass of block cuts: at its end the base is compacted once when a rebuilt join replaced an
// older one.
class PasseCoupes {
public:
    explicit PasseCoupes(HoteOperation& hote);
    ~PasseCoupes();
    PasseCoupes(const PasseCoupes&) = delete;
    PasseCoupes& operator=(const PasseCoupes&) = delete;

    // The cut of one block (see CoupeBloc) within the pass.
    int16_t Bloc(uint32_t id, const XPlan& plane, uint8_t first, uint8_t showMessage);
    // Whether a cut of the pass changed the model (a piece was added, or a block lost the uses
    // histories made of it), even when it failed afterwards.
    bool AChange() const { return fChange; }

private:
    HoteOperation& fHote;
    bool fRemplace = false;
    bool fChange = false;
};

// The block cut by the plane. first: the first piece starts a new operation (AjouterElement's
// first flag); showMessage: a failed cut says so (message 20). A block used by histories asks
// first (message 424) and loses those uses. 0 done, -1 not done; *change (when given) says
// whether the model changed (PasseCoupes::AChange).
int16_t CoupeBloc(HoteOperation& hote, uint32_t block, const XPlan& plane, uint8_t first,
                  uint8_t showMessage, bool* change = nullptr);

// A copy of the opening (its corners and settings, no door frame, no history) as a child of the
// block, added to the base; null when no record could be had.
ElemBase* CreerNewOuv(BaseDD& base, uint32_t opening, uint32_t block);
