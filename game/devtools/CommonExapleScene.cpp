/*
 * Runs a developer scene in which each button calls a service and the outcome shows in a text, a
 * dialog, a toast or the log. A table pairs labels with member functions, and DevButtons
 * subscribes them to the buttons by position. Start sets up the services and fills the texts;
 * Update then redraws the lives and event texts about once a second. Handlers that change lives or
 * inventory call the matching refresh method themselves, so the change shows without waiting for
 * that tick. Callbacks that need the scene later hold an engine Ref to it and test it before use.
 */
#include "game/devtools/CommonExapleScene.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Yield.h"
#include "engine/serial/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/GameDebug.h"
#include "game/devtools/SaveFileDump.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/crash/ICrashReportHelper.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogConsole.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/log/LogUploader.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/ui/ToastMessageUtils.h"
#include "game/services/HelperLocator.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GetDailiyCheckInCommad.h"
#include "game/services/data/GetGoldPassCommand.h"
#include "game/services/data/GetMissionCommand.h"
#include "game/services/data/GetShopBallInfoCommand.h"
#include "game/services/data/GetTurnPrizeCommand.h"
#include "game/services/data/GetWinStreakCommand.h"
#include "game/services/data/ILevelConfigHelper.h"
#include "game/services/data/LevelData.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/giftevents/FakeNetWorkHelper.h"
#include "game/services/giftevents/GiftEventHelper.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/DataPersisterKey.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/pool/ObjectPool.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/time/TimeHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

// The main save file's own mute flag, which the toggle shows at start.
bool SavedMuteMusic() {
    const engine::nrbf::Value value =
        HelperLocator::GetIDataPersister().GetValue(DataPersisterKey::MuteMusic);
    // A null pointer means there is no boolean to read, and that counts as not muted.
    const bool* muted = value.AsBoolean();
    return muted != nullptr && *muted;
}

// Reads the flag from the data service, the store ToggleMusic writes, not from the save file that
// SavedMuteMusic reads. A value that is not a boolean counts as false, so the first toggle on an
// empty store writes true.
bool StoredMuteMusic() {
    const engine::nrbf::Value value = Services::GetDataService().GetValue(DataStoreKey::MuteMusic);
    const bool* muted = value.AsBoolean();
    return muted != nullptr && *muted;
}

// The order is a contract with the button list: button i runs entry i. There are 21 entries, and
// with any other number of buttons DevButtons::Bind subscribes none of them, so an entry added
// here needs a button at the same position.
constexpr CommonExapleScene::Action kActions[] = {
    {"Sound", &CommonExapleScene::PlaySound},
    {"Song", &CommonExapleScene::PlaySong},
    {"Stinger", &CommonExapleScene::PlayStinger},
    {"Error dialog", &CommonExapleScene::ShowError},
    {"Add event", &CommonExapleScene::AddEvent},
    {"Buy coins", &CommonExapleScene::BuyCoins},
    {"Buy item", &CommonExapleScene::BuyItem},
    {"Restore pass", &CommonExapleScene::RestorePass},
    {"Reward video", &CommonExapleScene::RewardVideo},
    {"Tutorial", &CommonExapleScene::Tutorial},
    {"Add inventory", &CommonExapleScene::AddInventory},
    {"Remove all data", &CommonExapleScene::RemoveAllData},
    {"Level win", &CommonExapleScene::LevelWin},
    {"Start level", &CommonExapleScene::StartLevel},
    {"Add life", &CommonExapleScene::AddLife},
    {"Save dump", &CommonExapleScene::ConvertSaveFiles},
    {"Tables", &CommonExapleScene::RequestTables},
    {"System report", &CommonExapleScene::SendSystemInformation},
    {"Skin dump", &CommonExapleScene::DumpBallSkins},
    {"Level 100", &CommonExapleScene::ReadLevel100},
    {"Upload log", &CommonExapleScene::UploadLog},
};

}  // namespace

// The span points at a table of static storage, so callers may keep it for as long as the program
// runs.
std::span<const CommonExapleScene::Action> CommonExapleScene::Actions() {
    return kActions;
}

// A null entry in the list still takes up its index. It is skipped without shifting the actions of
// the buttons after it, so a layout can leave a button out by passing an empty Ref.
bool CommonExapleScene::BindButtons(std::span<const engine::Ref<engine::Button>> buttons) {
    return DevButtons<CommonExapleScene>::Bind(this, kActions, buttons);
}

void CommonExapleScene::Start() {
    LogManager::SetLogToConsole(false);
    LogManager::Error(LogTags::SUPPORT, "CommonExapleScene Start");
    if (MusicToggle) {
        // The toggle is set before the handler is subscribed. The other way round, showing the
        // saved flag could run ToggleMusic and invert the stored one.
        MusicToggle->setIsOn(SavedMuteMusic());
        engine::Ref<CommonExapleScene> self = this;
        MusicToggle->onValueChanged.Subscribe(this, [self](bool) {
            if (self) {
                self->ToggleMusic();
            }
        });
    }
    HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled = true;
    // As start-up does: the coin store credits what the buttons buy and restore.
    HelperLocator::CoinStoreHelper().Initialize();
    RememberOperation::Init();
    RefreshInventory();
    HelperLocator::CoinStoreHelper().Initialize();
    ICrashReportHelper& crashes = HelperLocator::GetCrashReportHelper();
    // The reporter is set up before its first log line. SendSystemInformation later uses the same
    // reporter and does not call Init itself.
    crashes.Init();
    crashes.Log("CrashReportScene > Started " + gameObject()->name(), OperatingSystemFilter::All);
    if (NormalLevelStopPool) {
        // The pool may hand out nothing, so only an object that really came from it is given back.
        if (engine::GameObject* copy = NormalLevelStopPool->GetPooledObject()) {
            NormalLevelStopPool->Recycle(copy, true);
        }
    }
    RefreshLives();
    // RefreshEvent reads only this member and never searches the stored events, so it has to be
    // filled first. After this, only AddEvent replaces it.
    currentGiftEvent = GiftEventHelper::FindPersistedEventByType(GiftEventType::PackageGiftEvent);
    RefreshEvent();
}

// Both timers add up unscaled time, so the texts keep counting down while the time scale is 0, a
// value GameDebug lets a developer set.
void CommonExapleScene::Update() {
    // The lives window's once-a-second countdown.
    sinceLivesCheck_ += engine::Engine::Get().time().unscaledDeltaTime();
    // The timer restarts from zero and drops the remainder. With frames of 0.4 s it fires on the
    // third frame, at 1.2 s, and the extra 0.2 s is lost. Ticks are thus at least a second apart,
    // and one long frame causes a single refresh, not several.
    if (sinceLivesCheck_ >= 1.f) {
        sinceLivesCheck_ = 0.f;
        // AddInventory also passes this count to its weighted draw, so it is more than a
        // statistic.
        ++_liveCheckCount;
        RefreshLives();
    }
    sinceEventCheck_ += engine::Engine::Get().time().unscaledDeltaTime();
    if (sinceEventCheck_ >= 1.f) {
        sinceEventCheck_ = 0.f;
        RefreshEvent();
    }
}

// Shows the button only while an event is held and writes its remaining time. Without a button
// nothing is updated, the time text included. When no event is held the text keeps its last
// content.
void CommonExapleScene::RefreshEvent() {
    if (!EventButton) {
        return;
    }
    EventButton->SetActive(currentGiftEvent.has_value());
    if (currentGiftEvent && TimeLeftText) {
        const engine::TimeSpan left = GiftEventHelper::LeftDuration(&*currentGiftEvent);
        // Only a negative remainder counts as finished; exactly zero ticks still goes through the
        // time formatter.
        TimeLeftText->setText(left.Ticks() < 0 ? std::string("Finished")
                                               : TimeHelper::GetPrettyTime(left, false));
    }
}

// The manager assigned to the scene wins over the global instance. Both may be missing, so callers
// must test the result for null.
DialogManager* CommonExapleScene::Dialogs() const {
    return CurrentDialogManager ? CurrentDialogManager.get() : DialogManager::Instance.get();
}

// Translates the key and shows the text on the dialog manager's full-screen layer. A missing
// manager, a missing layer and a layer that is not a RectTransform all end in the same fallback, a
// message at the bottom, so a toast needs no dialog manager.
void CommonExapleScene::Toast(const std::string& key) {
    const std::string text = TranslationHelper::Instance().GetTextValue(key);
    DialogManager* dialogs = Dialogs();
    auto* layer = dialogs && dialogs->FullScreen
                      ? dynamic_cast<engine::RectTransform*>(dialogs->FullScreen.get())
                      : nullptr;
    if (layer) {
        AlertViewManager::ShowUIAlert(layer, text);
    } else {
        ToastMessageUtils::ShowMessage(text, ToastMessageUtils::Position::bottom, 2.f);
    }
}

void CommonExapleScene::PlaySong() {
    // The counter moves before the song is requested, so PlaySong runs with the new count.
    AudioManager::IncreaseSongCounter();
    AudioManager::PlaySong();
}

void CommonExapleScene::PlayStinger() {
    AudioManager::PlayStinger(Stingers::StingerLogo, false);
}

// The connection test picks the dialog: the general error when a connection is possible, the
// no-connection text otherwise. Without a dialog manager only a warning is logged.
void CommonExapleScene::ShowError() {
    DialogManager* dialogs = Dialogs();
    if (!dialogs) {
        LogManager::Warning(LogTags::SUPPORT, "CommonExapleScene > no dialog manager for the error dialog");
        return;
    }
    if (NetworkHelper::CanConnect()) {
        dialogs->ShowErrorDialog();
    } else {
        dialogs->ShowNoConnectionDialog(nullptr,
                                        TranslationHelper::Instance().GetTextValue("strTourNoConnection"));
    }
}

void CommonExapleScene::AddEvent() {
    FakeNetWorkHelper::AddLocalGiftEvent(GiftEventType::PackageGiftEvent, TimeHelper::LocalTimeNow(),
                                         kLocalGiftEventSeconds, "", 0, 0, 0);
    // The one just stored, even in the instant it starts (the running check wants it begun).
    currentGiftEvent.reset();
    // The event is read back from storage, not built here, so the button shows what was really
    // saved. The member was cleared first: if loading fails or finds no such event, the button is
    // hidden instead of showing the previous one. The assignment copies the event, so it outlives
    // the loaded list.
    if (auto events = GiftEventHelper::LoadEvents()) {
        if (const GiftEvent* latest = events->GetLatestEventOfType(GiftEventType::PackageGiftEvent)) {
            currentGiftEvent = *latest;
        }
    }
    RefreshEvent();
}

void CommonExapleScene::OpenEvent() {
    if (DialogManager* dialogs = Dialogs()) {
        dialogs->ShowBeginnerGiftDialog();
    }
}

// The store's item list decides the dialog: an empty list is treated as a missing connection, and
// anything else opens the shop. The package ids are logged before the dialog manager is tested, so
// they appear even where no dialog can.
void CommonExapleScene::BuyCoins() {
    const std::vector<StoreItemData> items = HelperLocator::CoinStoreHelper().GetStoreItems(0, false);
    for (const auto& item : items) {
        LogManager::Debug(LogTags::SUPPORT, "CommonExapleScene > store item {0}", item.PackageId());
    }
    DialogManager* dialogs = Dialogs();
    if (!dialogs) {
        return;
    }
    if (items.empty()) {
        dialogs->ShowNoConnectionDialog();
    } else {
        dialogs->ShowShopDialog();
    }
}

void CommonExapleScene::BuyItem() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    if (!sdk) {
        Toast("Purchase Failed");
        return;
    }
    engine::Ref<CommonExapleScene> self = this;
    // The answer may come after the scene is gone. A completed purchase is announced through the
    // notification center either way, since that needs nothing from the scene; only the failure
    // toast depends on it.
    sdk->BuyItem(kBundleProductId, [self](bool ok, const std::string& product) {
        if (ok) {
            HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(product, "MapShop");
        } else if (self) {
            self->Toast("Purchase Failed");
        }
    });
}

// The restore call takes no callback, so the scene reports only a missing SDK and shows nothing
// about the outcome.
void CommonExapleScene::RestorePass() {
    // A store that kept its books answers the sold gold pass again, and the coin store grants it.
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->RestorerPurchase(std::string(GameConstants::PassVipId));
    } else {
        Toast("Purchase Failed");
    }
}

void CommonExapleScene::RewardVideo() {
    VellGameSDK* sdk = VellGameSDK::Instance();
    // A missing SDK and a video that is not loaded give the same toast. The null test has to come
    // first, because the second test calls through the pointer.
    if (!sdk || !sdk->IsRewardedVideoLoaded()) {
        Toast("NoAds");
        return;
    }
    engine::Ref<CommonExapleScene> self = this;
    sdk->ShowRewardedVideo("FreeBooster", [self](bool watched) {
        if (watched) {
            // The instance is looked up again instead of capturing the outer pointer, which might
            // no longer be valid when the video ends.
            if (VellGameSDK* s = VellGameSDK::Instance()) {
                s->Event("BoosterVideoComplete", "1");
            }
        } else if (self) {
            self->Toast("NoCompleteViewAds");
        }
    });
}

// Records a win on level 1, unlocks level 2 and gives one life, without playing anything.
void CommonExapleScene::LevelWin() {
    // Level 1: a record of level 0 would stand for no level at all.
    UserLevelData won = UserLevelDataHelper::GetDataOfLevel(1);
    won.LevelNo = 1;
    won.IsPassed = won.IsUnLocked = true;
    // The larger value is kept, so a better earlier result survives: 3 stored stars stay 3, while
    // 0 becomes 1. The score follows the same rule.
    won.StarsWon = std::max(won.StarsWon, 1);
    won.Score = std::max(won.Score, 1);
    UserLevelDataHelper::SetDataOfLevel(1, won, true);
    UserLevelDataHelper::UnlockLevel(2, true);
    LivesHelper::IncreaseOne(true);
    RefreshLives();
}

// Silent on success; a failed write shows one general toast.
void CommonExapleScene::ConvertSaveFiles() {
    std::string error;
    if (!SaveFileDump::Write(Constants::PersistentDataPath(), error)) {
        Toast("strMightProblem");
    }
}

void CommonExapleScene::RequestTables() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    const std::string crmId = HelperLocator::UserAccountHelper().GetCrmId();
    // The six commands travel in one list and go out with a single call. The list is a shared
    // pointer because the call is asynchronous and this function returns without waiting for it.
    auto list = std::make_shared<CommandList>();
    list->Add(std::make_unique<GetDailiyCheckInCommad>(persister, crmId));
    list->Add(std::make_unique<GetGoldPassCommand>(persister, crmId));
    list->Add(std::make_unique<GetTurnPrizeCommand>(persister, crmId));
    list->Add(std::make_unique<GetWinStreakCommand>(persister, crmId));
    list->Add(std::make_unique<GetMissionCommand>(persister, crmId));
    list->Add(std::make_unique<GetShopBallInfoCommand>(persister, crmId));
    BackendCaller::DoCallAsyncWithConsuming(list, true);
}

namespace {

// Gives the physical memory in whole megabytes, rounded down: 2097152 pages of 4096 bytes give
// "8192". sysconf returns -1 when it cannot tell, and any value that is not positive turns the
// answer into "0". The cast widens the page count before the multiplication, so the product does
// not overflow where long has 32 bits.
std::string SystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return "0";
    }
    return std::to_string(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// The table is fetched after the wait, so the dump shows what is stored at that moment, not at the
// click. The routine takes nothing from the scene and so needs no Ref to it.
engine::Routine DumpBallSkinsLater() {
    co_yield engine::WaitForSeconds{2.f};
    const auto table = HelperLocator::GetIDataPersister().GetShopBallData();
    if (!table) {
        LogConsole::Warning("CommonExapleScene > no ball-skin table");
        co_return;
    }
    for (const ShopBallInfo& ball : table->ShopBallInfoList) {
        LogConsole::Message(ball.key + " " + ball.spriteName + " " + ball.ballName + " cost " +
                            std::to_string(ball.cost) + " size " + std::to_string(ball.size));
    }
}

}  // namespace

void CommonExapleScene::SendSystemInformation() {
    ICrashReportHelper& crashes = HelperLocator::GetCrashReportHelper();
    // A standard exception from the report is recorded with the same reporter and does not escape
    // into the button's click handler.
    try {
        // The desktop renderer draws in software: no video memory of its own and no ETC2 textures.
        crashes.SendCustomEvent(
            "System Report",
            {{"GPU Memory", "0"}, {"System Memory", SystemMemoryMegabytes()}, {"ETC2 Support", "False"}});
    } catch (const std::exception& e) {
        crashes.RecordCustomException("SendSystemInformation", e.what(), "");
    }
}

void CommonExapleScene::DumpBallSkins() {
    // The task has scene lifetime, unlike the delayed quit in GameDebug, which has to outlast its
    // panel.
    Task(DumpBallSkinsLater(), true, LifeTime::Scene, 0.f).Detach();
}

void CommonExapleScene::UploadLog() {
    auto uploader = std::make_shared<LogUploader>(BuildSettings::Get(kLogUploadUrlSetting),
                                                  HelperLocator::UserAccountHelper().GetCrmId(), "");
    // The callback captures nothing, so it does not matter whether the scene still exists when the
    // upload ends.
    uploader->Upload([](bool ok, const std::string& name) {
        LogManager::Debug(LogTags::SUPPORT, "CommonExapleScene > log upload {0}: {1}", name, ok);
    });
}

void CommonExapleScene::ReadLevel100() {
    const auto level = HelperLocator::LevelConfigHelper().ReadDefaultLevel(100);
    // A level that cannot be read is logged as 0 tiles, so a 0 does not tell a missing level from
    // an empty one.
    LogManager::Debug(LogTags::SUPPORT, "CommonExapleScene > level 100 has {0} tiles",
                      level ? static_cast<int>(level->tiles.size()) : 0);
}

void CommonExapleScene::PlaySound() {
    AudioManager::Play(AudioTag::UiClick);
}

void CommonExapleScene::Tutorial() {
    // The body is empty because only the counting under this key is of interest; the log line then
    // shows the count after this click.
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
    // Reads the stored count and writes the sum: adding 3 to a stored 2 sets 5. The helper is
    // captured by reference, which is fine because the lambda is used only inside this method.
    auto add = [&inventory](InventoryItemType type, int amount) {
        // SetInventoryItemCount marks the kind changed for the next sync.
        inventory.SetInventoryItemCount(type, inventory.GetInventoryItemCount(type) + amount);
    };
    // InventoryLine prints none of these three kinds, so the text changes only if the draw below
    // picks a kind it does print.
    add(InventoryItemType::GiftedLife, 1);
    add(InventoryItemType::TreasureLife, 3);
    add(InventoryItemType::FortuneWheelLife, 5);
    // The weights are copied into a map of floats, the form the draw takes.
    std::map<InventoryItemType, float> weights;
    for (const auto& [type, weight] : GameConstants::RandomChestInventoryWeightDic()) {
        weights[type] = weight;
    }
    const InventoryItemType drawn = inventory.GetRandomInventoryItemTypeByWeightDic(weights, _liveCheckCount);
    // None means the draw picked nothing, and then no item is added.
    if (drawn != InventoryItemType::None) {
        add(drawn, 5);
    }
    RefreshInventory();
}

// Uses the same wipe as the GameDebug panel but does not quit afterwards, so both texts are
// redrawn here to show the state after it.
void CommonExapleScene::RemoveAllData() {
    GameDebug::WipeAllData();
    RefreshInventory();
    RefreshLives();
}

// Only takes a life; no level is opened. When UseLive refuses, a warning is logged and the texts
// are redrawn all the same.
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

// Inverts what is stored and ignores the toggle's own position, so each change of the toggle flips
// the flag once: a stored false, or no boolean at all, becomes true.
void CommonExapleScene::ToggleMusic() {
    Services::GetDataService().SetValue(DataStoreKey::MuteMusic, engine::nrbf::Value(!StoredMuteMusic()));
}

// The two labels "L:" stand for different kinds: the first is the laser ball, the second the
// thunder.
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
    // Asked once and used for both texts, so they agree within one refresh. While lives are
    // unlimited, the first text ends in the fixed full text and the second counts down; otherwise
    // the first shows the time left and the second says there are none.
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
