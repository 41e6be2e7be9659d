#pragma once
// The opening tool: one click places an opening (a door or a window) in a wall or a slab, sized
// by the document's opening settings (width, height, sill height, without-reveal switch, sill
// measured from the work plane).
//   1100  the opening goes through the wall from the long face nearest to the click (face 0 or
//         2) to the opposite one;
//   1120  a vertical opening: its faces are found along the vertical through the click (through
//         a slab).
// The opening is built through a construction history (the click's constrained point; width,
// height, sill height, the face or faces, the alignment of the width on the click), so that it
// follows its wall.
//
// While the mouse moves the tool shows the outline of the opening a click would make, cut by the
// wall: what lies outside the wall's stone is not drawn. A position where nothing of the outline
// lies in the wall is refused (message 149); the refusal holds until the mouse has moved over a
// valid position, so that a typed point is tested too. When the cursor leaves every wall the wall
// found last is used again, until an opening is made.
//
// The two- and four-point opening tools and the opening with its door frame derive from this
// tool: they build their own opening (CalculOuv) and share the rubber band and its test.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Bloc;
class Ouv;

class FoncCrOuv : public FonctionT {
public:
    static constexpr int16_t kMessageRefus = 149;

    explicit FoncCrOuv(int16_t number);

    // The opening for a constrained point, regenerated, still locked in the base and not added,
    // with the block that holds it in *block; null (the base unlocked) when there is no block,
    // no room, or its history fails.
    virtual Ouv* CalculOuv(const PntC& point, Bloc** block);
    // The click: the opening added with an undo snapshot, or message 149 on a refused position
    // (the click dropped). Always 0.
    int16_t Do() override;
    // The cross-hair, and when the click that remains is the last one needed the outline of the
    // opening cut by its wall; the refusal is decided here.
    void Reticule(XPoint3& point) override;
    // The alignment of the width on the click: 1 -> 2 -> 3 -> 1 (kept by the tool).
    void SwapParam1() override;

    uint32_t GetBlocUtilise() const { return fBloc; }
    bool GetRefus() const { return fRefus != 0; }
    int32_t GetAlignement() const { return fAlignement; }

    // Faces 1, 3, 4 and 5 skipped: a door or a window goes through one of a wall's long faces.
    static constexpr uint32_t kFacesLongues = 58;

protected:
    // The height an opening takes in its block: its sill above the block's bottom face (or
    // above the work plane), and its height.
    struct PlageOuv {
        double allege = 0;
        double hauteur = 0;
        bool depuisPlan = false;
    };
    // The block under the point (within the snap radius), else the block used last, which it
    // becomes; the face of it nearest to the point among those whose bit is clear in the mask (0
    // when none) in *face. 0 when there is no block. With a range, of the blocks under the point
    // the one the range meets the most.
    uint32_t ChoisirBloc(const XPoint3& point, uint32_t mask, int32_t* face,
                         const PlageOuv* plage = nullptr);
    // The block within the radius of the point (see ChoisirBloc); 0 when none.
    uint32_t BlocSousPoint(const XPoint3& point, double rayon, const PlageOuv* plage);
    // The opening of CalculOuv for the point drawn as the rubber band; the refusal set when
    // nothing of it lies in its block (and when there is none).
    void ApercuOuv(const PntC& point);
    // Adds the opening CalculOuv made (the base locked) to its block, redraws it; its ID.
    uint32_t Ajouter(Ouv* ouv);

    // The block used last; 0 at the start and after each opening.
    uint32_t fBloc = 0;
    uint8_t fRefus = 1;
    int32_t fAlignement = 2;
    // The faces of the last vertical opening computed.
    int16_t fFace1 = 0;
    int16_t fFace2 = 4;
};
