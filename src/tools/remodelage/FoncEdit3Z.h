#pragma once
// The three-heights tool (command 1018): the first click picks a wall or slab, then three clicks
// name three different vertical edges of it (each click the edge nearest to it; between two
// edges at the same distance the higher corner number); the block's dialog of the heights of
// those three edges then opens (Bloc::Edit3Z), with the block taken off the screen meanwhile and
// drawn again after. A first click away from every block: message 158. Two clicks on one edge:
// no dialog, the failure message. The tool starts again after each block.

#include "tools/commun/Fonction.h"

#include <cstdint>

class XPoint3;

class FoncEdit3Z : public FoncDeformer {
public:
    static constexpr uint32_t kNumero = cmd::kEdit3Z;
    static constexpr int16_t kMessageSansBloc = 158;

    explicit FoncEdit3Z(int16_t number);
    bool EstRepetitive() override { return true; }
    // The cross-hair; with one or two clicks stored, a path from the first click (through the
    // second) to the cursor.
    void Reticule(XPoint3& point) override;
    // 0, or -1 when two clicks named the same edge.
    int16_t Do() override;

    // The vertical edge (0-3) of the corners given whose line is nearest to p; ties go to the
    // higher number.
    static int16_t AreteProche(const XPoint3* bas, const XPoint3* haut, const XPoint3& p);
};
