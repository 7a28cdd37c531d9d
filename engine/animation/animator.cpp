/*
 * Plays one state per layer by moving that layer's clip cursor and sampling the clip onto the game
 * object. Play and Start enter states, and Update advances them, follows next states and finally
 * fires the events that were passed. Entering a state raises m_generation, which Update uses to
 * notice that a handler has switched states and to drop the events still waiting. Layers are
 * sampled in index order, so where two drive the same value the later one wins.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/log.h"
#include "engine/time.h"

namespace rf {

void Animator::AddState(std::string name, AnimationClipPtr clip, int layer, std::string nextState) {
    if (layer < 0) layer = 0;
    // Skipped layer numbers become empty layers, which have no current state and are passed over.
    if (static_cast<int>(m_layers.size()) <= layer) m_layers.resize(static_cast<size_t>(layer) + 1);
    Layer& l = m_layers[static_cast<size_t>(layer)];
    // Must come before the name is moved into the new state.
    int existing = FindState(l, name);
    State s{std::move(name), std::move(clip), 1, std::move(nextState)};
    // Replacing in place keeps the index, so a layer playing this state goes on at its current
    // time with the new clip. The state's speed returns to 1.
    if (existing >= 0)
        l.states[static_cast<size_t>(existing)] = std::move(s);
    else
        l.states.push_back(std::move(s));
}

int Animator::FindState(const Layer& l, const std::string& name) const {
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(const std::string& name, int layer) const {
    for (size_t i = 0; i < m_layers.size(); ++i)
        if ((layer < 0 || static_cast<int>(i) == layer) && FindState(m_layers[i], name) >= 0) return true;
    return false;
}

void Animator::SetStateSpeed(const std::string& name, float s) {
    for (auto& l : m_layers)
        for (auto& st : l.states)
            if (st.name == name) st.speed = s;
}

void Animator::Enter(Layer& l, int state, float n) {
    l.current = state;
    const State& s = l.states[static_cast<size_t>(state)];
    float len = s.clip ? s.clip->length : 0.f;
    bool loop = s.clip && s.clip->wrapMode == WrapMode::Loop;
    n = std::max(0.f, n);
    int loops = 0;
    // Splits a looping start into whole loops and a remainder: 2.25 on a clip of length 2 gives 2
    // loops and time 0.5. Other clips are capped at their end.
    if (loop && n >= 1.f) {
        loops = static_cast<int>(std::floor(n));
        n -= static_cast<float>(loops);
    } else {
        n = std::min(n, 1.f);
    }
    l.cursor.Reset(n * len);
    l.cursor.loops = loops;
    // Only a start from the very beginning makes an event at that point due.
    l.cursor.fresh = n == 0.f && loops == 0;
    ++m_generation;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (layer >= 0 && static_cast<int>(i) != layer) continue;
        Layer& l = m_layers[i];
        int s = FindState(l, name);
        if (s < 0) continue;
        // An exact comparison works because kKeepTime is an infinity; any other negative time is
        // raised to 0 by Enter.
        if (normalizedTime == kKeepTime) {
            // Leaves the generation alone, so replaying the current state from an event handler
            // does not cancel the remaining events.
            if (l.current == s) return;
            normalizedTime = 0;
        }
        Enter(l, s, normalizedTime);
        if (isActiveAndEnabled()) SampleLayer(l);
        return;
    }
    Log::Warning("Animator on " + gameObject().name + " has no state '" + name + "'" +
                 (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    return l.current >= 0 ? l.states[static_cast<size_t>(l.current)].name : std::string();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    if (l.current < 0) return info;
    const State& s = l.states[static_cast<size_t>(l.current)];
    info.name = s.name;
    info.speed = s.speed;
    info.length = s.clip ? s.clip->length : 0.f;
    info.loop = s.clip && s.clip->wrapMode == WrapMode::Loop;
    // The reverse of the split in Enter: 2 loops and time 0.5 at length 2 give 2.25. A state
    // without length reports 1, as if finished.
    info.normalizedTime =
        info.length > 0 ? (static_cast<float>(l.cursor.loops) * info.length + l.cursor.time) / info.length
                        : 1.f;
    return info;
}

void Animator::SampleLayer(Layer& l) {
    if (l.current < 0) return;
    const State& s = l.states[static_cast<size_t>(l.current)];
    if (s.clip) s.clip->SampleAnimation(gameObject(), l.cursor.time);
}

void Animator::Start() {
    // A layer that Play has already put into a state keeps it.
    for (auto& l : m_layers)
        if (l.current < 0 && !l.states.empty()) {
            Enter(l, 0, 0);
            SampleLayer(l);
        }
}

void Animator::Update() {
    // Holds copies of the clip names and events, because handlers run after the loop and may
    // change layers, states or clips.
    std::vector<std::pair<std::string, std::vector<ClipEvent>>> due;
    std::vector<ClipEvent> passed;
    for (auto& l : m_layers) {
        if (l.current < 0) continue;
        const State& s = l.states[static_cast<size_t>(l.current)];
        if (!s.clip) continue;
        passed.clear();
        WrapMode wrap = s.clip->wrapMode == WrapMode::Loop ? WrapMode::Loop : WrapMode::ClampForever;
        bool ended = l.cursor.Advance(*s.clip, wrap, Time::deltaTime * speed * s.speed, passed);
        SampleLayer(l);
        if (!passed.empty()) due.emplace_back(s.clip->name, passed);
        // Time beyond the end is not carried over: a step of 0.3 from 0.9 in a clip of length 1
        // starts the next state at 0, not 0.2. Its events at 0 become due in the next Update. An
        // unknown next state leaves the last pose in place.
        if (ended && !s.next.empty() && l.cursor.time >= s.clip->length) {
            int next = FindState(l, s.next);
            if (next >= 0) {
                Enter(l, next, 0);
                SampleLayer(l);
            }
        }
    }
    // Read after the loop, so the moves to next states made there do not cancel the events; just a
    // Play from a handler does.
    int generation = m_generation;
    // A handler may also destroy this animator, so self is tested before m_generation is read.
    Ref<Animator> self(this);
    for (auto& [clipName, events] : due) {
        detail::FireClipEvents(gameObject(), clipName, events,
                               [&] { return self && m_generation == generation; });
        if (!self || m_generation != generation) return;
    }
}

}  // namespace rf
