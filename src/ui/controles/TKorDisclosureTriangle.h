#pragma once
// The disclosure triangle of a window's panel ('bdit'): the panel is the view whose identifier
// is the triangle's plus one (its last character advanced by one). Folding takes the panel's
// height out of the window, moves up every view below the panel and hides and disables the
// panel's controls; unfolding does the reverse, but for the controls that were hidden when it
// folded (a dialog's choice), which stay hidden. A panel holds one view holding one inner view,
// whose subviews are the panel's controls. A triangle folded in its template folds its panel
// when the window is built.

#include "platform/framework/Controls.h"

#include <vector>

class TKorDisclosureTriangle : public TDisclosureTriangle {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bdit"); }
    void DoPostCreate(TEventHandler* document) override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;
    // Folds (false) or unfolds (true) the panel; nothing without a superview or a panel.
    void ChangeSize(bool disclosed);
    // The panel's unfolded size (height, width).
    ViewPoint GetUnfoldedSize() const { return fUnfolded; }
    TView* GetPanel() const;

private:
    ViewPoint fUnfolded{0, 0};
    std::vector<TView*> fCaches; // the panel's controls hidden when it was folded
    bool fSizeKnown = false;
};
