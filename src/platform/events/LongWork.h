#pragma once
// Long work on the interface thread: a hidden-line run, a full redraw, an export, the opening of
// a file. The work polls the stop key (KbArret, which opens a polling section around the work and
// reads the key map at each poll through PollKeyMap). The platform makes the poll a turn of its
// own: the toolkit handles what is pending (the windows repaint, a key pressed now reaches the
// key map), a progress window with a Cancel button shows after a short delay, and input to every
// other window is held back so that nothing changes the model under the work. The framework
// installs the toolkit's side (LongWorkToolkit); without it the poll reads the key map as it is.

#include "platform/events/KeyMap.h"

#include <cstdint>

namespace platform::events {

// The toolkit's side of long work.
class LongWorkToolkit {
public:
    virtual ~LongWorkToolkit() = default;
    // The outermost section opened, and closed.
    virtual void Begin() = 0;
    virtual void End() = 0;
    // A turn at a poll of the section under way: pending events handled, the progress window
    // shown when the work has lasted long enough.
    virtual void Turn() = 0;
};

// Installs the toolkit's side; null removes it. The caller keeps ownership.
void InstallLongWorkToolkit(LongWorkToolkit* toolkit);

// The outermost polling section starts or ends (KbArretStart, KbArretEnd). The start may be
// given the time the caller has just read, so that the clock is read once.
void BeginLongWork();
void BeginLongWork(uint32_t now);
void EndLongWork();
// Whether long work is under way, and the ticks when it began.
bool IsLongWorkUnderWay();
uint32_t LongWorkStartTicks();

// The key map for a poll of the stop key: the toolkit's turn first (at most once every
// kTurnTicks), then the map; a stop asked otherwise (the Cancel button, the system's request to
// quit) shows as Escape alone in its byte.
KeyMap PollKeyMap();
constexpr uint32_t kTurnTicks = 2;

// A key pressed during a turn: the next poll sees it held even when it was released within the
// same turn (a quick tap of Escape between two polls still stops the work).
void LatchKeyPress(int code);

// Asks the long work under way to stop (nothing when none is).
void CancelLongWork();
bool IsLongWorkCancelled();

} // namespace platform::events
