/*
 * Two check boxes that mirror data owned elsewhere: each keeps only a raw pointer, so the data
 * must live as long as the control stays bound to it. Init shows the current state; an event from
 * the box itself then writes the state back before the callback runs, so the callback finds the
 * new value in place. While the pointer is null, nothing is shown or stored.
 */
#include "ui/controles/BCheckBox.h"

#include <cstring>

// ---- BCheckBox

void BCheckBox::Init(unsigned char* value, BCallback callback) {
    fValue = value;
    fCallback = callback;
    RestoreValue();
}

void BCheckBox::RestoreValue() {
    if (fValue) SetValue(*fValue != 0 ? 1 : 0, true);
}

uint8_t BCheckBox::StoreValue() {
    if (!fValue) return 0;
    *fValue = GetValue() != 0 ? 1 : 0;
    return 1;
}

bool BCheckBox::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) {
        // Any event the box sends itself stores; the callback waits for kCheckBoxHit.
        StoreValue();
        if (fCallback && eventNumber == framework::kCheckBoxHit) fCallback(this);
    }
    return TCheckBox::DoEvent(eventNumber, source, event);
}

// ---- BCheckBoxField

namespace {

// The word read or written through a byte copy: the caller's pointer need not be aligned.
template <class W> W LireMot(const void* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <class W> void EcrireMot(void* p, W w) {
    std::memcpy(p, &w, sizeof w);
}

} // namespace

void BCheckBoxField::Init(void* word, int16_t bit, int16_t width, BCallback callback) {
    fWord = word;
    fBit = bit;
    fWidth = width;
    fCallback = callback;
    RestoreValue();
}

void BCheckBoxField::RestoreValue() {
    if (!fWord) return;
    bool on = false;
    // The range test keeps the shift inside the word; a bit or width that fits neither case shows
    // as off.
    if (fWidth == 2 && fBit >= 0 && fBit < 16)
        on = (LireMot<uint16_t>(fWord) >> fBit) & 1u;
    else if (fWidth == 4 && fBit >= 0 && fBit < 32)
        on = (LireMot<uint32_t>(fWord) >> fBit) & 1u;
    SetValue(on ? 1 : 0, true);
}

uint8_t BCheckBoxField::StoreValue() {
    if (!fWord) return 0;
    const bool on = GetValue() != 0;
    if (fWidth == 2 && fBit >= 0 && fBit < 16) {
        uint16_t w = LireMot<uint16_t>(fWord);
        // For bit 3 the mask is 0x0008: 0x00F0 becomes 0x00F8 when on and goes back to 0x00F0 when
        // off, the other 15 bits untouched.
        const uint16_t mask = uint16_t(1u << fBit);
        w = on ? uint16_t(w | mask) : uint16_t(w & ~mask);
        EcrireMot(fWord, w);
    } else if (fWidth == 4 && fBit >= 0 && fBit < 32) {
        uint32_t w = LireMot<uint32_t>(fWord);
        const uint32_t mask = 1u << fBit;
        w = on ? (w | mask) : (w & ~mask);
        EcrireMot(fWord, w);
    }
    return 1;
}

bool BCheckBoxField::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) {
        StoreValue();
        if (fCallback && eventNumber == framework::kCheckBoxHit) fCallback(this);
    }
    return TCheckBox::DoEvent(eventNumber, source, event);
}
