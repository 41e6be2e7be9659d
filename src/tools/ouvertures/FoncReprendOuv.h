#pragma once
// Taking over an opening's settings (command 1106): a click on an opening copies its width,
// height, sill and lintel heights, its without-reveal switch, layer, drawings and reference into
// the document's opening settings, so that the next openings are made like it; the opening
// palette shows them. The lengths are measured on the opening as it stands in its wall (the
// height and the sill along the wall's own vertical) and rounded to tenths of a millimetre. A
// temporary tool: after its click the document's main tool is active again. Without an opening
// under the click, message 159.

#include "tools/ouvertures/FoncEffaceOuv.h"

class FoncReprendOuv : public FoncEffaceOuv {
public:
    explicit FoncReprendOuv(int16_t number);
    // Always 0.
    int16_t Do() override;
    bool EstRepetitive() override { return false; }

    // A length rounded as the settings take it: rint((x + 5) / 10) * 10, ties to even.
    static double Arrondi(double x);
};
