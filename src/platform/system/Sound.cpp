/*
 * Maps message kinds to sound ids and forwards plays to one process-wide service pointer. The
 * pointer starts null, so a kind played before InstallSound, or after null is installed, is
 * dropped without a sound.
 */
#include "platform/system/Sound.h"

namespace platform::system {
namespace {
Sound* gSound = nullptr;
} // namespace

int16_t SoundIdForKind(uint32_t kind) {
    switch (kind) {
    case kSoundBeep:
        return kSoundIdBeep;
    case 0x20000:
        return 0;
    case 0x30000:
        return 133;
    case 0x40000:
        return 131;
    case 0x50000:
        return 130;
    case 0x60000:
        return 134;
    case 0x90000:
        return 128;
    default:
        return 132;
    }
}

void InstallSound(Sound* sound) {
    gSound = sound;
}

Sound* InstalledSound() {
    return gSound;
}

void PlaySound(uint32_t kind) {
    if (gSound) gSound->Play(kind);
}

} // namespace platform::system
