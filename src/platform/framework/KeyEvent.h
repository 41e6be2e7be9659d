#pragma once
// Keys as the framework hands them on. Modifiers are the Mac ones, mapped from the toolkit's:
// Shift = Shift, Option = Alt, Command = Ctrl, and Control = Meta (only the command-key table
// tells Command from Control).

#include <cstdint>

struct Modifiers {
    bool shift = false;
    bool option = false;
    bool control = false;
    bool command = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct KeyEvent {
    uint8_t macChar = 0; // the character (Mac Roman); letters in lower case for command keys
    int32_t qtKey = 0;
    Modifiers mods;
    bool autoRepeat = false;
};
