/*
 * Fills the purchase confirmation from either an inventory type or a sprite handed in by the
 * caller, then gives the canvas its camera. The type form looks up picture and price itself; the
 * sprite form shows what it was passed. Both draw through the same helper, which scales the
 * picture to one common size.
 */
#include "game/level/windows/WindowConfirm.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

// The longer side decides, so proportions are kept: 300 by 200 with a propSize of 150 gives 0.5,
// and a smaller picture is enlarged. A zero size gives 1 instead of a division by zero.
float WindowConfirm::FitScale(float width, float height, float propSize) {
    const float longer = std::max(width, height);
    return longer > 0.f ? propSize / longer : 1.f;
}

void WindowConfirm::BindCamera(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
}

void WindowConfirm::ArrangePopup(engine::Camera* uiCamera, InventoryItemType itemType) {
    type = itemType;
    InitProp();
    BindCamera(uiCamera);
}

void WindowConfirm::ArrangePopup(engine::Camera* uiCamera, engine::SpritePtr sprite, int diamond) {
    sp = std::move(sprite);
    Diamond = diamond;
    InitBall();
    BindCamera(uiCamera);
    if (auto* canvas = DialogCanvas.get()) {
        canvas->setOverrideSorting(true);
    }
}

void WindowConfirm::ShowPicture(const engine::SpritePtr& sprite) {
    engine::Image* picture = PropSp.get();
    if (!picture) {
        return;
    }
    // A null sprite is assigned too, so an earlier picture does not stay; only the sizing is
    // skipped.
    picture->setSprite(sprite);
    if (!sprite) {
        return;
    }
    const engine::Vector2 size = sprite->rect().size();
    static_cast<engine::RectTransform*>(picture->transform())->setSizeDelta(size);
    const float k = FitScale(size.x, size.y, PropSize);
    picture->transform()->setLocalScale({k, k, 1.f});
}

void WindowConfirm::InitProp() {
    LevelManager* controller = LevelManager::Instance();
    GameImageResource* images = controller ? controller->CurrentGameImageResource.get() : nullptr;
    ShowPicture(images ? images->GetInventorySpriteByType(type) : nullptr);
    const auto& prices = GameConstants::GameBoostersPriceDic();
    if (auto* text = DiamondText.get()) {
        // A type without an entry in the price table shows "x0".
        text->setText("x" + std::to_string(prices.ContainsKey(type) ? prices.at(type) : 0));
    }
}

void WindowConfirm::InitBall() {
    ShowPicture(sp);
    if (engine::Image* picture = PropSp.get()) {
        // Only x and z are reset; the picture keeps its height.
        const engine::Vector3 at = picture->transform()->localPosition();
        picture->transform()->setLocalPosition({0.f, at.y, 0.f});
    }
    if (auto* count = Count.get()) {
        count->SetActive(false);
    }
    if (auto* text = DiamondText.get()) {
        text->setText("x" + std::to_string(Diamond));
    }
}

}  // namespace game
