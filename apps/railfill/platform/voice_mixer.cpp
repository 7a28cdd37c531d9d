/*
 * Sums the playing clips into one float buffer, resampling each by stepping a fractional position
 * through it. Calls that edit the voice list and Mix, which walks it, take the same mutex. A voice
 * keeps its position between calls, so a buffer continues where the one before it ended. Sample
 * does the interpolation and channel mapping, and relies on Mix to hold the lock.
 */
#include "apps/railfill/platform/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace rf {

// Neither value may be 0: Mix divides by the rate, and the audio callback divides by the channel
// count.
VoiceMixer::VoiceMixer(int sampleRate, int channels)
    : m_rate(std::max(1, sampleRate)), m_channels(std::max(1, channels)) {}

void VoiceMixer::Play(int voiceId, std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    // An unusable clip is refused before the list is touched, so a voice already playing under
    // this id carries on.
    if (!clip || clip->channels < 1 || clip->frequency < 1 || clip->samples.empty()) return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voiceId; }),
        m_voices.end());
    m_voices.push_back({voiceId, std::move(clip), volume, loop, 0});
}

void VoiceMixer::Stop(int voiceId) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voiceId; }),
        m_voices.end());
}

void VoiceMixer::SetVolume(int voiceId, float volume) {
    std::lock_guard<std::mutex> hold(m_lock);
    for (Voice& v : m_voices)
        if (v.id == voiceId) v.volume = volume;
}

void VoiceMixer::StopAll() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_voices.clear();
}

void VoiceMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_master = std::max(0.f, volume);
}

float VoiceMixer::MasterVolume() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_master;
}

int VoiceMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_voices.size());
}

float VoiceMixer::Sample(const Voice& v, double position, int outChannel) const {
    const AudioClip& c = *v.clip;
    const int cin = c.channels;
    const long frames = static_cast<long>(c.samples.size() / static_cast<size_t>(cin));
    // Position 2.25 gives i0 = 2 and frac = 0.25: three quarters of frame 2 plus one quarter of
    // frame 3.
    long i0 = static_cast<long>(position);
    float frac = static_cast<float>(position - static_cast<double>(i0));
    long i1 = i0 + 1;
    // After the last frame a loop blends towards its first frame, while a one-shot holds its last.
    if (i1 >= frames) i1 = v.loop ? 0 : frames - 1;
    auto at = [&](long frame, int ch) { return c.samples[static_cast<size_t>(frame) * cin + ch]; };
    auto read = [&](long frame) {
        if (m_channels == 1 && cin > 1) {
            float sum = 0;
            for (int ch = 0; ch < cin; ++ch) sum += at(frame, ch);
            return sum / static_cast<float>(cin);
        }
        // A mono clip feeds each output channel alike. Otherwise the outputs wrap over the clip's
        // channels: outputs 0, 1, 2, 3 read 0, 1, 0, 1 of a stereo clip.
        return at(frame, cin == 1 ? 0 : outChannel % cin);
    };
    return read(i0) + (read(i1) - read(i0)) * frac;
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * m_channels, 0.f);
    std::lock_guard<std::mutex> hold(m_lock);
    for (Voice& v : m_voices) {
        const AudioClip& c = *v.clip;
        const double length = static_cast<double>(c.samples.size() / static_cast<size_t>(c.channels));
        // A 24000 Hz clip on a 48000 Hz output advances 0.5 clip frames per output frame.
        const double step = static_cast<double>(c.frequency) / m_rate;
        const float gain = v.volume * m_master;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) break;
                // Keeping the overshoot holds the loop in time: with length 100, position 100.5
                // continues at 0.5.
                v.position = std::fmod(v.position, length);
            }
            // A silent voice is not read but still advances, so it is at the right place when the
            // volume comes back.
            if (gain != 0)
                for (int ch = 0; ch < m_channels; ++ch)
                    out[static_cast<size_t>(f) * m_channels + ch] += Sample(v, v.position, ch) * gain;
            v.position += step;
        }
    }
    // Erasing waits until the loop above is done, as it would invalidate that loop's iterators.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const Voice& v) {
                                      double length = static_cast<double>(
                                          v.clip->samples.size() / static_cast<size_t>(v.clip->channels));
                                      return !v.loop && v.position >= length;
                                  }),
                   m_voices.end());
    // Several loud voices at once are limited rather than wrapped into noise.
    for (size_t i = 0; i < static_cast<size_t>(frames) * m_channels; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace rf
