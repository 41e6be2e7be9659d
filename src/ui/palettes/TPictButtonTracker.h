#pragma once
// The press of a picture button, from the press to the release.
//
// A button without option palette follows the mouse: it shows pressed while the mouse is over
// it and, released over it, posts its command to its document (arrows and diamonds first choose
// their picture from where they are pressed, and their command repeats while they are held).
//
// A button with an option palette (a family button of a tool palette) opens the family's pop-up
// palette over itself once the mouse moves or stays down a moment: the pop-up's button under the
// mouse is the choice, posted at the release (the family button then shows that tool). Dragged
// out of the pop-up by more than 10 pixels, or resting in it between buttons, the option palette
// is torn off: it follows the mouse and stays open where it is dropped, replacing an open
// palette of the same id; back within 10 pixels of the pop-up the tear-off is undone.

#include "platform/framework/TTracker.h"
#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>

class PalKor;
class TKorDoc;
class TPictButton;

class TPictButtonTracker : public TTracker {
public:
    // Ticks a family button is held before its pop-up opens without a move, and the moves (in
    // pixels) that open it at once.
    static constexpr int kTicksPopup = 12;
    static constexpr int kDistancePopup = 3;
    // The distance around the pop-up within which nothing is chosen and nothing is torn off.
    static constexpr int kMarge = 10;

    TPictButtonTracker(TPictButton* button, ViewPoint press);
    ~TPictButtonTracker() override;

    void TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous, ViewPoint next,
                    bool moved) override;
    void HandleTrackContinue() override;
    // The end of the press: the command posted (or the button as it was), a torn-off option
    // palette left open.
    void DoIt() override;

    CommandNumber GetCommande() const { return fCommande; }
    bool EstDetache() const { return fDetache; }
    PalKor* GetPopup() const { return fPopup.get(); }
    PalKor* GetOptionPalette() const { return fOption.get(); }

private:
    void HandleTrackBegin();
    void OuvrirPopup();
    // The choice in the pop-up at a screen point.
    void Choisir(ViewPoint global);
    void Feedback(ViewPoint global);
    void HandleTrackEnd();
    TKorDoc* Document() const;

    TPictButton* fButton;
    CommandNumber fCommande;
    int16_t fOptionId;
    bool fEnfonceAuDebut;
    bool fHiliteAvant = false;
    std::unique_ptr<PalKor> fPopup;
    std::unique_ptr<PalKor> fOption;
    bool fPopupOuvert = false;
    bool fDetache = false;
    bool fJusteDetache = false;
    ViewPoint fDepot{0, 0};
    ViewPoint fPress;
    int fContinues = 0;
};
