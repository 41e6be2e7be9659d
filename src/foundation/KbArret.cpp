#include "foundation/KbArret.h"

#include "foundation/Hooks.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"

int32_t gKbArretStartCount = 0;
bool gKbArretStop = false;
int32_t gKbArretFlecheStop = 0;
uint32_t gTickStartRel = 0;
bool gKbDown = false;

namespace {
double DefaultDelay() {
    return 0.1;
}
KbArretDelayProvider gDelay = DefaultDelay;
} // namespace

void SetKbArretDelayProvider(KbArretDelayProvider provider) {
    gDelay = provider ? provider : DefaultDelay;
    MarkHook(Hook::kKbArretDelai, provider != nullptr);
}

void KbArretStart(uint8_t mode) {
    if (gKbArretStartCount == 0) {
        gKbArretStop = false;
        gKbArretFlecheStop = mode;
        gTickStartRel = platform::events::Ticks();
        // The platform keeps the windows alive and lets the stop key reach the polls.
        platform::events::BeginLongWork();
    }
    ++gKbArretStartCount;
}

void KbArretEnd() {
    if (--gKbArretStartCount == 0) {
        gKbArretFlecheStop = 0;
        platform::events::EndLongWork();
    }
}

bool KbArret() {
    if (gKbArretStop) return true;
    uint32_t now = platform::events::Ticks();
    double interval = gDelay() * 60.0;
    if (interval > double(uint32_t(now - gTickStartRel))) return false;
    gTickStartRel = now;
    platform::events::KeyMap keys = platform::events::PollKeyMap();
    // Escape counts only alone in its byte of the key map (codes 48 to 55).
    if (keys[6] == 0x20) {
        gKbArretStop = true;
        gKbDown = false;
        return true;
    }
    // A single arrow key (codes 123 to 126) when the section asked for arrows.
    uint8_t arrows = keys[15];
    if ((arrows == 0x08 || arrows == 0x10 || arrows == 0x20 || arrows == 0x40) &&
        gKbArretFlecheStop == 1) {
        gKbArretStop = true;
        gKbDown = true;
        return true;
    }
    gKbArretStop = false;
    gKbDown = false;
    return false;
}

void ResetKbArret() {
    if (gKbArretStartCount > 0) platform::events::EndLongWork();
    gKbArretStartCount = 0;
    gKbArretStop = false;
    gKbArretFlecheStop = 0;
    gTickStartRel = 0;
    gKbDown = false;
}
