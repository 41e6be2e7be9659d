#pragma once
// The display-box tool (32208): two clicks give two opposite corners of the display box; the box
// shows as a rubber band between the first click and the cursor.

#include "tools/Fonction.h"

class FoncDefBoite : public FonctionT {
public:
    explicit FoncDefBoite(int16_t numero) { fNumero = uint32_t(uint16_t(numero)); }
    // The box between the first click and the cursor while one click is stored.
    void Reticule2(XPoint3& point) override;
    // The box's limits from the two clicks; -1 when they are the same point.
    int16_t Do() override;
};
