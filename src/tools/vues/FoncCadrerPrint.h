#pragma once
// The print-frame tool (32305, or 176 through the page set-up with Option): one click makes the
// cursor position the print origin; the page outlines are shown while it is active. It reaches
// the outlines through its document (FonctionHote::DrawCadreImpression) and moves the database's
// print origin.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncCadrerPrint : public FonctionEtat {
public:
    static constexpr int16_t kNumero = cmd::kCadrerImpression;
    FoncCadrerPrint() { fNumero = kNumero; }
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // In place of the cross-hair: the outlines around the cursor position (not snapped) and a
    // cross through it across the whole view.
    void Reticule(XPoint3& m) override;
    int16_t Do() override;
};
