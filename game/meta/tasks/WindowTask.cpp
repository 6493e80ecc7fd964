/*
 * Builds the two lists of the tasks window from the mission table and the save record, and brings
 * them up to date after a click on a row. Init loads the table into daily_, which InitDaily and
 * InitAchievement use without testing, then draws today's missions or rebuilds those already
 * drawn, and adds the achievements. Rows of both lists go through NewRow, their own Init and
 * Layout. A row calls back with Refresh, CreateAchievement or RedrawDaily; these read the record
 * again, so a claim must be saved before the call.
 */
#include "game/meta/tasks/WindowTask.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/common/DialogCanvasFit.h"
#include "game/meta/tasks/TaskGroup.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/MissionData.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/TaskCounters.h"
#include "game/services/progress/GameRules.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/time/NewDayRule.h"

namespace game {

namespace {

IDataPersister& Persister() {
    return HelperLocator::GetIDataPersister();
}

}  // namespace

int WindowTask::LevelIndex() {
    return UserLevelDataHelper::GetCurrentLevelIndex();
}

bool WindowTask::Usable(const MissionInfo& m) {
    // The row builders rely on this: they dereference the parsed category and use one index for
    // both count and rewards. An empty count would leave no tier to pick and no last step to show.
    return TaskCounters::Parse(m.category) && !m.count.empty() && m.count.size() == m.rewards.size();
}

void WindowTask::ArrangePopup(engine::Camera* uiCamera) {
    if (auto* canvas = DialogCanvas.get(); canvas && uiCamera) {
        canvas->setWorldCamera(uiCamera);
    }
    // The fit is attached even when no camera is given; only the world camera is left alone then.
    if (auto* canvas = DialogCanvas.get()) {
        DialogCanvasFit::Attach(static_cast<engine::RectTransform*>(canvas->transform()), uiCamera);
    }
}

void WindowTask::Start() {
    DialogScript::Start();
    HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = true;
    Init();
}

void WindowTask::Init() {
    instance = this;
    // Runs before the record is read, so the rows are built on the counters as they stand after
    // the change of day.
    DailyRollover::Run();
    daily_ = Persister().GetMissionData();
    if (!daily_) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > No mission table; the window stays empty");
        return;
    }
    DailyState = true;
    ShowTab(true);
    // Both lists are built now, whichever tab is in front; switching tabs only shows and hides
    // objects.
    InitDaily();
    InitAchievement();
}

void WindowTask::ShowTab(bool daily) {
    DailyState = daily;
    for (auto* o : {Daily.get(), DailySelect.get(), AchievementUnSelect.get()}) {
        if (o) {
            o->SetActive(daily);
        }
    }
    for (auto* o : {DailyUnSelect.get(), Achievement.get(), AchievementSelect.get()}) {
        if (o) {
            o->SetActive(!daily);
        }
    }
}

void WindowTask::DailyBtn1() {
    // A press on the tab already open does nothing, not even the click sound.
    if (DailyState) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    ShowTab(true);
}

void WindowTask::AchievementBtn2() {
    if (!DailyState) {
        return;
    }
    AudioManager::Play(AudioTag::UiClick);
    ShowTab(false);
}

void WindowTask::Close() {
    CancelClicked();
}

TaskGroup* WindowTask::NewRow(engine::RectTransform* parent) {
    engine::GameObject* object = parent ? engine::Engine::Get().Instantiate(TaskObj, parent) : nullptr;
    auto* row = object ? object->GetComponent<TaskGroup>() : nullptr;
    if (!row) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > The template \"{0}\" gives no row", TaskObj);
        // An instance without the component would stay in the list as a child that Rows never
        // returns, so it is removed again.
        if (object) {
            engine::Engine::Get().Destroy(object);
        }
        return nullptr;
    }
    // Set before the row's Init, which asks the window for a drawn icon when there is no sprite.
    row->Window = this;
    return row;
}

std::vector<TaskGroup*> WindowTask::Rows(engine::RectTransform* parent) {
    std::vector<TaskGroup*> rows;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        engine::GameObject* o = parent->GetChild(i)->gameObject();
        // A destroyed row may still be a child of the list, so it is left out and takes up no
        // space.
        if (auto* row = o->GetComponent<TaskGroup>(); row && !o->destroyed()) {
            rows.push_back(row);
        }
    }
    return rows;
}

void WindowTask::Layout(engine::RectTransform* parent) {
    if (!parent) {
        return;
    }
    const std::vector<TaskGroup*> rows = Rows(parent);
    // Positions run down from the top edge, starting half a row below it: with height 130 and gap
    // 25 the rows sit at -65, -220 and -375, and the list becomes 465 high for three rows. An
    // empty list gets height 0; the width is kept.
    float y = -kRowHeight / 2.f;
    for (TaskGroup* row : rows) {
        auto* rect = static_cast<engine::RectTransform*>(row->transform());
        rect->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect->setAnchoredPosition({0.f, y});
        y -= kRowHeight + kRowGap;
    }
    parent->setSizeDelta({parent->sizeDelta().x, (kRowHeight + kRowGap) * static_cast<float>(rows.size())});
}

bool WindowTask::AddDailyRow(const SaveData& record, int m, int tier) {
    // On a rebuild the mission and the tier both come from the save record and need not fit the
    // table, so each is checked before it is used as an index.
    if (m < 0 || static_cast<std::size_t>(m) >= daily_->DailyMissionInfoList.size()) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > Today's mission {0} is not in the table", m);
        return false;
    }
    const MissionInfo& info = daily_->DailyMissionInfoList[static_cast<std::size_t>(m)];
    if (!Usable(info) || tier < 0 || static_cast<std::size_t>(tier) >= info.count.size()) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > Mission {0} has no tier {1}", m, tier);
        return false;
    }
    TaskGroup* row = NewRow(DailyCent.get());
    if (!row) {
        return false;
    }
    // TaskCounters is built on a record it may write to, so the const one is copied; the copy is
    // only read here.
    SaveData copy = record;
    const TaskCounters counters(copy, *TaskCounters::Parse(info.category));
    const auto t = static_cast<std::size_t>(tier);
    row->Init(info.desc, info.count[t], counters.DailyValue(), info.rewards[t], true, info.category);
    return true;
}

void WindowTask::Draw(SaveData& record) {
    const int n = static_cast<int>(daily_->DailyMissionInfoList.size());
    // One tier slot per candidate, with max guarding against an empty table. With 8 missions there
    // are 7 candidates and 7 slots, and at most 6 are drawn because the last candidate is dropped,
    // so every position in TodayTask has its slot.
    record.TaskRandom.assign(static_cast<std::size_t>(std::max(n - 1, 0)), 0);
    record.TodayTask.clear();
    randomList.clear();
    // The last mission of the table is never a candidate.
    for (int i = 0; i < n - 1; ++i) {
        randomList.push_back(i);
    }
    const int level = LevelIndex();
    for (int drawn = 0; drawn < MaxCount && !randomList.empty();) {
        const int pick = Rng.Next(static_cast<int>(randomList.size()));
        const int m = randomList[static_cast<std::size_t>(pick)];
        // Removed whatever becomes of it, so no mission is drawn twice and the loop ends even when
        // every candidate is skipped.
        randomList.erase(randomList.begin() + pick);
        if (randomList.empty()) {
            break;  // the last candidate is dropped
        }
        const MissionInfo& info = daily_->DailyMissionInfoList[static_cast<std::size_t>(m)];
        if (!Usable(info)) {
            LogManager::Error(LogTags::DIALOG, "WindowTask > Daily mission {0} is unusable; skipped", m);
            continue;
        }
        if (level < info.unlockLevel) {
            continue;  // does not count
        }
        // Skipped missions do not use up the limit; others are tried in their place. When the
        // candidates run out first, the day simply has fewer than MaxCount.
        ++drawn;
        const int tier = Rng.Next(static_cast<int>(info.count.size()));
        record.TodayTask.push_back(m);
        // The mission was pushed just before, so size() - 1 is its own position, the one the
        // rebuild in InitDaily looks up.
        record.TaskRandom[record.TodayTask.size() - 1] = tier;
        AddDailyRow(record, m, tier);
    }
    // This time is what DrawDue reads, so a window opened again the same day rebuilds the list and
    // does not draw anew. The list itself is saved by InitDaily once this returns.
    Persister().SetTask(NewDayRule::LocalNow(), true);
}

bool WindowTask::DrawDue() {
    const engine::DateTime drawn = Persister().GetTask();
    // MinValue is taken as "no draw yet" and is tested first, so it never reaches the date
    // comparison.
    return drawn == engine::DateTime::MinValue() ||
           NewDayRule::IsNewDay(drawn.ToString("yyyy-MM-dd"), drawn.Day());
}

void WindowTask::RedrawDaily() {
    for (TaskGroup* row : DailyRows()) {
        // Hidden at once, so the old rows are out of sight even if the destruction takes effect
        // later.
        row->gameObject()->SetActive(false);
        engine::Engine::Get().Destroy(row->gameObject());
    }
    DailyRollover::Run();
    InitDaily();
}

void WindowTask::InitDaily() {
    auto record = Persister().GetSaveData();
    if (!record) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > No save record");
        return;
    }
    if (DrawDue()) {
        Draw(*record);
    } else {
        const int level = LevelIndex();
        for (std::size_t p = 0; p < record->TodayTask.size(); ++p) {
            const int m = record->TodayTask[p];
            if (m < 0 || static_cast<std::size_t>(m) >= daily_->DailyMissionInfoList.size()) {
                LogManager::Error(LogTags::DIALOG, "WindowTask > Today's mission {0} is not in the table", m);
                continue;
            }
            if (daily_->DailyMissionInfoList[static_cast<std::size_t>(m)].unlockLevel >= level) {
                continue;
            }
            // A position without a stored tier becomes -1, which AddDailyRow logs and refuses; no
            // other tier is put in its place.
            const int tier = p < record->TaskRandom.size() ? record->TaskRandom[p] : -1;
            AddDailyRow(*record, m, tier);
        }
    }
    Persister().SetSaveData(record, true);
    Layout(DailyCent.get());
}

int WindowTask::StarsSince39() {
    int stars = 0;
    // Both the first level after DailyTaskLevelIndex and the current one are included; a player
    // who is not past that index gets 0.
    for (int level = GameRules::DailyTaskLevelIndex + 1; level <= LevelIndex(); ++level) {
        stars += UserLevelDataHelper::GetDataOfLevel(level).StarsWon;
    }
    return stars;
}

bool WindowTask::AddAchievementRow(SaveData& record, const MissionInfo& a) {
    if (!Usable(a)) {
        LogManager::Error(LogTags::DIALOG, "WindowTask > Achievement \"{0}\" is unusable; skipped",
                          a.category);
        return false;
    }
    const TaskCounters counters(record, *TaskCounters::Parse(a.category));
    const int steps = static_cast<int>(a.count.size());
    // The step is an index into count, and a value equal to steps means that all are claimed. With
    // 3 targets, step 1 shows the second target, while 3 or a larger stored value shows the last
    // one as claimed.
    const int s = std::clamp(counters.Step(), 0, steps);
    TaskGroup* row = NewRow(AchievementCent.get());
    if (!row) {
        return false;
    }
    if (s < steps) {
        // A claim raises the step and does not start the history again, so the targets are running
        // totals: with targets 10 and 20, a history of 12 shows "12/20" after the first claim.
        row->Init(a.desc, a.count[static_cast<std::size_t>(s)], counters.History(),
                  a.rewards[static_cast<std::size_t>(s)], false, a.category);
    } else {
        // Every step claimed: the last one, in the claimed state.
        row->Init(a.desc, a.count.back(), -1, a.rewards.back(), false, a.category);
    }
    return true;
}

void WindowTask::InitAchievement() {
    auto record = Persister().GetSaveData();
    if (!record) {
        return;
    }
    const int level = LevelIndex();
    for (const MissionInfo& a : daily_->AchievementMissionInfoList) {
        if (a.unlockLevel >= level) {
            continue;
        }
        if (a.category == "star") {
            // Counted afresh from the level data, and before the row is built, since the row's
            // progress is read from the record.
            record->TaskHistoryStars = StarsSince39();
            Persister().SetSaveData(record, true);
        }
        AddAchievementRow(*record, a);
    }
    Persister().SetMissionData(daily_, true);
    Layout(AchievementCent.get());
}

void WindowTask::CreateAchievement(const std::string& category) {
    auto record = Persister().GetSaveData();
    if (!record || !daily_) {
        return;
    }
    for (const MissionInfo& a : daily_->AchievementMissionInfoList) {
        if (a.category != category || !Usable(a)) {
            continue;
        }
        const TaskCounters counters(*record, *TaskCounters::Parse(a.category));
        // A category with every step claimed gets no new row here; its last row stays on show in
        // the claimed state.
        if (counters.Step() < static_cast<int>(a.count.size())) {
            AddAchievementRow(*record, a);
            break;
        }
    }
    Layout(AchievementCent.get());
}

void WindowTask::Refresh() {
    auto record = Persister().GetSaveData();
    if (!record) {
        return;
    }
    for (TaskGroup* row : DailyRows()) {
        // Claimed rows are left alone: a second Init would not clear the flag, and claimed
        // achievements would show their history again. The others need it because one claim can
        // raise a counter that another row shows.
        if (!row->Claimed) {
            const TaskCounters counters(*record, *TaskCounters::Parse(row->Category));
            // type already holds the concrete item, so a random chest is not looked up again, and
            // Sum gives back the target that the row was built with.
            row->Init(row->Desc, static_cast<int>(row->Sum), counters.DailyValue(),
                      RewardInfo{static_cast<int>(row->type), row->AwardCount}, true, row->Category);
        }
    }
    for (TaskGroup* row : AchievementRows()) {
        if (!row->Claimed) {
            const TaskCounters counters(*record, *TaskCounters::Parse(row->Category));
            row->Init(row->Desc, static_cast<int>(row->Sum), counters.History(),
                      RewardInfo{static_cast<int>(row->type), row->AwardCount}, false, row->Category);
        }
    }
    Layout(DailyCent.get());
    Layout(AchievementCent.get());
}

}  // namespace game
