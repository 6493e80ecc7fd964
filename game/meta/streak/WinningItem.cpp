/*
 * Draws one rung of the streak ladder and handles the tap on its chest. The ladder passes the
 * rung's state to Init, which picks the look, chest picture and button state and then lays out the
 * rewards. A tap goes back to the ladder to be claimed, and the rung changes its own display only
 * after that succeeds. Init also compares the old and current streak in the stored preferences, so
 * it has to run before the ladder overwrites the old value in MovePhoto.
 */
#include "game/meta/streak/WinningItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/common/IconFit.h"
#include "game/meta/streak/WinningStreak.h"
#include "game/services/data/InventoryItemType.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void WinningItem::Init(int level, bool reached, bool claimable, bool hasChest, bool claimed,
                       const std::vector<RewardInfo>& rewards, WinningStreak* window,
                       const std::string& boxName) {
    Level = level;
    IsSucceed = reached;
    CanClaim = claimable;
    IsAward = hasChest;
    OpenBox = claimed;
    Reward = rewards;
    Window = window;
    BoxName = boxName;
    if (auto* star = LevelStar.get()) {
        star->SetActive(level == 0);
    }
    if (auto* text = LevelText.get()) {
        text->gameObject()->SetActive(level != 0);
        text->setText(std::to_string(level));
    }

    // The rungs the avatar passes since the last view change their look after it.
    const int old = StoredPrefs::GetInt(WinningStreak::kOldSucceedIndexKey, 0);
    const int cur = StoredPrefs::GetInt(WinningStreak::kSucceedIndexKey, 0);
    bool delayed = false;
    // A climb from 3 to 5 starts rungs 4 and 5 unreached. A fall from 5 to 0 starts rungs 0 to 5
    // reached. In both cases the rung first shows how it looked at the last view, and NewLevelSp
    // then applies IsSucceed.
    if (old < cur && level > old && level <= cur) {
        SetLook(false);
        delayed = true;
    } else if (cur < old && level <= old) {
        SetLook(true);
        delayed = true;
    } else {
        SetLook(IsSucceed);
    }
    if (delayed) {
        // The rung may be destroyed during the delay, so the callback holds a Ref and checks it.
        // The 1.2 seconds equal the avatar's 0.2 second tilt plus its 1 second slide in MovePhoto.
        engine::Ref<WinningItem> self = this;
        engine::Tweens::DelayedCall(this, kLookDelay, [self] {
            if (WinningItem* item = self.get()) {
                item->NewLevelSp();
            }
        });
    }

    if (auto* award = Award.get()) {
        award->SetActive(hasChest);
    }
    // Without a chest the rung ends here: the box, tick and button are left alone and ShowRewards
    // is not called.
    if (!hasChest) {
        return;
    }
    // When no picture has the given name the index stays 0, so the first chest is used.
    BoxIndex = 0;
    for (std::size_t i = 0; i < BoxSp.size(); ++i) {
        if (BoxSp[i] && BoxSp[i]->name() == boxName) {
            BoxIndex = static_cast<int>(i);
            break;
        }
    }
    // BoxIndex keeps pointing at the closed picture, which OnClick later passes on as the chest
    // kind; only the picture shown moves on by one. A match at 2 shows picture 3 once claimed, at
    // 125 * 0.6 = 75 units.
    const std::size_t shown = static_cast<std::size_t>(BoxIndex) + (claimed ? 1u : 0u);
    if (shown < BoxSp.size()) {
        // A claimed chest shows opened and smaller, with its tick.
        IconFit::LongerSide(Box.get(), BoxSp[shown], claimed ? BoxSize * 0.6f : BoxSize);
    }
    if (auto* box = Box.get()) {
        box->gameObject()->SetActive(true);
    }
    if (auto* tick = Right.get()) {
        tick->SetActive(claimed);
    }
    if (auto* button = BoxButton.get()) {
        button->setInteractable(CanClaim && !claimed);
    }
    ShowRewards();
}

void WinningItem::ShowRewards() {
    GameImageResource* images = nullptr;
    if (LevelManager* level = LevelManager::Instance()) {
        images = level->CurrentGameImageResource.get();
    }
    // The map merges repeated items and drops invalid ones, so one slot stands for one item type,
    // in the order of the enum. Types beyond the available slots are not shown.
    const std::map<InventoryItemType, int> rewards = WinningStreak::RewardMap(Reward);
    std::size_t i = 0;
    for (const auto& [type, amount] : rewards) {
        if (i >= RewardIcons.size() || i >= RewardTexts.size()) {
            break;
        }
        engine::SpritePtr sprite = images ? images->GetInventorySpriteByType(type) : nullptr;
        // The window's own RewardIcon serves as a fallback when the image resource is absent or
        // has no picture for the type.
        if (!sprite && Window && Window->RewardIcon) {
            sprite = Window->RewardIcon(type);
        }
        IconFit::LongerSide(RewardIcons[i].get(), sprite, 52.f);
        if (auto* icon = RewardIcons[i].get()) {
            icon->gameObject()->SetActive(true);
        }
        if (auto* text = RewardTexts[i].get()) {
            text->gameObject()->SetActive(true);
            // An amount of 30 reads "30m" for unlimited lives and "x30" for other items.
            text->setText(type == InventoryItemType::UnlimitedLives ? std::to_string(amount) + "m"
                                                                    : "x" + std::to_string(amount));
        }
        ++i;
    }
    // Continues from the first unused slot, hiding whatever icons and texts the rewards did not
    // fill.
    for (; i < RewardIcons.size(); ++i) {
        if (auto* icon = RewardIcons[i].get()) {
            icon->gameObject()->SetActive(false);
        }
        if (i < RewardTexts.size()) {
            if (auto* text = RewardTexts[i].get()) {
                text->gameObject()->SetActive(false);
            }
        }
    }
}

void WinningItem::SetLook(bool reached) {
    if (auto* bg = LevelBg.get(); bg && LevelSp.size() >= 2) {
        bg->setSprite(reached ? LevelSp[0] : LevelSp[1]);
    }
}

void WinningItem::NewLevelSp() {
    SetLook(IsSucceed);
}

void WinningItem::OnClick() {
    AudioManager::Play(AudioTag::UiClick);
    WinningStreak* window = Window.get();
    if (!IsAward || !CanClaim || OpenBox || !window) {
        return;
    }
    // Credited with its flag before anything is shown.
    if (!window->Claim(Level)) {
        return;
    }
    OpenBox = true;
    if (auto* tick = Right.get()) {
        tick->SetActive(true);
    }
    if (auto* button = BoxButton.get()) {
        button->setInteractable(false);
    }
    engine::Vector3 from{};
    if (auto* box = Box.get()) {
        // Read before the box is hidden, as the starting point for ShowChest. With no box it stays
        // at zero.
        from = box->transform()->position();
        box->gameObject()->SetActive(false);
    }
    engine::Ref<WinningStreak> ladder = window;
    window->ShowChest(BoxIndex, from, Reward, [ladder] {
        if (WinningStreak* w = ladder.get()) {
            w->CloseAnim();
        }
    });
}

}  // namespace game
