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
    // Balls touch the board alone: a collider elsewhere (the dialog hider's touch blocker stands over
    // the whole board while it fades) would push a resumed ball out through the walls.
    for (int layer = 0; layer < engine::CollisionMatrix::kLayerCount; ++layer) {
        const bool board =
            layer == BoardLayers::BG || layer == BoardLayers::block || layer == BoardLayers::item;
        physics.IgnoreLayerCollision(BoardLayers::ball, layer, !board);
    }
    for (int a : {BoardLayers::BG, BoardLayers::block, BoardLayers::item}) {
        for (int b : {BoardLayers::BG, BoardLayers::block, BoardLayers::item}) {
            physics.IgnoreLayerCollision(a, b, true);
        }
    }
}

}  // namespace game
