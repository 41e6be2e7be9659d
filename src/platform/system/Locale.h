#pragma once
// The user's locale as the system's number texts need it.

#include <optional>
#include <string>

namespace platform::system {

// The decimal separator of the user's locale (LC_NUMERIC / LANG from the environment), "." when
// the locale cannot be had.
std::string DecimalSeparator();

// Tests: a fixed separator until called again with an empty optional.
void OverrideDecimalSeparator(std::optional<std::string> separator);

} // namespace platform::system
