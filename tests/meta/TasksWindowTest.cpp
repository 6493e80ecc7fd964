#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/RectTransform.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/tasks/TaskGroup.h"
#include "game/meta/tasks/WindowTask.h"
#include "game/services/data/MissionData.h"
#include "game/services/persistence/UserLevelData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/meta/DailyFixture.h"

namespace meta_tests {
namespace {

using game::InventoryItemType;
using game::TaskGroup;
using game::WindowTask;

class TasksWindowTest : public DailyFixture {
protected:
    // Levels 1 to highest - 1 passed with the given stars each; the level index is highest - 1.
    static void SetProgress(int highest, int stars = 3) {
        std::map<int, game::UserLevelData> levels;
        for (int n = 1; n <= highest; ++n) {
            const bool passed = n < highest;
            levels[n] = game::UserLevelData(n, passed ? stars : 0, 0, passed, true, true);
        }
        game::UserLevelDataHelper::UpdateBulkLevelData(levels);
    }
    WindowTask* Open() {
        manager->ShowTaskDialog();
        Settle();
        return Active<WindowTask>();
    }
    void Reopen(WindowTask*& w) {
        w->Close();
        Settle();
        w = Open();
    }
    static TaskGroup* Row(const std::vector<TaskGroup*>& rows, const std::string& category) {
        for (TaskGroup* row : rows) {
            if (row->Category == category) {
                return row;
            }
        }
        return nullptr;
    }
    static std::shared_ptr<game::MissionData> Table() { return Persister().GetMissionData(); }
    template <typename F>
    static void Edit(F f) {
        auto record = Record();
        f(*record);
        Persister().SetSaveData(record, true);
    }
};

// The day's draw: at most N - 2 of the N daily missions, never the last, each with a tier of its own;
// reopening the same day lists the same targets and rewards, and the next day draws again.
TEST_F(TasksWindowTest, TheDailyDrawKeepsItsTiersForTheDay) {
    SetProgress(46);
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    auto table = Table();
    const auto& list = table->DailyMissionInfoList;
    const auto record = Record();
    ASSERT_FALSE(record->TodayTask.empty());
    EXPECT_LE(record->TodayTask.size(), list.size() - 2);
    std::set<int> seen;
    std::vector<std::pair<float, int>> listed;
    for (std::size_t p = 0; p < record->TodayTask.size(); ++p) {
        const int m = record->TodayTask[p];
        EXPECT_NE(m, static_cast<int>(list.size()) - 1);
        EXPECT_TRUE(seen.insert(m).second);
        ASSERT_LT(static_cast<std::size_t>(record->TaskRandom.at(p)),
                  list[static_cast<std::size_t>(m)].count.size());
    }
    const auto rows = w->DailyRows();
    ASSERT_EQ(rows.size(), record->TodayTask.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const auto& m = list[static_cast<std::size_t>(record->TodayTask[p])];
        const auto tier = static_cast<std::size_t>(record->TaskRandom[p]);
        EXPECT_EQ(rows[p]->Sum, static_cast<float>(m.count[tier]));
        listed.push_back({rows[p]->Sum, rows[p]->AwardCount});
    }
    Shot("tasks_daily");

    Reopen(w);
    ASSERT_NE(w, nullptr);
    const auto again = w->DailyRows();
    ASSERT_EQ(again.size(), listed.size());
    for (std::size_t p = 0; p < again.size(); ++p) {
        EXPECT_EQ(again[p]->Sum, listed[p].first);
        EXPECT_EQ(again[p]->AwardCount, listed[p].second);
    }
    const auto drawnAt = Persister().GetTask();
    clock.Advance(86400.0);
    Reopen(w);
    EXPECT_GT(Persister().GetTask(), drawnAt);
}

// Level play raises the counters only past level index 38; a claimed daily task turns its counter to
// -1, pays once and counts toward the daily "task" mission, while an achievement's claim does not.
// A window left open over midnight: yesterday's finished row pays nothing after midnight, and the
// window draws today's missions on the fresh counters instead.
TEST_F(TasksWindowTest, ARowLeftOpenOverMidnightGivesWayToTodaysDraw) {
    SetProgress(46);
    clock.Advance(game::CountDown::Instance()->GetTomorrwTime() - 30.0);
    game::DailyRollover::Run();  // the day began earlier; its counters have run up since
    Edit([](game::SaveData& r) {
        r.TaskBrick = r.TaskBooster = r.TaskLevel = r.TaskSkill = r.TaskAds = 1000;
    });
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    TaskGroup* done = nullptr;
    for (TaskGroup* row : w->DailyRows()) {
        if (row->Complete && row->Category != "task") {
            done = row;
            break;
        }
    }
    ASSERT_NE(done, nullptr);
    const InventoryItemType type = done->type;
    const int before = Count(type);
    clock.Advance(60.0);  // past midnight
    Press(done, "Done");
    frames.Step();
    EXPECT_EQ(Count(type), before) << "yesterday's task pays nothing today";
    EXPECT_FALSE(WindowTask::DrawDue());
    ASSERT_FALSE(w->DailyRows().empty());
    for (TaskGroup* row : w->DailyRows()) {
        EXPECT_FALSE(row->Complete) << row->Category << ": today's counters start at 0";
    }
}

TEST_F(TasksWindowTest, CountersFromLevelPlayAndClaims) {
    SetProgress(30);
    game::LevelManager::UpdateWatchRewardAdsCount(true);
    EXPECT_EQ(Record()->TaskAds, 0);
    SetProgress(46);
    for (int i = 0; i < 3; ++i) {
        game::LevelManager::UpdateWatchRewardAdsCount(true);
    }
    EXPECT_EQ(Record()->TaskAds, 3);
    EXPECT_EQ(Record()->TaskHistoryAds, 3);

    Edit([](game::SaveData& r) {
        r.TaskBrick = r.TaskBooster = r.TaskLevel = r.TaskSkill = r.TaskAds = 1000;
        r.RandomProp = -1;
    });
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    const auto rows = w->DailyRows();
    ASSERT_FALSE(rows.empty());
    std::set<InventoryItemType> chestTypes;
    int claimed = 0;
    for (TaskGroup* row : rows) {
        if (row->Category == "task" || !row->Complete) {
            continue;
        }
        const InventoryItemType type = row->type;
        const int before = Count(type);
        const int tasks = Record()->TaskTask;
        Press(row, "Done");
        ++claimed;
        EXPECT_EQ(Count(type), before + row->AwardCount) << row->Category;
        EXPECT_TRUE(row->Claimed);
        EXPECT_EQ(Record()->TaskTask, tasks + 1);
        Press(row, "Done");
        EXPECT_EQ(Count(type), before + row->AwardCount);
    }
    ASSERT_GT(claimed, 0);
    frames.Step();
    Shot("tasks_daily_claimed");
    EXPECT_EQ(Record()->TaskHistoryTask, claimed);
    EXPECT_EQ(Record()->TaskBrick == -1 || Record()->TaskBooster == -1 || Record()->TaskAds == -1 ||
                  Record()->TaskLevel == -1 || Record()->TaskSkill == -1,
              true);
    // Every random chest of the day stands for the one item drawn for the day.
    rows[0]->Init("Chest {0}", 1, 0, game::RewardInfo{static_cast<int>(InventoryItemType::RandomChest), 1},
                  true, rows[0]->Category);
    const InventoryItemType drawn = rows[0]->type;
    EXPECT_NE(drawn, InventoryItemType::RandomChest);
    EXPECT_EQ(static_cast<int>(drawn), Record()->RandomProp);
    rows.back()->Init("Chest {0}", 1, 0,
                      game::RewardInfo{static_cast<int>(InventoryItemType::RandomChest), 2}, true,
                      rows.back()->Category);
    EXPECT_EQ(rows.back()->type, drawn);

    // An achievement's claim leaves the "task" counters alone.
    Edit([](game::SaveData& r) { r.TaskHistoryLevel = 10; });
    Reopen(w);
    ASSERT_NE(w, nullptr);
    TaskGroup* level = Row(w->AchievementRows(), "level");
    ASSERT_NE(level, nullptr);
    const int tasks = Record()->TaskTask;
    const int history = Record()->TaskHistoryTask;
    Press(level, "Done");
    EXPECT_EQ(Record()->TaskTask, tasks);
    EXPECT_EQ(Record()->TaskHistoryTask, history);
    EXPECT_EQ(Record()->TaskHistoryLevelLevel, 1);
}

// An achievement climbs its ladder one step per claim; the last step stays listed as claimed.
TEST_F(TasksWindowTest, AchievementLaddersClimbStepByStep) {
    SetProgress(46, 2);
    Edit([](game::SaveData& r) { r.TaskHistoryBrick = 600; });
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    Press(w, "Holder/Panel/AchievementBtn2");
    EXPECT_FALSE(w->DailyState);
    EXPECT_TRUE(w->Achievement->activeSelf());
    EXPECT_FALSE(w->Daily->activeSelf());
    frames.Step();
    Shot("tasks_achievements");
    const int coins = Coins();
    TaskGroup* brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->Sum, 100.f);
    Press(brick, "Done");
    frames.Step();
    EXPECT_EQ(Coins(), coins + 20);
    brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->Sum, 500.f);
    Press(brick, "Done");
    frames.Step();
    brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->Sum, 1000.f);
    EXPECT_FALSE(brick->Complete);
    EXPECT_EQ(Record()->TaskHistoryBrickLevel, 2);
    EXPECT_EQ(w->AchievementRows().size(), Table()->AchievementMissionInfoList.size());

    // The last step: claimed, and listed so on reopening.
    Edit([](game::SaveData& r) {
        r.TaskHistoryBrickLevel = 5;
        r.TaskHistoryBrick = 10000;
    });
    Reopen(w);
    ASSERT_NE(w, nullptr);
    brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->Sum, 10000.f);
    const int lasers = Count(InventoryItemType::LaserBall);
    Press(brick, "Done");
    frames.Step();
    EXPECT_EQ(Count(InventoryItemType::LaserBall), lasers + 3);
    brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->Claimed);
    Reopen(w);
    ASSERT_NE(w, nullptr);
    brick = Row(w->AchievementRows(), "brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(brick->Claimed);
    EXPECT_TRUE(brick->Mask->activeSelf());

    // Stars count from level 39 on: levels 39 to 45 with two stars each.
    EXPECT_EQ(Record()->TaskHistoryStars, 7 * 2);
}

// The window closes through the dialog manager like every dialog.
// A row's text takes the target in the player's language, in the singular for a target of 1; a text
// that no language file knows shows as the table has it.
TEST_F(TasksWindowTest, ARowReadsInThePlayersLanguageWithTheSingularForOne) {
    SetProgress(46);
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    const auto rows = w->DailyRows();
    ASSERT_FALSE(rows.empty());
    TaskGroup* row = rows.front();
    struct Case {
        const char* language;
        const char* desc;
        int target;
        const char* shown;
    };
    const Case cases[] = {
        {"en", "Fire the power ball {0} times", 1, "Fire the power ball 1 time"},
        {"en", "Fire the power ball {0} times", 2, "Fire the power ball 2 times"},
        {"en", "Use {0} boosters", 1, "Use 1 booster"},
        {"en", "Watch {0} videos", 1, "Watch 1 video"},
        {"en", "Pass {0} levels", 3, "Pass 3 levels"},
        {"en", "Hatch {0} eggs", 1, "Hatch 1 eggs"},
        {"de", "Watch {0} videos", 1, "Sieh dir 1 Video an"},
        {"de", "Watch {0} videos", 3, "Sieh dir 3 Videos an"},
        {"de", "Break {0} bricks", 50, "Zerbrich 50 Steine"},
        {"de", "Hatch {0} eggs", 2, "Hatch 2 eggs"},
    };
    auto& texts = *game::TranslationHelper::Instance().Core();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.desc + " " + std::to_string(c.target));
        ASSERT_TRUE(texts.ChangeLanguage(c.language));
        row->Init(c.desc, c.target, 0, game::RewardInfo{}, true, "test");
        EXPECT_EQ(row->text->text(), c.shown);
    }
    ASSERT_TRUE(texts.ChangeLanguage("en"));
}

TEST_F(TasksWindowTest, ClosesThroughTheDialogManager) {
    SetProgress(46);
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(manager->ActiveDialogCounter(), 1);
    Press(w, "Holder/Panel/CloseBtn");
    Settle();
    EXPECT_EQ(Active<WindowTask>(), nullptr);
    EXPECT_EQ(manager->ActiveDialogCounter(), 0);
}

// The window's canvas is 80 units shorter on a squat portrait screen, keeps its size on a tall one and
// in landscape, and follows a turn of the screen.
TEST_F(TasksWindowTest, TheCanvasFitsSquatPortraitScreens) {
    SetProgress(46);
    WindowTask* w = Open();
    ASSERT_NE(w, nullptr);
    auto* canvas = static_cast<engine::RectTransform*>(w->transform());
    EXPECT_FLOAT_EQ(canvas->sizeDelta().y, 1280.f);  // 720 x 1280 is tall
    struct Case {
        float aspect;
        float height;
    };
    // The watch refits when the screen turns.
    for (const Case& c :
         {Case{1.5f, 1280.f}, Case{0.75f, 1200.f}, Case{1.6f, 1280.f}, Case{0.5625f, 1280.f}}) {
        uiCamera->setAspect(c.aspect);
        frames.Steps(8);
        EXPECT_FLOAT_EQ(canvas->sizeDelta().y, c.height) << "aspect " << c.aspect;
    }
}

}  // namespace
}  // namespace meta_tests
