#pragma once
// The construction points that divide the line between two clicks into N equal parts (1904, N
// the settings' count): the N - 1 points between the clicks, each with the history 1902 (the
// clicks, the size, its per cent of the way), so that they follow the clicks' elements. All the
// points of one pair of clicks are one undo step.

#include "tools/commun/Fonction.h"

class FoncCrNPntB : public FonctionT {
public:
    explicit FoncCrNPntB(int16_t number);

    // After the first click, the points the cursor would give; then the cross-hair.
    void Reticule(XPoint3& point) override;
    // The second click: the points. 0 (points whose history fails are passed over); -1 (message
    // 5) when the number of parts cannot be had.
    int16_t Do() override;

    // The number of parts of the line from a to b; 0 when it cannot be had.
    virtual int32_t NombreParties(const XPoint3& a, const XPoint3& b);

    // The most points one pair of clicks makes: a spacing far below the line's length would
    // otherwise keep the program busy for ever.
    static constexpr int32_t kMaxParties = 10000;
};
