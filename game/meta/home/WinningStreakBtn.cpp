/*
 * Connects the streak button to the stored streak and the season's data. The count comes from
 * stored prefs, the dot from a check of the save against the reward table, and the timer from a
 * routine that runs once a second. When the season has run out, Tick stores a flag and puts Reset
 * in the automatic dialog chain. Reset later gathers what was left unclaimed, starts a new season
 * and passes the rewards on.
 */
#include "game/meta/home/WinningStreakBtn.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/common/SeasonRewards.h"
#include "game/meta/home/AutoPopup.h"
#include "game/meta/streak/WinningStreak.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

int Streak() {
    return StoredPrefs::GetInt(GameRules::SucceedIndexKey, 0);
}

}  // namespace

bool WinningStreakBtn::ShouldShow() const {
    return Save()->UnlockWinStreakLevel;
}

void WinningStreakBtn::OnEnable() {
    LevelButtonBase::OnEnable();
    // The object can be inactive once the base has run; then nothing is refreshed or scheduled.
    if (!gameObject()->activeSelf()) {
        return;
    }
    if (Count) {
        Count->setText(std::to_string(Streak()));
    }
    // The check runs a tenth of a second later, when the button may be gone, so the call holds a
    // reference it can test.
    engine::Ref<WinningStreakBtn> self(this);
    engine::Tweens::DelayedCall(this, 0.1f, [self] {
        if (self) {
            self->HaveClaim();
        }
    });
}

void WinningStreakBtn::FirstStart() {
    UpdateState();
}

void WinningStreakBtn::UpdateState() {
    if (!Save()->UnlockWinStreakLevel) {
        return;
    }
    if (Count) {
        Count->setText(std::to_string(Streak()));
    }
    HaveClaim();
    StartTicker(Tick(), "WinningStreakBtn.Tick");
}

// Refreshes SucceedIndex and the dot as well as answering. Without a reward table the answer is
// false and the dot goes out.
bool WinningStreakBtn::HaveClaim() {
    SucceedIndex = Streak();
    const auto table = HelperLocator::GetIDataPersister().GetWinStreakData();
    // A chest reached earlier this season stays claimable after a loss, as on the ladder.
    const bool open =
        table && SeasonRewards::StreakHasUnclaimed(*Save(), *table, WinningStreak::SeasonBest());
    SetDot(open);
    return open;
}

engine::Routine WinningStreakBtn::Tick() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    while (true) {
        // The end is read again on each pass, so a season started by Reset shows on the timer
        // within about a second.
        const engine::DateTime end = persister.GetWinStreak();
        if (CountDown::Instance()->TimeRemaining(end) > 0) {
            SetTime(true, TimeHelper::GetPrettyTime(end - TimeHelper::GetServerTimeUTC(), false));
        } else {
            SetTime(true, "00:00:00");
            StoredPrefs::SetInt(AutoPopup::kWinningStreakOverKey, 1);
            // This branch repeats each second after the end; the hook is set only while empty, so
            // one already waiting is not replaced.
            if (AutoPopup* chain = AutoPopup::Instance(); chain && !chain->WinningStreakOver) {
                chain->WinningStreakOver = &WinningStreakBtn::Reset;
            }
        }
        co_yield engine::WaitForSeconds{1.f};
    }
}

void WinningStreakBtn::Reset() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    const auto table = persister.GetWinStreakData();
    if (!sd) {
        LogManager::Error(LogTags::GENERAL, "WinningStreakBtn > no save data: the season is not swept");
        return;
    }
    // Worked out from the old season's save, so it has to come before the new season starts.
    // Without a table the list is empty and the season still restarts.
    const SeasonRewards::Rewards rewards =
        table ? SeasonRewards::UnclaimedStreakRewards(*sd, *table, WinningStreak::SeasonBest())
              : SeasonRewards::Rewards{};
    SeasonRewards::StartNewStreakSeason(*sd, persister);
    AutoPopup::FinishSeason(sd, rewards, "WinStreakSeasonEnd", 1);
}

void WinningStreakBtn::OnClick() {
    LevelButtonBase::OnClick();
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowWinningStreakDialog();
    }
}

}  // namespace game
