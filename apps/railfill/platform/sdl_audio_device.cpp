/*
 * Carries the game's voice calls to an SDL output device. Play, Stop and SetVolume change the
 * mixer on the caller's thread, while SDL's audio thread pulls mixed samples through Callback. The
 * two sides meet in the VoiceMixer, whose lock keeps them apart.
 */
#include "apps/railfill/platform/sdl_audio_device.h"

namespace rf {

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 10 ms: sound effects land on the frame they belong to
    want.callback = &SdlAudioDevice::Callback;
    // A device opens paused, so the mixer can be remade for what it really runs at before
    // the first callback.
    auto holder = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(0, want.freq, want.channels));
    // SDL keeps this raw pointer, so the object has to outlive the open device.
    want.userdata = holder.get();
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    holder->m_id = id;
    // SDL may grant another rate or channel count than asked for. The sample format is not among
    // the allowed changes, so Callback can rely on floats.
    holder->m_mixer = std::make_unique<VoiceMixer>(have.freq, have.channels);
    holder->SyncListener();
    SDL_PauseAudioDevice(id, 0);
    return holder;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID id, int rate, int channels)
    : m_id(id), m_mixer(std::make_unique<VoiceMixer>(rate, channels)) {}

SdlAudioDevice::~SdlAudioDevice() {
    // The destructor body runs before m_mixer is destroyed, so the callback has ended by the time
    // the mixer goes.
    if (m_id) SDL_CloseAudioDevice(m_id);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int channels = device->m_mixer->Channels();
    // For stereo, 4096 bytes / 4 / 2 gives 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    device->m_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Play(int voiceId, std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    m_mixer->Play(voiceId, std::move(clip), volume, loop);
}

void SdlAudioDevice::Stop(int voiceId) {
    m_mixer->Stop(voiceId);
}

void SdlAudioDevice::SetVolume(int voiceId, float volume) {
    m_mixer->SetVolume(voiceId, volume);
}

void SdlAudioDevice::SyncListener() {
    m_mixer->SetMasterVolume(AudioListener::volume);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (m_id) SDL_PauseAudioDevice(m_id, paused ? 1 : 0);
}

}  // namespace rf
