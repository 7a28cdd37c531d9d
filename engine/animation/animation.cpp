/*
 * Plays named clip states on one object. A state plays while its enabled flag is set: Play and
 * Stop change the flag, and Update advances the enabled states, applies their poses and then fires
 * the clip events they passed. Calls that change play also raise m_generation, which tells an
 * Update in the middle of firing events to drop the rest.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"

namespace rf {

float AnimationState::normalizedTime() const {
    float len = length();
    // Counts whole loops as well: a clip of length 2 with 3 loops done and its time at 1 gives
    // 3.5. A length of 0 gives 0.
    return len > 0 ? (static_cast<float>(m_cursor.loops) * len + m_cursor.time) / len : 0.f;
}

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    if (auto* s = GetState(name)) {
        // A clip added under a known name replaces the clip inside the existing state. Pointers to
        // that state stay valid, and its time, speed and enabled flag are kept.
        s->clip = c;
        s->wrapMode = c->wrapMode;
        return;
    }
    m_states.push_back(std::make_unique<AnimationState>(name, std::move(c)));
}

// Destroys the state, so pointers from GetState to it must not be used afterwards.
void Animation::RemoveClip(const std::string& name) {
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(), [&](auto& s) { return s->name == name; }),
                   m_states.end());
    ++m_generation;
}

AnimationState* Animation::GetState(const std::string& name) const {
    for (auto& s : m_states)
        if (s->name == name) return s.get();
    return nullptr;
}

// Adds the default clip on first use. The match is by name alone, so a state that already has the
// name is used whichever clip it holds.
AnimationState* Animation::StateForDefaultClip() {
    if (!clip) return nullptr;
    if (auto* s = GetState(clip->name)) return s;
    AddClip(clip);
    return GetState(clip->name);
}

bool Animation::Play() {
    AnimationState* s = StateForDefaultClip();
    if (!s) {
        Log::Warning("Animation on " + gameObject().name + " has no default clip to play");
        return false;
    }
    return Play(s->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation on " + gameObject().name + " has no clip named '" + name + "'");
        return false;
    }
    bool changed = false;
    for (auto& other : m_states) {
        if (other.get() != s && other->enabled) {
            other->enabled = false;
            other->m_cursor.Reset();
            changed = true;
        }
    }
    if (!s->enabled) {
        s->enabled = true;
        // Only the fresh mark is set and the time is kept, so SetTime(1) on a stopped state
        // followed by Play starts at 1.
        s->m_cursor.fresh = true;
        changed = true;
    }
    // Playing what already plays alone changes nothing, so an event handler that does so does not
    // cancel the events still due.
    if (changed) ++m_generation;
    return true;
}

void Animation::Stop() {
    for (auto& s : m_states) {
        s->enabled = false;
        s->m_cursor.Reset();
    }
    ++m_generation;
}

void Animation::Stop(const std::string& name) {
    if (auto* s = GetState(name)) {
        s->enabled = false;
        s->m_cursor.Reset();
        ++m_generation;
    }
}

// Leaves the enabled flags alone: a playing state goes on from 0.
void Animation::Rewind() {
    for (auto& s : m_states) s->m_cursor.Reset();
    ++m_generation;
}

void Animation::Rewind(const std::string& name) {
    if (auto* s = GetState(name)) {
        s->m_cursor.Reset();
        ++m_generation;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
    auto* s = GetState(name);
    return s && s->enabled;
}

// Advances no time and fires no events.
void Animation::Sample() {
    for (auto& s : m_states)
        if (s->enabled && s->clip) s->clip->SampleAnimation(gameObject(), s->m_cursor.time);
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    // Most animations stand idle most frames: nothing to advance, sample or fire.
    if (std::none_of(m_states.begin(), m_states.end(), [](const auto& s) { return s->enabled && s->clip; }))
        return;
    std::vector<ClipEvent> passed;
    std::vector<std::pair<std::string, std::vector<ClipEvent>>> due;
    for (auto& s : m_states) {
        if (!s->enabled || !s->clip) continue;
        passed.clear();
        bool ended = s->m_cursor.Advance(*s->clip, s->wrapMode, Time::deltaTime * s->speed, passed);
        // The pose is applied before the reset below, so a finished clip leaves the object where
        // it ended and not at its start.
        s->clip->SampleAnimation(gameObject(), s->m_cursor.time);
        if (ended && s->wrapMode == WrapMode::Once) {
            // Ending by itself does not raise m_generation; otherwise the clip's own last events
            // would be dropped below.
            s->enabled = false;
            s->m_cursor.Reset();
        }
        // Names and events are copied, so a handler may remove states without disturbing this
        // list.
        if (!passed.empty()) due.emplace_back(s->clip->name, passed);
    }
    // Events run after the poses are set; one that changes play stops the rest.
    int generation = m_generation;
    Ref<Animation> self(this);
    for (auto& [clipName, events] : due) {
        // A handler may destroy this component, so self is tested before m_generation is read.
        detail::FireClipEvents(gameObject(), clipName, events,
                               [&] { return self && m_generation == generation; });
        if (!self || m_generation != generation) return;
    }
}

}  // namespace rf
