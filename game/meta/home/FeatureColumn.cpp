/*
 * Fits a column of buttons into its page by laying it out at full size first and then scaling the
 * whole transform.
 */
#include "game/meta/home/FeatureColumn.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace game {

void FeatureColumn::SetLayout() {
    engine::VerticalLayoutGroup::SetLayout();
    auto* page = engine::Component::KindCast<engine::RectTransform>(transform()->parent());
    if (!page) {
        return;
    }
    const float room = std::max(0.f, page->rect().height - top - bottom);
    const float needed = PreferredSize(1);
    // With 1000 of room and 1250 needed the scale is 0.8. Room is never negative, so the division
    // runs only with a positive need.
    const float scale = needed > room ? room / needed : 1.f;
    transform()->setLocalScale({scale, scale, 1.f});
}

}  // namespace game
