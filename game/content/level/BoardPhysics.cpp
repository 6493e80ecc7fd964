#include "game/content/level/BoardPhysics.h"

#include "engine/core/Engine.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Physics2D.h"
#include "game/level/board/BoardLayers.h"

namespace game {

void BoardPhysics::Apply(engine::Engine& engine) {
    engine.time().setFixedDeltaTime(kFixedStep);
    auto& physics = engine.GetSystem<engine::Physics2D>();
    physics.setGravity({0.f, 0.f});
    for (int layer = 0; layer < engine::CollisionMatrix::kLayerCount; ++layer) {
        physics.IgnoreLayerCollision(BoardLayers::touch, layer, true);
    }
    physics.IgnoreLayerCollision(BoardLayers::ball, BoardLayers::ball, true);
    for (int a : {BoardLayers::BG, BoardLayers::block, BoardLayers::item}) {
        for (int b : {BoardLayers::BG, BoardLayers::block, BoardLayers::item}) {
            physics.IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace game
