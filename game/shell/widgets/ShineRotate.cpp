/*
 * Turns its object by elapsed time, so the spin keeps its speed at any frame rate.
 */
#include "game/shell/widgets/ShineRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void ShineRotate::Update() {
    const float dt = engine::Engine::Get().time().deltaTime();
    engine::Vector3 e = transform()->localEulerAngles();
    // A speed of 90 over a 0.5 s frame adds 45 degrees.
    e.x += xSpeed * dt;
    e.y += ySpeed * dt;
    e.z += zSpeed * dt;
    transform()->setLocalEulerAngles(e);
}

}  // namespace game
