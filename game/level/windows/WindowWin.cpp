/*
 * Fills the window shown after a won level, then plays its reveal in a fixed order. ArrangePopup
 * stores the level and star counts that Init reads; Init paints the state before this win with the
 * buttons hidden, and UpdateText starts the reveal. Stars come first, then the bar for a new win,
 * then the buttons; league levels and replays of old ones take shorter ways to ShowButtons. Steps
 * that finish later hold a Ref to the window and check it again before touching any member.
 */
#include "game/level/windows/WindowWin.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Yield.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellAdPosition.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/GameplayStatistics.h"
#include "game/level/ui/ILevelMetaDialogs.h"
#include "game/level/ui/RewardedVideo.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/WinStreakData.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

constexpr float kActivityShift = 200.f;

// An index outside the list reads as false, the same as an unclaimed step, so callers that need to
// tell the two apart must check the size themselves, as SetPass does.
bool At(const std::vector<bool>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)];
}

}  // namespace

WindowWin::WindowWin() = default;
// Defined here because the header only forward-declares Task, and destroying the unique_ptr that
// holds it needs the full type.
WindowWin::~WindowWin() = default;

float WindowWin::FitScale(float longer, float shorter) {
    const float r = shorter > 0.f ? longer / shorter : 1.f;
    const float s = r < 1.4f ? 0.9f : r / 1.775f;
    return std::min(1.f, s);
}

void WindowWin::ArrangePopup(engine::Camera* uiCamera, const LevelData& level, int oldStars, int starCount,
                             int score, Action, Action, bool old) {
    // These fields, and isOld below, must be set before Init, which reads them directly or through
    // UpdateText rather than taking them as arguments.
    leveldata = level;
    oldStarCount = oldStars;
    newStartCount = starCount;
    LogManager::Debug(LogTags::LEVEL, "WindowWin > {0} {1} {2} {3}", level.LevelNo(), oldStars, starCount,
                      score);
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    isOld = old;
    Init(level.index, starCount, score);
    if (auto* renderer = engine::Engine::Get().FindSystem<engine::Renderer>()) {
        const float w = static_cast<float>(renderer->width());
        const float h = static_cast<float>(renderer->height());
        const float s = FitScale(std::max(w, h), std::min(w, h));
        engine::Transform* root = transform();
        // The scale goes to the first grandchild, not the root, and is skipped when the hierarchy
        // is not that deep.
        if (root->childCount() > 0 && root->GetChild(0)->childCount() > 0) {
            root->GetChild(0)->GetChild(0)->setLocalScale({s, s, s});
        }
    }
}

void WindowWin::Init(int level, int, int score) {
    DataPersister::BallName.clear();
    auto& persister = HelperLocator::GetIDataPersister();
    // Both records have to be loaded before SetPass and SetWinningStreak, which dereference sd
    // without a check.
    sd = persister.GetSaveData();
    winStreak = persister.GetWinStreakData();
    SetPass();
    SetWinningStreak();
    // Hidden until ShowButtons, so the player can't leave by them while the stars and the bar are
    // still moving.
    for (auto* button : {&NextBtn, &AdsBtn, &CloseBtn}) {
        if (auto* b = button->get()) {
            b->SetActive(false);
        }
    }
    Level = level;
    if (auto* title = Title.get()) {
        // The level index counts from zero, so index 0 is titled as level 1.
        title->setText(TranslationHelper::Instance().GetTextValueWithParams("strLevelNo", level + 1));
    }
    if (auto* text = Score.get()) {
        text->setText(std::to_string(score));
    }
    // The reward table's entry of this group of ten (an existing one past its end).
    DiamondCount = GameConstants::GamePassRewardForLevelIndex(level);
    if (auto* text = DiamondText.get()) {
        text->setText(std::to_string(DiamondCount));
    }
    // The bar starts where it stood before this win: index 14 shows 4/10, and
    // StartProgressAnimation later moves it to 5/10.
    SetBar(level % schedule);
    // Only the stars earned on earlier attempts are lit here; the new ones are left for
    // StarRoutine.
    for (int i = 1; i <= 3; ++i) {
        SetStar(i, oldStarCount >= i, oldStarCount >= i);
    }
    UpdateText(level + 1, level);
    // A replay doesn't move the bar, so it shows the player's overall progress instead of the
    // replayed level's place in its ten.
    if (isOld) {
        SetBar((UserLevelDataHelper::GetCurrentLevelIndex() + 1) % schedule);
        SlideActivity();
    }
}

// Takes p in tenths: 7 fills the bar to 0.7 and reads "7/10". The ten is fixed here, so a
// different schedule would need both lines changed.
void WindowWin::SetBar(int p) {
    if (auto* bar = Progress.get()) {
        bar->setFillAmount(static_cast<float>(p) * 0.1f);
    }
    if (auto* text = ProgressText.get()) {
        text->setText(std::to_string(p) + "/10");
    }
}

void WindowWin::SetStar(int i, bool renderer, bool animator) {
    engine::Image* star = i == 1 ? Star1.get() : i == 2 ? Star2.get() : Star3.get();
    engine::GameObject* anim = i == 1 ? Star1Anim.get() : i == 2 ? Star2Anim.get() : Star3Anim.get();
    if (star) {
        star->setEnabled(renderer);
    }
    if (anim) {
        anim->SetActive(animator);
    }
}

// Shows the pass shortcut only while something is left to claim. The scan stops at the first
// unclaimed step; gold steps count only for a VIP pass holder.
void WindowWin::SetPass() {
    engine::GameObject* pass = Pass.get();
    if (!pass) {
        return;
    }
    if (!sd->UnlockGoldPassLevel) {
        pass->SetActive(false);
        return;
    }
    PassCurLevel = GameRules::PassLevel(UserLevelDataHelper::GetCurrentLevelIndex(), sd->StartPassLevel);
    bool show = false;
    const bool vip = HelperLocator::GetIDataPersister().GetPassVIP();
    // Steps the save file does not hold count as claimed.
    for (int i = 0; i <= std::min(PassCurLevel, GameRules::PassLastRegularLevel); ++i) {
        const bool freeKnown = static_cast<std::size_t>(i) < sd->FreeIsget.size();
        const bool goldKnown = static_cast<std::size_t>(i) < sd->GoldIsget.size();
        if ((freeKnown && !At(sd->FreeIsget, i)) || (vip && goldKnown && !At(sd->GoldIsget, i))) {
            show = true;
            break;
        }
    }
    // Past the last regular step this replaces the result of the scan: only the count of claims
    // against the current pass level decides.
    if (PassCurLevel > GameRules::PassLastRegularLevel) {
        show = sd->MaxGetCount < PassCurLevel;
    }
    pass->SetActive(show);
}

// Walks the streak lengths from 0 up to the stored one and stops at the first unclaimed chest.
// With a streak of 3 and chests at 2 and 5, only the chest at 2 is looked at. Without streak data
// the shortcut stays hidden.
void WindowWin::SetWinningStreak() {
    engine::GameObject* streak = WinningStreak.get();
    if (!streak) {
        return;
    }
    if (!sd->UnlockWinStreakLevel) {
        streak->SetActive(false);
        return;
    }
    SucceedIndex = StoredPrefs::GetInt(GameRules::SucceedIndexKey, 0);
    if (auto* text = WinningCount.get()) {
        text->setText(std::to_string(SucceedIndex));
    }
    bool show = false;
    if (winStreak) {
        for (int l = 0; l < winStreak->total_streak && l <= SucceedIndex && !show; ++l) {
            const auto& chests = winStreak->Win_streak;
            for (std::size_t c = 0; c < chests.size(); ++c) {
                if (chests[c].streak == l) {
                    // A chest the save file has no entry for counts as claimed.
                    show = c < sd->WinStreakBox.size() && !sd->WinStreakBox[c];
                    break;
                }
            }
        }
    }
    streak->SetActive(show);
}

// Chooses how the reveal starts; both arguments are ignored in favour of the stored fields.
void WindowWin::UpdateText(int, int) {
    if (leveldata.IsLeagueLevel()) {
        if (auto* panel = StarsPanel.get()) {
            panel->SetActive(false);
        }
        // No stars or bar to wait for: the window must still be closable.
        ShowButtons();
        return;
    }
    // Going from 1 star to 3 runs StarRoutine(2); an equal or lower new count has nothing to
    // animate and goes straight to ArrangeStars.
    if (_showStarAnimation && oldStarCount < newStartCount) {
        try {
            _starTask =
                std::make_unique<Task>(StarRoutine(newStartCount - oldStarCount), true, LifeTime::Scene, 0.f);
            engine::Ref<WindowWin> self = this;
            // The handler ignores the task's flag, so the final star state is set whichever value
            // it reports.
            _starTask->Finished.Subscribe([self](bool, Task&) {
                if (self) {
                    self->ArrangeStars();
                }
            });
        } catch (const std::exception& e) {
            CrashReports::Record("LevelCompletedDialog Update Text", "", e.what());
            // The animation is lost, not the way out.
            ShowButtons();
        }
        return;
    }
    ArrangeStars();
}

engine::Routine WindowWin::StarRoutine(int starNumber) {
    engine::Ref<WindowWin> self = this;
    co_yield engine::WaitForSeconds{0.5f};
    const AudioTag sounds[] = {AudioTag::UiPopupStar1, AudioTag::UiPopupStar2, AudioTag::UiPopupStar3};
    for (int i = 1; i <= 3; ++i) {
        // The window can be destroyed during any wait, so the pointer is taken from the Ref again
        // on each pass and never kept across a co_yield.
        WindowWin* w = self.get();
        if (!w || !w->Star1) {
            co_return;
        }
        engine::Image* star = i == 1 ? w->Star1.get() : i == 2 ? w->Star2.get() : w->Star3.get();
        engine::ParticleSystem* particle = i == 1   ? w->StarParticle1.get()
                                           : i == 2 ? w->StarParticle2.get()
                                                    : w->StarParticle3.get();
        // True only for newly earned stars: with 1 old and 3 new, star 1 fails and stars 2 and 3
        // play.
        if (w->oldStarCount <= i - 1 && i - 1 < w->newStartCount) {
            if (particle) {
                particle->Play();
            }
            if (star) {
                star->setEnabled(true);
                // The star drops from 1.6 to its normal size in 0.25 s, which is shorter than
                // kStarDelay, so it has settled before the next one starts.
                star->transform()->setLocalScale({1.6f, 1.6f, 1.f});
                engine::Tweens::Scale(star->transform(), 1.f, 0.25f)
                    .SetEase(engine::Ease::OutBack)
                    .SetTarget(star);
            }
            AudioManager::Play(sounds[i - 1], PlayMode::Frame);
            co_yield engine::WaitForSeconds{kStarDelay};
        } else if (star) {
            // Stars that aren't new take their final state at once: lit if within the new count,
            // dark otherwise.
            star->setEnabled(w->newStartCount > i - 1);
        }
    }
    co_yield engine::WaitForSeconds{0.2f};
    for (int i = 1; i <= 3 && starNumber >= i; ++i) {
        WindowWin* w = self.get();
        if (!w || !w->Star1) {
            co_return;
        }
        engine::GameObject* anim = i == 1   ? w->Star1Anim.get()
                                   : i == 2 ? w->Star2Anim.get()
                                            : w->Star3Anim.get();
        if (anim) {
            anim->SetActive(true);
        }
        if (i < 3) {
            co_yield engine::WaitForSeconds{0.2f};
        }
    }
}

// Sets the final picture of all three stars whether or not they were animated, then hands on to
// the bar or, for a replay, straight to the buttons.
void WindowWin::ArrangeStars() {
    for (int i = 1; i <= 3; ++i) {
        SetStar(i, newStartCount >= i, newStartCount >= i);
    }
    if (!isOld) {
        StartProgressAnimation();
        return;
    }
    SetBar((UserLevelDataHelper::GetCurrentLevelIndex() + 1) % schedule);
    ShowButtons();
}

// Index 14 runs the bar from 0.4 to 0.5. Index 19 starts at 0.9 and its remainder is 0, which is
// turned into 1 so that the bar fills up instead of running back to empty.
void WindowWin::StartProgressAnimation() {
    const float a = Level == 0 ? 0.f : static_cast<float>(Level % schedule) * 0.1f;
    float b = 0.1f;
    if (Level != 0) {
        const float q = static_cast<float>((Level + 1) % schedule) * 0.1f;
        b = q == 0.f ? 1.f : q;
    }
    engine::Image* bar = Progress.get();
    engine::Ref<WindowWin> self = this;
    // Shared by the tween and the path without a bar, so the buttons appear in both cases. SetBar
    // then empties a bar that has just filled.
    auto done = [self] {
        WindowWin* w = self.get();
        if (!w) {
            return;
        }
        LogManager::Debug(LogTags::LEVEL, "WindowWin > Progress animation ended");
        if (w->Level != 0 && (w->Level + 1) % w->schedule == 0) {
            w->GetPropDiamond();
        }
        w->SetBar((w->Level + 1) % w->schedule);
        w->ShowButtons();
        w->SlideActivity();
    };
    if (!bar) {
        done();
        return;
    }
    bar->setFillAmount(a);
    engine::RenderTweens::FillAmount(bar, b, 0.5f).SetTarget(bar).OnComplete(done);
}

// The flag is set at once, while the buttons still take half a second to grow from zero.
void WindowWin::ShowButtons() {
    buttonsShown_ = true;
    for (auto* button : {&NextBtn, &AdsBtn, &CloseBtn}) {
        if (auto* b = button->get()) {
            b->SetActive(true);
            b->transform()->setLocalScale({0.f, 0.f, 0.f});
            engine::Tweens::Scale(b->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(b);
        }
    }
}

// The shift is relative to the current position, so a second call would move it further. isOld
// separates the two callers: Init for a replay, the end of the bar animation for a new win.
void WindowWin::SlideActivity() {
    if (auto* activity = Activity.get()) {
        engine::Tweens::LocalMoveX(activity, activity->localPosition().x - kActivityShift, 0.7f)
            .SetTarget(activity);
    }
}

// Only displays the coins; unlike GetProp it adds nothing to the inventory.
void WindowWin::GetPropDiamond() {
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(InventoryItemType::Coin, DiamondCount);
    }
}

// When a feature introduction is due, the window closes through cancel, which leads home instead
// of into the next level.
void WindowWin::Next() {
    const int i = UserLevelDataHelper::GetCurrentLevelIndex();
    if (GameRules::FeatureIntroductionDue(*sd, i)) {
        CancelClicked();
        return;
    }
    OkClicked();
}

void WindowWin::Ads() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    engine::Ref<WindowWin> self = this;
    // The callback may arrive after the window has gone. An unfinished video leaves the button in
    // place for another try; a watched one hides it before the coins are paid.
    const bool shown = RewardedVideo::Show(VellAdPosition::POSITION_PASS_FREE_COINS, [self](bool watched) {
        WindowWin* w = self.get();
        if (!w) {
            return;
        }
        if (!watched) {
            RewardedVideo::ToastInFullScreen(RewardedVideo::kNotWatched);
            return;
        }
        if (auto* ads = w->AdsBtn.get()) {
            ads->SetActive(false);
        }
        w->GetProp();
    });
    if (!shown) {
        RewardedVideo::ToastInFullScreen(RewardedVideo::kNoAds);
    }
}

// The first draw picks the spread of the second: below 8 the base of 10 gets a draw from Next(11),
// otherwise one from the wider Next(41).
int WindowWin::DrawBonus() {
    const int r = GameplayStatistics::Next(11);
    return r < 8 ? 10 + GameplayStatistics::Next(11) : 10 + GameplayStatistics::Next(41);
}

int WindowWin::RandomDiamond() const {
    return DrawBonus();
}

void WindowWin::GetProp() {
    // Drawn once so that the amount shown and the amount credited agree; the credit happens even
    // without a dialog manager.
    const int amount = DrawBonus();
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(InventoryItemType::Coin, amount);
    }
    HelperLocator::InventoryHelper().AddInventoryItem(InventoryItemType::Coin, amount, "");
}

// This window is cancelled before the pass dialog is requested; WinningStreakOnClick keeps the
// same order.
void WindowWin::PassOnClick() {
    CancelClicked();
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    ILevelMetaDialogs::Get().ShowPassDialog();
}

void WindowWin::WinningStreakOnClick() {
    CancelClicked();
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    ILevelMetaDialogs::Get().ShowWinningStreakDialog();
}

}  // namespace game
