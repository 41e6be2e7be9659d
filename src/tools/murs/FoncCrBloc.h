#pragma once
// The wall tool (commands 1000, one wall, and 1001, a chain of walls): each pair of clicks builds
// a wall from the document's block settings through a construction history (points 1 and 2 the
// clicks, point 3 the work-plane normal at length 1000; width, base elevation, height, reference
// line, length, vertical switch and tilt angle), and joins it with the walls found near its two
// ends (an L or a T join, by the settings' start and end join modes) and, in a chain, with the
// previous wall of the chain (always an L join). The wall runs from its first click (end face 3,
// corners 0, 3, 4, 7) to its second (end face 1, corners 1, 2, 5, 6); faces 0 and 2 are its long
// sides.
//
// In a chain the second click starts the next wall; a double click (the same screen position
// twice) ends the chain, as does an end join. When a join builder removed older joins during
// the input, the base is compacted when the input ends.

#include "tools/commun/Fonction.h"
#include "tools/commun/OutilsBloc.h"

#include <cstdint>

class RaccordParam;

class FoncCrBloc : public FonctionT {
public:
    explicit FoncCrBloc(int16_t number);

    // The second click of a pair: the wall and its joins. 0, or the code of the last step that
    // failed in a chain (the tool framework then shows message 5).
    int16_t Do() override;
    // The would-be wall from the first click to the snapped point, drawn without joins.
    void Reticule(XPoint3& point) override;
    // The reference line of the block settings: 1 -> 2 -> 3 -> 1; the block palette shows it.
    void SwapParam1() override;
    int16_t GetPaletteReglages() const override { return kPaletteBloc; }

    uint32_t GetMurPrecedent() const { return fPrecedent; }

private:
    // The input ends: no previous wall, the base compacted when older joins were removed.
    void FinSaisie();
    // The L join of b1's end (code c1) with b2's (code c2), the other wall `autre` erased
    // before and drawn after; notes when older joins were removed.
    int16_t JoindreEnL(uint32_t autre, uint32_t b1, int16_t c1, uint32_t b2, int16_t c2,
                       uint8_t keep, RaccordParam* param);
    // The T join of the new wall n's end face (1 or 3) onto the face of wall `autre` nearest to
    // the click, turned to the one that looks at the line from corner a to corner b of n.
    int16_t JoindreEnT(uint32_t n, int16_t fin, uint32_t autre, XPoint3 clic, int32_t a, int32_t b,
                       uint8_t keep, RaccordParam* param);

    uint32_t fPrecedent = 0;
    uint8_t fRaccordsRetires = 0;
};
