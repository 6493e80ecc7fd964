/*
 * Draws one reward into an icon and a label. Show takes the picture from Sprite and the text from
 * AmountText, and each half runs only when its target is there. Nothing is kept between calls; the
 * sprites come from the image resource object found in the scene on each call.
 */
#include "game/meta/common/RewardPicture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/utils/StringExtensions.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

engine::SpritePtr RewardPicture::Sprite(InventoryItemType type) {
    const auto* images = engine::Engine::Get().FindObjectOfType<GameImageResource>(true);
    if (!images) {
        return nullptr;
    }
    return type == InventoryItemType::Coin ? images->GetDiamondSprite(0)
                                           : images->GetInventorySpriteByType(type);
}

std::string RewardPicture::AmountText(InventoryItemType type, int amount) {
    switch (type) {
        case InventoryItemType::Life:
            return "+" + std::to_string(amount);
        case InventoryItemType::Coin:
            return std::to_string(amount);
        case InventoryItemType::UnlimitedLives:
            // Minutes: 90 read "1.5h", 45 read "45m".
            if (amount >= 60) {
                // Dividing by 60.0 rather than 60 keeps the half hour of 90 minutes.
                return StringExtensions::AsString(amount / 60.0) + "h";
            }
            return std::to_string(amount) + "m";
        default:
            return "x" + std::to_string(amount);
    }
}

void RewardPicture::Show(engine::Image* icon, engine::Text* label, InventoryItemType type, int amount,
                         float size) {
    if (icon) {
        engine::SpritePtr sprite = Sprite(type);
        // Set even when null, so a reward without a picture does not keep the previous one; the
        // icon's size is then left alone.
        icon->setSprite(sprite);
        icon->setPreserveAspect(true);
        if (sprite) {
            const float w = sprite->rect().width;
            const float h = sprite->rect().height;
            // The 1 keeps an empty sprite from dividing by zero. A 200 x 100 sprite at size 80
            // gets scale 0.4 and becomes 80 x 40.
            const float scale = size / std::max({w, h, 1.f});
            static_cast<engine::RectTransform*>(icon->transform())->setSizeDelta({w * scale, h * scale});
        }
    }
    if (label) {
        label->setText(AmountText(type, amount));
    }
}

}  // namespace game
