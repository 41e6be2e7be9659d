#pragma once
// Deleting an opening (command 1117), and the picking of an opening shared by the tools that act
// on an existing one: the opening is found through the snapping, on the opening's own points (or,
// without a snapped opening, as the opening whose box holds the click), and highlighted while the
// mouse moves. The delete removes the opening with its door frames in one undo step; the base is
// then compacted (the identifiers of the elements after it change). The other opening tools and
// the door-frame tools derive from this one.

#include "tools/commun/Fonction.h"

class BaseDD;

class FoncEffaceOuv : public FonctionT {
public:
    static constexpr int16_t kMessageSansOuverture = 159;

    // The delete tool of that number.
    explicit FoncEffaceOuv(int16_t number);
    // The picking alone, for the tools that derive from it (they set their own number).
    FoncEffaceOuv();
    // The general snap switch and the points on openings.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The cross-hair; the opening of the snapped point becomes the target and is drawn.
    void Reticule(XPoint3& point) override;
    // Deletes the opening of the click with its family (its door frames): message 159 when
    // there is none. Answers the undo snapshot's code.
    int16_t Do() override;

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
