/*
 * Shows the home screen's automatic popups one after another: sign-in, VIP, limited-time pack,
 * then a season that has ended. StartShopDialog is the single step of this chain. It opens at most
 * one popup and returns, and the callback it passed along calls it again to go on from there. The
 * Sign, Vip and Page flags remember which steps are spent, so each is tried once for as long as
 * its flag stays set. Season ends are signalled through stored prefs and settled by handlers given
 * from outside.
 */
#include "game/meta/home/AutoPopup.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/common/SeasonRewards.h"
#include "game/meta/signin/Sign.h"
#include "game/meta/vip/WeeklyVip.h"
#include "game/services/HelperLocator.h"
#include "game/services/RateUsLogicHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// Looked up on each use and possibly null, so callers have to test the result.
DialogManager* Dialogs() {
    DialogManager* dialogs = DialogManager::Instance.get();
    if (!dialogs) {
        LogManager::Warning(LogTags::DIALOG, "AutoPopup > no dialog manager in the scene");
    }
    return dialogs;
}

// Without a dialog manager an opener does nothing and drops next, so the chain does not move on by
// itself.
AutoPopup::Openers ManagerOpeners() {
    return {[](AutoPopup::Action next) {
                if (DialogManager* d = Dialogs()) {
                    d->ShowSign_inDialog(std::move(next));
                }
            },
            [](AutoPopup::Action next) {
                if (DialogManager* d = Dialogs()) {
                    d->ShowVIPDialog(std::move(next));
                }
            },
            [](AutoPopup::Action next) {
                if (DialogManager* d = Dialogs()) {
                    d->ShowBeginnerGiftDialog(std::move(next));
                }
            }};
}

}  // namespace

void AutoPopup::Awake() {
    instance_ = this;
    ILevelResultPrompts::Register(this);
    openers = ManagerOpeners();
    // While today's sign-in is unclaimed, a TodayEnter left set in the save is cleared. It is
    // written only when it was set, which avoids a needless save at each start.
    if (!Sign::ClaimedToday()) {
        IDataPersister& persister = HelperLocator::GetIDataPersister();
        if (auto sd = persister.GetSaveData(); sd && sd->TodayEnter) {
            sd->TodayEnter = false;
            persister.SetSaveData(sd, true);
        }
    }
}

void AutoPopup::OnDestroy() {
    ILevelResultPrompts::Unregister(this);
    // Another instance may have taken the place in its own Awake; that one must not be cleared.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Makes the callback that resumes the chain. It works once, since a second call would skip ahead
// and open another popup over the current one, and it does nothing if this object has gone in the
// meantime. The flag is shared so that copies of the callback count as one.
AutoPopup::Action AutoPopup::Next() {
    engine::Ref<AutoPopup> self(this);
    auto done = std::make_shared<bool>(false);
    return [self, done] {
        if (*done || !self) {
            return;
        }
        *done = true;
        self->StartShopDialog();
    };
}

void AutoPopup::StartShopDialog() {
    // The mask comes off on every pass, whether or not a popup follows.
    if (mask) {
        mask->SetActive(false);
    }
    const int level = UserLevelDataHelper::GetCurrentLevelIndex();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    if (!Sign) {
        // Set before the conditions are tested, so a step that does not apply is spent as well,
        // and the resumed call goes on to the next one.
        Sign = true;
        const auto sd = persister.GetSaveData();
        if (level >= GameConstants::UnlockDailyCheckInLevel && sd && sd->UnlockDailyCheckInLevel &&
            !Sign::ClaimedToday() && openers.sign) {
            LogManager::Debug(LogTags::DIALOG, "AutoPopup > sign-in");
            openers.sign(Next());
            return;
        }
    }
    if (!Vip) {
        Vip = true;
        if (level >= GameConstants::UnlockVipLevel && WeeklyVip::IsActive() && !WeeklyVip::ClaimedToday() &&
            openers.vip) {
            LogManager::Debug(LogTags::DIALOG, "AutoPopup > VIP");
            openers.vip(Next());
            return;
        }
    }
    if (!Page) {
        Page = true;
        // Kept in the member even when the pack was already bought and no popup opens.
        currentGiftEvent = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
        if (currentGiftEvent && StoredPrefs::GetInt(LimitedTimePackHelper::kBoughtKey, 0) == 0 &&
            openers.pack) {
            LogManager::Debug(LogTags::DIALOG, "AutoPopup > limited-time pack");
            openers.pack(Next());
            return;
        }
    }
    LogManager::Debug(LogTags::DIALOG, "AutoPopup > PassOver {0}", StoredPrefs::GetInt(kPassOverKey, 0));
    Action handler;
    // One season end for each call, the pass first. If both flags are 1, the streak's stays set
    // and is handled the next time the chain runs.
    if (StoredPrefs::GetInt(kPassOverKey, 0) == 1) {
        StoredPrefs::SetInt(kPassOverKey, 0);
        // Moved out and emptied before it runs, so a handler that leads back into StartShopDialog
        // cannot run twice.
        handler = std::move(PassBtnOver);
        PassBtnOver = nullptr;
    } else if (StoredPrefs::GetInt(kWinningStreakOverKey, 0) == 1) {
        StoredPrefs::SetInt(kWinningStreakOverKey, 0);
        handler = std::move(WinningStreakOver);
        WinningStreakOver = nullptr;
    } else {
        return;
    }
    // The cleared flag is stored before the handler runs. It is cleared even when no handler was
    // set, so that season end is not tried again.
    StoredPrefs::Save();
    if (handler) {
        handler();
    }
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

bool AutoPopup::ShowPage(int Level) {
    return LimitedTimePackHelper::StartOfferAfterLevel(Level);
}

// True only when the dialog was asked for. On false nothing was shown and Cancel has not been
// called, so the caller has to carry on itself.
bool AutoPopup::AutoRate(int level, Action Cancel) {
    if (!RateUsLogicHelper::ShouldDisplay(level)) {
        return false;
    }
    DialogManager* dialogs = Dialogs();
    if (!dialogs) {
        return false;
    }
    // The dialog may outlive this object, so its two answers go through a Ref rather than a bare
    // this.
    engine::Ref<AutoPopup> self(this);
    dialogs->ShowRateUsDialog(
        [self] {
            if (self) {
                self->RateOnOkAction();
            }
        },
        [self] {
            if (self) {
                self->RateOnCancelAction();
            }
        },
        std::move(Cancel));
    return true;
}

void AutoPopup::FinishSeason(const std::shared_ptr<SaveData>& sd,
                             const std::map<InventoryItemType, int>& rewards, std::string_view source,
                             int type) {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Order matters: the changed season data is handed over unsaved, so the save made by the grant
    // writes claims and rewards together.
    persister.SetSaveData(sd, false);
    SeasonRewards::Grant(rewards, source);
    // With nothing to grant, the new season's data is saved explicitly here. No dialog opens, so
    // this path does not resume the chain either.
    if (rewards.empty()) {
        persister.SetSaveData(sd, true);
        return;
    }
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowGetAllPropDialog(rewards, type, [] {
            // Asks for the current instance when the callback runs, since the one that opened the
            // dialog may be gone by then.
            if (AutoPopup* chain = Instance()) {
                chain->StartShopDialog();
            }
        });
    }
}

void AutoPopup::RateOnOkAction() {
    RateUsLogicHelper::RateUsConfirm();
}

void AutoPopup::RateOnCancelAction() {
    RateUsLogicHelper::RateUsCancel();
}

}  // namespace game
