/*
 * Supplies stateless arithmetic, sorting, fraction, colour and text routines. The sorts and text
 * edits work in place on the caller's buffers, and the sorts return the shortened count. Rounding
 * and remainders go through Truncate32, so a quotient too large for 32 bits saturates.
 */
#include "foundation/Helpers.h"

#include "foundation/ClutColors.h"
#include "foundation/SigneBande.h"

#include "platform/resources/Resources.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

const uint32_t gPrecTimeToCs = 10000;
const uint32_t gPrecTimeToDs = 10 * gPrecTimeToCs;
const uint32_t gPrecTimeToS = 100 * gPrecTimeToCs;
const uint32_t gPrecTimeToM = 6000 * gPrecTimeToCs;
// An hour is 3,600,000,000, which fits 32 bits only unsigned; two hours would wrap.
const uint32_t gPrecTimeToH = 360000u * gPrecTimeToCs;

int32_t Min(int32_t a, int32_t b) {
    return a < b ? a : b;
}
uint32_t Min(uint32_t a, uint32_t b) {
    return a < b ? a : b;
}
int32_t Max(int32_t a, int32_t b) {
    return b < a ? a : b;
}
uint32_t Max(uint32_t a, uint32_t b) {
    return b < a ? a : b;
}
int16_t Max(int16_t a, int16_t b) {
    return b < a ? a : b;
}
int32_t Min(int32_t a, int32_t b, int32_t c) {
    return Min(Min(a, b), c);
}
double Min(double a, double b, double c, double d) {
    return Min(Min(a, b), Min(c, d));
}
double Max(double a, double b, double c) {
    return Max(a, Max(b, c));
}

int16_t Abs(int16_t v) {
    return v < 0 ? int16_t(-int32_t(v)) : v;
}
int32_t Abs(int32_t v) {
    // Subtracting in unsigned arithmetic avoids the signed overflow of negating the lowest value.
    return v < 0 ? int32_t(0u - uint32_t(v)) : v;
}
double Abs(double v) {
    return std::fabs(v);
}

int16_t Signe(double x) {
    return SigneBande(x);
}

int32_t Pair(int32_t n) {
    // Masking the unsigned value gives 1 for -3, where the remainder by 2 would give -1.
    return int32_t(uint32_t(n) & 1u);
}

double ProduitEnCroix(int32_t a, int32_t b, int32_t c, int32_t d) {
    // Each factor is widened before multiplying, so the products cannot overflow 32 bits.
    return double(a) * double(b) - double(c) * double(d);
}

int32_t PGCD(int32_t a, int32_t b) {
    // The magnitude of the lowest 32-bit value, 2^31, needs 64 bits. For 12 and 18 the pair goes
    // (18, 12), (12, 6), (6, 0), giving 6.
    int64_t x = a < 0 ? -int64_t(a) : a;
    int64_t y = b < 0 ? -int64_t(b) : b;
    while (y != 0) {
        int64_t r = x % y;
        x = y;
        y = r;
    }
    return int32_t(x);
}

int32_t PGCD(int32_t a, int32_t b, int32_t c) {
    return PGCD(a, PGCD(b, c));
}

double modulo(double a, double b) {
    // The result takes the sign of a: for -7 and 3 the quotient is -2 and the remainder -1.
    return a - double(Truncate32(a / b)) * b;
}

double hypothenuse(double a, double b) {
    return std::sqrt(a * a + b * b);
}

int32_t arrondit(double x) {
    return x >= 0 ? Truncate32(x + 0.5) : Truncate32(x - 0.5);
}

int32_t TriSansDouble(int32_t n, double* values) {
    int32_t last = n - 1;
    for (int32_t i = 0; i < last; ++i) {
        for (int32_t k = i + 1; k < n; ++k) {
            if (values[i] > values[k]) {
                std::swap(values[i], values[k]);
            } else if (values[i] == values[k]) {
                // The last value fills the gap and k steps back, because that value has not yet
                // been compared with values[i]. {3, 1, 3, 1} ends as {1, 3} with 2 returned.
                values[k] = values[last];
                --k;
                --n;
                --last;
            }
        }
    }
    return n;
}

int32_t TriSansProche(int32_t n, double* values) {
    int32_t last = n - 1;
    for (int32_t i = 0; i < last; ++i) {
        for (int32_t k = i + 1; k < n; ++k) {
            // Closeness is tested before order, so 2.4 and 1.6, both rounding to 2, merge into
            // 1.6. In the default rounding mode halves go to the even number, unlike arrondit.
            if (std::nearbyint(values[i]) == std::nearbyint(values[k])) {
                values[i] = Min(values[i], values[k]);
                values[k] = values[last];
                --k;
                --n;
                --last;
            } else if (values[k] < values[i]) {
                std::swap(values[i], values[k]);
            }
        }
    }
    return n;
}

int16_t convertirReelQuotientLong(double x, int32_t* numerator, int32_t* denominator) {
    int32_t s = x < 0 ? -1 : 1;
    x = std::fabs(x);
    // Catching tiny values first keeps 1 / x within 32 bits below.
    if (x < 1e-9) {
        *numerator = 0;
        *denominator = 1;
        return 0;
    }
    // The fraction is rounded away: 2.6 becomes 3/1, while 0.3 falls through to 1/3.
    if (x >= 1) {
        *denominator = 1;
        if (x > 999999999) {
            *numerator = s * 999999999;
            return 34;
        }
        *numerator = s * arrondit(x);
        return 0;
    }
    *numerator = s;
    *denominator = arrondit(1 / x);
    return 0;
}

uint32_t RGBColor2BColor(const RGBColor& c) {
    return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}

RGBColor BColor2RGBColor(uint32_t b) {
    // Multiplying by 257 repeats the byte, 0x80 giving 0x8080, so RGBColor2BColor recovers it
    // exactly.
    return RGBColor{uint16_t(((b >> 16) & 0xFF) * 257), uint16_t(((b >> 8) & 0xFF) * 257),
                    uint16_t((b & 0xFF) * 257)};
}

uint32_t TestIndex2BColor(uint32_t value, uint32_t level) {
    return level > 2 ? value : Index2BColor(value);
}

void RemplacerCaract(char* text, char from, char to) {
    if (!text) return;
    for (; *text; ++text)
        if (*text == from) *text = to;
}

void CompleterChaine(char* text, int32_t size, char filler) {
    if (!text || size <= 0) return;
    int32_t len = int32_t(strnlen(text, size_t(size)));
    // Filling starts after the terminator, so the text still reads the same: "AB" in 6 bytes gets
    // filler at 3 and 4. An unterminated field skips the loop and loses its last byte to the zero.
    for (int32_t i = len + 1; i <= size - 2; ++i)
        text[i] = filler;
    text[size - 1] = 0;
}

int32_t GetNbLigne(const char* text) {
    if (!text) return 0;
    int32_t n = 1;
    for (; *text; ++text)
        if (*text == '\r') ++n;
    return n;
}

int32_t GetLigneStarts(const char* text, int32_t max, int16_t* ends) {
    if (!text) return 0;
    int32_t count = 0;
    for (int32_t i = 0;; ++i) {
        if (text[i] == '\r' || text[i] == 0) {
            // Lines past max are scanned but not counted. "ab\rc" records 2 and 4.
            if (count < max) {
                if (ends) ends[count] = int16_t(i);
                ++count;
            }
            if (text[i] == 0) break;
        }
    }
    return count;
}
