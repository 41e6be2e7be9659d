/*
 * Tracks one section of long work through file-wide state that its start resets. Polling gives the
 * toolkit a throttled turn, then merges the held keys with latched presses and a pending cancel.
 * Latches and cancels are accepted only while a section is open.
 */
#include "platform/events/LongWork.h"

#include "platform/events/Clock.h"

#include <cstddef>

namespace platform::events {
namespace {

LongWorkToolkit* gToolkit = nullptr;
bool gUnderWay = false;
bool gCancelled = false;
bool gInTurn = false;
uint32_t gStart = 0;
uint32_t gLastTurn = 0;
KeyMap gLatched{};

} // namespace

void InstallLongWorkToolkit(LongWorkToolkit* toolkit) {
    gToolkit = toolkit;
}

void BeginLongWork() {
    if (!gUnderWay) BeginLongWork(Ticks());
}

void BeginLongWork(uint32_t now) {
    if (gUnderWay) return;
    gUnderWay = true;
    gCancelled = false;
    gStart = now;
    gLastTurn = gStart;
    gLatched.fill(0);
    if (gToolkit) gToolkit->Begin();
}

void EndLongWork() {
    if (!gUnderWay) return;
    gUnderWay = false;
    if (gToolkit) gToolkit->End();
    gCancelled = false;
}

bool IsLongWorkUnderWay() {
    return gUnderWay;
}

uint32_t LongWorkStartTicks() {
    return gStart;
}

KeyMap PollKeyMap() {
    if (gUnderWay && gToolkit && !gInTurn) {
        const uint32_t now = Ticks();
        // Unsigned subtraction keeps the interval right when the tick count wraps.
        if (uint32_t(now - gLastTurn) >= kTurnTicks) {
            gLastTurn = now;
            // A turn never runs inside another (the toolkit may run a poll of its own).
            gInTurn = true;
            gToolkit->Turn();
            gInTurn = false;
        }
    }
    KeyMap keys = GetKeyMap();
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] |= gLatched[i];
    // A latched press is reported by one poll only.
    gLatched.fill(0);
    if (gUnderWay && gCancelled) {
        // Assigning instead of or-ing clears the other keys of the byte: Escape, code 53, leaves
        // byte 6 at 0x20, so Command, code 55, reads as up.
        keys[kKeyEscape >> 3] = uint8_t(1u << (kKeyEscape & 7));
    }
    return keys;
}

void LatchKeyPress(int code) {
    if (!gUnderWay || code < 0 || code >= 128) return;
    gLatched[size_t(code >> 3)] |= uint8_t(1u << (code & 7));
}

void CancelLongWork() {
    if (gUnderWay) gCancelled = true;
}

bool IsLongWorkCancelled() {
    return gUnderWay && gCancelled;
}

} // namespace platform::events
