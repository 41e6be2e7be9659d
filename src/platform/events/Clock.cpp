#include "platform/events/Clock.h"

#include <time.h>
#include <ctime>

namespace platform::events {
namespace {

int64_t Microsecondes() {
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

class SystemClock : public Clock {
public:
    // Ticks of 1/60 s from the coarse monotonic clock: its few milliseconds of resolution are
    // well within a tick, and it costs a fraction of the precise clock, which matters because
    // long computations read the tick count once per element (KbArret).
    uint32_t Ticks() override {
        static const int64_t start = Microsecondes();
        return uint32_t((Microsecondes() - start) * 60 / 1000000);
    }
    DateTime Now() override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,    tm.tm_hour,
                        tm.tm_min,         tm.tm_sec,     tm.tm_wday + 1};
    }
};

SystemClock gSystemClock;
Clock* gClock = &gSystemClock;

} // namespace

uint32_t Ticks() {
    return gClock->Ticks();
}
DateTime Now() {
    return gClock->Now();
}
void InstallClock(Clock* clock) {
    gClock = clock ? clock : &gSystemClock;
}

} // namespace platform::events
