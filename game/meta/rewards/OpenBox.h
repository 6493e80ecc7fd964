#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class GameObject;
class Image;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class GameImageResource;

// The win-streak ladder's full-screen chest: the chest flies from its button to the middle while the
// screen darkens, opens, its one to three rewards pop out around it, and a tap sends each to its
// counter; then the popup goes. It only shows: the ladder grants the rewards and saves their claim
// before it opens, so a quit during the animation loses nothing.
class OpenBox : public engine::Component {
public:
    using Action = std::function<void()>;
    using Rewards = std::vector<std::pair<InventoryItemType, int>>;

    // Skins of the chest by kind; any other kind has the empty skin.
    static const char* SkinOf(int kind);

    engine::Ref<engine::Transform> Box;
    engine::Ref<engine::SkeletonAnimation> BoxSpine;
    engine::Ref<engine::Transform> path1;
    engine::Ref<engine::Transform> path2;
    // Each slot: child 0 the picture, child 1 the amount.
    std::vector<engine::Ref<engine::GameObject>> Reward;
    std::vector<engine::Ref<engine::GameObject>> RewardCount2;
    engine::Ref<engine::Transform> LifePos;
    engine::Ref<engine::Transform> DiamondPos;
    engine::Ref<engine::Transform> PropPos;
    engine::Ref<engine::Transform> tips;
    engine::Ref<engine::Image> Mask;

    Rewards rewardData;
    std::vector<engine::Ref<engine::GameObject>> CurReward;
    Action BlackAction;
    bool color1 = true;
    bool color2 = false;
    float _time = 0.f;
    float value = 0.f;
    bool AnimState = false;
    bool isClick = false;

    void Init(int index, engine::Vector3 startPos, Rewards reward, Action ac,
              const GameImageResource* images);
    // The tap: sends the rewards to their counters; ignored before they are out and after the first tap.
    void PropMove();
    void Close();

    void Update() override;

private:
    void Opened();
    engine::Transform* TargetOf(InventoryItemType type) const;
};

}  // namespace game
