/*
 * Runs a particle effect: a timeline that emits particles, and the motion, size and colour of
 * those alive. The control calls set flags, on this system or its children too, through
 * ForSystems; Update turns frame time into a Step, which first ages and removes particles and then
 * emits new ones. Two flags must be kept apart: m_emitting covers the timeline alone, while
 * m_playing lasts until the final particle is gone, so a stopped effect fades out instead of
 * vanishing.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/time.h"

namespace rf {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

// Has three outcomes: a paused system resumes where it was, one that is emitting is left alone,
// and any other starts its timeline afresh. Particles still alive from an earlier run are kept.
void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        ps.m_autoPlayDue = false;
        if (ps.m_paused) {
            ps.m_paused = false;
            return;
        }
        if (ps.m_emitting) return;
        ps.m_playing = ps.m_emitting = true;
        ps.m_time = 0;
        ps.m_delayLeft = ps.main.startDelay;
        ps.m_emitDebt = 0;
        ps.m_nextBurst = 0;
        ps.m_rng = Rng(ps.randomSeed);
        // Step walks the bursts with a single index and stops at the first one not yet due, so
        // they must be in time order. The sort reorders the emission settings themselves; bursts
        // with equal times keep their order.
        std::stable_sort(ps.emission.bursts.begin(), ps.emission.bursts.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& ps) {
        ps.m_autoPlayDue = false;
        ps.m_emitting = false;
        ps.m_paused = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.m_particles.clear();
        // If particles remain, m_playing stays set and Step clears it when the last one dies.
        if (ps.m_particles.empty()) ps.m_playing = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        if (ps.m_playing) ps.m_paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& ps) {
        ps.m_autoPlayDue = false;
        ps.m_particles.clear();
        if (!ps.m_emitting) ps.m_playing = false;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
    // Lets Update move these particles even though the timeline is not running.
    if (!m_particles.empty()) m_playing = true;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSystems(withChildren, [t, restart](ParticleSystem& ps) {
        if (restart) {
            ps.m_particles.clear();
            // Play would only resume a paused system and ignore an emitting one, so both flags are
            // cleared to force a fresh start. It is called without children because ForSystems
            // already visits them.
            ps.m_emitting = ps.m_paused = false;
            ps.Play(false);
        }
        // In frame-sized slices so that the result matches playing it.
        float left = t;
        // 0.04 s becomes two steps of 1/60 s and one of about 0.0067 s; the threshold drops a
        // rounding remainder. The time is used as given, since simulationSpeed is applied only in
        // Update.
        while (left > 1e-6f) {
            float dt = std::min(left, 1.f / 60.f);
            ps.Step(dt);
            left -= dt;
        }
    });
}

// Started on the first frame rather than inside OnEnable, so that settings made
// right after AddComponent (and a Stop or Clear before that frame) count.
void ParticleSystem::OnEnable() {
    m_autoPlayDue = true;
}

void ParticleSystem::OnDisable() {
    m_particles.clear();
    m_playing = m_emitting = m_paused = false;
    m_autoPlayDue = false;
}

void ParticleSystem::Update() {
    if (m_autoPlayDue) {
        m_autoPlayDue = false;
        if (main.playOnAwake && !m_playing) {
            Play(false);
            return;  // emission starts counting from the next frame
        }
    }
    if (!m_playing || m_paused) return;
    float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * main.simulationSpeed;
    Step(dt);
}

float ParticleSystem::NextFloat() {
    return m_rng.Fraction();
}

// Returns a unit direction and sets origin to the starting point, both in the system's local
// space.
Vec3 ParticleSystem::NextDirection(Vec3& origin) {
    auto unit = [&] {
        for (;;) {
            Vec3 v{NextFloat() * 2 - 1, NextFloat() * 2 - 1, NextFloat() * 2 - 1};
            float m = v.SqrMagnitude();
            // Points of the cube outside the unit ball are drawn again, as they would crowd
            // directions towards the corners. Very short vectors are rejected too, because
            // normalising them is unreliable.
            if (m > 1e-4f && m <= 1.f) return v.Normalized();
        }
    };
    switch (shape.shape) {
        case ShapeModule::Shape::Point:
            origin = {};
            return unit();
        case ShapeModule::Shape::Sphere: {
            Vec3 d = unit();
            origin = d * (shape.radius * NextFloat());
            return d;
        }
        case ShapeModule::Shape::Hemisphere: {
            Vec3 d = unit();
            d.y = std::fabs(d.y);
            origin = d * (shape.radius * NextFloat());
            return d;
        }
        case ShapeModule::Shape::Cone:
            break;
    }
    float a = NextFloat() * 2 * Mathf::PI;
    // The square root spreads points evenly over the disc: a quarter of them fall within half the
    // radius, where a plain fraction would put half of them.
    float r = std::sqrt(NextFloat());
    origin = Vec3{std::cos(a) * r * shape.radius, 0, std::sin(a) * r * shape.radius};
    // The tilt grows with distance from the axis, so the centre goes straight up and the rim
    // leaves at the full angle. At 45 degrees and r = 0.5 the spread is 0.5, about 27 degrees. The
    // clamp stops short of 90, where the tangent blows up.
    float spread = std::tan(std::clamp(shape.angle, 0.f, 89.f) * Mathf::Deg2Rad) * r;
    return Vec3{std::cos(a) * spread, 1, std::sin(a) * spread}.Normalized();
}

void ParticleSystem::SpawnOne() {
    // A particle over the limit is dropped, not postponed: the caller still counts it as emitted.
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    Particle p;
    Vec3 origin;
    Vec3 dir = NextDirection(origin);
    p.lifetime = main.startLifetime;
    p.startSize = p.size = main.startSize;
    p.startColor = p.color = main.startColor;
    // World particles take the transform once, at birth, and then ignore how the object moves.
    // Local ones stay in its frame and follow it through WorldPosition.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(origin);
        p.velocity = transform().TransformDirection(dir) * main.startSpeed;
    } else {
        p.position = origin;
        p.velocity = dir * main.startSpeed;
    }
    m_particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    // Age and move what is alive.
    Vec3 g = Physics::gravity * main.gravityModifier;
    // Gravity is a world vector, but local particles move in the object's frame, so it is turned
    // into that frame to keep pulling the same way when the object is rotated.
    if (main.simulationSpace == ParticleSimulationSpace::Local) g = transform().rotation().Inverse() * g;
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        float t = Mathf::Clamp01(p.normalizedAge());
        // Worked out from the start values each time, so nothing compounds over frames. Start size
        // 2 with an end scale of 0.5 is 1.5 at half the lifetime; the colour is multiplied by a
        // tint that runs from white to endColor in the same way.
        p.size = p.startSize * Mathf::LerpUnclamped(1.f, overLifetime.endSizeScale, t);
        const Color& e = overLifetime.endColor;
        Color k{Mathf::LerpUnclamped(1, e.r, t), Mathf::LerpUnclamped(1, e.g, t),
                Mathf::LerpUnclamped(1, e.b, t), Mathf::LerpUnclamped(1, e.a, t)};
        p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    }
    // Removal comes before emission, so a new particle remains at age 0 until the next step,
    // however short its lifetime.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; }),
                      m_particles.end());

    // Emit.
    if (m_emitting) {
        float left = dt;
        // Only the delay is taken from the step; the rest emits at once. A delay of 0.01 in a step
        // of 0.016 leaves 0.006.
        if (m_delayLeft > 0) {
            float used = std::min(m_delayLeft, left);
            m_delayLeft -= used;
            left -= used;
        }
        // Cuts the step where the cycle ends, so that a loop loses no time or bursts. With
        // duration 1, m_time 0.99 and 0.03 left, the first slice is 0.01 and the second starts a
        // new cycle and ends at 0.02.
        while (left > 0 && m_emitting) {
            float cycleLeft = std::max(0.f, main.duration - m_time);
            float slice = std::min(left, cycleLeft);
            float end = m_time + slice;
            if (emission.enabled) {
                while (m_nextBurst < emission.bursts.size() &&
                       emission.bursts[m_nextBurst].time <= end + 1e-5f) {
                    for (int i = 0; i < emission.bursts[m_nextBurst].count; ++i) SpawnOne();
                    ++m_nextBurst;
                }
                // The fraction is carried between steps, so slow rates still emit: 10 per second
                // at 60 frames adds about 0.17 a frame, one particle roughly every sixth frame.
                m_emitDebt += emission.rateOverTime * slice;
                while (m_emitDebt >= 1.f) {
                    SpawnOne();
                    m_emitDebt -= 1.f;
                }
            }
            m_time = end;
            left -= slice;
            if (m_time + 1e-5f >= main.duration) {
                if (main.loop && main.duration > 0) {
                    m_time = 0;
                    m_nextBurst = 0;
                } else {
                    m_emitting = false;
                }
            }
            if (slice <= 0 && !main.loop) break;
        }
    }
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position
                                                                  : transform().TransformPoint(p.position);
}

}  // namespace rf
