#pragma once
// Numbers and the locale. The program reads and writes its own numbers (files, reports, the
// text of drawn labels, typed values once their separator is normalised) in the "C" locale,
// whatever the process's locale; the user sees them with the decimal separator of the user's
// locale, which only the interface asks for (DecimalSeparator).

#include <cstdarg>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace platform::system {

// The decimal separator of the user's locale (LC_NUMERIC / LANG from the environment), "." when
// the locale cannot be had.
std::string DecimalSeparator();

// Tests: a fixed separator until called again with an empty optional.
void OverrideDecimalSeparator(std::optional<std::string> separator);

// The toolkit sets the process's locale from the environment when its application object is
// made, which makes the standard library read and write numbers with the user's separator: this
// puts the numeric category back to "C". Called right after the application object is made.
void KeepCNumericLocale();

// The standard library's formatted output and input, and strtod, in the "C" locale whatever the
// process's locale is (the calling thread's locale is switched for the call only).
int SnprintfC(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int VsnprintfC(char* buffer, size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int SscanfC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
double StrtodC(const char* text, char** end);
// strftime in the "C" locale: the program's own dates (journal, logs, file notes) are the same
// whatever the user's locale.
size_t StrftimeC(char* buffer, size_t size, const char* format, const std::tm* time);

} // namespace platform::system
