#pragma once
// The room label tool (1606): a click picks a room, a second click places its label, a text
// whose characters are the room's label (its template with the area, volume and perimeter) and
// which follows the room. Each label is one undo step. The label may be placed at the very point
// of the pick.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncContourSurface : public FonctionT {
public:
    explicit FoncContourSurface(int16_t number);

    // First click: the room within the snap radius (-1 when none); second: its label added and
    // drawn, the tool back to its pick.
    int16_t Do() override;
    // At the pick the room under the cursor in preview; at the label step the label at the
    // cursor.
    void Reticule(XPoint3& point) override;

    uint32_t GetPiece() const { return fPiece; }

private:
    void Recommencer();

    uint32_t fPiece = 0;
};
