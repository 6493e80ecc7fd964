/*
 * Adds an animated row of three stars to the level-failed dialog. ArrangePopup stores the old and
 * new star counts and then runs the base version, which calls back into UpdateText here; that
 * either sets the final stars at once or starts StarSequence. _starTask holds the id of the
 * running sequence, with 0 for none, and both closing paths stop it.
 */
#include "game/shell/leveldialogs/LevelCompletedDialog.h"

#include "engine/routine/Yield.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/AudioManager.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

void LevelCompletedDialog::ArrangePopup(const LevelData& currentLevel, const std::string& message,
                                        engine::Camera* uiCamera, Action okButtonClicked,
                                        Action onCancelButtonClicked, bool showStarsAnimation, int oldStars,
                                        int newStars) {
    // These fields must be set before the base call below, because that call reaches UpdateText,
    // which reads them.
    _showStarAnimation = showStarsAnimation;
    _oldStars = oldStars;
    _newStars = newStars;
    ShowStars(oldStars);
    LevelFailedDialogScript::ArrangePopup(currentLevel, message, uiCamera, std::move(okButtonClicked),
                                          std::move(onCancelButtonClicked));
}

void LevelCompletedDialog::Translate() {
    auto& tr = TranslationHelper::Instance();
    if (auto* t = LevelWonText.get()) {
        t->setText(tr.GetTextValue("strLevelCompleted"));
    }
    if (auto* t = ShareButtonText.get()) {
        t->setText(tr.GetTextValue("strCont"));
    }
}

void LevelCompletedDialog::UpdateText(const std::string& title, const LevelData& currentLevel) {
    LevelFailedDialogScript::UpdateText(title, currentLevel);
    // League levels show no stars, so the panel is hidden and no sequence starts.
    if (currentLevel.IsLeagueLevel()) {
        if (auto* panel = StarsPanel.get()) {
            panel->SetActive(false);
        }
        return;
    }
    // A repeated UpdateText would otherwise leave two sequences lighting the same stars.
    StopStars();
    if (!_showStarAnimation) {
        // The larger count wins, so a replay with a poorer result takes no stars away: old 3 and
        // new 2 still shows 3.
        ShowStars(std::max(_oldStars, _newStars));
        return;
    }
    _starTask = StartCoroutine(StarSequence(), "LevelCompletedDialog stars");
}

engine::Routine LevelCompletedDialog::StarSequence() {
    if (auto* panel = StarsPanel.get()) {
        panel->SetActive(true);
    }
    co_yield engine::WaitForSeconds{kFirstStarDelay};
    const int total = std::max(_oldStars, _newStars);
    // Starts at the first star not yet earned. With old 1 and new 3, i runs over 1 and 2, lighting
    // the second star after 0.5 s and the third 0.3 s later. With new not above old, nothing is
    // animated.
    for (int i = _oldStars; i < total && i < 3; ++i) {
        ShowStars(i + 1);
        if (engine::Image* star = Stars[static_cast<std::size_t>(i)].get()) {
            // The star starts oversized and shrinks to normal in 0.2 s, within the 0.3 s pause
            // before the next one.
            star->transform()->setLocalScale({1.4f, 1.4f, 1.f});
            engine::Tweens::Scale(star->transform(), 1.f, 0.2f);
        }
        if (engine::GameObject* sparks = StarParticles[static_cast<std::size_t>(i)].get()) {
            sparks->SetActive(true);
        }
        const AudioTag sounds[] = {AudioTag::UiPopupStar1, AudioTag::UiPopupStar2, AudioTag::UiPopupStar3};
        AudioManager::Play(sounds[i], PlayMode::Frame);
        co_yield engine::WaitForSeconds{kStarDelay};
        // Looked up again, since the object may have gone during the wait.
        if (engine::GameObject* sparks = StarParticles[static_cast<std::size_t>(i)].get()) {
            sparks->SetActive(false);
        }
    }
    // Marks the sequence as finished, so StopStars does not stop an old id.
    _starTask = 0;
}

void LevelCompletedDialog::ShowStars(int count) {
    for (int i = 0; i < 3; ++i) {
        if (engine::Image* star = Stars[static_cast<std::size_t>(i)].get()) {
            star->setSprite(i < count ? FullStar : EmptyStar);
        }
    }
}

int LevelCompletedDialog::LitStars() const {
    int lit = 0;
    for (const auto& star : Stars) {
        lit += star && star->sprite() == FullStar ? 1 : 0;
    }
    return lit;
}

// Clearing the id makes a second call harmless, which matters as both closing hooks below call
// this.
void LevelCompletedDialog::StopStars() {
    if (_starTask != 0) {
        StopCoroutine(_starTask);
        _starTask = 0;
    }
}

void LevelCompletedDialog::ExecuteBeforeDestory() {
    StopStars();
}

void LevelCompletedDialog::OnDestroy() {
    StopStars();
}

}  // namespace game
