#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"
#include "game/services/data/RewardInfo.h"
#include "game/services/progress/GameRules.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
class Text;
}  // namespace engine

namespace game {

class WinningItem;
struct SaveData;
struct WinStreakData;

// The win-streak ladder, a full-screen page: rungs from 0 to the table's total, chests on some of them
// and the grand chest at the top; the player's avatar climbs from the streak shown last time to the
// current one. A chest of a reached rung opens once per season: its flag is set and its rewards granted
// and saved before the chest popup shows them.
class WinningStreak : public engine::Component {
public:
    static constexpr const char* kSucceedIndexKey = GameRules::SucceedIndexKey;
    static constexpr const char* kOldSucceedIndexKey = GameRules::OldSucceedIndexKey;
    // The highest streak of the season, so a chest reached before a loss stays claimable; it belongs to
    // the season whose end is stored beside it.
    static constexpr const char* kSucceedBestKey = GameRules::SucceedIndexBestKey;
    static constexpr const char* kSucceedBestSeasonKey = "SucceedIndexBestSeason";
    static constexpr float photoGap = 63.f;
    static constexpr float itemHeight = 190.f;
    static constexpr int kGrandChestKind = 1;

    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::RectTransform> photoGroup;
    engine::Ref<engine::Image> photo;
    engine::Ref<engine::GameObject> MaxLevel;
    engine::Ref<engine::Button> MaxBtn;
    engine::Ref<engine::GameObject> MaxOpened;
    // Where the grand chest's reward pictures and amounts are shown.
    engine::Ref<engine::Transform> GrandIcons;
    engine::Ref<engine::Text> Time;
    engine::Ref<engine::GameObject> Mask;
    std::string Item = "WinningItem";
    engine::SpritePtr DefaultAvatar;
    // The drawn icon of an item kind when the sprite registry has none.
    engine::SpritePtr (*RewardIcon)(InventoryItemType) = nullptr;
    int OldSucceedIndex = 0;
    int SucceedIndex = 0;
    // The season's highest streak, at most the total.
    int BestIndex = 0;
    std::vector<engine::Ref<WinningItem>> Rungs;  // by level

    void Start() override;
    void Update() override;

    void Init();
    void Addrewards();
    void Close();
    void CloseAnim() { Close(); }

    bool GetIsReward(int v) const;
    bool GetIsGet(int v);
    std::vector<RewardInfo> GetReward(int v) const;
    std::string GetBoxName(int v) const;
    // Sets the claimed flag of every chest of streak v, grants the rewards and saves: one step, before
    // any popup.
    bool Claim(int v);
    // The local y of the rung of step v inside Content.
    // One rung of room below rung 0, so the rung under the avatar stays in sight.
    static float RungY(int v) { return itemHeight * static_cast<float>(v) + itemHeight * 1.5f; }
    int Total() const;
    // The chest popup through the dialog manager; it only shows what Claim granted.
    void ShowChest(int kind, engine::Vector3 from, const std::vector<RewardInfo>& rewards,
                   std::function<void()> after);
    // Valid rewards of a chest as the popups take them; unknown kinds are logged and left out.
    static std::map<InventoryItemType, int> RewardMap(const std::vector<RewardInfo>& rewards);

    // The season's highest streak as stored, started again when the season changed.
    static int SeasonBest();

private:
    void MovePhoto();
    void CountDownTick();
    // The record with one claimed flag per chest of the table.
    std::shared_ptr<SaveData> Record();

    std::shared_ptr<WinStreakData> data_;
    bool moved_ = false;
};

}  // namespace game
