#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/utils/RandomGenerator.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class TaskGroup;
struct MissionData;
struct MissionInfo;
struct SaveData;

// The tasks window with its two tabs: today's missions, drawn once a day from the daily table with a
// tier each, and one row per achievement at its next step. Progress comes from the save record's
// counters, which level play raises. The tier of today's mission at position p of TodayTask is kept at
// TaskRandom[p], where the draw writes it and every later reading looks.
class WindowTask : public DialogScript {
public:
    static constexpr int MaxCount = 10;
    static constexpr float kRowHeight = 130.f;
    static constexpr float kRowGap = 25.f;

    static inline engine::Ref<WindowTask> instance;

    std::string TaskObj = "TaskGroup";
    engine::Ref<engine::GameObject> Daily;
    engine::Ref<engine::GameObject> DailySelect;
    engine::Ref<engine::GameObject> DailyUnSelect;
    engine::Ref<engine::GameObject> Achievement;
    engine::Ref<engine::GameObject> AchievementSelect;
    engine::Ref<engine::GameObject> AchievementUnSelect;
    engine::Ref<engine::RectTransform> DailyCent;
    engine::Ref<engine::RectTransform> AchievementCent;
    bool DailyState = true;
    std::vector<int> randomList;
    // The drawn icon of a reward when the sprite registry has none.
    engine::SpritePtr (*RewardIcon)(InventoryItemType) = nullptr;
    RandomGenerator Rng;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;

    void Init();
    void DailyBtn1();
    void AchievementBtn2();
    void Close();
    void CreateAchievement(const std::string& category);

    std::vector<TaskGroup*> DailyRows() const { return Rows(DailyCent.get()); }
    std::vector<TaskGroup*> AchievementRows() const { return Rows(AchievementCent.get()); }
    // After a claim: the other rows show the counters as they are now.
    void Refresh();
    // Whether today's missions are still to be drawn (the last draw was on another date).
    static bool DrawDue();
    // A day that turned with the window open: yesterday's rows give way to today's draw.
    void RedrawDaily();
    // The mission's index when it is usable: a known category, targets and rewards of equal length.
    static bool Usable(const MissionInfo& m);
    static int LevelIndex();

private:
    void InitDaily();
    void InitAchievement();
    void Draw(SaveData& record);
    bool AddDailyRow(const SaveData& record, int missionIndex, int tier);
    bool AddAchievementRow(SaveData& record, const MissionInfo& a);
    TaskGroup* NewRow(engine::RectTransform* parent);
    void Layout(engine::RectTransform* parent);
    void ShowTab(bool daily);
    static std::vector<TaskGroup*> Rows(engine::RectTransform* parent);
    static int StarsSince39();

    std::shared_ptr<MissionData> daily_;
};

}  // namespace game
