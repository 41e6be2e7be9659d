#include "platform/events/Clock.h"

#include <chrono>
#include <ctime>

namespace platform::events {
namespace {

class SystemClock : public Clock {
public:
    uint32_t Ticks() override {
        using namespace std::chrono;
        static const auto start = steady_clock::now();
        auto elapsed = duration_cast<microseconds>(steady_clock::now() - start).count();
        return uint32_t(elapsed * 60 / 1000000);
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
