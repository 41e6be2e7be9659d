#pragma once
// Sounds by message kind. Each kind stands for one of the application's sound resources ('snd '
// ids); kind 0x10000 is the system beep. The application plays a kind through the installed
// sound service: the real one plays the resource's WAV file (or beeps when no audio device
// answers), tests install a recording one.

#include <cstdint>
#include <vector>

namespace platform::system {

// The system beep's kind.
constexpr uint32_t kSoundBeep = 0x10000;
// What SoundIdForKind answers for the system beep.
constexpr int16_t kSoundIdBeep = -1;

// The 'snd ' id of a kind: 0x20000 -> 0, 0x30000 -> 133, 0x40000 -> 131, 0x50000 -> 130,
// 0x60000 -> 134, 0x90000 -> 128, any other kind -> 132; kSoundIdBeep for the beep.
int16_t SoundIdForKind(uint32_t kind);

class Sound {
public:
    virtual ~Sound() = default;
    // Plays the sound of a kind; returns at once (the sound goes on by itself).
    virtual void Play(uint32_t kind) = 0;
};

// Installs a sound service (null: none, kinds are then silent). The caller keeps ownership.
void InstallSound(Sound* sound);
Sound* InstalledSound();
// Plays a kind through the installed service.
void PlaySound(uint32_t kind);

// Tests: records every kind played.
class RecordingSound : public Sound {
public:
    std::vector<uint32_t> kinds;
    void Play(uint32_t kind) override { kinds.push_back(kind); }
};

} // namespace platform::system
