#pragma once
// The picture buttons of the palettes (the framework's TPictButton is their base): the switch
// button ('ptbs', a button showing a switch of the document), the arrow ('pcta') and diamond
// ('pctd') view buttons, which choose their picture from where they are pressed and answer
// 'pctb' like plain buttons, and the picture radio ('ptbr') bound to a long.
//
// The Option picture of a command comes from a fixed table (1100 shows 1120 while Option is
// held...). What the palettes add to every picture button (that picture, the press with its
// pop-up palette, the double-click, the help tag) is theirs: palettes/ComportementBoutons.h.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TTracker.h"

#include <cstdint>

// A switch button: shown pressed while its switch is on.
class TPictButtonState : public TPictButton {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("ptbs"); }
};

// A button whose picture follows where it is pressed (arrows and diamonds). No highlight of its
// own: its pictures show the press.
class TPictMulti : public TPictButton {
public:
    void Hilite(bool) override {}
    void DoPostCreate(TEventHandler* document) override;
    // The picture for a phase of a press at the point (view coordinates).
    virtual void TrackPicture(TrackPhase, ViewPoint, bool /*option*/) {}
};

// The arrow: 3022 pressed in its upper half, 3021 in its lower half, 3020 at rest.
class TPictArrow : public TPictMulti {
public:
    void TrackPicture(TrackPhase phase, ViewPoint point, bool option) override;
};

// The diamond: the side pressed turns (3001 up, 3002 right, 3003 down, 3004 left) or, with
// Option, moves (3011-3014); 3000 (3010) at rest.
class TPictDiamond : public TPictMulti {
public:
    void TrackPicture(TrackPhase phase, ViewPoint point, bool option) override;
};

// A picture radio: a press writes its value into the bound long and calls its callback; no
// tracking, no highlight.
class TPictRadio : public TPictButton {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("ptbr"); }
    void Init(int32_t* target, int32_t value, BCallback callback);
    void Hilite(bool) override {}
    void DoPostCreate(TEventHandler* document) override;
    void DoMouseCommand(ViewPoint point, const framework::MouseDown& down) override;
    int32_t GetRadioValue() const { return fValue; }
    int32_t* GetTarget() const { return fTarget; }
    int16_t GetPictureCopy() const { return fPictureCopy; }

private:
    int32_t* fTarget = nullptr;
    int32_t fValue = 0;
    BCallback fCallback = nullptr;
    int16_t fPictureCopy = -1;
};

// The Option picture of a command (the command itself when it has none).
int32_t OptionPicture(int32_t picture);

// Registers TPictButton ('pctb'), TPictButtonState ('ptbs'), TPictDiamond ('pctd'), TPictArrow
// ('pcta') and TPictRadio ('ptbr').
void InitUPictButton();

// The binders of the picture buttons (see LiaisonControles.h): a button that calls its callback,
// and a picture radio bound to a long.
int IPictButton(TView* view, uint32_t id, int16_t border, BCallback callback);
int IPictRadio(TView* view, uint32_t id, int32_t* target, int32_t value, BCallback callback);
