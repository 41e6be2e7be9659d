#pragma once
// The tools that work on the door frames of an opening, picked through the snapping on the
// opening's own points (or, without a snapped opening, the opening whose box holds the click):
//   FoncEffaceHui (1751)  removes every child of the opening (its door frames), with an undo
//                         snapshot;
//   FoncReprendHui (1752) takes the first door frame's library, layer, drawings and reference
//                         back into the door-frame settings; a temporary tool;
//   FoncRotHui (1754)     turns the first door frame to the other side of the opening, and every
//                         second click half a turn too (steps 0, 1, 2, 3, 0...);
//   FoncRot2Hui (1758)    turns it a quarter turn within the opening's plane.
// Without an opening under the click they show message 159, the turns on an opening without a
// door frame message 187.

#include "tools/ouvertures/FoncEffaceOuv.h"

class Accessoire3D;
class ElemBase;

class FoncEffaceHui : public FoncEffaceOuv {
public:
    static constexpr int16_t kCommande = cmd::kEffacerHuisseries;
    FoncEffaceHui();
    // 0, or the code of the undo snapshot.
    int16_t Do() override;
};

class FoncReprendHui : public FoncEffaceOuv {
public:
    static constexpr int16_t kCommande = cmd::kReprendreHuisserie;
    FoncReprendHui();
    int16_t Do() override;
    bool EstRepetitive() override { return false; }
};

class FoncRotHui : public FoncEffaceOuv {
public:
    static constexpr int16_t kCommande = cmd::kTournerHuisserie;
    static constexpr int16_t kMessageSansHuisserie = 187;
    FoncRotHui();
    int16_t Do() override;
    int16_t GetEtape() const { return fEtape; }

protected:
    // The turn of the step on the frame.
    virtual void Tourner(Accessoire3D& frame, uint32_t step);

    int16_t fEtape = 0;
};

class FoncRot2Hui : public FoncRotHui {
public:
    static constexpr int16_t kCommande = cmd::kTournerHuisserieQuart;
    FoncRot2Hui();

protected:
    void Tourner(Accessoire3D& frame, uint32_t step) override;
};

void EnregistrerOutilsHuisseries();
void OublierOutilsHuisseries();
