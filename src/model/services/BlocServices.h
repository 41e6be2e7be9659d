#pragma once
// What the joins ask of the blocks they join (walls and slabs, eight-corner boxes, built with
// the building elements): the meeting of two blocks in an L or a T, the visibility of their edges
// and faces, and the kind of the face meshes rebuilt from them; and what the consistency repair
// asks of a block: its corners, a face moved onto a plane, the join attached at a face, whether a
// face is skew and whether an opening lies wholly outside its block. The joins (ElemRelation.h)
// keep their own rules (which block is reshaped, which edges are hidden, when a mesh dies); the
// block kind supplies the geometry by deriving from BlocServices and installing the result at
// launch (LaunchBuilding).
//
// Edge bits of a block: 0 to 3 the bottom edges, 4 to 7 the vertical edges, 8 to 11 the top
// edges. Faces: 0 to 3 the sides, 4 the bottom, 5 the top; the edges of side face f are bottom
// edge f, top edge f and vertical edges f and f + 1 modulo 4.
//
// Until something is installed there is no block geometry: no meeting succeeds, edges and faces
// keep their visibility, no mesh has a face kind, a block has no corners to give or take, no join
// is found at any face, no face is skew and no opening lies outside its block.

#include "foundation/Hooks.h"

#include <cstdint>

class ElemBase;
class TDessin;
class XPlan;
struct XPoint3;

class BlocServices {
public:
    BlocServices() = default;
    virtual ~BlocServices();
    BlocServices(const BlocServices&) = delete;
    BlocServices& operator=(const BlocServices&) = delete;

    // The L meeting (a corner) of two blocks. It works on full copies of both blocks (geometry
    // and the block's own values): on success each block takes its reshaped copy, the face
    // indexes may be updated (each packs a side face in its high byte and an end face in its low
    // byte) and the answer is true; on failure neither block changes.
    virtual bool IntersectionBlocL(ElemBase& first, ElemBase& second, int16_t* face1,
                                   int16_t* face2);
    // The T meeting: face1 of the first block moves onto the plane of face2 of the second,
    // committed only when the reshaped block is coherent; true on success.
    virtual bool IntersectionBlocT(ElemBase& first, ElemBase& second, int16_t face1, int16_t face2);
    // Clears edge bits of a block.
    virtual void VisibiliteOFF(ElemBase& block, uint32_t bits);
    // Clears (sets) the edge bits of one face of a block.
    virtual void VisibiliteFaceOFF(ElemBase& block, int16_t face);
    virtual void VisibiliteFaceON(ElemBase& block, int16_t face);
    // Sets edge bits of a block (up to bit 17).
    virtual void VisibiliteON(ElemBase& block, uint32_t bits);
    // The kind of a mesh (type 0x10000004): for a mesh rebuilt from a block face, the face
    // number; -1 when unknown.
    virtual int32_t GetTypeMF(ElemBase& mesh);
    // The four bottom and the four top corners of a block; false when there are none to give.
    virtual bool GetPtBasHaut(ElemBase& block, XPoint3* bas, XPoint3* haut);
    // The same corners as the block stores them (untransformed), and the block given stored
    // corners; false when the element has none.
    virtual bool GetCoinsStockes(ElemBase& block, XPoint3* bas, XPoint3* haut);
    virtual bool SetCoinsStockes(ElemBase& block, const XPoint3* bas, const XPoint3* haut);
    // Moves one face of a block onto a plane (faces 4 and 5: the four vertical edges meet the
    // plane; a side face: its corners slide along the neighbouring side edges), committed only
    // when the result is valid.
    virtual void AjusteSurPlan(ElemBase& block, XPlan& plane, int16_t face, uint8_t option);
    // The join child attached at a face of a block: its type (15 or 16) with *join set, 0 when
    // there is none.
    virtual int16_t GetEnfantRaccord(ElemBase& block, int16_t face, ElemBase** join,
                                     uint8_t option);
    // Whether the four corners of a block face lie in one plane; true by default, so that no face
    // is taken for skew.
    virtual bool EstCoplanaire(const XPoint3* corners);
    // Whether an opening lies wholly outside its father (a block): the opening's outline keeps
    // nothing visible against the wide anti-masks of the father's hiding volume. False by
    // default.
    virtual bool OuvertureHorsBloc(ElemBase& opening, ElemBase& father);
    // What the drawing device draws of a block: the segments where the drawing's working plane
    // cuts it (at most 6) into a and b, answering their number. None by default.
    virtual int32_t GetSegGreen(ElemBase& block, TDessin* drawing, XPoint3* a, XPoint3* b);
    // The room of GetTraceBloc's cut (six faces, and the pieces that the mouths where walls meet
    // in a T leave), of its ends of edges (the eight corners, then the ends of the edge pieces
    // that those mouths leave) and of its edges.
    static constexpr int32_t kMaxCoupeTrace = 12;
    static constexpr int32_t kMaxCoinsTrace = 32;
    static constexpr int32_t kMaxAretesTrace = 24;
    // The room of GetTouchantsTrace's answer.
    static constexpr int32_t kMaxTouchantsTrace = 64;
    // All the drawing device needs of a block at once: the working-plane cut as GetSegGreen,
    // less the mouths where walls meet it in a T (Bloc::OuvrirBouches), into a and b (room for
    // kMaxCoupeTrace; its number into nCoupe); the eight corners (bottom, then top) into coins,
    // followed by the ends of the pieces that those mouths leave of its edges (room for
    // kMaxCoinsTrace); and the edges to draw (all twelve for a preview, else those its joins
    // leave visible, the bottom and top edges of a side face less those mouths) as pairs of
    // numbers of their ends in coins into aretes (room for kMaxAretesTrace), answering their
    // number. Nothing by default.
    virtual int32_t GetTraceBloc(ElemBase& block, TDessin* drawing, XPoint3* a, XPoint3* b,
                                 int32_t& nCoupe, XPoint3* coins, uint8_t (*aretes)[2]);
    // The blocks (IDs, ascending, at most max) whose mouths GetTraceBloc takes out of the block's
    // cut and edges now: with the base unchanged, the trace changes only when they do (a layer
    // shown or hidden, the view's clip). None by default and for a preview.
    virtual int32_t GetTouchantsTrace(ElemBase& block, uint32_t* ids, int32_t max);
};

extern HookTable<BlocServices, Hook::kBlocServices> gBlocServices;

// Kills, each with its family (its door frames and its edits), the living openings of a block
// that a change of the block's shape (a join, an edit of a face) has left wholly outside it, as
// the consistency repair would: a wall cut short past a door no longer holds the door. The kills
// belong to the operation under way, so that its undo step brings the openings back. Answers how
// many openings died.
int TuerOuverturesHorsBloc(ElemBase& block);
