#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/anim/IAnimated.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// One live particle, in world space; what a renderer draws.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 0.1f;
    float age = 0.f;
    float lifetime = 1.f;
};

// A simple emitter: particles leave the object's position in a cone around its up direction, fly
// with gravity, change colour and size over their life and die. Emission runs over a cycle of
// `duration` seconds (repeated when looping): a steady rate plus bursts at set times. Simulated in
// the animation phase; random numbers come from a seeded generator, so a run repeats exactly.
class ParticleSystem : public Component, public IAnimated {
public:
    struct Burst {
        float time = 0.f;
        int count = 10;
    };

    // Settings.
    float duration = 1.f;
    bool looping = true;
    bool playOnEnable = false;  // start playing whenever the object is switched on
    float startLifetime = 1.f;
    float startSpeed = 2.f;
    float startSize = 0.1f;
    Color startColor = Color::white();
    // Colour and size at the end of a particle's life (start values by default).
    bool colorOverLifetime = false;
    Color endColor = Color::white().WithAlpha(0.f);
    float endSizeFactor = 1.f;
    float gravity = 0.f;        // units per second squared, downward
    float emissionRate = 10.f;  // particles per second while playing
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    float coneAngle = 25.f;  // half-angle in degrees; 180 sprays all round
    float shapeRadius = 0.f;
    bool unscaledTime = false;
    float simulationSpeed = 1.f;

    void Play();
    // Stops emitting; the particles flying live out their lives unless clear.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles at once, playing or not.
    void Emit(int count);
    void Seed(std::uint32_t seed) { random_.seed(seed); }

    bool isPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Animate(float dt, float unscaledDt) override;

private:
    void EmitOne();
    void RunBursts(float from, float to, bool includeFrom);

    std::vector<Particle> particles_;
    std::mt19937 random_{12345u};
    bool playing_ = false;
    bool fresh_ = false;  // at the start of a cycle: bursts at time 0 are still due
    float time_ = 0.f;
    float emitDebt_ = 0.f;
};

}  // namespace engine
