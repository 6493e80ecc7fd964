/*
 * Shows the gold pass's dot and time left, and sweeps the season once it has run out. UpdateState
 * sets the dot and restarts Tick, which redraws the time every second. When no time remains, Tick
 * leaves Reset in AutoPopup's PassBtnOver for the popup chain to run. Reset then works on the
 * persister's data alone, without a button.
 */
#include "game/meta/home/PassBtn.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/common/SeasonRewards.h"
#include "game/meta/home/AutoPopup.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

bool PassBtn::ShouldShow() const {
    return Save()->UnlockGoldPassLevel;
}

void PassBtn::FirstStart() {
    CheckGetAllBtn();
}

void PassBtn::UpdateState() {
    if (!Save()->UnlockGoldPassLevel) {
        return;
    }
    CheckGetAllBtn();
    StartTicker(Tick(), "PassBtn.Tick");
}

void PassBtn::CheckGetAllBtn() {
    const auto sd = Save();
    CurLevel = SeasonRewards::PassLevel(*sd);
    // A level below 0 leaves the dot off without looking for rewards.
    SetDot(CurLevel >= 0 &&
           SeasonRewards::PassHasUnclaimed(*sd, CurLevel, HelperLocator::GetIDataPersister().GetPassVIP()));
}

engine::Routine PassBtn::Tick() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    while (true) {
        const engine::DateTime end = persister.GetPass();
        // The loop goes on after the season's end and reads the end time anew each second, so the
        // timer picks up a new season without a refresh.
        if (CountDown::Instance()->TimeRemaining(end) <= 0) {
            SetTime(true, "00:00:00");
            StoredPrefs::SetInt(AutoPopup::kPassOverKey, 1);
            // The slot is filled only when empty, so the repeated ticks do not overwrite a sweep
            // that is already waiting.
            if (AutoPopup* chain = AutoPopup::Instance(); chain && !chain->PassBtnOver) {
                chain->PassBtnOver = &PassBtn::Reset;
            }
        } else {
            SetTime(true, TimeHelper::GetPrettyTime(end - TimeHelper::GetServerTimeUTC(), false));
        }
        co_yield engine::WaitForSeconds{1.f};
    }
}

void PassBtn::Reset() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    // Read directly and not through Save(), whose default object would hide missing data and let a
    // new season start over an empty save.
    auto sd = persister.GetSaveData();
    const auto table = persister.GetGoldPassData();
    if (!sd) {
        LogManager::Error(LogTags::GENERAL, "PassBtn > no save data: the season is not swept");
        return;
    }
    // Worked out before the new season starts, because it depends on the level and claims of the
    // old one. Without a pass table the list is empty, but the season still changes.
    const SeasonRewards::Rewards rewards =
        table ? SeasonRewards::UnclaimedPassRewards(*sd, SeasonRewards::PassLevel(*sd),
                                                    persister.GetPassVIP(), *table)
              : SeasonRewards::Rewards{};
    // The new season and the rewards are saved together before anything shows them.
    SeasonRewards::StartNewPassSeason(*sd, persister);
    AutoPopup::FinishSeason(sd, rewards, "GoldPassSeasonEnd", 0);
}

void PassBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowPassDialog();
    }
}

}  // namespace game
