#pragma once
// The display-box tool: two clicks give the opposite corners of the box that the document's
// redraws show (and that its file keeps). The rubber band shows the box from the first click to
// the cursor.

#include "tools/commun/Fonction.h"

class FoncDefBoite : public FonctionT {
public:
    static constexpr int16_t kCommande = cmd::kBoiteAffichage;

    explicit FoncDefBoite(uint32_t number = kCommande);
    // The box between the two clicks (-1 when they are the same point); count 0.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    // The eight corners of the box between a and b, in the order a box is drawn in: the face at
    // the smaller x (corners 0-3), then the opposite face (4-7).
    static void Coins(const XPoint3& a, const XPoint3& b, XPoint3 coins[8]);
};

// Registers the tool's maker for its command.
void EnregistrerOutilBoite();
