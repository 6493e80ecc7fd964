/*
 * Builds the win-streak ladder, moves the player's avatar along it, and pays out its chests and
 * the grand prize. Init reads the table and the stored streak values and creates the rungs; the
 * first Update then runs MovePhoto, which animates from the old streak to the current one and
 * stores the current one as seen. Two values drive the display: the current streak sets how rungs
 * look, while the season's best decides which chests can be opened. Rung taps and the grand button
 * both pay through Claim, which relies on claimed flags in the save record, one per table entry in
 * the same order.
 */
#include "game/meta/streak/WinningStreak.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/streak/WinningItem.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

void WinningStreak::Start() {
    Init();
    CountDownTick();
}

// Never negative, which Init needs: std::clamp requires an upper bound not below the lower one,
// and the total also becomes a vector size.
int WinningStreak::Total() const {
    return data_ ? std::max(data_->total_streak, 0) : 0;
}

// Returns a record with at least one flag per chest, so GetIsGet and Claim can index WinStreakBox
// with a table position. For 5 chests and 3 flags it adds two false ones. It does not save the
// record itself, and the chest count is 0 until Init has loaded data_.
std::shared_ptr<SaveData> WinningStreak::Record() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto record = persister.GetSaveData();
    if (!record) {
        LogManager::Error(LogTags::DIALOG, "WinningStreak > No save record");
        return nullptr;
    }
    const std::size_t chests = data_ ? data_->Win_streak.size() : 0;
    if (record->WinStreakBox.size() < chests) {
        LogManager::Warning(LogTags::DIALOG,
                            "WinningStreak > {0} claimed flags for {1} chests; the missing are unclaimed",
                            record->WinStreakBox.size(), chests);
        record->WinStreakBox.resize(chests, false);
    }
    return record;
}

bool WinningStreak::GetIsReward(int v) const {
    return data_ && std::any_of(data_->Win_streak.begin(), data_->Win_streak.end(),
                                [v](const WinStreakInfo& info) { return info.streak == v; });
}

// False means either unclaimed or not known, since a missing table, record or entry gives the same
// answer. Use GetIsReward to tell whether a chest exists at all.
bool WinningStreak::GetIsGet(int v) {
    auto record = Record();
    if (!data_ || !record) {
        return false;
    }
    for (std::size_t i = 0; i < data_->Win_streak.size(); ++i) {
        if (data_->Win_streak[i].streak == v) {
            return record->WinStreakBox[i];
        }
    }
    return false;
}

// Returns a copy of the first matching entry's rewards, or an empty list when the streak has no
// chest.
std::vector<RewardInfo> WinningStreak::GetReward(int v) const {
    if (data_) {
        for (const WinStreakInfo& info : data_->Win_streak) {
            if (info.streak == v) {
                return std::vector<RewardInfo>(info.rewards.begin(), info.rewards.end());
            }
        }
    }
    return {};
}

std::string WinningStreak::GetBoxName(int v) const {
    if (data_) {
        for (const WinStreakInfo& info : data_->Win_streak) {
            if (info.streak == v) {
                return info.chest_name;
            }
        }
    }
    return {};
}

std::map<InventoryItemType, int> WinningStreak::RewardMap(const std::vector<RewardInfo>& rewards) {
    std::map<InventoryItemType, int> out;
    for (const RewardInfo& reward : rewards) {
        const auto type = InventoryItemTypeFromId(reward.id);
        // Unknown ids, the None type and amounts of zero or less are logged and left out, so Claim
        // grants only positive amounts.
        if (!type || *type == InventoryItemType::None || reward.amount <= 0) {
            LogManager::Error(LogTags::DIALOG, "WinningStreak > Skipped the reward {0} x{1}: not an item",
                              reward.id, reward.amount);
            continue;
        }
        // Entries of the same item add up: amounts 2 and 3 become a single 5.
        out[*type] += reward.amount;
    }
    return out;
}

// Checks the claimed flag but not whether the streak was reached, so callers must test that first,
// as OnClick does with CanClaim and Addrewards with BestIndex. Returns true only if this call set
// a flag, so a repeated call pays nothing.
bool WinningStreak::Claim(int v) {
    auto record = Record();
    if (!data_ || !record) {
        return false;
    }
    bool any = false;
    for (std::size_t i = 0; i < data_->Win_streak.size(); ++i) {
        if (data_->Win_streak[i].streak == v && !record->WinStreakBox[i]) {
            record->WinStreakBox[i] = true;
            any = true;
        }
    }
    if (!any) {
        return false;
    }
    // The flag is saved before the reward is granted, so an interruption between the two cannot
    // lead to a second payout.
    HelperLocator::GetIDataPersister().SetSaveData(record, true);
    const std::map<InventoryItemType, int> rewards = RewardMap(GetReward(v));
    RewardGrantHelper::Grant(RewardGrantHelper::Rewards(rewards.begin(), rewards.end()), "WinningStreak");
    // Sent after the grant because listeners read the totals afresh; HomeBall::UpdateCoin, for
    // one, fetches the coin count when this arrives.
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    HelperLocator::GetIDataPersister().SetWinStreakData(data_, true);
    return true;
}

void WinningStreak::ShowChest(int kind, engine::Vector3 from, const std::vector<RewardInfo>& rewards,
                              std::function<void()> after) {
    DialogManager* manager = DialogManager::Instance.get();
    if (!manager) {
        // With no dialog manager there is no animation to wait for, so the follow-up runs at once
        // and the ladder can still close.
        if (after) {
            after();
        }
        return;
    }
    manager->ShowBox(kind, from, RewardMap(rewards), std::move(after));
}

int WinningStreak::SeasonBest() {
    // The time that CountDownTick counts down to also identifies the season. When it changes, the
    // best starts again from the current streak.
    const std::string season = std::to_string(HelperLocator::GetIDataPersister().GetWinStreak().Ticks());
    const int current = std::max(StoredPrefs::GetInt(kSucceedIndexKey, 0), 0);
    if (StoredPrefs::GetString(kSucceedBestSeasonKey) != season) {
        StoredPrefs::SetString(kSucceedBestSeasonKey, season);
        StoredPrefs::SetInt(kSucceedBestKey, current);
        return current;
    }
    // Within a season a broken streak does not lower the result: a stored best of 7 and a current
    // streak of 2 give 7, so chests earned earlier stay open to claim.
    return std::max(StoredPrefs::GetInt(kSucceedBestKey, 0), current);
}

void WinningStreak::Init() {
    data_ = HelperLocator::GetIDataPersister().GetWinStreakData();
    if (!data_) {
        LogManager::Error(LogTags::DIALOG, "WinningStreak > No win-streak table; the ladder is empty");
    }
    const int total = Total();
    // Stored values may exceed a table that has become shorter, so all three indexes are kept
    // within 0 and total.
    OldSucceedIndex = std::clamp(StoredPrefs::GetInt(kOldSucceedIndexKey, 0), 0, total);
    SucceedIndex = std::clamp(StoredPrefs::GetInt(kSucceedIndexKey, 0), 0, total);
    BestIndex = std::clamp(std::max(SeasonBest(), SucceedIndex), 0, total);
    Rungs.assign(static_cast<std::size_t>(total), {});
    engine::Transform* content = Content ? Content->transform() : nullptr;
    // Rungs cover 0 to total - 1; the top step, total, belongs to the grand prize and its own
    // button.
    for (int v = total - 1; v >= 0 && content; --v) {
        engine::GameObject* object = engine::Engine::Get().Instantiate(Item, content);
        auto* rung = object ? object->GetComponent<WinningItem>() : nullptr;
        if (!rung) {
            LogManager::Error(LogTags::DIALOG, "WinningStreak > The template \"{0}\" gives no rung", Item);
            // The same template serves all rungs, so one failure ends the loop. The remaining
            // entries of Rungs stay empty.
            break;
        }
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        // Anchored to the bottom centre, so the rung's height from RungY is measured up from the
        // foot of the content.
        rect->setAnchors({0.5f, 0.f}, {0.5f, 0.f});
        rect->setAnchoredPosition({0.f, RungY(v)});
        rect->setLocalScale({1.f, 1.f, 1.f});
        // Rung 0 shows the first chest's rewards and name, without a chest.
        const bool chest = v != 0 && GetIsReward(v);
        // The look follows the current streak and the chest follows the best. With a current
        // streak of 2 and a best of 7, rung 5 looks unreached but its chest can still be opened.
        rung->Init(v, SucceedIndex >= v, BestIndex >= v, chest, chest && GetIsGet(v),
                   GetReward(v == 0 ? 1 : v), this, GetBoxName(v == 0 ? 1 : v));
        Rungs[static_cast<std::size_t>(v)] = rung;
    }
    // The total > 0 test matters for an empty table, where a best of 0 would otherwise count as
    // having reached step 0.
    const bool grandReached = total > 0 && BestIndex >= total;
    const bool grandClaimed = GetIsGet(total);
    if (auto* button = MaxBtn.get()) {
        button->setInteractable(grandReached && !grandClaimed);
    }
    if (auto* opened = MaxOpened.get()) {
        opened->SetActive(grandClaimed);
    }
    if (auto* rect = Content.get()) {
        rect->setSizeDelta({rect->sizeDelta().x, itemHeight * static_cast<float>(total + 1) + 260.f});
    }
}

void WinningStreak::Update() {
    // Runs once, on the first Update, so Init has already built the rungs and read both indexes.
    if (!moved_) {
        moved_ = true;
        MovePhoto();
    }
}

void WinningStreak::MovePhoto() {
    // Marks the change as seen, so the next opening does not replay it. This has to follow Init:
    // the rungs compare the same two keys, and writing earlier would make them equal and skip the
    // delayed looks.
    StoredPrefs::SetInt(kOldSucceedIndexKey, StoredPrefs::GetInt(kSucceedIndexKey, 0));
    const float b = RungY(OldSucceedIndex);
    const float newY = RungY(SucceedIndex);
    if (auto* image = photo.get()) {
        static_cast<engine::RectTransform*>(image->transform())->setAnchoredPosition({-240.f, b + photoGap});
        engine::SpritePtr avatar;
        if (LevelManager* level = LevelManager::Instance()) {
            if (GameImageResource* images = level->CurrentGameImageResource.get()) {
                avatar = images->GetUserAvatarSpriteByName(
                    HelperLocator::GetIDataPersister().GetNameData().Avatar);
            }
        }
        image->setSprite(avatar ? avatar : DefaultAvatar);
    }
    const float c = itemHeight * static_cast<float>(OldSucceedIndex);
    const float n = itemHeight * static_cast<float>(SucceedIndex);
    engine::RectTransform* content = Content.get();
    if (!content) {
        return;
    }
    // The content moves down as the streak rises, starting at the old position: an old streak of 3
    // puts it three item heights below zero.
    content->setAnchoredPosition({content->anchoredPosition().x, -c});
    if (n == c) {
        return;
    }
    // Shown for a climb but not for a fall; the last step of the animation hides it again.
    if (auto* mask = Mask.get(); mask && n > c) {
        mask->SetActive(true);
    }
    engine::Ref<WinningStreak> self = this;
    engine::Transform* avatar = photo ? photo->transform() : nullptr;
    if (!avatar) {
        return;
    }
    // Three steps in a row: a tilt of 0.2 seconds, a slide of 1 second, and a turn back of 0.1
    // seconds. The content and the avatar slide for the same time so that they move together. Each
    // stage checks its references again because the page may close in between.
    engine::Tweens::LocalRotate(avatar, 12.f, 0.2f).OnComplete([self, n, newY] {
        WinningStreak* w = self.get();
        if (!w || !w->Content || !w->photo) {
            return;
        }
        engine::Tweens::AnchorPosY(w->Content.get(), -n, 1.f);
        auto* photoRect = static_cast<engine::RectTransform*>(w->photo->transform());
        engine::Tweens::AnchorPosY(photoRect, newY + photoGap, 1.f).OnComplete([self] {
            WinningStreak* ladder = self.get();
            if (!ladder || !ladder->photo) {
                return;
            }
            engine::Tweens::LocalRotate(ladder->photo->transform(), 0.f, 0.1f);
            if (auto* mask = ladder->Mask.get()) {
                mask->SetActive(false);
            }
        });
    });
}

void WinningStreak::CountDownTick() {
    const engine::DateTime end = HelperLocator::GetIDataPersister().GetWinStreak();
    // The end time is read again at each tick, so a change to it shows up within a second while
    // the countdown is running.
    const int left = CountDown::Instance()->TimeRemaining(end);
    if (auto* label = Time.get()) {
        label->setText(left > 0 ? TimeHelper::GetPrettyTime(engine::TimeSpan(0, 0, 0, left), false)
                                : std::string("00:00:00"));
    }
    // No further tick is scheduled once time has run out, so the label stays at 00:00:00 until
    // CountDownTick is called again.
    if (left <= 0) {
        return;
    }
    engine::Ref<WinningStreak> self = this;
    engine::Tweens::DelayedCall(this, 1.f, [self] {
        if (WinningStreak* w = self.get()) {
            w->CountDownTick();
        }
    });
}

void WinningStreak::Addrewards() {
    AudioManager::Play(AudioTag::UiClick);
    const int total = Total();
    // Tests the season's best, not the current streak, so the grand prize remains claimable after
    // the streak breaks.
    if (total <= 0 || BestIndex < total || GetIsGet(total)) {
        return;
    }
    if (!Claim(total)) {
        return;
    }
    if (auto* button = MaxBtn.get()) {
        button->setInteractable(false);
    }
    if (auto* opened = MaxOpened.get()) {
        opened->SetActive(true);
    }
    engine::Vector3 from = MaxBtn ? MaxBtn->transform()->position() : engine::Vector3{};
    engine::Ref<WinningStreak> self = this;
    // The page closes when the chest display reports back; the Ref covers the case where it has
    // already gone by then.
    ShowChest(kGrandChestKind, from, GetReward(total), [self] {
        if (WinningStreak* w = self.get()) {
            w->Close();
        }
    });
}

void WinningStreak::Close() {
    AudioManager::Play(AudioTag::UiClose);
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
