/*
 * Plays a grow-and-fade on an object that is used again and again, so every run starts from values
 * captured on the first one.
 */
#include "game/level/bricks/BrickEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void BrickEffect::Play() {
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject()->GetComponentsInChildren(sprites);
    engine::Transform* self = transform();
    // Captured once, before any tween has touched them; a later capture would store an already
    // grown, faded state as the template.
    if (!captured_) {
        captured_ = true;
        baseScale_ = self->localScale();
        for (auto* s : sprites) {
            baseColors_.push_back(s->color());
            basePositions_.push_back(s->transform()->localPosition());
        }
    }
    // The scale and fade tweens carry this object as their target, so one call stops what is left
    // of them.
    engine::Tweens::Kill(gameObject());
    self->setLocalScale(baseScale_);
    engine::Tweens::Scale(self, baseScale_ * grow_, lifetime_).SetTarget(gameObject());
    for (std::size_t i = 0; i < sprites.size() && i < baseColors_.size(); ++i) {
        engine::Ref<engine::SpriteRenderer> s = sprites[i];
        const engine::Color from = baseColors_[i];
        s->setColor(from);
        s->transform()->setLocalPosition(basePositions_[i]);
        engine::Tweens::Float(1.f, 0.f, lifetime_, [s, from](float a) {
            if (s) {
                s->setColor(from.WithAlpha(from.a * a));
            }
        }).SetTarget(gameObject());
        if (spread_ > 0.f && s->transform() != self) {
            engine::Vector3 out = basePositions_[i];
            const float len = std::sqrt(out.x * out.x + out.y * out.y);
            if (len > 0.f) {
                // Lengthens the offset by spread_ along its own direction: (3, 4) has length 5, so
                // a spread of 1 gives (3.6, 4.8).
                out = out * (1.f + spread_ / len);
            }
            engine::Tweens::LocalMove(s->transform(), out, lifetime_);
        }
    }
}

}  // namespace game
