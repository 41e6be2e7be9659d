/*
 * Converts single numbers and short texts to and from what the user sees, within limits that each
 * value carries. Typed text enters through SetStr: reals are parsed with the shown separator,
 * integers are parsed as reals, clamped and truncated, and strings are fitted to their length
 * limits. Get goes the other way after checking the tag in fFlags. DecimalShown ties the reals to
 * the unit shared by the lengths, so changing that unit changes how they are read and written.
 * Read and Write move the value and limits but not the flags, so the tag must come from a
 * constructor or Init.
 */
#include "foundation/EValue.h"

#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"

#include "platform/system/Locale.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// ---- Class-wide constants and settings

const double EValue::gMinAbsReel = -std::numeric_limits<double>::infinity();
const double EValue::gMaxAbsReel = std::numeric_limits<double>::infinity();
const double EValue::gEpsilonAbsReel = 1.0842021724855044e-19; // 2^-63
const double EValue::gMinAbsLong = -2147483648.0;
const double EValue::gMaxAbsLong = 2147483647.0;
const double EValue::gEpsilonAbsLong = 1;
const double EValue::gMinAbsULong = 0;
const double EValue::gMaxAbsULong = 4294967295.0;
const double EValue::gEpsilonAbsULong = 1;
const double EValue::gMinAbsShort = -32768.0;
const double EValue::gMaxAbsShort = 32767.0;
const double EValue::gEpsilonAbsShort = 1;
const double EValue::gMinAbsUShort = 0;
const double EValue::gMaxAbsUShort = 65535.0;
const double EValue::gEpsilonAbsUShort = 1;
const double EValue::gMinAbsStr = 0;
// One less than kTextSize, which leaves room for the terminating zero in the longest text.
const double EValue::gMaxAbsStr = 2047.0;
const double EValue::gEpsilonAbsStr = 1;

uint8_t EValue::gUseVirgule = 1;

// Holds whatever was last written through an index out of range, so its content means nothing to a
// reader.
char EVStr::gTrashChar = 0;

namespace {

// The decimal comma applies while the separator shown is a comma.
bool UseComma() {
    return EValue::DecimalShown() == ',';
}

// Parses the start of a text as a real with the kind's input format; false when it does not
// begin with a number (the value is then kept).
bool ParseReal(std::string_view text, const char* format, double& value) {
    // A string_view need not end with a zero, which sscanf requires, hence the copy; anything
    // after an embedded zero is dropped.
    std::string copy(text.substr(0, text.find('\0')));
    double parsed = 0;
    // Read in the C locale: the process's numeric locale must not decide what a point means.
    if (platform::system::SscanfC(copy.c_str(), format, &parsed) != 1 || std::isnan(parsed))
        return false;
    // What follows the number is ignored, so "12 cm" gives 12. The caller's value is written only
    // here, after a successful parse.
    value = parsed;
    return true;
}

// Clamped to [lower, upper]: above upper gives upper, else below lower gives lower.
double Clamp(double v, double lower, double upper) {
    // NaN fails both tests and comes back unchanged, so callers that need an integer still have to
    // deal with it.
    if (v > upper) return upper;
    if (v < lower) return lower;
    return v;
}

// Truncated toward zero to the integer type, saturated at its range so that every input stays
// defined.
template <class T> T Truncate(double v) {
    // NaN would pass both range tests below and reach the cast, which is undefined for it.
    // Otherwise the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(v)) return 0;
    if (v <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (v >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(v);
}

// The integer kinds' limits: cut to the kind's range (with the flags that say so), then
// truncated to its width.
template <class T>
int32_t SetIntegerLimits(double lower, double upper, double minAbs, double maxAbs, uint32_t& flags,
                         T& min, T& max) {
    // Written as a negation so that NaN limits are refused along with equal or reversed ones.
    if (!(lower < upper)) return -1;
    // Limits of -40000 and 100 on an EShort become -32768 and 100 with kLowerCut set. The flag
    // stays until Init or a successful typed read resets the word.
    if (lower < minAbs) {
        lower = minAbs;
        flags |= EValue::kLowerCut;
    }
    if (upper > maxAbs) {
        upper = maxAbs;
        flags |= EValue::kUpperCut;
    }
    min = Truncate<T>(lower);
    max = Truncate<T>(upper);
    return 0;
}

// The integer kinds' text: parsed as a real, clamped to the limits, truncated to the width.
template <class T>
uint8_t SetIntegerStr(std::string_view text, const char* format, T& value, T min, T max) {
    double parsed = 0;
    if (!ParseReal(text, format, parsed)) return 0;
    T before = value;
    // Clamping happens on the double, before narrowing, so 70000 typed into an EShort gives its
    // upper limit instead of a wrapped number. With limits 0 and 10, "12.7" gives 10 and "3.9"
    // gives 3. No comma is converted here, so "3,9" also gives 3.
    value = Truncate<T>(Clamp(parsed, double(min), double(max)));
    return value != before;
}

template <class T> std::string Formatted(const char* format, T value) {
    char text[64];
    // A negative count reports a formatting error and yields an empty text. The longest 32-bit
    // integer takes 11 characters, well within the buffer.
    int n = platform::system::SnprintfC(text, sizeof text, format, value);
    return std::string(text, n > 0 ? size_t(n) : 0);
}

} // namespace

// ---- EValue

char EValue::DecimalShown() {
    if (!gUseVirgule) return '.';
    // The lengths write their unit's separator whatever the locale: the other numbers follow
    // it, so that a dialog never shows "12,5" and "0.13" side by side.
    if (const char unit = ELBDD::GetUnit()->DecimalSeparator()) return unit;
    return platform::system::DecimalSeparator() == "," ? ',' : '.';
}

std::string EValue::WithDecimalShown(std::string text) {
    // Replaces every point, so the text must be a single number without other punctuation.
    if (DecimalShown() == ',') std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

EValue::~EValue() {
    fFlags = 0;
}

uint32_t EValue::Init() {
    fFlags = 0;
    return kWrongKind;
}

uint8_t EValue::SetStr(std::string_view) {
    return 0;
}

uint8_t EValue::SetUniStr(std::string_view utf8) {
    // Goes through the virtual SetStr, so each kind gets Unicode input from its own text rules
    // without overriding this method.
    return SetStr(platform::text::Utf8ToMacRoman(utf8));
}

int32_t EValue::SetLimits(double, double) {
    return 0;
}

double EValue::Min() const {
    return 0;
}
double EValue::Max() const {
    return 0;
}
double EValue::Epsilon() const {
    return 2147483647;
}
double EValue::MinAbs() const {
    return 0;
}
double EValue::MaxAbs() const {
    return 0;
}
double EValue::EpsilonAbs() const {
    return 2147483647;
}

uint32_t EValue::Get(std::string&) const {
    return kWrongKind;
}

std::string EValue::GetUniString() const {
    return {};
}

uint8_t EValue::InitStr(std::string_view text) {
    // Init puts the default limits back before the text is judged, so limits set earlier do not
    // apply. The answer compares with the value Init left: "0" on an ELong answers 0 even if it
    // held 5 before.
    Init();
    return SetStr(text);
}

bool EValue::TypedRead(uint32_t tag) {
    // Only the low 16 bits are compared, so earlier error or cut flags do not block a read, and a
    // match clears them. This write to fFlags is why the conversion operators are not const.
    if ((fFlags & 0xFFFF) == tag) {
        fFlags = tag;
        return true;
    }
    fFlags |= kWrongKind;
    return false;
}

// ---- EReel

EReel::EReel() : EValue(kTagReel), fMin(gMinAbsReel), fMax(gMaxAbsReel) {}
EReel::EReel(double value)
    : EValue(kTagReel), fValue(value), fMin(gMinAbsReel), fMax(gMaxAbsReel) {}
EReel::EReel(uint32_t tag, double value)
    : EValue(tag), fValue(value), fMin(gMinAbsReel), fMax(gMaxAbsReel) {}

uint32_t EReel::Init() {
    fFlags = kTagReel;
    fValue = 0;
    fMin = gMinAbsReel;
    fMax = gMaxAbsReel;
    return 0;
}

bool EReel::ParseText(std::string_view text, double& value) {
    // While the separator shown is a comma, the caller's commas are read as points.
    std::string copy(text);
    // "12,5" becomes "12.5", and a typed point still works. Grouping is not understood: "1,234.5"
    // becomes "1.234.5" and reads as 1.234.
    if (UseComma()) std::replace(copy.begin(), copy.end(), ',', '.');
    return ParseReal(copy, gInValReel, value);
}

std::string EReel::Shown(double value) {
    if (value == 0) return "0"; // -0 too: the sign of a zero means nothing to the user
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // The shortest digits that read back as the same double (the conversion does not depend
    // on any locale), in plain decimals where they read well, with an exponent beyond.
    const double magnitude = std::fabs(value);
    // 0.0001 is still written in plain decimals, while 0.00009 gives "9e-05" and 1e15 gives
    // "1e+15". These bounds also keep the plain form short enough for the buffer below.
    const std::chars_format format = magnitude >= 1e-4 && magnitude < 1e15
                                         ? std::chars_format::fixed
                                         : std::chars_format::scientific;
    char buffer[64];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (end.ec != std::errc()) return "0";
    return WithDecimalShown(std::string(buffer, end.ptr));
}

void EReel::FormatText(double value, std::string& text) {
    text = Shown(value);
}

void EReel::FormatSixDecimals(double value, std::string& text) {
    // The largest finite double has 309 digits before the point; with sign, point and six decimals
    // that makes 317 characters.
    char buffer[512];
    // The cast is required: the format's L modifier makes the function fetch a long double, and
    // passing a plain double would be undefined.
    int n = platform::system::SnprintfC(buffer, sizeof buffer, gOutValReel, (long double)value);
    text.assign(buffer, n > 0 ? std::min(size_t(n), sizeof buffer - 1) : 0);
    // Without a point there is nothing to trim, as with "inf". "22.500000" becomes "22.5",
    // "45.000000" passes through "45." to "45", and a tiny negative value ends as "-0", turned
    // into "0".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        if (text == "-0") text = "0";
    }
    // The separator is changed last because the trimming above looks for a point.
    text = WithDecimalShown(std::move(text));
}

uint8_t EReel::SetStr(std::string_view text) {
    double parsed = 0;
    if (!ParseText(text, parsed)) return 0;
    // A text that reads as the value keeps it as it is (a -0 shown as "0" stays -0, so that
    // the record written afterwards is the same byte for byte).
    if (parsed == fValue) return 0;
    // Stored without clamping; Set is the method that applies fMin and fMax.
    fValue = parsed;
    return 1;
}

int32_t EReel::SetLimits(double lower, double upper) {
    // NaN limits are refused as well. Accepted limits do not move a value already outside them;
    // the next Set clamps only what it is given.
    if (!(lower < upper)) return -1;
    fMin = lower;
    fMax = upper;
    return 0;
}

uint32_t EReel::Get(std::string& text) const {
    // The test is for this exact tag, so the kinds derived from EReel with tags of their own need
    // their own Get.
    if (GetTag() != kTagReel) return kWrongKind;
    FormatText(fValue, text);
    return 0;
}

OSErr EReel::Read(TKorFile* file) {
    // A braced list is evaluated left to right, which fixes the file order as value, lower, upper;
    // Write must keep the same order. All three reads run even when the first one fails.
    return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
}

OSErr EReel::Write(TKorFile* file) const {
    return OrErr({file->Write(&fValue), file->Write(&fMin), file->Write(&fMax)});
}

EReel::operator double() {
    return TypedRead(kTagReel) ? fValue : 0;
}

int32_t EReel::Set(double value) {
    fValue = Clamp(value, fMin, fMax);
    return 0;
}

// ---- ELong

ELong::ELong() : EValue(kTagLong), fMin(INT32_MIN), fMax(INT32_MAX) {}
ELong::ELong(int32_t value) : EValue(kTagLong), fValue(value), fMin(INT32_MIN), fMax(INT32_MAX) {}

uint32_t ELong::Init() {
    fFlags = kTagLong;
    fValue = 0;
    fMin = INT32_MIN;
    fMax = INT32_MAX;
    return 0;
}

uint8_t ELong::SetStr(std::string_view text) {
    return SetIntegerStr(text, gInValLong, fValue, fMin, fMax);
}

int32_t ELong::SetLimits(double lower, double upper) {
    // fFlags goes by reference so that the shared helper can record a cut limit in this object.
    return SetIntegerLimits(lower, upper, gMinAbsLong, gMaxAbsLong, fFlags, fMin, fMax);
}

uint32_t ELong::Get(std::string& text) const {
    if (GetTag() != kTagLong) return kWrongKind;
    text = Formatted(gOutValLong, fValue);
    return 0;
}

OSErr ELong::Read(TKorFile* file) {
    return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
}

OSErr ELong::Write(TKorFile* file) const {
    return OrErr({file->Write(&fValue), file->Write(&fMin), file->Write(&fMax)});
}

ELong::operator int32_t() {
    return TypedRead(kTagLong) ? fValue : 0;
}

int32_t ELong::Set(int32_t value) {
    fValue = value > fMax ? fMax : value < fMin ? fMin : value;
    return 0;
}

// ---- EULong

EULong::EULong() : EValue(kTagLong), fMin(0), fMax(UINT32_MAX) {}
// The tag is the one ELong uses, so a tag test cannot tell signed from unsigned; the C++ type
// decides how the 32 bits are read.
EULong::EULong(uint32_t value) : EValue(kTagLong), fValue(value), fMin(0), fMax(UINT32_MAX) {}

uint32_t EULong::Init() {
    fFlags = kTagLong;
    fValue = 0;
    fMin = 0;
    fMax = UINT32_MAX;
    return 0;
}

uint8_t EULong::SetStr(std::string_view text) {
    return SetIntegerStr(text, gInValULong, fValue, fMin, fMax);
}

int32_t EULong::SetLimits(double lower, double upper) {
    // A negative lower limit is raised to 0 and flagged: -1 and 10 become 0 and 10 with kLowerCut.
    return SetIntegerLimits(lower, upper, gMinAbsULong, gMaxAbsULong, fFlags, fMin, fMax);
}

uint32_t EULong::Get(std::string& text) const {
    if (GetTag() != kTagLong) return kWrongKind;
    text = Formatted(gOutValULong, fValue);
    return 0;
}

OSErr EULong::Read(TKorFile* file) {
    return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
}

OSErr EULong::Write(TKorFile* file) const {
    return OrErr({file->Write(&fValue), file->Write(&fMin), file->Write(&fMax)});
}

EULong::operator uint32_t() {
    return TypedRead(kTagLong) ? fValue : 0;
}

int32_t EULong::Set(uint32_t value) {
    fValue = value > fMax ? fMax : value < fMin ? fMin : value;
    return 0;
}

// ---- EShort

EShort::EShort() : EValue(kTagShort), fMin(INT16_MIN), fMax(INT16_MAX) {}
EShort::EShort(int16_t value)
    : EValue(kTagShort), fValue(value), fMin(INT16_MIN), fMax(INT16_MAX) {}

uint32_t EShort::Init() {
    fFlags = kTagShort;
    fValue = 0;
    fMin = INT16_MIN;
    fMax = INT16_MAX;
    return 0;
}

uint8_t EShort::SetStr(std::string_view text) {
    return SetIntegerStr(text, gInValShort, fValue, fMin, fMax);
}

int32_t EShort::SetLimits(double lower, double upper) {
    return SetIntegerLimits(lower, upper, gMinAbsShort, gMaxAbsShort, fFlags, fMin, fMax);
}

uint32_t EShort::Get(std::string& text) const {
    if (GetTag() != kTagShort) return kWrongKind;
    // Widened to match the int that the %d format expects.
    text = Formatted(gOutValShort, int(fValue));
    return 0;
}

OSErr EShort::Read(TKorFile* file) {
    return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
}

OSErr EShort::Write(TKorFile* file) const {
    return OrErr({file->Write(&fValue), file->Write(&fMin), file->Write(&fMax)});
}

EShort::operator int16_t() {
    return TypedRead(kTagShort) ? fValue : 0;
}

int32_t EShort::Set(int16_t value) {
    fValue = value > fMax ? fMax : value < fMin ? fMin : value;
    return 0;
}

// ---- EUShort

EUShort::EUShort() : EValue(kTagShort), fMin(0), fMax(UINT16_MAX) {}
EUShort::EUShort(uint16_t value) : EValue(kTagShort), fValue(value), fMin(0), fMax(UINT16_MAX) {}

uint32_t EUShort::Init() {
    fFlags = kTagShort;
    fValue = 0;
    fMin = 0;
    fMax = UINT16_MAX;
    return 0;
}

uint8_t EUShort::SetStr(std::string_view text) {
    return SetIntegerStr(text, gInValUShort, fValue, fMin, fMax);
}

int32_t EUShort::SetLimits(double lower, double upper) {
    return SetIntegerLimits(lower, upper, gMinAbsUShort, gMaxAbsUShort, fFlags, fMin, fMax);
}

uint32_t EUShort::Get(std::string& text) const {
    if (GetTag() != kTagShort) return kWrongKind;
    // An int holds the whole unsigned 16-bit range, so 65535 prints as such and not as -1.
    text = Formatted(gOutValUShort, int(fValue));
    return 0;
}

OSErr EUShort::Read(TKorFile* file) {
    return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
}

OSErr EUShort::Write(TKorFile* file) const {
    return OrErr({file->Write(&fValue), file->Write(&fMin), file->Write(&fMax)});
}

EUShort::operator uint16_t() {
    return TypedRead(kTagShort) ? fValue : 0;
}

int32_t EUShort::Set(uint16_t value) {
    fValue = value > fMax ? fMax : value < fMin ? fMin : value;
    return 0;
}

// ---- EVStr

EVStr::EVStr() : EValue(kTagStr), fText{}, fMinLength(0), fMaxLength(2047) {}

EVStr::EVStr(std::string_view text) : EVStr() {
    // The delegated constructor has already set the fields. Virtual calls made during construction
    // reach EVStr's own Init and SetStr, not an override in a derived class.
    InitStr(text);
}

uint32_t EVStr::Init() {
    fFlags = kTagStr;
    // The whole buffer is cleared, not just its first byte, because Write stores all of it and
    // stale bytes would reach the file.
    std::memset(fText, 0, sizeof fText);
    fMinLength = 0;
    fMaxLength = 2047;
    return 0;
}

uint8_t EVStr::SetStr(std::string_view text) {
    char before[kTextSize];
    std::memcpy(before, fText, sizeof before);
    // find answers npos when there is no zero, and min then gives the full size.
    size_t n = std::min(text.find('\0'), text.size());
    // A text that is too long is cut to its first fMaxLength characters. That limit never exceeds
    // 2047, so the terminating zero still falls inside the buffer.
    if (n > fMaxLength) {
        std::memcpy(fText, text.data(), fMaxLength);
        fText[fMaxLength] = 0;
    } else if (n < fMinLength) {
        // A text that is too short is replaced, not padded: with a minimum of 3, "ab" becomes
        // "000".
        std::memset(fText, '0', fMinLength);
        fText[fMinLength] = 0;
    } else {
        std::memcpy(fText, text.data(), n);
        fText[n] = 0;
    }
    return std::strcmp(fText, before) != 0;
}

int32_t EVStr::SetLimits(double lower, double upper) {
    // Only the limits change; a text already stored keeps its length until the next SetStr.
    return SetIntegerLimits(lower, upper, gMinAbsStr, gMaxAbsStr, fFlags, fMinLength, fMaxLength);
}

uint32_t EVStr::Get(std::string& text) const {
    if (GetTag() != kTagStr) return kWrongKind;
    text = Text();
    return 0;
}

std::string_view EVStr::Text() const {
    // The bounded scan stops at the end of the buffer even if no zero is found.
    return std::string_view(fText, strnlen(fText, sizeof fText));
}

OSErr EVStr::Read(TKorFile* file) {
    int32_t length = kTextSize;
    OSErr err = file->Read(fText, &length);
    err = OrErr({err, file->Read(&fMinLength), file->Read(&fMaxLength)});
    // A damaged file cannot leave the text unterminated or its limits beyond the buffer.
    fText[kTextSize - 1] = 0;
    fMinLength = std::min(fMinLength, uint16_t(gMaxAbsStr));
    fMaxLength = std::min(fMaxLength, uint16_t(gMaxAbsStr));
    return err;
}

OSErr EVStr::Write(TKorFile* file) const {
    int32_t length = kTextSize;
    return OrErr({file->Write(fText, &length), file->Write(&fMinLength), file->Write(&fMaxLength)});
}

char& EVStr::operator[](int i) {
    // The bound is the maximum length, not the current one. Index fMaxLength itself is allowed,
    // being the place of the terminating zero in a full text, and it is at most 2047.
    if (i < 0 || i > fMaxLength) return gTrashChar;
    return fText[i];
}
