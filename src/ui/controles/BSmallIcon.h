#pragma once
// The repeating small-icon buttons of the viewpoint (registered by class name, templates name
// them BSmallIcon): while the mouse button is held on one, the document receives its command at
// every step of the tracking, so the view keeps turning or moving. The command follows from the
// icon; holding Control turns the four direction arrows (2000-2003) into the four pan arrows
// (2006-2009) and back when it is released.
//
// Icon   command      icon (Control)  command
// 2000   32213        2006            32233
// 2001   32212        2007            32232
// 2002   32214        2008            32234
// 2003   32211        2009            32231
// 2004   32216
// 2005   32215
// Any other icon sends itself as the command.
//
// Its signature is that of the picture buttons ('pctb'), so that the walks over a palette's
// buttons find it too; they tell the two apart by their class.

#include "platform/framework/Controls.h"
#include "platform/framework/TTracker.h"

class BSmallIcon : public TSmallIcon {
public:
    BSmallIcon();
    ~BSmallIcon() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("pctb"); }
    // The command an icon sends.
    static int32_t CommandOfIcon(int16_t icon);
    // The icon, then the event and help numbers become its command.
    void SetSmallIcon(int16_t icon, bool redraw) override;
    // With Control down, an icon 2000-2003 becomes its pan icon (+6); with Control up, an icon
    // 2006-2009 comes back (-6). True when the icon changed.
    bool SetUpIcon(bool controlDown);
    void ReadFields(const framework::TemplateView& fields) override;
    void DoPostCreate(TEventHandler* document) override;
    // The icon follows the Control key.
    bool DoIdle(IdlePhase phase) override;
    // A press: a tracker that repeats the command while the button is held.
    void IconPressed(ViewPoint point) override;
    // The name of the command the icon sends.
    std::string HelpTag() const override;
};

// Repeats its icon's command: at the press and at each continue step, the document of the
// icon's window handles the command (nothing for a window of no document).
class TSIconTracker : public TTracker {
public:
    TSIconTracker(BSmallIcon* icon, ViewPoint press);
    void TrackMouse(TrackPhase phase, ViewPoint anchor, ViewPoint previous, ViewPoint next,
                    bool moved) override;
    void HandleTrackContinue() override;

private:
    BSmallIcon* fIcon;
};
