#pragma once
// Check boxes bound to a byte ('bchk': 0 off, anything else on) or to one bit of a 16- or 32-bit
// word ('bckf'): each press stores into the bound data, then calls the callback.

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"

class BCheckBox : public TCheckBox, public BValeurLiee {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bchk"); }
    // Binds and shows the byte.
    void Init(unsigned char* value, BCallback callback);
    unsigned char* GetBound() const { return fValue; }
    void RestoreValue() override;
    // 1 or 0 into the byte; false when unbound.
    uint8_t StoreValue() override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    unsigned char* fValue = nullptr;
    BCallback fCallback = nullptr;
};

class BCheckBoxField : public TCheckBox, public BValeurLiee {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bckf"); }
    // The bit of the word (width 2: a 16-bit word, 4: a 32-bit word; another width shows off and
    // stores nothing).
    void Init(void* word, int16_t bit, int16_t width, BCallback callback);
    void RestoreValue() override;
    // Sets or clears the bit alone; true when bound.
    uint8_t StoreValue() override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    void* fWord = nullptr;
    int16_t fWidth = 0;
    int16_t fBit = 0;
    BCallback fCallback = nullptr;
};
