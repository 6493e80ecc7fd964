/*
 * Paints a bar of five booster buttons with their stock counts and lock pictures, and answers
 * which booster is locked or newly unlocked. Start and ArrangeBoosterBar run a full refresh, in
 * which each button gets its count first and its lock look second. UpdateBoosterCounts goes
 * through the same loop but leaves the enabling and the lock looks alone. Stock and highest level
 * are read from BoardPlayerData at each refresh and not kept here, so a caller has to refresh
 * again once either changes.
 */
#include "game/level/boosters/BoosterManagerUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardPlayerData.h"
#include "game/services/inventory/InventoryItemTypeName.h"
#include "game/services/levelplay/LevelPlayServices.h"

namespace game {

// Asks by the highest level reached, not by the level being played, so replaying an early level
// does not change the answer.
bool BoosterManagerUi::IsBoosterLocked(InventoryItemType boosterType) {
    return LevelPlayServices::IsBoosterLockedAt(boosterType, BoardPlayerData::Current().maxReachedLevel());
}

// Matches the exact level: 10 gives Thunder, but 11 gives nothing. It tells what is new at a
// level, not what is available by then.
std::optional<InventoryItemType> BoosterManagerUi::UnlockedBoosterTypeAtLevel(int level) {
    switch (level) {
        case 10:
            return InventoryItemType::Thunder;
        case 15:
            return InventoryItemType::Hammer;
        case 20:
            return InventoryItemType::DoubleBall;
        case 25:
            return InventoryItemType::LaserBall;
        default:
            return std::nullopt;
    }
}

// Vacuum, rotor, bucket, drill, paintbrush. The older bar's two refreshes disagreed on this table, so
// a button could show another booster's count; one table serves both.
InventoryItemType BoosterManagerUi::ButtonBooster(int button) {
    // Looked up by position, so the order must follow the button array in Refresh: index 3 is the
    // drill and gives Thunder.
    static constexpr InventoryItemType kTable[kButtons] = {
        InventoryItemType::Hammer, InventoryItemType::DoubleBall, InventoryItemType::LaserBall,
        InventoryItemType::Thunder, InventoryItemType::PowerBall};
    // An index outside 0 to 4 gives None instead of reading past the table.
    return button >= 0 && button < kButtons ? kTable[button] : InventoryItemType::None;
}

void BoosterManagerUi::Start() {
    ArrangeBoosterBar(false);
}

void BoosterManagerUi::ArrangeBoosterBar(bool forceLight) {
    Refresh(true, forceLight);
}

void BoosterManagerUi::UpdateBoosterCounts() {
    Refresh(false, false);
}

void BoosterManagerUi::Refresh(bool shouldEnable, bool forceLight) {
    // The rotor stands second here, unlike in the member list, because ButtonBooster pairs by
    // index. Swapping two entries would show one booster's stock on another's button.
    const std::pair<engine::Button*, engine::Text*> buttons[kButtons] = {
        {VacuumBoosterButton.get(), VacuumBoosterText.get()},
        {RotorBoosterButton.get(), RotorBoosterText.get()},
        {BucketBoosterButton.get(), BucketBoosterText.get()},
        {DrillBoosterButton.get(), DrillBoosterText.get()},
        {PaintbrushBoosterButton.get(), PaintbrushBoosterText.get()}};
    for (int i = 0; i < kButtons; ++i) {
        UpdateBoosterButtonCount(buttons[i].first, buttons[i].second, ButtonBooster(i), shouldEnable,
                                 LockSprite, forceLight);
    }
}

void BoosterManagerUi::UpdateBoosterButtonCount(engine::Button* button, engine::Text* countText,
                                                InventoryItemType type, bool shouldEnable,
                                                const engine::SpritePtr&, bool) {
    // A button without its label, or a label without its button, is skipped, so a partly wired bar
    // still refreshes the rest.
    if (!button || !countText) {
        return;
    }
    // The badge is the label's parent object, so hiding it hides the count too. Without a parent
    // only the text changes.
    engine::Transform* badge = countText->transform()->parent();
    const int stock = BoardPlayerData::Current().itemCount(type);
    if (stock <= 0) {
        if (badge) {
            badge->gameObject()->SetActive(false);
        }
        countText->setText("+");
    } else {
        if (shouldEnable) {
            button->setEnabled(true);
        }
        if (badge) {
            badge->gameObject()->SetActive(true);
        }
        countText->setText(std::to_string(stock));
    }
    // Has to follow the badge step: the lock look switches all direct children of the button on or
    // off, whatever was set for them above.
    if (shouldEnable) {
        CheckLockStateOfBoosterButtonAtScene(type, button);
        // The lock look shows every child of an unlocked button; an empty stock keeps its badge hidden.
        if (badge && stock <= 0) {
            badge->gameObject()->SetActive(false);
        }
    }
}

void BoosterManagerUi::ApplyLockLook(engine::Button* button, const engine::SpritePtr& sprite, bool locked) {
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
        image->setSprite(sprite);
    }
    button->setInteractable(!locked);
    engine::Transform* t = button->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        t->GetChild(i)->gameObject()->SetActive(!locked);
    }
}

// Works both ways: a booster unlocked since the last refresh gets its normal picture, its clicks
// and its children back. With a null button the state is still logged.
void BoosterManagerUi::CheckLockStateOfBoosterButtonAtScene(InventoryItemType type, engine::Button* button) {
    const bool locked = IsBoosterLocked(type);
    if (button) {
        ApplyLockLook(button, locked ? LockSprite : UnLockSprite, locked);
    }
    LogLockState(type, locked);
}

void BoosterManagerUi::CheckLockStateOfBoosterButton(InventoryItemType type, engine::Button* button,
                                                     const engine::SpritePtr& lockSprite) {
    const bool locked = IsBoosterLocked(type);
    // Only the locked case paints, so a button that already looks locked is not restored here.
    if (button && locked) {
        ApplyLockLook(button, lockSprite, true);
    }
    LogLockState(type, locked);
}

void BoosterManagerUi::LogLockState(InventoryItemType type, bool locked) {
    LogManager::Debug(LogTags::BOOSTER, "Booster Manager > Booster:{0} is Locked {1}",
                      std::string(InventoryItemTypeName(type)), locked);
}

}  // namespace game
