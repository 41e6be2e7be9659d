#pragma once
// Resizing and moving an existing opening with two clicks:
//   1101  the first click names a face of the opening (its sill, its lintel or one of its
//         jambs: the nearest of faces 1, 3, 4 and 5, those in the wall's surfaces left out) and
//         the second moves that face through the point;
//   1102  the same face and the opposite one move together, the opening carried across;
//   1122  the whole opening slides along its wall by the displacement between the clicks.
// With the opening settings' duplicate switch, 1102 and 1122 change a copy of the opening made
// in the same wall and leave the picked one as it was; an opening that keeps a construction
// history cannot be copied so (message 157 in the question window).
//
// The change is an edit operation (an Action element whose father is the opening, history of the
// command's number), kept in the base only when the document keeps histories; without them the
// opening keeps its new shape alone. One undo step.
//
// The opening is picked under the cursor. In a view that looks straight at the work plane (the
// plan): the block under the point, then the block's opening that holds the point, else the
// opening the line of sight through the cursor meets (a window above the work plane). In the
// other views (elevations, axonometric and conical views) the opening seen under the cursor
// comes first. The face moved is named by the first click: the nearest of the opening's faces
// cut by the work plane where the view sees that cut; else the nearest face plane to the point
// clicked on the opening as the view shows it. From the first click on, the picked opening is
// taken off the screen and a copy of it follows the cursor; a tool replaced meanwhile draws the
// opening again.

#include "elements/building/Ouv.h"
#include "tools/ouvertures/FoncEffaceOuv.h"

#include <cstdint>

class FoncDeformerOuv : public FoncEffaceOuv {
public:
    static constexpr int16_t kMessageRien = 158;
    static constexpr int16_t kMessageHistoire = 157;
    // Faces 0 and 2 skipped: they lie in the wall's surfaces.
    static constexpr uint32_t kFacesMobiles = 5;

    explicit FoncDeformerOuv(int16_t number);

    // The document's own snapping.
    bool AvecSnapSpecial(uint32_t*) override { return false; }
    void Reticule(XPoint3& point) override;
    // The first click picks the opening (message 158 without one); the second changes it. 0, or
    // -1 when the change was refused (a copy asked for an opening with a history, no face), or
    // the code of the edit's regeneration.
    int16_t Do() override;
    // An opening taken off the screen by the first click is drawn again.
    void DoBeforeDelete(int16_t number) override;

    uint32_t GetOuvChangee() const { return fOuvChangee; }

    // The face of the opening the point names: the nearest of faces 1, 3, 4 and 5 in the cut of
    // the drawing's work plane when it cuts the opening and the view does not see the plane
    // edge on; else the nearest face plane to the point (to vu, the point of the opening seen
    // under the cursor, when the view does not face the work plane and the point lies outside
    // the opening). -1 for none.
    static int32_t FaceMobile(BlocGeo& ouv, const XPoint3& point, TDessin* dessin,
                              const XPoint3* vu = nullptr);
    int32_t GetFace() const { return fFace; }

private:
    // The opening picked at the point (see the top of this file); 0 for none. vu receives the
    // point of the opening seen under the cursor, when the line of sight meets it.
    uint32_t OuvSousPoint(const XPoint3& point, XPoint3* vu = nullptr, bool* voit = nullptr);
    // The tool's change, from the first click to `to`, made on the corners of ouv.
    int16_t Changer(BlocGeo& ouv, const XPoint3& from, const XPoint3& to) const;
    // The scratch copy taken off the screen (drawn erased).
    void EffacerCopie();

    uint32_t fOuvChangee = 0;
    // The face the first click named (-1 before).
    int32_t fFace = -1;
    // The copy of the picked opening that stands for it on the screen while the user drags.
    Ouv fCopie;
};
