#pragma once
// Formatting of message texts with their arguments, checked. A message's conversions (printf's:
// %d %i %u %o %x %X %c for integers, %f %F %e %E %g %G for reals, %s for texts, with flags,
// width and precision; length modifiers such as the 'l' of "%ld" are accepted and ignored) are
// matched one by one against the arguments given: a conversion whose argument is missing or of
// another kind, or that the formatter does not take ("%n", "%p", '*' widths, widths or
// precisions above 999), is written as it stands, and surplus arguments are left out. So no
// message text can make the formatting read what was not given.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class KorFormatArg {
public:
    enum Kind { kInteger, kReal, kText };

    template <class T>
    requires std::is_integral_v<T> KorFormatArg(T v)
        : fKind(kInteger), fInteger(int64_t(v)), fWide(sizeof(T) > 4) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= 8) fInteger = int64_t(uint64_t(v));
    }
    KorFormatArg(double v) : fKind(kReal), fReal(v) {}
    KorFormatArg(float v) : fKind(kReal), fReal(v) {}
    KorFormatArg(const char* s) : fKind(kText), fText(s ? s : "") {}
    KorFormatArg(std::string_view s) : fKind(kText), fText(s) {}
    KorFormatArg(const std::string& s) : fKind(kText), fText(s) {}

    Kind GetKind() const { return fKind; }
    int64_t GetInteger() const { return fInteger; }
    // The value of an unsigned conversion: the 32 low bits of a value of 32 bits or fewer (a
    // long of the system is 32 bits), all 64 otherwise.
    uint64_t GetUnsigned() const { return fWide ? uint64_t(fInteger) : uint32_t(fInteger); }
    double GetReal() const { return fReal; }
    std::string_view GetText() const { return fText; }

private:
    Kind fKind;
    int64_t fInteger = 0;
    bool fWide = false;
    double fReal = 0;
    std::string_view fText;
};

// How reals are written: with the decimal separator shown to the user (EValue::DecimalShown:
// messages, alerts, the message line) or with a point (the program's own files and logs).
enum class KorDecimal { kUser, kPoint };

// The format with the arguments, at most limit characters (longer results are cut).
std::string KorFormat(std::string_view format, std::initializer_list<KorFormatArg> args,
                      size_t limit = 255, KorDecimal decimal = KorDecimal::kUser);
