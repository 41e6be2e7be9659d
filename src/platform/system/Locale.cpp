#include "platform/system/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <utility>

namespace platform::system {
namespace {
std::optional<std::string>& Override() {
    static std::optional<std::string> separator;
    return separator;
}
} // namespace

std::string DecimalSeparator() {
    if (Override()) return *Override();
    // The process itself stays in the C locale; the user's locale is only consulted here.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (user == locale_t(0)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = radix && *radix ? radix : ".";
    freelocale(user);
    return separator;
}

void OverrideDecimalSeparator(std::optional<std::string> separator) {
    Override() = std::move(separator);
}

} // namespace platform::system
