#pragma once
// Two block tools without joins, built like the wall tool from the block settings:
//   FoncBloc2Pt (1004, 1012): a block of the settings' length on the direction of two clicks,
//     centred on their middle (1004) or starting at the first click (1012);
//   FoncBlocCentre (1005): a block by one click, the click being one of its nine bottom points
//     (the settings' insertion value), its length along the settings' angle in the work plane.
// Each block is added with an undo snapshot; the tools stay active after each block.

#include "tools/commun/Fonction.h"
#include "tools/commun/OutilsBloc.h"

#include <cstdint>

class Bloc;

// The common frame of the block tools: CalculBloc builds the block for the last constrained
// point in a new record of the base and hands it back regenerated, still locked and not added
// (null when it cannot be made: the base is then unlocked). Do adds it; Reticule previews it.
class FoncBlocSimple : public FonctionT {
public:
    int16_t Do() override;
    virtual Bloc* CalculBloc(const PntC& last) = 0;

protected:
    // The constrained-point slot Do gives CalculBloc.
    int16_t fSlotDernier = 2;
    // Draws the block CalculBloc makes for the snapped point, alone, as a preview; answers
    // whether there was one.
    bool Apercu();
};

class FoncBloc2Pt : public FoncBlocSimple {
public:
    explicit FoncBloc2Pt(int16_t number);
    Bloc* CalculBloc(const PntC& last) override;
    // The preview once the first click is stored.
    void Reticule(XPoint3& point) override;
    // The reference line 1 -> 2 -> 3 -> 1; the block palette shows it.
    void SwapParam1() override;
    int16_t GetPaletteReglages() const override { return kPaletteBloc; }
};

class FoncBlocCentre : public FoncBlocSimple {
public:
    explicit FoncBlocCentre(int16_t number);
    Bloc* CalculBloc(const PntC& last) override;
    // The preview under the cursor at every move.
    void Reticule(XPoint3& point) override;
    // Both keys step the insertion point through the nine bottom points.
    void SwapParam1() override;
    void SwapParam2() override { SwapParam1(); }
};
