#include "game/devtools/CommonExapleScene.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"

namespace game {

namespace {

bool StoredMuteMusic() {
    const engine::nrbf::Value value = Services::GetDataService().GetValue(DataStoreKey::MuteMusic);
    const bool* muted = value.AsBoolean();
    return muted != nullptr && *muted;
}

constexpr CommonExapleScene::Action kActions[] = {
    {"Sound", &CommonExapleScene::PlaySound},
    {"Tutorial", &CommonExapleScene::Tutorial},
    {"Add inventory", &CommonExapleScene::AddInventory},
    {"Remove all data", &CommonExapleScene::RemoveAllData},
    {"Start level", &CommonExapleScene::StartLevel},
    {"Add life", &CommonExapleScene::AddLife},
};

}  // namespace

std::span<const CommonExapleScene::Action> CommonExapleScene::Actions() {
    return kActions;
}

bool CommonExapleScene::BindButtons(std::span<const engine::Ref<engine::Button>> buttons) {
    return DevButtons<CommonExapleScene>::Bind(this, kActions, buttons);
}

void CommonExapleScene::Start() {
    LogManager::SetLogToConsole(false);
    LogManager::Error(LogTags::SUPPORT, "CommonExapleScene Start");
    if (MusicToggle) {
        MusicToggle->setIsOn(StoredMuteMusic());
        engine::Ref<CommonExapleScene> self = this;
        MusicToggle->onValueChanged.Subscribe(this, [self](bool) {
            if (self) {
                self->ToggleMusic();
            }
        });
    }
    HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = true;
    RememberOperation::Init();
    RefreshInventory();
    RefreshLives();
    // No limited-pack event stands behind this scene yet.
    if (EventButton) {
        EventButton->SetActive(false);
    }
}

void CommonExapleScene::Update() {
    // The lives window's once-a-second countdown.
    sinceLivesCheck_ += engine::Engine::Get().time().unscaledDeltaTime();
    if (sinceLivesCheck_ >= 1.f) {
        sinceLivesCheck_ = 0.f;
        ++_liveCheckCount;
        RefreshLives();
    }
}

void CommonExapleScene::PlaySound() {
    AudioManager::Play(AudioTag::UiClick);
}

void CommonExapleScene::Tutorial() {
    RememberOperation::DoNTimes(
        "daily_challenge_first_win_dialog", [] {}, 20);
    LogManager::Debug(LogTags::SUPPORT, "daily_challenge_first_win_dialog count: {0}",
                      RememberOperation::DoneCount("daily_challenge_first_win_dialog"));
    RememberOperation::DoOnce("star_chest_first_tutorial", [] {
        LogManager::Debug(LogTags::STAR_CHEST, "Starchest claim tutorial shown.");
    });
}

void CommonExapleScene::AddInventory() {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    auto add = [&inventory](InventoryItemType type, int amount) {
        // SetInventoryItemCount marks the kind changed for the next sync.
        inventory.SetInventoryItemCount(type, inventory.GetInventoryItemCount(type) + amount);
    };
    add(InventoryItemType::GiftedLife, 1);
    add(InventoryItemType::TreasureLife, 3);
    add(InventoryItemType::FortuneWheelLife, 5);
    std::map<InventoryItemType, float> weights;
    for (const auto& [type, weight] : GameConstants::RandomChestInventoryWeightDic()) {
        weights[type] = weight;
    }
    const InventoryItemType drawn = inventory.GetRandomInventoryItemTypeByWeightDic(weights, _liveCheckCount);
    if (drawn != InventoryItemType::None) {
        add(drawn, 5);
    }
    RefreshInventory();
}

void CommonExapleScene::RemoveAllData() {
    StoredPrefs::DeleteAll();
    HelperLocator::GetIDataPersister().RemoveAllData();
    Services::GetDataService().RemoveAllData();
    RefreshInventory();
    RefreshLives();
}

void CommonExapleScene::StartLevel() {
    if (!LivesHelper::UseLive()) {
        LogManager::Warning(LogTags::SUPPORT, "CommonExapleScene > no life to start a level");
    }
    RefreshLives();
}

void CommonExapleScene::AddLife() {
    LivesHelper::IncreaseOne(true);
    RefreshLives();
}

void CommonExapleScene::ToggleMusic() {
    Services::GetDataService().SetValue(DataStoreKey::MuteMusic, engine::nrbf::Value(!StoredMuteMusic()));
}

std::string CommonExapleScene::InventoryLine() {
    InventoryHelper& inventory = HelperLocator::InventoryHelper();
    auto count = [&inventory](InventoryItemType type) {
        return std::to_string(inventory.GetInventoryItemCount(type));
    };
    return "C: " + count(InventoryItemType::Coin) + " D: " + count(InventoryItemType::DoubleBall) +
           " H: " + count(InventoryItemType::Hammer) + " L: " + count(InventoryItemType::LaserBall) +
           " L: " + count(InventoryItemType::Thunder);
}

void CommonExapleScene::RefreshInventory() {
    if (InventoryText) {
        InventoryText->setText(InventoryLine());
    }
}

void CommonExapleScene::RefreshLives() {
    const bool unlimited = LivesHelper::HasUnlimitedLives();
    if (LivesTimeText) {
        LivesTimeText->setText(
            "Lives " + std::to_string(LivesHelper::GetLifeCount()) + "  " +
            (unlimited ? std::string(LivesHelper::TimeFullText) : LivesHelper::TimeLeft()));
    }
    if (UnlimitedLivesTimeText) {
        UnlimitedLivesTimeText->setText(unlimited ? "Unlimited " + LivesHelper::TimeLeftForUnlimitedLives()
                                                  : std::string("No unlimited lives"));
    }
}

}  // namespace game
