#pragma once
// Number formatting of the text exports (scenes and plot files): a point as the decimal
// separator whatever the machine's locale, since those formats fix it; the same digits as the C
// library's "%.Nf" would give in the C locale (correct rounding of the binary value).

#include <cstdint>
#include <string>

namespace export_texte {

// The value with `decimals` fraction digits ("-0.250000" for -0.25 and 6).
std::string Fixe(double value, int decimals);
// A whole number in decimal.
std::string Entier(int64_t value);

} // namespace export_texte
