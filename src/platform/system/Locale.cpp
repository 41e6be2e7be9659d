/*
 * Keeps number and date text independent of the user's locale, and looks up the user's decimal
 * separator separately. Functions that have a variant taking a locale are given a shared "C"
 * locale; the printf and scanf families instead run while the thread is switched to it.
 */
#include "platform/system/Locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

#include <utility>

namespace platform::system {
namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> separator;
    return separator;
}

// Made once and kept, because threads may be using it at any time. It is null if creation failed,
// and callers then fall back to the current locale.
locale_t LocaleC() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// The calling thread in the "C" locale while it lives.
class ScopeC {
public:
    // uselocale affects only the calling thread and returns the locale it had, which the
    // destructor puts back. A null value means no switch took place, so nothing is restored.
    ScopeC() : fAvant(LocaleC() ? uselocale(LocaleC()) : locale_t(0)) {}
    ~ScopeC() {
        if (fAvant) uselocale(fAvant);
    }
    ScopeC(const ScopeC&) = delete;
    ScopeC& operator=(const ScopeC&) = delete;

private:
    locale_t fAvant;
};

} // namespace

std::string DecimalSeparator() {
    if (Override()) return *Override();
    // The process itself stays in the C locale; the user's locale is only consulted here.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (user == locale_t(0)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // Copied before the locale is freed, since the radix string belongs to it.
    std::string separator = radix && *radix ? radix : ".";
    freelocale(user);
    return separator;
}

void OverrideDecimalSeparator(std::optional<std::string> separator) {
    Override() = std::move(separator);
}

// Changes the numeric category only, leaving the others as the environment set them.
void KeepCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

int VsnprintfC(char* buffer, size_t size, const char* format, va_list args) {
    ScopeC c;
    return std::vsnprintf(buffer, size, format, args);
}

size_t StrftimeC(char* buffer, size_t size, const char* format, const std::tm* time) {
    if (LocaleC()) return strftime_l(buffer, size, format, time, LocaleC());
    return std::strftime(buffer, size, format, time);
}

int SnprintfC(char* buffer, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = VsnprintfC(buffer, size, format, args);
    va_end(args);
    return n;
}

int SscanfC(const char* text, const char* format, ...) {
    ScopeC c;
    va_list args;
    va_start(args, format);
    const int n = std::vsscanf(text, format, args);
    va_end(args);
    return n;
}

double StrtodC(const char* text, char** end) {
    if (LocaleC()) return strtod_l(text, end, LocaleC());
    return std::strtod(text, end);
}

} // namespace platform::system
