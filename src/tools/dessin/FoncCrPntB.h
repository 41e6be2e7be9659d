#pragma once
// The construction point tools of one point: 1900 at the click; 1901 at the settings' distance
// from the first click towards the second; 1902 at the settings' proportion (per cent) of the way
// from the first click to the second; 1903 at 1/N of that way (N the settings' count). Each point
// keeps its history (1900 to 1903: the clicks, the size and the number), dropped when the
// document does not keep histories, and is one undo step.

#include "tools/commun/Fonction.h"

class PntB;

class FoncCrPntB : public FonctionT {
public:
    explicit FoncCrPntB(int16_t number);

    // After the first click of 1901-1903, the point the cursor would give; then the cross-hair.
    void Reticule(XPoint3& point) override;
    // The last click: the point. 1 (message 5) when it cannot be built.
    int16_t Do() override;

    // The point for the constrained point given as the last click: built with its history,
    // regenerated, still locked in the base and not added; null when it cannot be built.
    PntB* CalculNewPntB(const PntC& last);
};
