#pragma once
// Small numeric and text helpers used throughout the system.

#include "platform/graphics/RGBColor.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Fixed-point position along a segment, a circle's turn or a facet: 0 to kCoeffMax.
constexpr int32_t kCoeffMax = 1048576000; // 1000 * 2^20

// Line end of texts.
constexpr const char* EOL_MAC = "\r";

// Microseconds per unit of the precise timer.
extern const uint32_t gPrecTimeToCs; // a hundredth of a second
extern const uint32_t gPrecTimeToDs; // a tenth
extern const uint32_t gPrecTimeToS;  // a second
extern const uint32_t gPrecTimeToM;  // a minute
extern const uint32_t gPrecTimeToH;  // an hour

int32_t Min(int32_t a, int32_t b);
uint32_t Min(uint32_t a, uint32_t b);
inline double Min(double a, double b) {
    return a < b ? a : b;
}
int32_t Max(int32_t a, int32_t b);
uint32_t Max(uint32_t a, uint32_t b);
int16_t Max(int16_t a, int16_t b);
inline double Max(double a, double b) {
    return a > b ? a : b;
}
int32_t Min(int32_t a, int32_t b, int32_t c);
double Min(double a, double b, double c, double d);
double Max(double a, double b, double c);

int16_t Abs(int16_t v); // the most negative value is answered unchanged
int32_t Abs(int32_t v); // likewise
double Abs(double v);

// -1 below -0.001, 1 above 0.001, 0 inside the dead band (bounds included).
int16_t Signe(double x);
// The lowest bit: 1 for an odd number.
int32_t Pair(int32_t n);
// a * b - c * d in doubles.
double ProduitEnCroix(int32_t a, int32_t b, int32_t c, int32_t d);
// Greatest common divisor of |a| and |b|; PGCD(0, b) = |b|.
int32_t PGCD(int32_t a, int32_t b);
int32_t PGCD(int32_t a, int32_t b, int32_t c);
// a - q * b with q = a / b truncated toward zero to a 32-bit integer.
double modulo(double a, double b);
double hypothenuse(double a, double b);
// The nearest 32-bit integer, halves away from zero (saturated at the 32-bit range).
int32_t arrondit(double x);
// Truncation toward zero to 32 bits, saturated so that out-of-range values stay defined (not a
// number gives 0).
inline int32_t Truncate32(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(x);
}
// Fixed-point coefficient of a / b, at most kCoeffMax (the hidden-line cuts take one per plane a
// segment crosses: inline).
inline int32_t Coeff(double a, double b) {
    double c = a * double(kCoeffMax) / b;
    if (c > 0) c += 0.5;
    if (c > double(kCoeffMax)) c = double(kCoeffMax);
    return Truncate32(c);
}

// Sorts n values increasingly and removes exact duplicates; answers the number kept.
int32_t TriSansDouble(int32_t n, double* values);
// Sorts n values increasingly and merges values rounding to the same whole number (keeping the
// smaller); answers the number kept.
int32_t TriSansProche(int32_t n, double* values);

// Expresses x as a whole number (denominator 1) or the reciprocal of one (numerator +-1);
// answers 0, or 34 when |x| exceeds 999999999.
int16_t convertirReelQuotientLong(double x, int32_t* numerator, int32_t* denominator);

// 0x00RRGGBB from the high byte of each channel, and back (each channel times 257).
uint32_t RGBColor2BColor(const RGBColor& c);
RGBColor BColor2RGBColor(uint32_t b);
// A stored colour of a file of colour format level 0, 1 or 2: a value up to 255 is an index into
// the system colour table (colour table 8) and becomes 0x00RRGGBB; an index beyond the table, or
// a missing table, gives 0. Any other value, and every value at a higher level, passes unchanged.
uint32_t TestIndex2BColor(uint32_t value, uint32_t level);

// Texts: zero-terminated byte strings.
void RemplacerCaract(char* text, char from, char to);
// Fills a fixed-size field of size bytes after the text's end (up to byte size - 2) and puts a
// zero in its last byte.
void CompleterChaine(char* text, int32_t size, char filler);
// Carriage returns plus 1; 0 for a null text.
int32_t GetNbLigne(const char* text);
// Writes the index of the character ending each line (at most max lines) into ends when not
// null; answers the number of lines recorded.
int32_t GetLigneStarts(const char* text, int32_t max, int16_t* ends);
