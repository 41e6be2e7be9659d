/*
 * Runs a button that repeats a document command while it is held. The icon decides everything:
 * SetSmallIcon derives the event number from it, and the tracker reads that number anew at each
 * step. Idle time swaps the icon with the Control key, so a swap during a press changes the
 * command from the next step on.
 */
#include "ui/controles/BSmallIcon.h"

#include "ui/controles/DocumentControle.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/TEventLoop.h"
#include "platform/text/MacRoman.h"

BSmallIcon::BSmallIcon() {
    SetIdleFreq(0);
}

// The tracker and the dispatcher both refer to this button by pointer, so both must let go before
// it disappears.
BSmallIcon::~BSmallIcon() {
    TTracker::Abandon(this);
    if (gDispatcher) gDispatcher->ForgetHandler(this);
}

int32_t BSmallIcon::CommandOfIcon(int16_t icon) {
    switch (icon) {
    case 2000:
        return 32213;
    case 2001:
        return 32212;
    case 2002:
        return 32214;
    case 2003:
        return 32211;
    case 2004:
        return 32216;
    case 2005:
        return 32215;
    case 2006:
        return 32233;
    case 2007:
        return 32232;
    case 2008:
        return 32234;
    case 2009:
        return 32231;
    default:
        // Icon 0 thus gives command 0, which the tracker takes as nothing to send.
        return icon;
    }
}

void BSmallIcon::SetSmallIcon(int16_t icon, bool redraw) {
    TSmallIcon::SetSmallIcon(icon, redraw);
    SetEventNumber(CommandOfIcon(icon));
    SetHelpNumber(CommandOfIcon(icon));
}

// Control turns 2001 into 2007, and so command 32212 into 32232; 2004 and 2005 stay as they are.
// Repeated calls with the same key state change nothing, which suits the calls from DoIdle.
bool BSmallIcon::SetUpIcon(bool controlDown) {
    const int16_t icon = GetSmallIcon();
    if (controlDown && icon >= 2000 && icon <= 2003) {
        SetSmallIcon(int16_t(icon + 6), true);
        return true;
    }
    if (!controlDown && icon >= 2006 && icon <= 2009) {
        SetSmallIcon(int16_t(icon - 6), true);
        return true;
    }
    return false;
}

void BSmallIcon::ReadFields(const framework::TemplateView& fields) {
    TSmallIcon::ReadFields(fields);
    // Setting the same icon again makes the event and help numbers follow from it, replacing what
    // the base class left there.
    SetSmallIcon(GetSmallIcon(), false);
}

void BSmallIcon::DoPostCreate(TEventHandler* document) {
    TSmallIcon::DoPostCreate(document);
    if (gDispatcher) gDispatcher->AddIdler(this);
}

bool BSmallIcon::DoIdle(IdlePhase) {
    SetUpIcon(platform::events::IsKeyDown(platform::events::kKeyControl));
    return false;
}

std::string BSmallIcon::HelpTag() const {
    return platform::text::Utf8ToMacRoman(
        gServicesControles->NomCommande(CommandOfIcon(GetSmallIcon())));
}

void BSmallIcon::IconPressed(ViewPoint point) {
    if (!IsEnabled()) return;
    TTracker::Start(std::make_unique<TSIconTracker>(this, point));
}

// ---- TSIconTracker

TSIconTracker::TSIconTracker(BSmallIcon* icon, ViewPoint press)
    : TTracker(0, nullptr, false, false, nullptr, icon, press), fIcon(icon) {}

void TSIconTracker::TrackMouse(TrackPhase phase, ViewPoint, ViewPoint, ViewPoint, bool) {
    if (phase == TrackPhase::kPress) {
        fIcon->Hilite(true);
        // A click acts once even when it is too quick for a continue step.
        HandleTrackContinue();
    } else if (phase == TrackPhase::kRelease) {
        fIcon->Hilite(false);
    }
}

void TSIconTracker::HandleTrackContinue() {
    const int32_t command = fIcon->GetEventNumber();
    if (command == 0) return;
    if (TKorDoc* doc = ui::DocumentDe(fIcon)) gServicesControles->HandleMenuCommand(doc, command);
}
