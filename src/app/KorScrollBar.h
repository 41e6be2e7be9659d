#pragma once
// The scroll bars of a document window ('hsrl', 'vsrl'). Their values are the drawing's centre in
// device pixels at the current scale (the vertical one negated: rows grow downward), within
// -32767..32767; moving a bar moves the drawing view's centre. An arrow moves by an eighth of the
// page step, a page click by the page step.

#include "platform/framework/Controls.h"

class TKorScrollBar : public TControl {
public:
    // Parts of a bar that repeat while held.
    static constexpr int16_t kUpArrow = 20;
    static constexpr int16_t kDownArrow = 21;
    static constexpr int16_t kPageUp = 22;
    static constexpr int16_t kPageDown = 23;

    TKorScrollBar();
    int32_t GetStandardSignature() const override { return framework::FourChar("scrl"); }

    int32_t GetPageStep() const { return fPageStep; }
    // The step with its 2n lowest bits cleared, n the halvings that bring the maximum to 32767
    // or less (the step itself when that leaves 0 or less).
    void SetPageStep(int32_t step);
    // Value, minimum and maximum together.
    void SetValues(int16_t value, int16_t minimum, int16_t maximum);
    // One step of an arrow or page part, then Update.
    void TrackScrollBar(int16_t part);
    // The value changed by delta, kept within minimum..maximum.
    void DeltaValue(int32_t delta);
    // Moves the drawing's centre to the bar's value.
    void Update();
    bool IsHorizontal() const { return Width() > Height(); }

protected:
    QWidget* MakePeer(QWidget* parent) override;
    void SyncPeer() override;

private:
    int32_t fPageStep = 1000;
};

// Registers TKorScrollBar with the class registry.
void InitUKorScroll();
