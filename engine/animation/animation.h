#pragma once
// The legacy animation player: named clip states on one object, one default
// clip, played by name and advanced with game time.
//
//   anim->AddClip(shake);              // state "Shake"
//   anim->Rewind("Shake"); anim->clip = shake; anim->Play();
//   anim->GetState("Shake")->SetNormalizedTime(0.5f); anim->Sample();
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/pool.h"
#include "engine/scene.h"

namespace rf {

class AnimationState {
public:
    AnimationState(std::string name_, AnimationClipPtr clip_)
        : name(std::move(name_)), clip(std::move(clip_)) {
        if (clip) wrapMode = clip->wrapMode;
    }

    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
    float weight = 1;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing

    float length() const { return clip ? clip->length : 0.f; }
    float time() const { return m_cursor.time; }
    // Moving the time makes an event exactly there due again.
    void SetTime(float t) { m_cursor.Reset(t); }
    float normalizedTime() const;
    void SetNormalizedTime(float n) { SetTime(n * length()); }

    // Every car of a train has one: they come from the pool with the component.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { pool::Free(p, bytes); }

private:
    friend class Animation;
    detail::ClipCursor m_cursor;
};

class Animation : public Component {
public:
    // The default clip, played by Play() and at start when playAutomatically is set.
    AnimationClipPtr clip;
    bool playAutomatically = true;

    // Adds a state for the clip (by the clip's name unless one is given).
    void AddClip(AnimationClipPtr clip, std::string name = "");
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_states.size()); }
    // States in the order their clips were added.
    using StateList = std::vector<std::unique_ptr<AnimationState>, PoolAllocator<std::unique_ptr<AnimationState>>>;
    const StateList& States() const { return m_states; }
    AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) const { return GetState(name); }

    // Plays the default clip / the named state and stops the others. A state
    // already playing goes on; a stopped one plays from its time. False when
    // there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    // Stops and rewinds (the pose is left as it is).
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the poses of the playing states at their current times.
    void Sample();

    void Start() override;
    void Update() override;

private:
    AnimationState* StateForDefaultClip();
    StateList m_states;
    int m_generation = 0;  // changes when play is changed from outside (events check it)
};

}  // namespace rf
