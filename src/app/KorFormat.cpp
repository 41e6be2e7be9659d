/*
 * Expands a printf-style format in one pass from left to right: plain characters are copied, while
 * a conversion is parsed, paired with the next argument and rebuilt as a directive of its own. The
 * length modifiers of the text are dropped and one matching the passed C++ type is put in where
 * needed, so directive and value agree. Append then formats that single value, and a conversion
 * that fails a check is copied as written.
 */
#include "app/KorFormat.h"

#include "foundation/EValue.h"

#include "platform/system/Locale.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// One conversion formatted with the standard library, its argument's kind checked by the
// caller; false when the library refuses it.
// Formatted in the C locale, whatever the process's locale.
template <class V> bool Append(std::string& out, const std::string& directive, V value) {
    namespace sys = platform::system;
    // The first call has no buffer and only measures; the second writes into one with room for the
    // terminating null, which is not appended.
    int n = sys::SnprintfC(nullptr, 0, directive.c_str(), value);
    if (n < 0) return false;
    std::vector<char> buffer(size_t(n) + 1);
    sys::SnprintfC(buffer.data(), buffer.size(), directive.c_str(), value);
    out.append(buffer.data(), size_t(n));
    return true;
}

} // namespace

std::string KorFormat(std::string_view format, std::initializer_list<KorFormatArg> args,
                      size_t limit, KorDecimal decimal) {
    std::string out;
    const KorFormatArg* next = args.begin();
    size_t i = 0;
    while (i < format.size() && out.size() < limit) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        size_t j = i + 1;
        std::string flags;
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string::npos)
            flags += format[j++];
        bool acceptable = true;
        // Reads on past a fourth digit although the directive is then refused, so that the copy of
        // it as written is whole.
        auto digits = [&] {
            std::string text;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                text += format[j++];
                if (text.size() > 3) acceptable = false; // above 999
            }
            return text;
        };
        const std::string width = digits();
        bool hasPrecision = false;
        std::string precision;
        if (j < format.size() && format[j] == '.') {
            ++j;
            hasPrecision = true;
            precision = digits();
        }
        while (j < format.size() &&
               std::string_view("hlLqjzt").find(format[j]) != std::string::npos)
            ++j;
        // The format ends inside a directive: "50%" or "%-5" keeps its tail as it stands and takes
        // no argument.
        if (j >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        const char conversion = format[j++];
        const std::string_view written = format.substr(i, j - i);
        // The directive handed to the library: only the flags and the precision that the
        // conversion defines (others are undefined behaviour there).
        auto directive = [&](std::string_view allowedFlags, bool precisionAllowed) {
            std::string s = "%";
            for (char f : flags)
                if (allowedFlags.find(f) != std::string_view::npos) s += f;
            s += width;
            if (hasPrecision) {
                if (!precisionAllowed) acceptable = false;
                s += '.';
                s += precision;
            }
            return s;
        };
        const bool have = next != args.end();
        bool done = false;
        if (have) {
            switch (conversion) {
            case 'd':
            case 'i':
                if (next->GetKind() == KorFormatArg::kInteger) {
                    // The stored integer is 64 bits wide, hence "ll": "%5ld" with 42 becomes
                    // "%5lld" and gives 42 after three spaces.
                    std::string s = directive("-+ 0", true) + "lld";
                    if (acceptable) done = Append(out, s, (long long)next->GetInteger());
                }
                break;
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (next->GetKind() == KorFormatArg::kInteger) {
                    std::string s =
                        directive(conversion == 'u' ? "-0" : "-#0", true) + "ll" + conversion;
                    if (acceptable) done = Append(out, s, (unsigned long long)next->GetUnsigned());
                }
                break;
            case 'c':
                if (next->GetKind() == KorFormatArg::kInteger) {
                    std::string s = directive("-", false) + "c";
                    // Only the low byte is written: 321 gives character 65, "A".
                    if (acceptable) done = Append(out, s, int((unsigned char)next->GetInteger()));
                }
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
                if (next->GetKind() == KorFormatArg::kReal) {
                    std::string s = directive("-+ #0", true) + conversion;
                    // The number is built apart from out, so the change of decimal separator
                    // cannot touch text already written.
                    std::string real;
                    if (acceptable) done = Append(real, s, next->GetReal());
                    if (done && decimal == KorDecimal::kUser)
                        real = EValue::WithDecimalShown(std::move(real));
                    out += real;
                }
                break;
            case 's':
                if (next->GetKind() == KorFormatArg::kText) {
                    std::string s = directive("-", true) + "s";
                    // A string_view need not end with a null, which "%s" relies on; the copy
                    // supplies it.
                    const std::string text(next->GetText());
                    if (acceptable) done = Append(out, s, text.c_str());
                }
                break;
            default:
                break;
            }
            ++next; // each conversion has the argument of its place, formatted or not
        }
        // "%d %s" given "a" and "b" yields "%d b": the mismatched "%d" stays but has used up "a".
        if (!done) out.append(written);
        i = j;
    }
    // A conversion is appended whole and can overshoot the limit that the loop tests only between
    // steps.
    if (out.size() > limit) out.resize(limit);
    return out;
}
