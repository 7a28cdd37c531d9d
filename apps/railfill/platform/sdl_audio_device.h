#pragma once
// The game's sound through an SDL audio device: every voice the audio model
// starts is mixed by a VoiceMixer on SDL's audio thread, at the listener's
// master volume.
#include <SDL.h>

#include <memory>
#include <string>

#include "apps/railfill/platform/voice_mixer.h"
#include "engine/audio/audio.h"

namespace rf {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; nullptr (and the reason in `error`) when there is none.
    // SDL's audio subsystem must be started.
    static std::shared_ptr<SdlAudioDevice> Open(std::string* error = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(int voiceId, std::shared_ptr<AudioClip> clip, float volume, bool loop) override;
    void Stop(int voiceId) override;
    void SetVolume(int voiceId, float volume) override;

    // Takes AudioListener::volume over to the audio thread; called once a frame.
    void SyncListener();
    // Silences the output while the game is paused (minimised) and resumes it.
    void SetPaused(bool paused);

    const VoiceMixer& Mixer() const { return *m_mixer; }

private:
    SdlAudioDevice(SDL_AudioDeviceID id, int rate, int channels);
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_id;
    std::unique_ptr<VoiceMixer> m_mixer;
};

}  // namespace rf
