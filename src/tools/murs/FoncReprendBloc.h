#pragma once
// Taking over a block's parameters (command 1002): one click on a block copies its width,
// height, block long, colour, transparent switch, layer, reference and drawings into the
// document's block settings, so that the next walls are made like it. A temporary tool: after
// its click the document's main tool is active again.

#include "tools/commun/Fonction.h"

class FoncReprendBloc : public FonctionT {
public:
    explicit FoncReprendBloc(int16_t number);
    // Always 0: a click far from every block changes nothing and still ends the tool.
    int16_t Do() override;
    // The block under the cursor is drawn.
    void Reticule(XPoint3& point) override;
    bool EstRepetitive() override { return false; }
};
