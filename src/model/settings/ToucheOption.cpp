/*
 * Reads the Option key, reversing the answer when gPref exists and its fOption is set.
 */
#include "model/settings/ToucheOption.h"

#include "model/settings/PreferenceApp.h"

#include "platform/events/KeyMap.h"

bool IsKorOptionKeyDown() {
    const bool down = platform::events::IsKeyDown(platform::events::kKeyOption);
    return (gPref && gPref->fOption) ? !down : down;
}
