#pragma once
// A particle effect: emits particles over its duration (a rate and bursts),
// moves them under speed and gravity, ages and fades them. Deterministic: each
// system draws from its own generator, seeded by randomSeed at every Play, so
// effects never disturb the game's shared random stream. The renderer reads
// Particles().
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/rng.h"
#include "engine/scene.h"
#include "engine/scene3d/renderer.h"

namespace rf {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec3 position;  // in the system's space (see main.simulationSpace)
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{};
    float startSize = 1;
    Color startColor{};
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor{};
        float gravityModifier = 0;  // times Physics::gravity
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float simulationSpeed = 1;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<ParticleBurst> bursts;
        // One burst at time 0, as effects are usually authored.
        void SetBurst(int count) { bursts = {ParticleBurst{0, count}}; }
    } emission;
    struct ShapeModule {
        enum class Shape { Point, Sphere, Hemisphere, Cone } shape = Shape::Cone;
        float radius = 1;
        float angle = 25;  // cone half-angle in degrees, around local +y
    } shape;
    struct OverLifetime {
        float endSizeScale = 1;      // size at death, times the start size
        Color endColor{1, 1, 1, 1};  // multiplies the start colour at death
    } overLifetime;
    uint32_t randomSeed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now, whether playing or not.
    void Emit(int count);
    // Advances the simulation by t seconds now (restart: from a fresh Play).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    // Started and not stopped, or stopped with particles still alive.
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_emitting && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused; }
    float time() const { return m_time; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // A particle's place in world space, whichever the simulation space.
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& fn);
    void Step(float dt);
    void SpawnOne();
    float NextFloat();  // 0..1
    Vec3 NextDirection(Vec3& origin);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
    float m_time = 0;  // within the current cycle, after the start delay
    float m_delayLeft = 0;
    float m_emitDebt = 0;  // fractional particles owed by the rate
    size_t m_nextBurst = 0;
    Rng m_rng{1};
    bool m_autoPlayDue = false;
};

// How a particle system is drawn: its material (colour, picture) and order.
class ParticleSystemRenderer : public Renderer {
public:
    std::string sprite;  // picture of one particle; empty: a soft dot
};

}  // namespace rf
