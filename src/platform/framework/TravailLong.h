#pragma once
// The toolkit's side of long work (platform/events/LongWork.h): at each poll of the stop key the
// pending events are handled, so that the windows repaint and a key pressed now reaches the key
// map; input to the application's windows is held back meanwhile (keys and clicks go nowhere but
// Escape and the arrows reach the key map; the release of a button pressed before the work and
// the close requests reach their windows, in their order, once the work is over; resizes are
// told to the windows when the work ends), the queued commands and idle passes wait, and after a
// short delay a small progress window with a Cancel button shows. The progress window, and a
// dialog the work itself poses, get their input as usual.

#include <cstdint>

namespace framework {

// Installed by the application object for its life (on), removed (off).
void InstallLongWork(bool on);

// The delay before the progress window shows, in ticks.
constexpr uint32_t kDelaiFenetreTravail = 30;

// Whether the progress window is showing (tests).
bool IsLongWorkWindowShown();

// Whether input held back during long work (a release, a close request) is still on its way to
// its window.
bool IsLongWorkInputPending();

} // namespace framework
