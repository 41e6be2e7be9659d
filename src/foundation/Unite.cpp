/*
 * Turns lengths into text and back under a unit with up to three levels (large units, units,
 * sub-units) and an optional fraction denominator. A preset fills in the texts, ratios and flags.
 * NumToPouce rounds a value to a whole count of sub-units, which EcritCompte splits into levels;
 * PouceToNum cuts a text into numbers and separators, gives the numbers their levels and adds them
 * up. Both directions take one sub-unit as fSubSize times 100, so a change to that scale must be
 * made in both.
 */
#include "foundation/Unite.h"

#include "foundation/Helpers.h"
#include "foundation/TKorFile.h"

#include <cmath>
#include <cstdio>

namespace {

// Whole numbers of the length texts: exact 128-bit integers for every count that fits, which
// covers every length a value allows (2e20 model units) in every preset, and doubles beyond
// (a count that is infinite or not a number, or the count of an absurdly small sub-unit).
using Entier = __int128;
constexpr double kEntierMax = 0x1p120; // far below 2^127, so products by a 32-bit factor fit

// These helpers come in pairs of overloads so that EcritCompte can be written once and compiled
// for both kinds of number.
Entier Quotient(Entier a, Entier b) {
    return a / b; // truncated toward zero
}
double Quotient(double a, double b) {
    return std::trunc(a / b);
}
Entier Reste(Entier a, Entier b) {
    return a % b; // the remainder of the truncated division, exact
}
double Reste(double a, double b) {
    return std::fmod(a, b); // exact as well
}
bool EstPair(Entier n) {
    return n % 2 == 0;
}
bool EstPair(double n) {
    return std::fmod(n, 2) == 0;
}

// An integral number in decimal.
void AppendNumber(std::string& text, Entier n) {
    char digits[48];
    char* p = digits + sizeof digits;
    // Negated as unsigned, because the lowest signed value has no positive counterpart. The digits
    // are then written backwards from the end of the buffer, and the do loop gives 0 its one
    // digit.
    unsigned __int128 u = n < 0 ? -static_cast<unsigned __int128>(n) : n;
    do {
        *--p = char('0' + int(u % 10));
        u /= 10;
    } while (u != 0);
    if (n < 0) *--p = '-';
    text.append(p, size_t(digits + sizeof digits - p));
}
void AppendNumber(std::string& text, double n) {
    char buffer[400]; // the largest double has 309 digits
    // An infinity or a NaN comes out as a word here, not as digits.
    int length = std::snprintf(buffer, sizeof buffer, "%.0f", n);
    if (length > 0)
        text.append(buffer, size_t(length) < sizeof buffer ? size_t(length) : sizeof buffer - 1);
}

// Leading zeros of a number n shown within groups of c: as many as the width of the largest
// number of the group (c - 1) lacks.
template <class N> void AppendZeros(std::string& text, N n, double c) {
    // Width counts the digits beyond the first, and the tests are strict because the largest
    // number is c - 1: for c = 1000 that is 999, so 5 gets two zeros and reads 005.
    int width = c > 1000 ? 3 : c > 100 ? 2 : c > 10 ? 1 : 0;
    int digits = n < 10 ? 0 : n < 100 ? 1 : n < 1000 ? 2 : 3;
    if (digits < width) text.append(size_t(width - digits), '0');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal digits of a text as a number, saturated at the 32-bit range (saturated
// then set); 0 when it does not begin with a digit.
int32_t LeadingNumber(const std::string& text, bool& saturated) {
    int64_t n = 0;
    for (char c : text) {
        if (!IsDigit(c)) break;
        // n is at most INT32_MAX before this step, so the product cannot overflow 64 bits.
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) {
            saturated = true;
            return INT32_MAX;
        }
    }
    return int32_t(n);
}

// Cut to n characters and filled on the right with '0' to exactly n.
// The digits of a decimal part fitted to the n digits a group holds; answers whether a digit
// other than 0 was cut.
bool FitDigits(std::string& field, double perGroup) {
    // Written as a negation so that a NaN is turned away along with 0 and negative sizes; the
    // field then stays as typed.
    if (!(perGroup >= 1)) return false;
    size_t n = size_t(std::log10(perGroup));
    // For a group of 1000 the field holds 3 digits: "5" becomes "500", "1230" becomes "123" with
    // nothing lost, and "1234" becomes "123" and answers true.
    const bool cut = field.size() > n && field.find_first_not_of('0', n) != std::string::npos;
    field.resize(n, '0');
    return cut;
}

} // namespace

// ---- Construction and presets

Unite::Unite() {
    Initcm();
}

Unite::Unite(int16_t type) {
    if (type == 1 || type == 2 || type == 3) Initcm();
    // Set last, because Preset leaves fType at 1. For a type outside 1 to 3 no preset runs.
    fType = type;
}

// Each text follows its number when a length is written: large, unit, sub, and end after the
// denominator. perUnit sub-units make a unit and perLarge units a large unit; a perLarge of 0
// means there is no large level, and a denominator of 0 means no fraction.
void Unite::Preset(std::string_view pattern, std::string_view end, std::string_view sub,
                   std::string_view unit, std::string_view large, int32_t perUnit, int32_t perLarge,
                   double subSize, int32_t denominator, const uint8_t (&flags)[kFlagCount]) {
    fPattern = EVStr(pattern);
    fEndText = EVStr(end);
    fSubText = EVStr(sub);
    fUnitText = EVStr(unit);
    fLargeText = EVStr(large);
    fMultiplier = ELong(1);
    fSubPerUnit = ELong(perUnit);
    fUnitPerLarge = ELong(perLarge);
    fSubSize = EReel(subSize);
    fDenominator = ELong(denominator);
    fType = 1;
    for (int i = 0; i < kFlagCount; ++i)
        fFlags[i] = flags[i];
}

void Unite::Initcm() {
    Preset("X,X cm", "", "", ",", "", 10, 0, 1, 0, {1, 0, 1, 1, 1, 0, 1});
}

// A unit is 1000 sub-units of 0.001 times 100, that is 100 in value: 250 counts as 2500 sub-units,
// or 2 units and 500.
void Unite::Initmm() {
    Preset("X mm", "", "", "", "", 1000, 0, 0.001, 0, {1, 0, 0, 1, 1, 0, 1});
}

void Unite::Init2cm() {
    Preset("X cm", "", "", "", "", 1000, 0, 0.01, 0, {1, 0, 0, 1, 1, 0, 1});
}

// The large level has no text of its own, so its digits run into those of the unit: 1234 sub-units
// split into 1, 2 and 34.
void Unite::Initmm_100() {
    Preset("X,XX mm", "", "", ",", "", 100, 10, 0.01, 0, {1, 0, 1, 1, 1, 0, 1});
}

void Unite::Initm100() {
    Preset("X,XX m", "", "", ",", "", 100, 0, 10, 0, {1, 0, 1, 1, 1, 0, 0});
}

void Unite::Initm1000() {
    Preset("X,XXX m", "", "", ",", "", 1000, 0, 1, 0, {1, 0, 1, 1, 1, 0, 0});
}

// A value of 1500 is 3 sub-units of 500, written "1 1/2cm".
void Unite::InitDemicm() {
    Preset("X X/2 cm", "cm", "/", " ", "", 2, 0, 5, 2, {0, 0, 0, 0, 1, 0, 1});
}

// d divides the sub-unit size, so it must not be 0. With d = 8 a sub-unit is 3.175, or 317.5 in
// value, and eight of them make an inch of 2540.
void Unite::InitPouce3(int16_t d) {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "X' X X/%d\"", int(d));
    Preset(pattern, "\"", "/", " ", "' ", d, 12, 2.54 / d * 1000 / 100, d, {0, 0, 1, 0, 0, 0, 1});
}

void Unite::InitPouce2(int16_t d) {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "X X/%d\"", int(d));
    Preset(pattern, "\"", "/", " ", "", d, 0, 2.54 / d * 1000 / 100, d, {0, 0, 1, 0, 0, 0, 1});
}

// One sub-unit per unit leaves no remainder, so the inches are the smallest level: 62 sub-units
// give 5 large units and 2 units.
void Unite::InitPiedPouce() {
    Preset("X' X\"", "", "", "\"", "' ", 1, 12, 25.4, 0, {0, 0, 1, 0, 1, 0, 1});
}

void Unite::InitPied1000() {
    Preset("X,XXX'", "", "'", ",", "", 1000, 0, 0.3048, 0, {1, 0, 1, 1, 1, 0, 0});
}

void Unite::InitPouce100() {
    Preset("X,XX\"", "", "\"", ",", "", 100, 0, 0.254, 0, {1, 0, 1, 1, 1, 0, 0});
}

void Unite::IUnite(const Unite* other) {
    if (!other) {
        Initcm();
        return;
    }
    if (other == this) return;
    // The pattern is copied whole, while the four part texts are cut to kPartTextCopied
    // characters.
    fPattern.SetStr(other->fPattern.Text());
    fEndText.SetStr(other->fEndText.Text().substr(0, kPartTextCopied));
    fSubText.SetStr(other->fSubText.Text().substr(0, kPartTextCopied));
    fUnitText.SetStr(other->fUnitText.Text().substr(0, kPartTextCopied));
    fLargeText.SetStr(other->fLargeText.Text().substr(0, kPartTextCopied));
    fMultiplier = other->fMultiplier;
    fSubPerUnit = other->fSubPerUnit;
    fUnitPerLarge = other->fUnitPerLarge;
    fSubSize = other->fSubSize;
    fDenominator = other->fDenominator;
    fType = other->fType;
    for (int i = 0; i < kFlagCount; ++i)
        fFlags[i] = other->fFlags[i];
}

// ---- Writing a length

namespace {

// What writing a length reads of its unit.
struct Regles {
    int32_t m; // sub-unit multiplier
    int32_t s; // sub-units per unit
    int32_t g; // units per large unit
    int32_t q; // fraction denominator
    // Points at the unit's own flags rather than a copy, so what EcritCompte sets here outlives
    // the call.
    uint8_t* F;
    std::string_view largeText, unitText, subText, endText;
};

// Writes a count of sub-units after the sign, in whole numbers of the kind N.
template <class N> void EcritCompte(const Regles& u, N count, std::string& text) {
    const N m = N(u.m);
    const N s = N(u.s);
    const N perLarge = N(u.g) * s;
    const bool fraction = u.q > 0;
    uint8_t* F = u.F;

    N large = 0;
    N unit = 0;
    N sub = 0;
    bool showLarge = false;
    bool showUnit = false;
    bool showSub = false;
    if (perLarge != 0) {
        large = Quotient(count, perLarge);
        showLarge = F[Unite::kShowZeroLarge] || large != 0;
        N r = Reste(count, perLarge);
        // Makes the end text appear after a whole number of large units: 96 eighths of an inch
        // give "1' 0" and, through this flag, the closing inch mark. NumToPouce clears the flag
        // again at its next call.
        if (fraction && large > 0) F[Unite::kShowZeroUnit] = 1;
        unit = Quotient(r, s);
        showUnit = F[Unite::kShowZeroUnit] || unit != 0;
        sub = Reste(count, s) * m;
        showSub = F[Unite::kShowSub] && (F[Unite::kShowZeroSub] || sub != 0);
    } else if (s != 0) {
        unit = Quotient(count, s);
        showUnit = F[Unite::kShowZeroUnit] || unit != 0;
        sub = Reste(count, s) * m;
        showSub = F[Unite::kShowSub] && (F[Unite::kShowZeroSub] || sub != 0);
    } else {
        // With no sub-units per unit there is nothing to divide by, so the whole count is shown as
        // sub-units.
        sub = count;
        showSub = true;
    }

    int32_t d = u.q;
    if (fraction) {
        // A fraction unit ignores the choices made above: empty levels are dropped, except that a
        // unit of 0 is kept after a large number.
        showLarge = large != 0;
        showUnit = large != 0 || unit != 0;
        showSub = sub != 0;
        // The fraction reduced.
        while (d % 2 == 0 && EstPair(sub)) {
            d /= 2;
            sub /= 2;
        }
    }

    if (showLarge) {
        AppendNumber(text, large);
        text += u.largeText;
    }
    if (showUnit) {
        if (F[Unite::kZeroFillUnit]) AppendZeros(text, unit, double(u.g));
        AppendNumber(text, unit);
        // With a fraction, the unit text only separates the whole number from what follows: 3 half
        // centimetres read "1 1/2cm", and 2 read "1cm".
        if (u.q == 0 || sub != 0 || F[Unite::kShowZeroSub]) text += u.unitText;
    }
    if (showSub) {
        if (F[Unite::kZeroFillSub]) AppendZeros(text, sub, double(u.s));
        AppendNumber(text, sub);
        text += u.subText;
        if (fraction) AppendNumber(text, Entier(d));
    }
    if (fraction) {
        // A zero length would otherwise leave the text empty. The end text is not written twice,
        // because the next test fails when this one holds.
        if (large == 0 && unit == 0 && sub == 0 && !F[Unite::kShowZeroSub] &&
            !F[Unite::kShowZeroUnit] && !F[Unite::kShowZeroLarge]) {
            text += "0";
            text += u.endText;
        }
        if (sub != 0 || unit != 0 || F[Unite::kShowZeroUnit] || F[Unite::kShowZeroSub])
            text += u.endText;
    }
}

} // namespace

// Not const: writing a length in a fraction unit changes the unit's flags. The rules hold views of
// the unit's texts, so those texts must not change before the writing is done.
void Unite::NumToPouce(double value, std::string& text) {
    const Regles u{int32_t(fMultiplier),
                   int32_t(fSubPerUnit),
                   int32_t(fUnitPerLarge),
                   int32_t(fDenominator),
                   fFlags,
                   fLargeText.Text(),
                   fUnitText.Text(),
                   fSubText.Text(),
                   fEndText.Text()};
    // Cleared at each call, since EcritCompte may have set kShowZeroUnit during an earlier one.
    if (u.q > 0) fFlags[kShowZeroSub] = fFlags[kShowZeroUnit] = fFlags[kShowZeroLarge] = 0;

    text.clear();
    if (value < 0) {
        text = "-";
        value = -value;
    }
    // In the default rounding mode rint takes ties to the even number: 1250 in half centimetres is
    // 2.5 sub-units and becomes 2.
    double count = std::rint(value / fSubSize.Get() / 100) + 0.0; // + 0.0: no "-0" for a -0
    // False for a NaN too, so neither it nor an infinity is converted to an integer, which would
    // be undefined.
    if (std::fabs(count) < kEntierMax)
        EcritCompte(u, Entier(count), text);
    else
        EcritCompte(u, count, text);
}

// Answers 0 for a fraction unit and for a unit text that is not exactly one comma or point.
char Unite::DecimalSeparator() const {
    if (fDenominator.Get() > 0) return 0;
    const std::string_view text = fUnitText.Text();
    if (text == "," || text == ".") return text[0];
    return 0;
}

void Unite::SetDecimalSeparator(char c) {
    const char avant = DecimalSeparator();
    if (avant == 0 || (c != '.' && c != ',') || c == avant) return;
    // The unit text drives the writing and the pattern carries the same mark, so both change
    // together: "X,XX m" becomes "X.XX m".
    fUnitText.SetStr(std::string(1, c));
    std::string nom(fPattern.Text());
    for (char& x : nom)
        if (x == avant) x = c;
    fPattern.SetStr(nom);
}

// ---- Reading a length

int16_t Unite::PouceToNum(std::string_view input, double* value, bool* tooManyDigits,
                          bool* decimalsCut) {
    // The flags are cleared before the null test, so they are set even when there is no value to
    // fill.
    if (tooManyDigits) *tooManyDigits = false;
    if (decimalsCut) *decimalsCut = false;
    if (!value) return 0;
    const double m = int32_t(fMultiplier);
    const double s = int32_t(fSubPerUnit);
    const double g = int32_t(fUnitPerLarge);
    const double z = fSubSize.Get();
    const int32_t q = fDenominator;

    std::string text(input.substr(0, input.find('\0')));
    size_t pos = 0;
    double sign = 1;
    // The sign is taken off first, so the replacement below starts after it and "-3-1/2" reads as
    // minus 3 1/2.
    if (!text.empty() && text[0] == '-') {
        sign = -1;
        pos = 1;
    }
    // "3-1/2" reads like "3 1/2" in a fraction unit.
    if (q > 0) {
        for (size_t i = pos; i < text.size(); ++i) {
            if (text[i] == '-') text[i] = ' ';
        }
    }

    // Up to eight tokens alternating numbers and separators, a number first (empty when the
    // text begins with a separator); each token is cut to 31 characters.
    constexpr int kTokens = 8;
    constexpr size_t kTokenMax = 31;
    std::string tokens[kTokens];
    int count = 0;
    bool startsWithSeparator = pos < text.size() && !IsDigit(text[pos]);
    // The empty first token keeps numbers at even places and separators at odd ones, which S and N
    // count on.
    if (startsWithSeparator) count = 1; // N1, empty
    while (pos < text.size() && count < kTokens) {
        bool digits = IsDigit(text[pos]);
        size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos]) == digits)
            ++pos;
        // Only the stored token is shortened; pos has already passed the whole run, so the rest of
        // it does not become another token.
        tokens[count++] = text.substr(start, std::min(pos - start, kTokenMax));
    }
    // The first character of separator k (1-based), -1 when there is no such token.
    auto S = [&](int k) -> int {
        int i = 2 * k - 1;
        return i < count ? (unsigned char)tokens[i][0] : -1;
    };
    auto N = [&](int k) -> std::string {
        int i = 2 * (k - 1);
        return i < count ? tokens[i] : std::string();
    };

    // Numbered from the smallest level up, so that the fallback below can step down one level by
    // subtracting 1.
    enum { kDen = 0, kSub = 1, kUnit = 2, kLarge = 3 };
    std::string field[4];
    auto set = [&](std::string large, std::string unit, std::string sub, std::string den) {
        field[kLarge] = std::move(large);
        field[kUnit] = std::move(unit);
        field[kSub] = std::move(sub);
        field[kDen] = std::move(den);
    };
    const int none = -1;
    const int s1 = S(1), s2 = S(2), s3 = S(3), s4 = S(4);
    bool matched = true;
    if (fLargeText.Text().empty()) {
        // Without a large level "5 2" means 5 units and 2 sub-units. Point and comma are both
        // accepted, whichever the unit writes.
        if (s1 == ' ' && s2 == none)
            set("", N(1), N(2), "");
        else if (s1 == ' ' && s2 == '/' && s3 == none)
            set("", N(1), N(2), N(3));
        else if (s1 == ' ' && s2 == '/' && s3 == '"' && s4 == none)
            set("", N(1), N(2), N(3));
        else if ((s1 == none || s1 == '"') && s2 == none)
            set("", N(1), "", "");
        else if ((s1 == '.' || s1 == ',') && s3 == none)
            set("", N(1), N(2), "");
        else if (s1 == '/' && s2 == none)
            set("", "", N(1), N(2));
        else if (s1 == '/' && s2 == ' ' && s3 == none)
            set("", "", N(1), "");
        else
            matched = false;
    } else {
        // With a large level "5 2" means 5 large units and 2 units, but in "5 1/2" the slash moves
        // the numbers down: 5 units and a half.
        if (s1 == ' ' && s2 == none)
            set(N(1), N(2), "", "");
        else if (s1 == ' ' && s2 == '/' && s3 == none)
            set("", N(1), N(2), N(3));
        else if (s1 == ' ' && s2 == '/' && s3 == '"' && s4 == none)
            set("", N(1), N(2), N(3));
        else if (s1 == ' ' && s2 == ' ' && s3 == none)
            set(N(1), N(2), N(3), "");
        else if (s1 == ' ' && s2 == ' ' && s3 == '/' && (s4 == none || s4 == '"'))
            set(N(1), N(2), N(3), N(4));
        else if (s1 == '\'' && s2 == '"' && s3 == none)
            set(N(1), N(2), "", "");
        else if (s1 == '\'' && s2 == none)
            set(N(1), N(2), "", "");
        else if (s1 == '\'' && s2 == ' ' && s3 == none)
            set(N(1), N(2), N(3), "");
        else if (s1 == '\'' && s2 == ' ' && s3 == '/' && s4 == none)
            set(N(1), N(2), N(3), N(4));
        else if (s1 == '/' && s2 == none)
            set("", "", N(1), N(2));
        else if (s1 == '/' && s2 == ' ' && s3 == none)
            set("", "", N(1), "");
        else if ((s1 == none || s1 == '"') && s2 == none)
            set("", N(1), "", "");
        else if (s1 == '-' && s2 == none)
            set(N(1), N(2), "", "");
        else
            matched = false;
    }

    // No pattern: each number goes to the field its following separator names.
    if (!matched && !startsWithSeparator) {
        // This reads 5'2 1/2" in a feet and inches fraction unit: the four separators match the
        // large, unit, sub and end texts, giving 5, 2, 1 and 2. An unknown separator puts its
        // number one level below the previous one.
        auto names = [](const EVStr& t, char c) { return !t.Text().empty() && t.Text()[0] == c; };
        int current = -1;
        for (int i = 1; i < count; i += 2) {
            char c = tokens[i][0];
            const std::string& before = tokens[i - 1];
            if (names(fLargeText, c)) {
                field[kLarge] = before;
                current = kLarge;
            } else if (names(fUnitText, c)) {
                field[kUnit] = before;
                current = kUnit;
            } else if (names(fSubText, c)) {
                field[kSub] = before;
                current = kSub;
            } else if (names(fEndText, c)) {
                field[kDen] = before;
                current = kDen;
            } else if (--current >= 0) {
                field[current] = before;
            }
        }
        // A number after the last separator belongs one level below the last one filled. If the
        // text ends in a separator, that token reads as 0.
        if (current > 0 && count > 0) field[current - 1] = tokens[count - 1];
    }

    // Decimal digits: "1,5" is 1 unit and 500 sub-units when a unit holds 1000.
    bool cut = false;
    if (fFlags[kZeroFillUnit] && g != 0) cut = FitDigits(field[kUnit], g);
    // FitDigits stands to the left of || so that it runs even when the unit field was already cut.
    if (fFlags[kZeroFillSub] && s != 0) cut = FitDigits(field[kSub], s) || cut;
    if (decimalsCut) *decimalsCut = cut;

    bool saturated = false;
    double large = LeadingNumber(field[kLarge], saturated);
    double unit = LeadingNumber(field[kUnit], saturated);
    double sub = LeadingNumber(field[kSub], saturated);
    int32_t den = LeadingNumber(field[kDen], saturated);
    if (tooManyDigits) *tooManyDigits = saturated;
    // A missing or zero denominator becomes the unit's own, which also keeps 0 out of the division
    // below.
    if (den == 0) den = q;
    // Rescales the typed fraction: 1/2 in a unit of eighths becomes 4 sub-units, so 3 1/2 inches
    // make 28 sub-units, a value of 8890.
    if (q > 0 && den != q) sub = (double(q) / den) * sub;
    *value = sign * ((unit + large * g) * s + sub / m) * z * 100;
    // The answer is 0 even for a text that fits nothing; its fields stay empty and the value comes
    // out as zero.
    return 0;
}

// ---- Files

OSErr Unite::Write(TKorFile* file) const {
    // Elements of a braced list are evaluated from left to right, which fixes the order in the
    // file, and a failure does not stop the later ones. Read lists the same fields in the same
    // order, so a change here must be made there.
    OSErr err = OrErr({fPattern.Write(file), fEndText.Write(file), fSubText.Write(file),
                       fUnitText.Write(file), fLargeText.Write(file), fMultiplier.Write(file),
                       fSubPerUnit.Write(file), fUnitPerLarge.Write(file), fSubSize.Write(file),
                       fDenominator.Write(file), file->Write(&fType)});
    for (uint8_t flag : fFlags)
        err = OSErr(err | file->Write(&flag));
    return err;
}

OSErr Unite::Read(TKorFile* file) {
    OSErr err = OrErr({fPattern.Read(file), fEndText.Read(file), fSubText.Read(file),
                       fUnitText.Read(file), fLargeText.Read(file), fMultiplier.Read(file),
                       fSubPerUnit.Read(file), fUnitPerLarge.Read(file), fSubSize.Read(file),
                       fDenominator.Read(file), file->Read(&fType)});
    // The codes are joined bitwise, so only zero or nonzero is meaningful; after an error the unit
    // may be partly replaced.
    for (uint8_t& flag : fFlags)
        err = OSErr(err | file->Read(&flag));
    return err;
}
