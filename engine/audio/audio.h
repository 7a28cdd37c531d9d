#pragma once
// The audio model: clips, sources on scene objects, the master listener
// volume, and the device that turns playing sources into sound. Headless the
// null device only records what was played.
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace rf {

class AudioClip {
public:
    std::string name;
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1

    float length() const {
        return frequency > 0 && channels > 0 ? static_cast<float>(samples.size()) / channels / frequency : 0.f;
    }
    // Reads a PCM WAV file (8/16/24-bit integer or 32-bit float). Throws
    // std::runtime_error naming the path and the problem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name);
    // The same from the bytes of a file; `path` only names it in errors.
    static std::shared_ptr<AudioClip> DecodeWav(const std::string& file, const std::string& path,
                                                const std::string& name);
    // A silent or synthetic clip of the given length, for tests.
    static std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds, int frequency = 8000);
};

// Global listener volume (0 mutes everything the device plays).
class AudioListener {
public:
    static float volume;
};

// Receives every start and stop of a source.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(int voiceId, std::shared_ptr<AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(int voiceId) = 0;
    virtual void SetVolume(int voiceId, float volume) = 0;
};

// Plays nothing; what was started is still kept by Audio::Played().
class NullAudioDevice : public AudioDevice {
public:
    void Play(int, std::shared_ptr<AudioClip>, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

class Audio {
public:
    static void SetDevice(std::shared_ptr<AudioDevice> device);
    static AudioDevice& Device();
    // How many of the latest clip names are kept: far more than one level plays.
    static constexpr size_t KeptPlayed = 1000;
    // The latest clip names started since the last ClearPlayed, oldest first, whatever the device.
    static const std::vector<std::string>& Played();
    // Every clip started since the last ClearPlayed, including those no longer kept.
    static size_t PlayedTotal();
    static void ClearPlayed();
    static int NextVoiceId();
    static void RecordPlayed(const std::string& name);
};

// Plays one clip at a time; the position in the clip advances in real time.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume() const { return m_volume; }
    void SetVolume(float v);
    bool isPlaying() const { return m_playing; }
    float time() const { return m_time; }

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float m_volume = 1;
    bool m_playing = false;
    float m_time = 0;
    int m_voice = 0;
};

}  // namespace rf
