/*
 * Shows a booster offer and sells it for coins. Init stores the kind, count and price that OnClick
 * later uses, so it must run before the first tap. OnClick either opens the shop or takes the
 * coins, grants the boosters and shows them.
 */
#include "game/meta/shop/PropsItem.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

void PropsItem::Init(InventoryItemType kind, engine::SpritePtr sp, int count, int price) {
    type = kind;
    PropCount = count;
    DiamondCount = price;
    if (PropSP) {
        PropSP->setSprite(std::move(sp));
        PropSP->setPreserveAspect(true);
        // PropSize is read here, so a different size has to be set before Init.
        static_cast<engine::RectTransform*>(PropSP->transform())->setSizeDelta({PropSize, PropSize});
    }
    if (PropText) {
        PropText->setText("x" + std::to_string(count));
    }
    if (DiamondText) {
        DiamondText->setText(std::to_string(price));
    }
}

void PropsItem::OnClick() {
    AudioManager::Play(AudioTag::UiClick);
    DialogManager* dialogs = DialogManager::Instance.get();
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    // Having exactly the price is enough: with a price of 300, 300 coins buy and 299 open the
    // shop.
    if (inventory.GetInventoryItemCount(InventoryItemType::Coin) < DiamondCount) {
        if (dialogs) {
            dialogs->ShowShopDialog(nullptr);
        }
        return;
    }
    inventory.RemoveInventoryItem(InventoryItemType::Coin, DiamondCount, "");
    RewardGrantHelper::Grant(type, PropCount, "BoosterBag");
    if (dialogs) {
        dialogs->ShowGetProp(type, PropCount);
    }
    // Sent last, so listeners such as Shop::UpdateCoin read the count after the coins were taken.
    EventCenter::BroadCast(EventType::UpdateCoin);
}

}  // namespace game
