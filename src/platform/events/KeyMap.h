#pragma once
// The state of the keyboard by physical key code, as 16 bytes: byte k holds key codes 8k to
// 8k + 7, key code 8k + b in bit b. The event loop records key presses and releases here;
// tests set keys directly.

#include <array>
#include <cstdint>

namespace platform::events {

using KeyMap = std::array<uint8_t, 16>;

// Key codes of the keys the system polls or names.
enum KeyCode : int {
    kKeyTab = 48,
    kKeySpace = 49,
    kKeyDelete = 51,
    kKeyEscape = 53,
    kKeyCommand = 55,
    kKeyShift = 56,
    kKeyOption = 58,
    kKeyControl = 59,
    kKeyLeftArrow = 123,
    kKeyRightArrow = 124,
    kKeyDownArrow = 125,
    kKeyUpArrow = 126,
};

KeyMap GetKeyMap();
void SetKeyDown(int code, bool down);
bool IsKeyDown(int code);
void ReleaseAllKeys();

} // namespace platform::events
