#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/Image.h"
#include "game/shell/leveldialogs/LevelFailedDialogScript.h"

namespace game {

// The older level-completed dialog: the level, the score and the stars earned, lit one after another.
// Only the play page's debug hook opens it. Its star sequence stops before the dialog goes.
class LevelCompletedDialog : public LevelFailedDialogScript {
public:
    static constexpr float kFirstStarDelay = 0.5f;
    static constexpr float kStarDelay = 0.3f;

    engine::Ref<engine::Text> LevelWonText;
    engine::Ref<engine::Text> ShareButtonText;
    std::array<engine::Ref<engine::Image>, 3> Stars;
    std::array<engine::Ref<engine::GameObject>, 3> StarParticles;
    engine::Ref<engine::GameObject> StarsPanel;
    engine::SpritePtr FullStar;
    engine::SpritePtr EmptyStar;
    bool _showStarAnimation = true;
    int _oldStars = 0;
    int _newStars = 0;

    void ArrangePopup(const LevelData& currentLevel, const std::string& message, engine::Camera* uiCamera,
                      Action okButtonClicked, Action onCancelButtonClicked, bool showStarsAnimation,
                      int oldStars, int newStars);
    void Translate() override;
    void UpdateText(const std::string& title, const LevelData& currentLevel) override;
    void ExecuteBeforeDestory() override;
    void OnDestroy() override;

    bool StarSequenceRunning() const { return _starTask != 0; }
    int LitStars() const;

private:
    engine::Routine StarSequence();
    void ShowStars(int count);
    void StopStars();

    engine::RoutineId _starTask = 0;
};

}  // namespace game
