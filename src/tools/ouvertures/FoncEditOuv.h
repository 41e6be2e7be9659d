#pragma once
// The opening's edit dialog from a click (command 1107): the opening is picked as the delete tool
// picks it (FoncEffaceOuv), its wall is taken off the screen while the dialog of the opening is
// up (the opening's own Edit, which applies its values with an undo snapshot of its own when
// confirmed), and drawn again after. Without an opening under the click, message 159.

#include "tools/ouvertures/FoncEffaceOuv.h"

class FoncEditOuv : public FoncEffaceOuv {
public:
    explicit FoncEditOuv(int16_t number);
    // Always 0.
    int16_t Do() override;
};
