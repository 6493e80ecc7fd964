/*
 * Sets the height once at start from the child count and keeps the width: 4 children give 313 * 4
 * + 50 = 1302.
 */
#include "game/meta/home/Branch.h"

#include "engine/core/RectTransform.h"

namespace game {

void Branch::Start() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->setSizeDelta(
            {rect->sizeDelta().x, kRowHeight * static_cast<float>(rect->childCount()) + kExtra});
    }
}

}  // namespace game
