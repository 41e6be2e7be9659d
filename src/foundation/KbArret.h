#pragma once
// Interrupt polling of long computations: Escape stops (and the arrow keys when the outermost
// section asks for it); the keyboard is read at most once per polling interval, and a stop stays
// latched until the next outermost start. The clock itself is looked at only every so many calls,
// the stride measured on the run so that it is read about every 2 ms (until a first tick has
// passed since the outermost start, every call of the first 64, then a stride doubled at each
// look, and always every call with an interval of 0).

#include <atomic>
#include <cstdint>

extern int32_t gKbArretStartCount;
extern bool gKbArretStop;
extern int32_t gKbArretFlecheStop;
extern uint32_t gTickStartRel;
extern bool gKbDown;

// The polls' shared state, read by KbArret's quick path: in a thread of a parallel section, the
// section's stop flag; the calls left before the next look at the clock, and the calls since the
// tick last seen to change (the stride's measure).
extern constinit thread_local const std::atomic<bool>* tKbArretFil;
extern uint32_t gKbArretReste;
extern uint32_t gKbArretAppelsTick;

void KbArretStart(uint8_t mode);
void KbArretEnd();
// The look at the clock and the keys when the stride is used up (KbArret's slow path, taken once
// its quick answers are out: not in a parallel section's thread, no stop latched).
bool KbArretLent();
// The engines poll once per object per mask: the common answers are made inline.
inline bool KbArret() {
    if (const std::atomic<bool>* fil = tKbArretFil) return fil->load(std::memory_order_relaxed);
    if (gKbArretStop) return true;
    if (gKbArretReste > 0) {
        --gKbArretReste;
        ++gKbArretAppelsTick;
        return false;
    }
    return KbArretLent();
}
// KbArret with a look at the clock whatever the stride: for a thread that polls by the time (one
// waiting for others) rather than once per piece of work.
bool KbArretRelu();
// The tick count for work done once per poll: in a section whose polls this thread makes, the
// tick they last read on the clock (at most a stride of calls, about 2 ms, old), without a clock
// read of its own; elsewhere the clock's.
uint32_t KbArretTick();
// The threads of a parallel section (Parallele.h) do not read the keys: in such a thread KbArret
// answers the section's stop flag, raised by the thread that polls for it. Null: the thread polls
// as usual again.
void KbArretFil(const std::atomic<bool>* arret);

// The polling interval in seconds comes from the application preferences once they exist; until
// a provider is installed it is 0.1 second. Null restores the default.
using KbArretDelayProvider = double (*)();
void SetKbArretDelayProvider(KbArretDelayProvider provider);

// Tests: back to the start state.
void ResetKbArret();
