#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/services/data/RewardInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WinningStreak;

// One rung of the win-streak ladder: its level, the reached or unreached look, and on some rungs a chest
// that opens once per season after the rung was reached, with the pictures and amounts of its rewards.
class WinningItem : public engine::Component {
public:
    static constexpr float BoxSize = 125.f;
    static constexpr float kLookDelay = 1.2f;

    int Level = 0;
    engine::Ref<engine::Image> LevelBg;
    std::vector<engine::SpritePtr> LevelSp;  // reached, unreached
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> LevelStar;
    bool IsSucceed = false;
    bool CanClaim = false;
    bool IsAward = false;
    bool OpenBox = false;
    engine::Ref<engine::GameObject> Award;
    engine::Ref<engine::Image> Box;
    engine::Ref<engine::Button> BoxButton;
    std::vector<engine::SpritePtr> BoxSp;  // each closed chest followed by its opened one
    std::string BoxName;
    int BoxIndex = 0;
    engine::Ref<engine::GameObject> Right;
    // The reward pictures and amounts shown beside the chest.
    std::vector<engine::Ref<engine::Image>> RewardIcons;
    std::vector<engine::Ref<engine::Text>> RewardTexts;
    std::vector<RewardInfo> Reward;
    engine::Ref<WinningStreak> Window;

    // reached: by the current streak (the rung's look); claimable: reached this season (the chest).
    void Init(int level, bool reached, bool claimable, bool hasChest, bool claimed,
              const std::vector<RewardInfo>& rewards, WinningStreak* window, const std::string& boxName);
    void OnClick();
    void NewLevelSp();

private:
    void SetLook(bool reached);
    void ShowRewards();
};

}  // namespace game
