/*
 * On Awake, where IsIphoneX reports a notch, swaps in the taller top bar picture if one is set and
 * shrinks the panel's rectangle; elsewhere the editor's layout is left alone.
 */
#include "game/shell/screen/SafeAreaPositioner.h"

#include "engine/core/RectTransform.h"
#include "game/shell/screen/OrientationManager.h"

namespace game {

namespace {
constexpr float kLongTopHeight = 180.f;
}  // namespace

void SafeAreaPositioner::Awake() {
    if (!OrientationManager::IsIphoneX()) {
        return;
    }
    if (LongTopSprite && TopPanelImage) {
        TopPanelImage->setSprite(LongTopSprite);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(TopPanelImage->transform())) {
            rect->setSizeDelta({rect->sizeDelta().x, kLongTopHeight});
        }
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) {
        return;
    }
    // Offsets from the anchors: bottom BottomSpace, top -TopSpace, sides 0.
    const float height = -TopSpace - BottomSpace;
    rect->setSizeDelta({0.f, height});
    // With the default 52 and 30 the height is -82, and a pivot y of 0.5 gives 30 - 41 = -11.
    rect->setAnchoredPosition({0.f, BottomSpace + height * rect->pivot().y});
}

}  // namespace game
