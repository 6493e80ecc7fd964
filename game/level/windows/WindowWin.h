#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/LevelData.h"
#include "game/services/progress/GameRules.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Task;
struct SaveData;
struct WinStreakData;

// After a won level: the level, the score and the stars (the new ones animated in), the bar towards
// the coin reward of every tenth level, a video for bonus coins, the gold-pass and win-streak shortcuts
// while they hold unclaimed rewards, and the next button. OK goes on to the next level, cancel home.
// The tenth-level coins it shows were granted with the win (PlayPage::GrantTenthLevelReward).
class WindowWin : public DialogScript {
public:
    static constexpr float kStarDelay = 0.3f;

    // A star's picture (its renderer) and its shine (its animator).
    engine::Ref<engine::Image> Star1, Star2, Star3;
    engine::Ref<engine::GameObject> Star1Anim, Star2Anim, Star3Anim;
    engine::Ref<engine::ParticleSystem> StarParticle1, StarParticle2, StarParticle3;
    engine::Ref<engine::GameObject> StarsPanel;
    engine::Ref<engine::Text> Title, Score;
    engine::Ref<engine::Image> Progress;
    engine::Ref<engine::Text> ProgressText, DiamondText;
    engine::Ref<engine::GameObject> NextBtn, AdsBtn, CloseBtn;
    engine::Ref<engine::Transform> Activity;
    engine::Ref<engine::GameObject> Pass, WinningStreak;
    engine::Ref<engine::Text> WinningCount;

    int Level = 0;
    int oldStarCount = 0;
    int newStartCount = 0;
    int schedule = GameRules::LevelRewardCycle;
    int DiamondCount = 0;
    int PassCurLevel = 0;
    int SucceedIndex = 0;
    bool isOld = false;
    LevelData leveldata;
    std::shared_ptr<WinStreakData> winStreak;
    std::shared_ptr<SaveData> sd;
    bool _showStarAnimation = true;

    WindowWin();
    ~WindowWin() override;

    void ArrangePopup(engine::Camera* uiCamera, const LevelData& level, int oldStarCount, int starCount,
                      int score, Action ok, Action Cancel, bool old);
    void Init(int level, int starCount, int score);
    void UpdateText(int title, int currentLevel);
    void ArrangeStars();
    void Next();
    void Ads();
    void PassOnClick();
    void WinningStreakOnClick();
    void GetProp();
    void GetPropDiamond();
    bool ShouldPlayAnimationForStar(int star) const { return oldStarCount < star && star <= newStartCount; }
    bool ShouldSeeStar(int star) const { return newStartCount >= star; }
    int RandomDiamond() const;
    void StarAnimation(int, int) {}
    // The coin scale of the screen's aspect (longer side over shorter).
    static float FitScale(float longer, float shorter);
    bool ButtonsShown() const { return buttonsShown_; }

private:
    void SetPass();
    void SetWinningStreak();
    void StartProgressAnimation();
    void ShowButtons();
    void SlideActivity();
    void SetBar(int p);
    void SetStar(int i, bool renderer, bool animator);
    engine::Routine StarRoutine(int starNumber);
    static int DrawBonus();

    std::unique_ptr<Task> _starTask;
    bool buttonsShown_ = false;
};

}  // namespace game
