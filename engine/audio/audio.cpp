/*
 * Decodes WAV data into float samples and runs sound sources against a replaceable output device.
 * The device, the list of played names and the voice counter sit in one shared state reached
 * through St(). A source takes a new voice id for each start, records the clip name and then tells
 * the device, so the record is the same whatever device is set. Sources follow their position with
 * their own clock and do not ask the device when a clip has ended.
 */
#include "engine/audio/audio.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/input_file.h"
#include "engine/time.h"

namespace rf {

float AudioListener::volume = 1;

namespace {
struct AudioState {
    // Never null: SetDevice puts a null device object in place of an empty pointer, so Device()
    // can dereference it.
    std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    std::vector<std::string> played;
    size_t playedTotal = 0;
    int nextVoice = 1;
};
AudioState& St() {
    // Built on first use, so it is ready even when called while other globals are being
    // initialised.
    static AudioState s;
    return s;
}

// Lowest byte first: 44 AC 00 00 in hex gives 44100. The top byte is made unsigned before the
// shift, as a value of 128 or more would not fit in a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name) {
    return DecodeWav(ReadInputFile(path, kMaxAudioFileBytes), path, name);
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::string& file, const std::string& path,
                                                const std::string& name) {
    std::vector<unsigned char> data(file.begin(), file.end());
    // Always throws, so the code after each check can rely on it.
    auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        fail("not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    // Chunks may come in any order, since decoding waits until all are read; a repeated one
    // replaces the earlier. Fewer than 8 bytes at the end are ignored.
    for (size_t at = 12; at + 8 <= data.size();) {
        uint32_t size = U32(&data[at + 4]);
        // Subtracting cannot wrap, as the loop condition ensures 8 bytes from at; adding size to
        // at could overflow where size_t is 32 bits.
        if (size > data.size() - at - 8) fail("chunk runs past the end of the file");
        const unsigned char* body = &data[at + 8];
        if (std::memcmp(&data[at], "fmt ", 4) == 0) {
            if (size < 16) fail("format chunk too short");
            format = U16(body);
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            // The sub-format occupies bytes 24 and 25, hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: sub-format
        } else if (std::memcmp(&data[at], "data", 4) == 0) {
            pcm = body;
            pcmSize = size;
        }
        // Chunks are padded to an even size: a body of 5 bytes advances by 14.
        at += 8 + size + (size & 1);
    }
    if (!format) fail("no format chunk");
    if (!pcm) fail("no data chunk");
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000) fail("unsupported channel count or rate");
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = rate;
    clip->channels = channels;
    size_t bytes = static_cast<size_t>(bits / 8);
    // Fewer than 8 bits would give 0 bytes and a division by zero below.
    if (bytes == 0) fail("unsupported sample size");
    // Counts single samples over all channels, not frames; an incomplete last sample is dropped.
    size_t count = pcmSize / bytes;
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* s = pcm + i * bytes;
        float v = 0;
        // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
        if (format == 1 && bits == 8) v = (s[0] - 128) / 128.f;
        else if (format == 1 && bits == 16) v = static_cast<int16_t>(U16(s)) / 32768.f;
        else if (format == 1 && bits == 24) {
            int32_t x = s[0] | (s[1] << 8) | (s[2] << 16);
            // Restores the sign of a 24-bit value: 0xFFFFFF is 16777215 and becomes -1.
            if (x & 0x800000) x -= 0x1000000;
            v = static_cast<float>(x) / 8388608.f;
        }
        else if (format == 3 && bits == 32) { uint32_t u = U32(s); std::memcpy(&v, &u, 4); }
        else fail("unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits");
        clip->samples[i] = v;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(const std::string& name, float seconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = frequency;
    // One channel by default, so 0.5 seconds at 8000 is 4000 zeros.
    clip->samples.assign(static_cast<size_t>(seconds * frequency), 0.f);
    return clip;
}

void Audio::SetDevice(std::shared_ptr<AudioDevice> device) {
    St().device = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}
AudioDevice& Audio::Device() { return *St().device; }
const std::vector<std::string>& Audio::Played() { return St().played; }
size_t Audio::PlayedTotal() { return St().playedTotal; }
void Audio::ClearPlayed() {
    St().played.clear();
    St().playedTotal = 0;
}
int Audio::NextVoiceId() { return St().nextVoice++; }
void Audio::RecordPlayed(const std::string& name) {
    auto& kept = St().played;
    // Drops the oldest name at the limit while the total goes on counting: after 1001 starts, 1000
    // names are kept and the total is 1001.
    if (kept.size() >= KeptPlayed) kept.erase(kept.begin());
    kept.push_back(name);
    ++St().playedTotal;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::SetVolume(float v) {
    m_volume = v;
    // When idle the value is just stored, and the next Play passes it on.
    if (m_playing) Audio::Device().SetVolume(m_voice, v);
}

void AudioSource::Play() {
    // Ends the old voice before its id is overwritten. This happens even when clip is empty, so
    // Play without a clip acts as a stop.
    if (m_playing) Stop();
    if (!clip) return;
    m_playing = true;
    m_time = 0;
    m_voice = Audio::NextVoiceId();
    Audio::RecordPlayed(clip->name);
    Audio::Device().Play(m_voice, clip, m_volume, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    Audio::RecordPlayed(oneShot->name);
    // The id is not kept, so Stop and later volume changes do not reach a one-shot, and it can
    // overlap the main clip.
    Audio::Device().Play(Audio::NextVoiceId(), oneShot, m_volume * volumeScale, false);
}

void AudioSource::Stop() {
    // Makes repeated calls harmless: disabling and then destroying a source sends the device one
    // stop.
    if (!m_playing) return;
    m_playing = false;
    Audio::Device().Stop(m_voice);
}

void AudioSource::Update() {
    if (!m_playing || !clip) return;
    m_time += Time::unscaledDeltaTime;
    float len = clip->length();
    if (m_time >= len) {
        // Subtracting repeatedly covers a frame longer than the clip: 1.2 at length 0.5 becomes
        // 0.2. The length test keeps an empty clip from looping forever here.
        if (loop && len > 0) {
            while (m_time >= len) m_time -= len;
        } else {
            m_playing = false;
            m_time = 0;
        }
    }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace rf
