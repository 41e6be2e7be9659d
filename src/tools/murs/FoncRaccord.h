#pragma once
// The wall join tools: each picks two blocks with two clicks and joins them through the builders
// of elements/building/RaccordsBloc.h (L, T and plain joins), as one undo step.
//
// Face codes: an L join takes a 16-bit code per block, the side face in the high byte and the
// end face in the low byte (0x203: side 2, end 3); T and plain joins take a plain face number.

#include "elements/building/RaccordsBloc.h"
#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncRaccord : public Fonction {
public:
    // Messages of the general list: an older join replaced; a join on the bottom or top face.
    static constexpr int16_t kMessageRemplace = kMessageRaccordRemplace;
    static constexpr int16_t kMessageFaceHorizontale = 179;
    // Message of the general list: no wall near the click (the join tools join walls drawn
    // already).
    static constexpr int16_t kMessageAucunMur = 1570;

    explicit FoncRaccord(int16_t number);
    // The click is the raw point of the work plane: no direction constraint, no grid, no
    // characteristic-point snapping.
    bool AvecContrainte(XPoint2&) override { return false; }
    bool AvecCalage() override { return false; }
    bool AvecSnapSpecial(uint32_t* mask) override;

    int16_t GetFace1() const { return fFace1; }
    int16_t GetFace2() const { return fFace2; }
    uint32_t GetBloc1() const { return fBloc1; }
    uint32_t GetBloc2() const { return fBloc2; }

protected:
    // The block nearest to the last click within the snap radius (0: none), and the click.
    uint32_t ChoisirBloc(XPoint3* click);
    // A click near no wall: says which click is wanted (the generic failure said nothing of
    // it) and waits for it; a wall already chosen stays chosen. Returns 0.
    int16_t AucunMur();
    // Erases (or draws) the families of both blocks within one drawing pass; on an OpenGL device
    // nothing is erased and the drawing redraws the view.
    void DessinerBlocs(bool effacer);
    // The click step of the T and plain tools: block 1 (whose end or face is joined), then
    // block 2 (the receiving one); with Shift held block 2 stays chosen after a join.
    int16_t DoFace();

    int16_t fFace1 = 0;
    int16_t fFace2 = 0;
    uint32_t fBloc1 = 0;
    uint32_t fBloc2 = 0;
};

class FoncRaccordL : public FoncRaccord {
public:
    explicit FoncRaccordL(int16_t number) : FoncRaccord(number) {}
    int16_t Do() override;
};

class FoncRaccordT : public FoncRaccord {
public:
    explicit FoncRaccordT(int16_t number) : FoncRaccord(number) {}
    int16_t Do() override;
};

class FoncRaccord0 : public FoncRaccord {
public:
    // Message of the general list: the two faces already have a plain join.
    static constexpr int16_t kMessageDejaJoints = kMessageRaccordsDejaJoints;

    explicit FoncRaccord0(int16_t number) : FoncRaccord(number) {}
    int16_t Do() override;
};
