#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The piggy-bank offer: its progress bar fills up to the saved coins, and its stars can play in one
// by one, each followed by its coins flying into the gift picture.
class SavingPot : public engine::Component {
public:
    static constexpr float kFillStep = 0.01f;
    static constexpr float kStarStartScale = 3.f;
    static constexpr float kStarStartAngle = 180.f;
    static constexpr float kStarTime = 0.7f;
    static constexpr float kCoinTime = 0.1f;
    static constexpr float kGiftPopScale = 1.3f;

    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> SaleText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> CoinText;
    std::vector<engine::Ref<engine::GameObject>> Stars;
    // Group n holds the coins that fly after star n.
    std::vector<engine::Ref<engine::GameObject>> CoinGroups;
    engine::Ref<engine::Transform> GiftSp;
    float progress = 0.f;
    int starCount = 0;

    void Start() override;
    void Update() override;

    void Init(int current, int target, float sale, int level, const std::string& price, int stars);
    // Plays the stars from the first until starCount is used up.
    void PlayStars();

protected:
    void InitProgress(int current, int target, int stars);
    virtual void GroupDone(int group);
    bool growFill_ = true;

private:
    void ShowStar(int n);
    void FlyCoin(int group, int coin);
};

}  // namespace game
