#pragma once
// The automatic dimensions: two clicks give a line across walls, openings and drafting elements,
// a third the position of the dimension line; the dimension measures between the successive
// crossings of the line with the elements. What is crossed and kept follows the command: every
// element, displayed or not (1501: all crossings; 1511: not counting the line's own ends), or
// only what is displayed and selectable (1516, 1517 alike). FoncCrCotAuto3 (1512, 1518) makes
// three parallel dimensions along the same line in one operation: all crossings, the crossings
// but the line's ends, then the overall dimension, each further click placing the next one.

#include "model/database/BaseDD.h"
#include "tools/commun/Fonction.h"

class CotationL;

class FoncCrCotAuto : public FonctionT {
public:
    // The room an automatic dimension is computed in.
    static constexpr uint32_t kPlace = 32000;

    explicit FoncCrCotAuto(int16_t number);

    // The base initialisation; -1 when the base cannot give the room a dimension is computed in.
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    // The dimension of the first two clicks' line placed at position, of the crossings the tool's
    // function number keeps, built in the base's free room and left locked there, not added; null
    // (the base unlocked) when fewer than two crossings are found or it cannot be built.
    CotationL* CalculNewCotation(const PntC& position);
};

class FoncCrCotAuto3 : public FoncCrCotAuto {
public:
    explicit FoncCrCotAuto3(int16_t number);

    // The dimension of the step: added (the first one of the row with its undo snapshot, the
    // others in the same operation, unless an undo step was taken, undone or redone since: then
    // with a snapshot of their own); the step advances even when nothing was built.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    // 1, 2 or 3.
    int GetEtape() const { return fEtape; }
    // The function number of a step of 1512 or 1518.
    static uint32_t NumeroEtape(int etape, bool selection);

private:
    int fEtape = 1;
    bool fSelection = false; // made for 1518: only what is displayed and selectable
    // A dimension of the row was added, and the undo step it belongs to, as it stood then.
    bool fRangee = false;
    BaseDD::MarqueUndo fMarque;
};
