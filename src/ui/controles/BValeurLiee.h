#pragma once
// The protocol every control bound to a value follows: binding remembers the value (not owned:
// the window's owner keeps it alive while the window is open) and an optional callback, and
// shows the value; StoreValue copies what the control shows into the value; RestoreValue shows
// the value again after it changed elsewhere; after each change by the user the control stores
// and calls the callback with itself. A control never bound stores and shows nothing of its own.

#include <cstdint>

// A control's callback: receives the control that called it.
using BCallback = void (*)(void*);

class BValeurLiee {
public:
    virtual ~BValeurLiee() = default;
    // Copies the control's state into the bound value; true when something was stored.
    virtual uint8_t StoreValue() = 0;
    // Shows the bound value.
    virtual void RestoreValue() = 0;
};
