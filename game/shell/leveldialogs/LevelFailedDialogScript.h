#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/services/data/LevelData.h"

namespace game {

class DialogSkinSetter;

// The older level-failed dialog: the level's number and the score.
class LevelFailedDialogScript : public DialogScript {
public:
    LevelData CurrentLevel;
    engine::Ref<engine::Text> LevelFailedText;
    engine::Ref<engine::Text> LevelNoText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Camera> UiCamera;
    engine::Ref<DialogSkinSetter> SkinSetter;
    bool _isPortrait = true;
    // The score shown: the opener's (the level's best when nothing else is known).
    int Score = 0;

    void ArrangePopup(const LevelData& currentLevel, const std::string& message, engine::Camera* uiCamera,
                      Action okButtonClicked, Action onCancelButtonClicked);
    virtual void UpdateText(const std::string& title, const LevelData& currentLevel);
    void Update() override;

    // "Level n", or "Stage n" for a league level.
    static std::string LevelNumberText(const LevelData& level);

protected:
    void ArrangeForOrientation();
};

}  // namespace game
