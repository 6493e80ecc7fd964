#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/level/ui/TutorialInfo.h"
#include "game/services/data/TileType.h"

namespace engine {
class BoxCollider2D;
class Camera;
class GameObject;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

// The lessons of the first levels: the scripted aim-and-shoot steps of level 1, the power-brick
// lessons of level 2 and the one-page introductions of new brick kinds on levels 19, 31, 38 and 42.
// A lesson darkens the board, lifts the bricks it talks about above the dark, and ends by playing, by
// its button or by the back key. Others ask IsTutorial (the board's input, the back key, the praise
// pictures) and ChangeGuideLayer (the aim line).
class TutorialHandler : public engine::Component {
public:
    static constexpr int _boosterTutorialLevel = 2;
    static constexpr int _ghostBlockTutorialLevel = 19;
    static constexpr int _rotBlockTutorialLevel = 31;
    static constexpr int _txtBlockTutorialLevel = 38;
    static constexpr int _coinAddBlockTutorialLevel = 42;
    static constexpr const char* kBoosterTutorialKey = "SHOW_BOOSTER_TUTORIAL";
    static constexpr const char* kBooster2TutorialKey = "SHOW_BOOSTER2_TUTORIAL";

    // Sorting orders of what a lesson lifts above its dark and sinks under it.
    static constexpr int kLiftedBrickOrder = 10;
    static constexpr int kSunkOrder = 0;

    // The lesson texts, with the renderer's colour markup.
    static constexpr const char* kAimText = "Tap and Drag\nto control balls\u2019 direction!";
    static constexpr const char* kPerfectText = "Perfect!\nLet\u2019s you break all bricks!";
    static constexpr const char* kGhostText =
        "<color=#F8D619>A ghost</color> has 2 modes.\n<color=#F8D619>Aim at ghosts!</color>";
    static constexpr const char* kGhost2Text =
        "A ghost <color=#F8D619>changes the mode</color> on every turn.\nBreak it when it turns on!";
    static constexpr const char* kRotText =
        "<color=#F8D619>A rotating brick</color> \nhelps changing the ball\u2019s angle.";
    static constexpr const char* kTxTText =
        "<color=#F8D619>2x2 brick</color> changes its activated area!\n<color=#F8D619>Aim at only a brown "
        "brick.</color>";
    // The coins named are the ones the gold brick pays.
    static std::string CoinText();

    std::optional<TutorialInfo> curInfo;
    std::deque<TutorialInfo> tutorialList;
    std::map<int, std::string> tutorialDic{{1, "Tutorial_1"}};
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::GameObject> boosterTutorial;
    engine::Ref<engine::GameObject> boosterTutorial2;
    engine::Ref<engine::GameObject> deviceTutorial;
    engine::Ref<engine::Text> textDeviceTutorial;
    engine::Ref<engine::GameObject> deviceBtnOK;
    engine::Ref<engine::BoxCollider2D> deviceBoxCollider2D;
    // The ball counter (its sorting stands for the counter's sorting group).
    engine::Ref<engine::TextMesh> ballTextSortingGroup;
    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<engine::SpriteRenderer>> shooters;
    // The orders the balls, the launcher and the ball counter go back to after a lesson.
    int ballOrder = 3;
    int shooterOrder = 3;
    int ballTextOrder = 2;

    bool IsTutorial() const { return isTutorial_; }
    bool ChangeGuideLayer() const { return changeGuideLayer_; }
    int CurrentLevel() const { return currentLevel_; }
    // A lesson panel that takes the touches is up, so the board does not aim.
    bool BlocksBoardInput() const;

    void CheckTutorial(int index);
    void HideTutorial();
    void NextTutorial();
    void CheckBooster2Tutorial();
    void Tutorial_1();
    void Tutorial_Booster();
    void Tutorial_Booster2();
    void Tutorial_Ghost();
    void Tutorial_Ghost2();
    void Tutorial_Rot();
    void Tutorial_TxT();
    void Tutorial_Coin();
    void OnClickOK();
    void OnClickBooster();
    void OnEscape();
    void Release();

private:
    engine::Routine CoSteps();
    void ShowStep(const TutorialInfo& info);
    void ShowPage(const std::string& pageText, bool withOk, std::vector<TileType> lifted, bool sinkRest);
    void LiftBricks(const std::vector<TileType>& types);
    void ChangeLayerToUnderBG();
    void RestoreLayers();
    void EndPage(bool withSound);
    void StopSteps();
    void KillHand();

    bool isTutorial_ = false;
    bool changeGuideLayer_ = false;
    int currentLevel_ = 0;
    engine::RoutineId stepRoutine_ = 0;
};

}  // namespace game
