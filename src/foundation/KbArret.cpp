#include "foundation/KbArret.h"

#include "foundation/Hooks.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"

#include <algorithm>

int32_t gKbArretStartCount = 0;
bool gKbArretStop = false;
int32_t gKbArretFlecheStop = 0;
uint32_t gTickStartRel = 0;
bool gKbDown = false;
constinit thread_local const std::atomic<bool>* tKbArretFil = nullptr;
uint32_t gKbArretReste = 0;
uint32_t gKbArretAppelsTick = 0;

namespace {
double DefaultDelay() {
    return 0.1;
}
KbArretDelayProvider gDelay = DefaultDelay;

// The clock is looked at every so many calls: the engines poll once per object per mask, millions
// of times a second, where the key only needs looking at every few milliseconds. The stride is
// measured on the run: at each tick the clock is seen to pass, it becomes the calls made per tick
// divided by kLecturesParTick, so that the clock is read about every 2 ms whatever a call costs.
// Until a first tick has passed every one of the first kAppelsUnParUn calls reads it (a
// computation whose first elements are slow sees the key after each), then the stride doubles at
// each look that finds the clock unchanged, so that the calls between two looks are never more
// than those made since the start: a short computation of many elements (a redraw of a few
// milliseconds polls once per element) no longer reads the clock at every call. With an interval
// of 0 (polling at every look) every call reads it. kPasMax bounds the stride when the calls slow
// down suddenly.
constexpr uint32_t kLecturesParTick = 8;
constexpr uint32_t kPasMax = 256;
constexpr uint32_t kAppelsUnParUn = 64;
uint32_t gPas = 1;             // calls per look at the clock
uint32_t gDernierTick = 0;     // the tick of the last look
bool gAvantPremierTick = true; // no tick seen to pass since the outermost start

void RepartirPas(uint32_t now) {
    gPas = 1;
    gKbArretReste = 0;
    gKbArretAppelsTick = 0;
    gDernierTick = now;
    gAvantPremierTick = true;
}

// The stride after a look at the clock that found now; interval is the polling interval in ticks.
void MesurerPas(uint32_t now, double interval) {
    ++gKbArretAppelsTick;
    if (now != gDernierTick) {
        const uint32_t ticks = now - gDernierTick;
        const uint32_t parTick = gKbArretAppelsTick / (ticks ? ticks : 1);
        gPas = std::clamp<uint32_t>(parTick / kLecturesParTick, 1, kPasMax);
        gKbArretAppelsTick = 0;
        gDernierTick = now;
        gAvantPremierTick = false;
    } else if (gAvantPremierTick && gKbArretAppelsTick >= kAppelsUnParUn) {
        gPas = std::min(2 * gPas, kPasMax);
    }
    if (interval <= 0) gPas = 1;
    gKbArretReste = gPas - 1;
}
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
        platform::events::BeginLongWork(gTickStartRel);
        RepartirPas(gTickStartRel);
    }
    ++gKbArretStartCount;
}

void KbArretEnd() {
    if (--gKbArretStartCount == 0) {
        gKbArretFlecheStop = 0;
        platform::events::EndLongWork();
    }
}

bool KbArretLent() {
    uint32_t now = platform::events::Ticks();
    double interval = gDelay() * 60.0;
    MesurerPas(now, interval);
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

bool KbArretRelu() {
    if (tKbArretFil) return tKbArretFil->load(std::memory_order_relaxed);
    gKbArretReste = 0;
    return KbArret();
}

uint32_t KbArretTick() {
    if (gKbArretStartCount > 0 && !tKbArretFil) return gDernierTick;
    return platform::events::Ticks();
}

void KbArretFil(const std::atomic<bool>* arret) {
    tKbArretFil = arret;
}

void ResetKbArret() {
    if (gKbArretStartCount > 0) platform::events::EndLongWork();
    gKbArretStartCount = 0;
    gKbArretStop = false;
    gKbArretFlecheStop = 0;
    gTickStartRel = 0;
    gKbDown = false;
    RepartirPas(0);
}
