/*
 * Routes each object given back through one process-wide handler, with destruction as the fallback
 * when no handler is bound.
 */
#include "game/framework/animation/ObjectRecycling.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"

namespace game {

// A std::function built from nullptr is empty, so after this reset Recycle takes its fallback path
// until Bind is called again.
const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "ObjectRecycling",
                                                      [] { ObjectRecycling::Bind(nullptr); });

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
    UnboundHook::Report("ObjectRecycling");
    engine::Engine::Get().Destroy(object);
}

}  // namespace game
