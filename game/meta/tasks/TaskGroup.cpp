/*
 * Fills a mission row from its target and counter, and turns a click on a complete row into a
 * saved claim with its reward. Init tells open, complete and claimed apart by the numbers it is
 * given and settles which item the reward is; OnClick grants that same item, so Init has to run
 * first. Both reach the claimed state through ClaimSetState. After a claim the row hands over to
 * its WindowTask, which updates the other rows and, for an achievement with steps left, builds the
 * next one.
 */
#include "game/meta/tasks/TaskGroup.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/common/IconFit.h"
#include "game/meta/tasks/WindowTask.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/inventory/RewardGrantHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/persistence/TaskCounters.h"
#include "game/services/time/DailyRollover.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// The table's text is its own translation key (a language without it shows the table's words), and
// "<text>#one" the form for a target of 1, where the plural would read wrong.
std::string Format(const std::string& desc, int target) {
    const LanguageManagerWrapper& texts = TranslationHelper::Instance();
    std::string out = texts.GetTextValue(desc);
    if (target == 1) {
        const std::string one = desc + "#one";
        // A missing key comes back as the key itself, so a result equal to the key means there is
        // no form for 1 and the general text stays.
        if (std::string text = texts.GetTextValue(one); text != one) {
            out = std::move(text);
        }
    }
    const std::string mark = "{0}";
    // Only the first mark is replaced, and a text without one is shown as it is: "Win {0} levels"
    // with target 3 becomes "Win 3 levels".
    if (const auto at = out.find(mark); at != std::string::npos) {
        out.replace(at, mark.size(), std::to_string(target));
    }
    return out;
}

std::string Translated(std::string_view key) {
    return TranslationHelper::Instance().GetTextValue(key);
}

}  // namespace

void TaskGroup::Init(const std::string& desc, int target, int progress, const RewardInfo& reward,
                     bool isDaily, const std::string& category) {
    Desc = desc;
    IsDaily = isDaily;
    Category = category;
    if (auto* label = text.get()) {
        label->setText(Format(desc, target));
    }
    Sum = static_cast<float>(target);
    Num = static_cast<float>(progress);
    // A progress of -1 marks a claimed mission and is no amount: the row shows a full bar and, for
    // a target of 5, "5/5".
    if (progress == -1) {
        if (auto* label = ProgressText.get()) {
            label->setText(std::to_string(target) + "/" + std::to_string(target));
        }
        if (auto* fill = Progress.get()) {
            fill->setFillAmount(1.f);
        }
        Complete = true;
        if (auto* o = Done.get()) {
            o->SetActive(true);
        }
        if (auto* o = Undone.get()) {
            o->SetActive(false);
        }
        ClaimSetState();
    } else {
        // Bar and count both stop at the target: 7 of 5 shows a full bar and "5/5", 3 of 5 shows
        // 0.6 and "3/5". A target of 0 would divide by zero, so it gets a full bar instead.
        Complete = target <= progress;
        if (auto* fill = Progress.get()) {
            fill->setFillAmount(
                target > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.f, 1.f)
                           : 1.f);
        }
        if (auto* label = ProgressText.get()) {
            label->setText(std::to_string(std::min(progress, target)) + "/" + std::to_string(target));
        }
        if (auto* label = BtnText.get()) {
            label->setText(Translated(Complete ? "Done" : "Undone"));
        }
        if (auto* o = Done.get()) {
            o->SetActive(Complete);
        }
        if (auto* o = Undone.get()) {
            o->SetActive(!Complete);
        }
        if (auto* o = BtnLight.get()) {
            o->SetActive(Complete);
        }
    }

    type = static_cast<InventoryItemType>(reward.id);
    // The chest stands for one concrete kind, drawn once and kept in the record, so every later
    // Init shows the same item until RandomProp is 0 or less again. type then holds the drawn
    // kind, which is what OnClick grants. Without a record it stays RandomChest.
    if (type == InventoryItemType::RandomChest) {
        IDataPersister& persister = HelperLocator::GetIDataPersister();
        auto record = persister.GetSaveData();
        // 0 is what a fresh record holds before the first daily reset: not drawn either.
        if (record && record->RandomProp <= 0) {
            std::map<InventoryItemType, float> weights;
            for (const auto& [kind, weight] : GameConstants::RandomChestInventoryWeightDic()) {
                weights[kind] = weight;
            }
            record->RandomProp = static_cast<int>(
                HelperLocator::InventoryHelper().GetRandomInventoryItemTypeByWeightDic(weights, 0));
            persister.SetSaveData(record, true);
        }
        if (record) {
            type = static_cast<InventoryItemType>(record->RandomProp);
        }
    }
    AwardCount = reward.amount;
    engine::SpritePtr sprite;
    if (LevelManager* level = LevelManager::Instance()) {
        if (GameImageResource* images = level->CurrentGameImageResource.get()) {
            sprite = images->GetInventorySpriteByType(type);
        }
    }
    // Reached when there is no level manager or image resource, or when the resource has no
    // picture for this kind.
    if (!sprite && Window && Window->RewardIcon) {
        sprite = Window->RewardIcon(type);
    }
    IconFit::LongerSide(Award.get(), sprite, PropSize);
    if (auto* label = AwardText.get()) {
        label->setText("x" + std::to_string(AwardCount));
    }
}

void TaskGroup::ClaimSetState() {
    // Claimed ends the row's part: OnClick returns on it and the window's Refresh passes over it.
    // Nothing here writes the record, so the claim must already be stored by the caller.
    Claimed = true;
    if (auto* button = DoneButton.get()) {
        button->setInteractable(false);
    }
    if (auto* o = Mask.get()) {
        o->SetActive(true);
    }
    if (auto* o = BtnLight.get()) {
        o->SetActive(false);
    }
    // The tick over the button says it; the label would sit under it.
    if (auto* label = BtnText.get()) {
        label->setText(Translated("Claimed"));
        label->gameObject()->SetActive(false);
    }
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

void TaskGroup::OnClick() {
    if (!Complete || Claimed) {
        return;
    }
    // A daily row drawn before midnight is yesterday's task: the window shows today's instead.
    DailyRollover::Run();
    // RedrawDaily destroys this row with the others, so the click ends right after it and nothing
    // is claimed.
    if (IsDaily && WindowTask::DrawDue()) {
        LogManager::Debug(LogTags::DIALOG, "TaskGroup > \"{0}\" is yesterday's task; today's are drawn",
                          Category);
        if (WindowTask* window = Window.get()) {
            window->RedrawDaily();
        }
        return;
    }
    const auto category = TaskCounters::Parse(Category);
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto record = persister.GetSaveData();
    // Tested before anything is changed: category is dereferenced below, and a row without a
    // counter to mark must not pay.
    if (!category || !record) {
        LogManager::Error(LogTags::DIALOG, "TaskGroup > Cannot claim \"{0}\"", Category);
        return;
    }
    const TaskCounters counters(*record, *category);
    if (IsDaily) {
        // Only a daily task counts toward "complete N daily tasks".
        DailyRollover::CountDailyTask(*record, TaskType::task);
        // The -1 is written after the count above, so the count cannot alter it even if both touch
        // the same counter.
        if (int* daily = counters.Daily()) {
            *daily = -1;
        }
    } else {
        ++counters.Step();
    }
    // The claim's flag and its reward are written together, before the popup.
    persister.SetSaveData(record, true);
    RewardGrantHelper::Grant(type, AwardCount, "TaskGroup");
    EventCenter::BroadCast(EventType::UpdateCoin);
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(type, AwardCount);
    }
    AudioManager::Play(AudioTag::UiClick);

    WindowTask* window = Window.get();
    if (IsDaily) {
        ClaimSetState();
        if (window) {
            window->Refresh();
        }
        return;
    }
    // Stays false when the table or the category is not found, which closes the row as claimed.
    // Otherwise the step just raised is compared with the number of targets: with 3 targets, going
    // from step 1 to 2 leaves more, going from 2 to 3 does not.
    bool more = false;
    if (auto table = persister.GetMissionData()) {
        for (const MissionInfo& a : table->AchievementMissionInfoList) {
            if (a.category == Category) {
                more = counters.Step() < static_cast<int>(a.count.size());
                break;
            }
        }
    }
    if (!more || !window) {
        ClaimSetState();
        if (window) {
            window->Refresh();
        }
        return;
    }
    // The next step's row takes this one's place.
    gameObject()->transform()->SetParent(nullptr);
    engine::Engine::Get().Destroy(gameObject());
    window->CreateAchievement(Category);
    EventCenter::BroadCast(EventType::UpdateCountDown);
    window->Refresh();
}

}  // namespace game
