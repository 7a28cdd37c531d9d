#pragma once
// Plays the game's sound effects by name from a pool of sound players.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace rf {

class AudioManager : public Component {
public:
    static AudioManager* Instance;

    std::vector<std::shared_ptr<AudioClip>> audioClips;  // set up by the scene; may be empty
    std::string clipResourcePath = "AudioClip";
    int emptySourceCount = 3;
    Ref<AudioSource> baseSource;
    std::vector<Ref<AudioSource>> audioSourceList;
    std::map<std::string, std::shared_ptr<AudioClip>> audioClipDic;

    void PlaySound(const std::string& clipName, float volume);
    void PlaySound(const std::string& clipName, Vec3 pos, float volume);
    void PlaySound(std::shared_ptr<AudioClip> clip, Vec3 pos, float volume);
    AudioSource* PlaySoundLoop(const std::string& clipName, float volume);
    AudioSource* PlaySoundLoop(const std::string& clipName, Vec3 pos, float volume);
    void PlayButtonSound();
    void DestroyEmptySource();
    void Init();

    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;

    // Where clips are loaded from by resource path (the assets folder).
    static void SetClipRoot(const std::string& folder);

private:
    std::shared_ptr<AudioClip> GetClipByName(const std::string& name);
    AudioSource* PlaySource(std::shared_ptr<AudioClip> clip, bool loop, Vec3 pos, float volume);
    AudioSource* GetOneEmptySource();
    Routine DisableSource(Ref<AudioSource> source);
};

}  // namespace rf
