#pragma once
// The simple controls: a button that calls its callback ('bbut'), a slider bound to an integer
// or to a real on a logarithmic scale ('bsli'), the up-down arrows of a number field ('budc'),
// and a static text that cycles through a string list ('bcst').

#include "ui/controles/BValeurLiee.h"

#include "platform/framework/Controls.h"

class EValue;

class BButton : public TButton {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bbut"); }
    void Init(BCallback callback) { fCallback = callback; }
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    BCallback fCallback = nullptr;
};

// An integer (kind 2) runs over its limits; any other value over -50..50 on a logarithmic scale:
// position = trunc(10 ln(value)), value = exp(position / 10) within its limits.
class BSlider : public TSlider, public BValeurLiee {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("bsli"); }
    void Init(EValue* value, BCallback callback);
    EValue* GetEValue() const { return fValue; }
    void RestoreValue() override;
    uint8_t StoreValue() override;
    bool DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) override;

private:
    EValue* fValue = nullptr;
    BCallback fCallback = nullptr;
};

// The framework's up-down arrows; its value and callback are bound by nothing.
class BUpDownControl : public TUpDownControl {
public:
    int32_t GetStandardSignature() const override { return framework::FourChar("budc"); }

private:
    EValue* fValue = nullptr;
    BCallback fCallback = nullptr;
};

// Shows the strings of its string list one after the other, one each period (in seconds), back
// to the first after the first empty string. The time of the last change is shared by all such
// texts. The list and the period come from the template (strlist, period).
class BChangeStaticText : public TStaticText {
public:
    BChangeStaticText();
    ~BChangeStaticText() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("bcst"); }
    void ReadFields(const framework::TemplateView& fields) override;
    void DoPostCreate(TEventHandler* document) override;
    // Changes the text when a period has passed; always wants more idle passes.
    bool DoIdle(IdlePhase phase) override;
    int16_t GetNextIndex() const { return fNext; }
    // Tests: the shared time of the last change.
    static void ResetLastChange();

private:
    int16_t fList = 0;
    int16_t fNext = 1;
    int32_t fPeriod = 1;
};
