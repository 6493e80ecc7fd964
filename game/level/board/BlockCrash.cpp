/*
 * Restarts the child shards from the centre and tweens them outwards in a ring while they shrink
 * and fade, all in 0.45 s.
 */
#include "game/level/board/BlockCrash.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void BlockCrash::Play() {
    const int count = transform()->childCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform* shard = transform()->GetChild(i);
        auto* sprite = shard->GetComponent<engine::SpriteRenderer>();
        // A pooled effect may be replayed, so old tweens are killed before the shard's position,
        // scale and alpha are reset.
        engine::Tweens::Kill(shard);
        // Shards share the circle evenly, offset by half a step: four of them fly at 45, 135, 225
        // and 315 degrees.
        const float angle =
            (static_cast<float>(i) + 0.5f) * 2.f * std::numbers::pi_v<float> / static_cast<float>(count);
        shard->setLocalPosition({0.f, 0.f, 0.f});
        shard->setLocalScale({1.f, 1.f, 1.f});
        engine::Tweens::LocalMove(shard, {std::cos(angle) * 0.45f, std::sin(angle) * 0.45f, 0.f}, 0.45f)
            .SetEase(engine::Ease::OutQuad);
        engine::Tweens::Scale(shard, 0.2f, 0.45f);
        if (sprite) {
            sprite->setColor(sprite->color().WithAlpha(1.f));
            // The fade holds a Ref and tests it on each call, since it runs after this method has
            // returned.
            engine::Ref<engine::SpriteRenderer> s = sprite;
            engine::Tweens::To<float>(
                shard, [s] { return s ? s->color().a : 0.f; },
                [s](const float& a) {
                    if (s) {
                        s->setColor(s->color().WithAlpha(a));
                    }
                },
                0.f, 0.45f);
        }
    }
}

}  // namespace game
