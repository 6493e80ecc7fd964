/*
 * Each clip is one scale tween under an id built from the object's instance id, so a new clip
 * kills the one still running on that object.
 */
#include "game/meta/map/MapPopAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

void MapPopAnimation::Play(std::string_view clip, float speed) {
    if (speed <= 0.f) {
        speed = 1.f;
    }
    engine::Transform* t = transform();
    const engine::TweenId id(std::string("MapPop") + std::to_string(gameObject()->instanceId()));
    engine::Tweens::Kill(id);
    if (clip == kIntro) {
        t->setLocalScale({0.f, 0.f, 1.f});
        engine::Tweens::Scale(t, 1.f, kIntroSeconds / speed).SetEase(engine::Ease::OutBack).SetId(id);
    } else if (clip == kOutro) {
        // No start scale is set here, so the object shrinks from its present scale.
        engine::Tweens::Scale(t, 0.f, kOutroSeconds / speed).SetEase(engine::Ease::InBack).SetId(id);
    } else {
        LogManager::Warning(LogTags::ANIMATION, "MapPopAnimation > no clip named {0}", clip);
    }
}

}  // namespace game
