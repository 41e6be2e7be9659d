#pragma once
// The main screen as the application asks about it: its pixel depth in bits. Without a
// graphical session (tests, batch work) the depth is 32. Tests set a depth of their own.

#include <cstdint>
#include <optional>

namespace platform::system {

int16_t MainScreenDepth();
// Tests: a fixed depth until called again with an empty optional.
void OverrideMainScreenDepth(std::optional<int16_t> depth);

} // namespace platform::system
