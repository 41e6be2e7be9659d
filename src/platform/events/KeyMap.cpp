/*
 * Keeps the held keys in one shared bitmap; codes outside 0 to 127 are ignored when set and read
 * as up.
 */
#include "platform/events/KeyMap.h"

namespace platform::events {
namespace {
KeyMap gKeys{};
}

KeyMap GetKeyMap() {
    return gKeys;
}

void SetKeyDown(int code, bool down) {
    if (code < 0 || code >= 128) return;
    // Code 53 is bit 5 of byte 6.
    uint8_t bit = uint8_t(1u << (code & 7));
    if (down)
        gKeys[code >> 3] |= bit;
    else
        gKeys[code >> 3] &= uint8_t(~bit);
}

bool IsKeyDown(int code) {
    if (code < 0 || code >= 128) return false;
    return (gKeys[code >> 3] >> (code & 7)) & 1;
}

void ReleaseAllKeys() {
    gKeys.fill(0);
}

} // namespace platform::events
