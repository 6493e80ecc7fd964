#include "game/framework/animation/ObjectRecycling.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

void ObjectRecycling::Bind(Recycler recycler) {
    recycler_ = std::move(recycler);
}

void ObjectRecycling::Recycle(engine::GameObject* object) {
    if (!object) {
        return;
    }
    if (recycler_) {
        recycler_(object);
        return;
    }
    LogManager::Warning(LogTags::ANIMATION, "No object pool bound; destroying {0}", object->name());
    engine::Engine::Get().Destroy(object);
}

}  // namespace game
