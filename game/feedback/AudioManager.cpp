/*
 * Plays sound clips by name on a pool of reusable AudioSource objects. A name is looked up among
 * the known clips, then in the resource folder; the clip goes to a disabled player or to a new one
 * if none is free. A routine then watches that player frame by frame and disables it when it falls
 * silent, which returns it to the pool and may trigger a clean-up. Init relies on Instance, so it
 * must run after Awake; it also hooks the click sound into every button.
 */
#include "game/feedback/AudioManager.h"

#include <filesystem>
#include "engine/resources/resources.h"
#include "engine/ui/button.h"

namespace rf {

AudioManager* AudioManager::Instance = nullptr;

namespace {
// Empty: the resource root.
std::string& ClipRootSetting() {
    static std::string root;
    return root;
}
// Looked up on each load, so a changed root affects clips loaded later, while clips already in the
// dictionary stay.
const std::string& ClipRoot() {
    return ClipRootSetting().empty() ? Resources::Root() : ClipRootSetting();
}

// A clip by resource path: the file "<root>/<path>.wav". An unreadable file is
// reported with its path and treated as missing.
std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath, const std::string& name) {
    // With the path "Sounds" and the name "win" this is "<root>/Sounds/win.wav".
    std::filesystem::path file = std::filesystem::path(ClipRoot()) / (resourcePath + ".wav");
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be accessed counts as a
    // missing clip.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    try {
        return AudioClip::LoadWav(file.string(), name);
    } catch (const std::exception& e) {
        Log::Error(std::string("sound clip unreadable: ") + e.what());
        return nullptr;
    }
}
}  // namespace

void AudioManager::SetClipRoot(const std::string& folder) { ClipRootSetting() = folder; }

void AudioManager::Awake() {
    Log::Info("[AudioManager] Awake");
    Instance = this;
}

void AudioManager::Init() {
    SceneObject* base = world().CreateObject("BaseAudioSource", &Instance->gameObject());
    auto* source = base->AddComponent<AudioSource>();
    source->playOnAwake = true;
    source->loop = false;
    baseSource = source;
    // Empty slots are skipped, and of two clips with the same name the later one wins.
    for (auto& clip : audioClips)
        if (clip) audioClipDic[clip->name] = clip;
    // Every button press is heard, whichever screen or popup it belongs to.
    Button::onAnyClick = [](Button&) {
        // Instance is read at the time of the click, so the static hook holds no pointer to a
        // particular manager.
        if (Instance) Instance->PlayButtonSound();
    };
}

void AudioManager::OnDestroy() {
    if (baseSource) world().Destroy(&baseSource->gameObject());
    // Only the live manager clears the shared pointer and hook, so destroying another copy does
    // not silence the buttons.
    if (Instance == this) {
        Instance = nullptr;
        Button::onAnyClick = nullptr;
    }
}

// A clip loaded from the resources is remembered under its name, but a failure is not: each
// further request for a missing name searches the disk and logs again.
std::shared_ptr<AudioClip> AudioManager::GetClipByName(const std::string& name) {
    auto it = audioClipDic.find(name);
    if (it != audioClipDic.end()) return it->second;
    Log::Info("<color=blue> 未序列化该音效 </color>" + name);
    if (clipResourcePath.empty()) {
        Log::Info("<color=blue> Resources路径为空 </color>" + name);
        return nullptr;
    }
    if (auto clip = LoadClip(clipResourcePath + "/" + name, name)) {
        audioClipDic[name] = clip;
        return clip;
    }
    Log::Info("<color=red> Resources加载失败 </color>" + name);
    return nullptr;
}

AudioSource* AudioManager::GetOneEmptySource() {
    for (auto& s : audioSourceList) {
        if (s && !s->enabled()) {
            // Enabling claims the player at once, so a second sound requested in the same frame
            // takes another one.
            s->SetEnabled(true);
            return s.Get();
        }
    }
    // Every player is busy: a copy of the template player joins the pool.
    SceneObject* copy = world().CreateObject("AudioSource", &gameObject());
    auto* source = copy->AddComponent<AudioSource>();
    if (baseSource) {
        source->loop = baseSource->loop;
        source->SetVolume(baseSource->volume());
    }
    audioSourceList.emplace_back(source);
    return source;
}

AudioSource* AudioManager::PlaySource(std::shared_ptr<AudioClip> clip, bool loop, Vec3 pos, float volume) {
    AudioSource* s = GetOneEmptySource();
    // Each setting is written anew, because a pooled player still carries those of its previous
    // sound.
    s->transform().SetPosition(pos);
    s->loop = loop;
    s->clip = std::move(clip);
    s->SetVolume(volume);
    s->Play();
    return s;
}

Routine AudioManager::DisableSource(Ref<AudioSource> source) {
    for (;;) {
        // The player can be destroyed while this waits; the Ref then reads as empty and the
        // routine ends.
        if (!source) co_return;
        if (!source->isPlaying()) {
            source->SetEnabled(false);
            DestroyEmptySource();
            co_return;
        }
        co_await EndOfFrame{};
    }
}

void AudioManager::DestroyEmptySource() {
    // The limit counts the whole pool, busy players included. With a limit of 5 and 6 players, 2
    // of them disabled, both disabled ones are destroyed and 4 remain.
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) return;
    std::vector<Ref<AudioSource>> kept;
    for (auto& s : audioSourceList) {
        if (s && !s->enabled())
            world().Destroy(&s->gameObject());
        else if (s)
            kept.push_back(s);
    }
    audioSourceList = std::move(kept);
}

void AudioManager::PlaySound(const std::string& clipName, float volume) { PlaySound(clipName, Vec3{}, volume); }

void AudioManager::PlaySound(const std::string& clipName, Vec3 pos, float volume) {
    PlaySound(GetClipByName(clipName), pos, volume);
}

void AudioManager::PlaySound(std::shared_ptr<AudioClip> clip, Vec3 pos, float volume) {
    if (!clip) return;
    AudioSource* s = PlaySource(std::move(clip), false, pos, volume);
    // The watcher starts after Play, as it would take a player that is not yet playing for a
    // finished one.
    StartRoutine(DisableSource(Ref<AudioSource>(s)));
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
    return PlaySoundLoop(clipName, Vec3{}, volume);
}

AudioSource* AudioManager::PlaySoundLoop(const std::string& clipName, Vec3 pos, float volume) {
    auto clip = GetClipByName(clipName);
    if (!clip) return nullptr;
    AudioSource* s = PlaySource(std::move(clip), true, pos, volume);
    // A loop keeps its player until the caller stops it. The watcher then disables it for reuse or
    // destroys it, so the returned pointer should not be used after stopping.
    StartRoutine(DisableSource(Ref<AudioSource>(s)));
    return s;
}

void AudioManager::PlayButtonSound() { PlaySound("按钮", 1); }

}  // namespace rf
