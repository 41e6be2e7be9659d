#pragma once
// The door-frame edit tool (command 1753): each click picks an opening (through the snapping on
// its own points, or the opening whose box holds the click) and opens the dialog of its first
// door frame. The opening's family is taken off the screen while the dialog is up and drawn
// again after it, confirmed or not; the dialog takes its own undo step. Without an opening
// under the click: message 159; on an opening without a door frame: message 187. The tool
// stays for the next opening.

#include "tools/ouvertures/FoncEffaceOuv.h"

class FoncEditHui : public FoncEffaceOuv {
public:
    static constexpr int16_t kCommande = 1753;
    static constexpr int16_t kMessageSansHuisserie = 187;

    FoncEditHui();
    int16_t Do() override;
};

void EnregistrerFoncEditHui();
void OublierFoncEditHui();
