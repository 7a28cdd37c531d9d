#pragma once
// Mixes the playing voices of the game into one interleaved float stream:
// each voice is a clip at its own rate and channel count, resampled to the
// output's, scaled by its volume and by the master (listener) volume.
//
// The game's thread starts, stops and re-levels voices; the audio thread
// calls Mix. Both go through one lock, held only for the length of a call.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio.h"

namespace rf {

class VoiceMixer {
public:
    VoiceMixer(int sampleRate, int channels);

    int SampleRate() const { return m_rate; }
    int Channels() const { return m_channels; }

    // Starting a voice id that is already playing restarts it with the new clip.
    void Play(int voiceId, std::shared_ptr<AudioClip> clip, float volume, bool loop);
    void Stop(int voiceId);
    void SetVolume(int voiceId, float volume);
    void StopAll();
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Fills `frames` frames (frames × channels floats) and advances every voice.
    // Voices that reach the end of a clip that does not loop are dropped.
    void Mix(float* out, int frames);

    int ActiveVoices() const;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
        double position = 0;  // in clip frames
    };
    // One clip frame, channel by channel, read with linear interpolation at a fractional position.
    float Sample(const Voice& v, double position, int outChannel) const;

    int m_rate;
    int m_channels;
    mutable std::mutex m_lock;
    std::vector<Voice> m_voices;
    float m_master = 1;
};

}  // namespace rf
