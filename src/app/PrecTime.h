#pragma once
// Microsecond timing: a 64-bit microsecond count held in two 32-bit halves, differences of two
// readings, and the text of a duration by its largest unit ("2 h 5 mn 3 s 27 ''").

#include <cstdint>
#include <string>

struct UnsignedWide {
    uint32_t hi = 0;
    uint32_t lo = 0;
};

// Divisors of a microsecond count.
constexpr uint32_t kMicroCentiemes = 10000;
constexpr uint32_t kMicroDixiemes = 100000;
constexpr uint32_t kMicroSecondes = 1000000;
constexpr uint32_t kMicroMinutes = 60000000;
constexpr uint32_t kMicroHeures = 3600000000u;

// The system's microsecond counter (a steady clock).
void GetPrecTime(UnsignedWide* time);
// end - start as a 64-bit subtraction.
void PrecTimeDiff(const UnsignedWide* start, const UnsignedWide* end, UnsignedWide* difference);
// Whole hours, then of the rest minutes, seconds, tenths and hundredths of a second.
void PrecTimeConvert(const UnsignedWide* time, uint32_t* hours, uint32_t* minutes,
                     uint32_t* seconds, uint32_t* tenths, uint32_t* hundredths);
// "%ld h %ld mn %ld s %ld ''" with hours, "%ld mn %ld s %ld ''" with minutes, "%ld s %ld ''"
// with seconds, else "%ld ''": the last number is the hundredths of a second (0 to 99).
std::string PrecTimeFormat(const UnsignedWide* time);
// A duration as the user reads it, with the decimal separator of the user's locale: seconds to
// the tenth under a minute ("0.2 s", "12.5 s"), then minutes and seconds to the tenth
// ("2 min 5.3 s"), then hours, minutes and whole seconds ("1 h 2 min 5 s"); rounded to the
// nearest.
std::string PrecTimeLisible(const UnsignedWide* time);
