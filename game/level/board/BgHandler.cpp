/*
 * Measures from the camera's centre to a screen corner once at Start and doubles it for the full
 * view: an offset of {-3, 5} gives a floor 6 wide and walls 10 tall. Empty collider references are
 * skipped.
 */
#include "game/level/board/BgHandler.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace game {

void BgHandler::SetColliders() {
    if (!camera) {
        return;
    }
    const engine::Vector3 p =
        camera->ScreenToWorldPoint({0.f, static_cast<float>(camera->pixelHeight()), 0.f}) -
        camera->transform()->position();
    for (std::size_t i = 0; i < collider2Ds.size(); ++i) {
        if (!collider2Ds[i]) {
            continue;
        }
        collider2Ds[i]->setSize(i < 2 ? engine::Vector2{2.f * std::fabs(p.x), kThickness}
                                      : engine::Vector2{kThickness, 2.f * std::fabs(p.y)});
    }
}

}  // namespace game
