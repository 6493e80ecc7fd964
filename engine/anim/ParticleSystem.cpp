/*
 * Emits, moves and retires particles, all driven by Animate. Each step first ages and moves the
 * particles already flying, then walks the emission cycle on from time_, sending bursts and the
 * steady rate through Emit. Play rewinds that cycle and joins the AnimationSystem, while Stop only
 * ends emission unless told to clear, so the rest of the particles keep being stepped until they
 * die.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::OnEnable() {
    AnimationSystem::Join(this);
    if (playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Leave(this);
    Stop(true);
}

void ParticleSystem::OnDestroy() {
    AnimationSystem::Leave(this);
}

void ParticleSystem::Play() {
    AnimationSystem::Join(this);
    // A second Play while playing does not restart the cycle.
    if (playing_) {
        return;
    }
    playing_ = true;
    fresh_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    // What does not fit under maxParticles is dropped, not postponed: Animate has already taken it
    // off emitDebt_.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    Transform* t = transform();
    const Vector3 origin = t ? t->position() : Vector3{};
    const float facing = t ? t->eulerAngles().z : 0.f;
    Particle p;
    if (shapeRadius > 0.f) {
        const float a = unit(random_) * 2.f * std::numbers::pi_v<float>;
        // The square root spreads points evenly over the disc's area; without it they would crowd
        // the centre. A draw of 0.25 gives half the radius, the circle that holds a quarter of the
        // area.
        const float r = shapeRadius * std::sqrt(unit(random_));
        p.position = origin + Vector3{std::cos(a) * r, std::sin(a) * r, 0.f};
    } else {
        p.position = origin;
    }
    // Up, turned by the object's rotation and a random spread inside the cone.
    const float spread = (unit(random_) * 2.f - 1.f) * std::clamp(coneAngle, 0.f, 180.f);
    // 90 degrees is straight up: with no rotation and no spread the velocity is (0, startSpeed).
    const float angle = (90.f + facing + spread) * std::numbers::pi_v<float> / 180.f;
    p.velocity = Vector3{std::cos(angle), std::sin(angle), 0.f} * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // Kept above zero because Animate divides the age by it.
    p.lifetime = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::RunBursts(float from, float to, bool includeFrom) {
    for (const Burst& b : bursts) {
        // The span leaves out its start and includes its end, so a burst on the border of two
        // steps fires once: one at 0.5 goes off in the step 0.4 to 0.5, not in 0.5 to 0.6.
        // includeFrom lets in a burst at 0 when a cycle begins.
        if ((b.time > from || (includeFrom && b.time >= from)) && b.time <= to) {
            Emit(b.count);
        }
    }
}

void ParticleSystem::Animate(float dt, float unscaledDt) {
    const float step = (unscaledTime ? unscaledDt : dt) * simulationSpeed;
    // A step of zero still passes while fresh_ is set, so bursts at time 0 come out even when time
    // stands still.
    if (step <= 0.f && !fresh_) {
        return;
    }
    // Age the particles that were already there, then emit this step's new ones.
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity.y -= gravity * step;
        p.position += p.velocity * step;
        if (colorOverLifetime || endSizeFactor != 1.f) {
            const float k = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            if (colorOverLifetime) {
                p.color = Color::Lerp(startColor, endColor, k);
            }
            p.size = startSize * (1.f + (endSizeFactor - 1.f) * k);
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });

    if (!playing_) {
        return;
    }
    const float cycle = std::max(1e-3f, duration);
    float from = time_;
    float remaining = step;
    bool include = fresh_;
    fresh_ = false;
    // Each lap covers the step up to the end of a cycle: with a cycle of 1, a step of 2.5 from 0
    // runs 0 to 1, 0 to 1 and 0 to 0.5. The limit bounds the work for a huge step.
    for (int lap = 0; lap < 100; ++lap) {
        const float to = std::min(cycle, from + remaining);
        RunBursts(from, to, include);
        // The fraction of a particle carries over: at rate 10 a step of 0.25 owes 2.5, emits 2 and
        // keeps 0.5, and the next such step emits 3.
        emitDebt_ += emissionRate * (to - from);
        const int n = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
        if (n > 0) {
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        remaining -= to - from;
        time_ = to;
        if (time_ + 1e-6f < cycle) {
            break;
        }
        if (!looping) {
            playing_ = false;
            break;
        }
        from = 0.f;
        time_ = 0.f;
        include = true;
        if (remaining <= 1e-6f) {
            // Exactly at the wrap: bursts at 0 of the next cycle are due next step.
            fresh_ = true;
            break;
        }
    }
}

}  // namespace engine
