#pragma once
// Picking an opening: the tools that act on an existing opening find it through the snapping,
// on the opening's own points, and highlight it while the mouse moves. The door-frame tools
// derive from this base.

#include "tools/Fonction.h"

class BaseDD;

// The picking shared by the opening and door-frame tools: the opening under the cursor,
// highlighted while the mouse moves.
class FoncEffaceOuv : public FonctionT {
public:
    static constexpr int16_t kMessageSansOuverture = 159;

    FoncEffaceOuv();
    // The general snap switch and the points on openings.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The cross-hair; the opening of the snapped point becomes the target and is drawn.
    void Reticule(XPoint3& point) override;

    uint32_t GetOuverture() const { return fOuverture; }

protected:
    // The opening of the click (the target of the last move when the click found none); 0 and
    // message 159 when there is none.
    uint32_t OuvertureDuClic();

    uint32_t fOuverture = 0;
};

// The opening a click points at: the one its constrained point was snapped to, else the one
// whose box holds the point (the last in the base); 0 for none.
uint32_t OuvertureCliquee(BaseDD& base, const PntC& point);
