/*
 * Turns readings of the clock into durations and durations into text. A caller takes two readings,
 * subtracts them with PrecTimeDiff and formats the difference. PrecTimeFormat drops what lies
 * below the hundredth, while PrecTimeLisible rounds, so the two can differ in the last figure for
 * the same count.
 */
#include "app/PrecTime.h"

#include "app/KorFormat.h"

#include "platform/system/Locale.h"

#include <chrono>
#include <limits>

namespace {

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
uint64_t Count(const UnsignedWide* t) {
    return (uint64_t(t->hi) << 32) | t->lo;
}

} // namespace

void GetPrecTime(UnsignedWide* time) {
    // The epoch of a steady clock is arbitrary: a reading means something only against another one
    // from the same run of the system.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const uint64_t us =
        uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    time->hi = uint32_t(us >> 32);
    time->lo = uint32_t(us);
}

void PrecTimeDiff(const UnsignedWide* start, const UnsignedWide* end, UnsignedWide* difference) {
    // start must be the earlier reading: the subtraction is unsigned and wraps to a huge count
    // otherwise.
    const uint64_t d = Count(end) - Count(start);
    difference->hi = uint32_t(d >> 32);
    difference->lo = uint32_t(d);
}

void PrecTimeConvert(const UnsignedWide* time, uint32_t* hours, uint32_t* minutes,
                     uint32_t* seconds, uint32_t* tenths, uint32_t* hundredths) {
    uint64_t rest = Count(time);
    // Hours beyond 32 bits are held at the maximum; the smaller units still come from the true
    // remainder.
    const uint64_t h = rest / kMicroHeures;
    *hours = h > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : uint32_t(h);
    rest %= kMicroHeures;
    *minutes = uint32_t(rest / kMicroMinutes);
    rest %= kMicroMinutes;
    *seconds = uint32_t(rest / kMicroSecondes);
    rest %= kMicroSecondes;
    *tenths = uint32_t(rest / kMicroDixiemes);
    rest %= kMicroDixiemes;
    *hundredths = uint32_t(rest / kMicroCentiemes);
}

std::string PrecTimeFormat(const UnsignedWide* time) {
    uint32_t h, mn, s, tenths, hundredths;
    PrecTimeConvert(time, &h, &mn, &s, &tenths, &hundredths);
    // 2,579,999 microseconds give 5 tenths and 7 hundredths, hence "2 s 57 ''".
    const uint32_t cs = tenths * 10 + hundredths;
    if (h) return KorFormat("%ld h %ld mn %ld s %ld ''", {h, mn, s, cs});
    if (mn) return KorFormat("%ld mn %ld s %ld ''", {mn, s, cs});
    if (s) return KorFormat("%ld s %ld ''", {s, cs});
    return KorFormat("%ld ''", {cs});
}

std::string PrecTimeLisible(const UnsignedWide* time) {
    const uint64_t us = Count(time);
    const std::string virgule = platform::system::DecimalSeparator();
    const auto secondes = [&](uint64_t dixiemes) {
        return std::to_string(dixiemes / 10) + virgule + std::to_string(dixiemes % 10) + " s";
    };
    // Tenths of a second, rounded to the nearest.
    const uint64_t dixiemes = us / kMicroDixiemes + (us % kMicroDixiemes >= kMicroDixiemes / 2);
    // The unit is chosen after rounding: 59.96 s is 600 tenths and reads as 1 min 0.0 s, never as
    // 60.0 s.
    if (dixiemes < 600) return secondes(dixiemes);
    if (dixiemes < 36000)
        return std::to_string(dixiemes / 600) + " min " + secondes(dixiemes % 600);
    // Whole seconds from an hour on.
    const uint64_t s = us / kMicroSecondes + (us % kMicroSecondes >= kMicroSecondes / 2);
    // The least count that gets here, 3599.95 s, rounds to 3600 s, so the hours are at least 1.
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min " +
           std::to_string(s % 60) + " s";
}
