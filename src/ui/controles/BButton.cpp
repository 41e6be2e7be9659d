/*
 * Links simple controls to callbacks, bound values and idle time. A slider loads its position from
 * an EValue and, on its own events, writes the value back before calling the callback. The
 * changing text registers as an idler after creation and steps through its string list whenever
 * the shared clock allows.
 */
#include "ui/controles/BButton.h"

#include "ui/controles/ValeursEdit.h"

#include "foundation/EValue.h"

#include "platform/events/Clock.h"
#include "platform/framework/TEventLoop.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---- BButton

bool BButton::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    // Only events raised by the button itself fire the callback, and they do so before the base
    // class handles them.
    if (source == this && fCallback) fCallback(this);
    return TButton::DoEvent(eventNumber, source, event);
}

// ---- BSlider

namespace {

constexpr int32_t kLogMin = -50;
constexpr int32_t kLogMax = 50;

// Converting a double outside the int32_t range is undefined in C++, so the ends are tested first:
// 1e12 gives 2147483647, -3.9 gives -3.
int32_t Tronque(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

} // namespace

void BSlider::Init(EValue* value, BCallback callback) {
    // The slider keeps a plain pointer, so the value must outlive its use here.
    fValue = value;
    fCallback = callback;
    RestoreValue();
}

void BSlider::RestoreValue() {
    if (!fValue) return;
    if (ui::Genre(fValue) == EValue::kTagLong) {
        SetLongMinMax(Tronque(fValue->Min()), Tronque(fValue->Max()), false);
        int32_t v = 0;
        ui::LireEntier(fValue, v);
        SetLongValue(v, true);
        return;
    }
    double x = 0;
    ui::LireReel(fValue, x);
    SetLongMinMax(kLogMin, kLogMax, false);
    // A value that is not positive has no logarithm: the slider's lowest position shows it.
    const int32_t position = x > 0 ? Tronque(10 * std::log(x)) : kLogMin;
    // 10 gives trunc(23.03) = 23, which StoreValue turns back into about 9.97; 1000 gives 69 and
    // is held at 50.
    SetLongValue(std::clamp(position, kLogMin, kLogMax), true);
}

uint8_t BSlider::StoreValue() {
    if (!fValue) return 0;
    if (ui::Genre(fValue) == EValue::kTagLong) {
        ui::EcrireEntier(fValue, GetLongValue());
        return 1;
    }
    // Both limits are read before the assignment below replaces the whole object, and SetLimits
    // then puts them back.
    const double lower = fValue->Min();
    const double upper = fValue->Max();
    double x = std::exp(GetLongValue() / 10.0);
    if (x > upper) x = upper;
    if (x < lower) x = lower;
    if (auto* reel = dynamic_cast<EReel*>(fValue); reel && ui::Genre(fValue) == EValue::kTagReel) {
        *reel = EReel(x);
        reel->SetLimits(lower, upper);
    } else {
        // An angle or a length keeps its kind (and so its text): only its number changes.
        ui::EcrireReel(fValue, x);
    }
    return 1;
}

bool BSlider::DoEvent(int32_t eventNumber, TEventHandler* source, const void* event) {
    if (source == this) {
        StoreValue();
        if (fCallback) fCallback(this);
    }
    return TSlider::DoEvent(eventNumber, source, event);
}

// ---- BChangeStaticText

namespace {

uint32_t gDernierChangement = 0;

} // namespace

BChangeStaticText::BChangeStaticText() {
    SetIdleFreq(0);
}

BChangeStaticText::~BChangeStaticText() {
    // Undoes AddIdler, so the dispatcher does not keep a pointer to a destroyed text.
    if (gDispatcher) gDispatcher->ForgetHandler(this);
}

void BChangeStaticText::ReadFields(const framework::TemplateView& fields) {
    TStaticText::ReadFields(fields);
    fList = static_cast<int16_t>(fields.Number("strlist", 0));
    fPeriod = std::max(1, fields.Number("period", 1));
}

void BChangeStaticText::DoPostCreate(TEventHandler* document) {
    TStaticText::DoPostCreate(document);
    if (gDispatcher) gDispatcher->AddIdler(this);
}

bool BChangeStaticText::DoIdle(IdlePhase) {
    const uint32_t now = platform::events::Ticks();
    // Ticks run at 60 a second, so a period of 2 waits 120. The unsigned difference stays right
    // when the counter wraps: from 4294967290 to 5 is 11 ticks.
    if (uint32_t(now - gDernierChangement) < uint32_t(fPeriod) * 60u) return true;
    gDernierChangement = now;
    std::string text;
    if (const auto* list = platform::resources::StringList(fList))
        if (fNext >= 1 && size_t(fNext) <= list->size()) text = (*list)[size_t(fNext - 1)];
    if (text.size() > 255) text.resize(255);
    // Reached at an empty string, past the end or without a list; the old text stays up for
    // another period before the first string returns.
    if (text.empty()) {
        fNext = 1;
        return true;
    }
    ++fNext;
    SetText(text, true);
    return true;
}

void BChangeStaticText::ResetLastChange() {
    gDernierChangement = 0;
}
