/*
 * Runs a burst in two stages on the child transforms. Play gathers the rays at the centre with no
 * visible size, and GenericBlockExplodeParticle later spreads them in a circle while they shrink
 * and fade.
 */
#include "game/level/board/CrownItemParticles.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kReach = 0.45f;

}  // namespace

void CrownItemParticles::Play() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* ray = transform()->GetChild(i);
        // A tween left from an earlier use would overwrite the reset values below.
        engine::Tweens::Kill(ray);
        ray->setLocalPosition({});
        ray->setLocalScale({0.f, 0.f, 1.f});
    }
}

void CrownItemParticles::GenericBlockExplodeParticle() {
    const int count = transform()->childCount();
    // Spreads the rays evenly: with 8 children the step is 45 degrees, so child 2 flies straight
    // up to (0, 0.45). Without children the divisor becomes 1.
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(count > 0 ? count : 1);
    for (int i = 0; i < count; ++i) {
        engine::Transform* ray = transform()->GetChild(i);
        const float a = step * static_cast<float>(i);
        ray->setLocalPosition({});
        ray->setLocalScale({1.f, 1.f, 1.f});
        engine::Tweens::LocalMove(ray, {kReach * std::cos(a), kReach * std::sin(a), 0.f}, kBurstTime)
            .SetEase(engine::Ease::OutCubic);
        engine::Tweens::Scale(ray, 0.3f, kBurstTime).SetEase(engine::Ease::InSine);
        if (auto* sprite = ray->gameObject()->GetComponent<engine::SpriteRenderer>()) {
            // An earlier burst leaves the alpha at 0, so it is restored before the new fade.
            sprite->setColor(sprite->color().WithAlpha(1.f));
            engine::RenderTweens::Fade(sprite, 0.f, kBurstTime).SetEase(engine::Ease::InSine);
        }
    }
}

}  // namespace game
