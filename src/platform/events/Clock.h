#pragma once
// The clock: ticks (sixtieths of a second since start, from a steady clock) and the local date
// and time. A test installs its own clock to make both predictable.

#include <cstdint>

namespace platform::events {

struct DateTime {
    int year = 0;
    int month = 0;     // 1-12
    int day = 0;       // 1-31
    int hour = 0;      // 0-23
    int minute = 0;    // 0-59
    int second = 0;    // 0-59
    int dayOfWeek = 0; // 1 = Sunday ... 7 = Saturday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Ticks() = 0;
    virtual DateTime Now() = 0;
};

// Ticks of the installed clock (the system's steady clock by default).
uint32_t Ticks();
// Local date and time of the installed clock.
DateTime Now();

// Installs a clock; null restores the system clock. The caller keeps ownership.
void InstallClock(Clock* clock);

// A clock that moves only when told.
class FakeClock : public Clock {
public:
    uint32_t ticks = 0;
    DateTime now{2000, 1, 1, 0, 0, 0, 7};
    uint32_t Ticks() override { return ticks; }
    DateTime Now() override { return now; }
    void Advance(uint32_t n) { ticks += n; }
};

} // namespace platform::events
