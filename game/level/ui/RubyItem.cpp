/*
 * Runs the two short animations of a pooled coin: a flight to a given point that ends in a
 * callback and a sound, and a small rise in place that fades it by half. Each starts its tweens
 * together with a delayed call of the same length, and that call, not the tweens, sends the item
 * back to the pool.
 */
#include "game/level/ui/RubyItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/level/board/BoardManager.h"

namespace game {

void RubyItem::Awake() {
    if (!myTransform) {
        myTransform = transform();
    }
    if (!spriteRenderer) {
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
}

void RubyItem::StartMove(engine::Vector3 startPos, engine::Vector3 endPos, std::function<void()> callback) {
    engine::Transform* t = myTransform ? myTransform.get() : transform();
    // A reused item may still have tweens on its transform from an earlier use, and they would
    // pull against the new flight.
    engine::Tweens::Kill(engine::TweenId(t));
    if (spriteRenderer) {
        // Brings back the full opacity that MoveUp leaves at half.
        spriteRenderer->setColor(engine::Color::white());
    }
    t->setPosition(startPos);
    t->setLocalEulerAngles({0.f, 0.f, 0.f});
    t->setLocalScale({1.f, 1.f, 1.f});
    engine::Tweens::Move(t, endPos, kMoveSeconds).SetEase(engine::Ease::OutCubic);
    engine::Ref<engine::Transform> spin = t;
    // Six half turns of 0.2 s make 1.2 s, the length of the flight, so a change of kMoveSeconds
    // needs a matching change of the loops.
    engine::Tweens::Float(0.f, 180.f, 0.2f,
                          [spin](float y) {
                              if (spin) {
                                  spin->setLocalEulerAngles({0.f, y, 0.f});
                              }
                          })
        .SetTarget(t)
        .SetLoops(6);
    engine::Ref<RubyItem> self = this;
    engine::Tweens::DelayedCall(this, kMoveSeconds, [self, callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        AudioManager::Play(AudioTag::Ruby, PlayMode::Frame);
        if (self) {
            self->Recycle();
        }
    });
}

void RubyItem::MoveUp() {
    engine::Transform* t = myTransform ? myTransform.get() : transform();
    t->setLocalScale({0.8f, 0.8f, 0.8f});
    engine::Tweens::MoveY(t, t->position().y + 0.3f, 0.5f);
    // Two half turns of 0.25 s fill the 0.5 s that the rise and the fade take.
    engine::Ref<engine::Transform> spin = t;
    engine::Tweens::Float(0.f, 180.f, 0.25f,
                          [spin](float y) {
                              if (spin) {
                                  spin->setLocalEulerAngles({0.f, y, 0.f});
                              }
                          })
        .SetTarget(t)
        .SetLoops(2);
    if (spriteRenderer) {
        engine::RenderTweens::Fade(spriteRenderer.get(), 0.5f, 0.5f);
    }
    engine::Ref<RubyItem> self = this;
    engine::Tweens::DelayedCall(this, 0.5f, [self] {
        if (self) {
            self->Recycle();
        }
    });
}

void RubyItem::Recycle() {
    BoardManager::ReleaseEffect(gameObject());
}

}  // namespace game
