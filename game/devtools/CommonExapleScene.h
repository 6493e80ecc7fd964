#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/devtools/DevButtons.h"
#include "game/services/persistence/GiftEvent.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class DialogManager;
class ObjectPool;

// The developer's example scene: one button per framework service, exercised against whatever stands
// behind the service (the desktop plug-in, the local save files). Reached only from a developer build.
class CommonExapleScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "CommonExapleScene";

    using Action = DevButtons<CommonExapleScene>::Action;
    // The buttons in the order they are laid out.
    static std::span<const Action> Actions();

    engine::Ref<engine::GameObject> EventButton;
    engine::Ref<engine::Text> TimeLeftText;
    engine::Ref<engine::Text> InventoryText;
    engine::Ref<engine::Text> LivesTimeText;
    engine::Ref<engine::Text> UnlimitedLivesTimeText;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<DialogManager> CurrentDialogManager;
    // A pool the scene touches once at start (one copy out and back).
    engine::Ref<ObjectPool> NormalLevelStopPool;
    // The stored limited-pack event the event button shows: found once at start, replaced by the
    // add-event button.
    std::optional<GiftEvent> currentGiftEvent;
    static constexpr int kLocalGiftEventSeconds = 1440;
    static constexpr const char* kBundleProductId = "com.lumarest.moravel.bundle.999";

    // Runs Actions()[i] on a click of buttons[i]; false (and logged) when the counts differ.
    bool BindButtons(std::span<const engine::Ref<engine::Button>> buttons);

    void Start() override;
    void Update() override;

    void PlaySound();
    void PlaySong();
    void PlayStinger();
    void ShowError();
    void AddEvent();
    void BuyCoins();
    void BuyItem();
    void RestorePass();
    void RewardVideo();
    void LevelWin();
    void ConvertSaveFiles();
    // Asks the backend for the six meta-game tables; each reply replaces the stored table.
    void RequestTables();
    // The crash reporter's "System Report" event with the device's memory and texture support.
    void SendSystemInformation();
    // The ball-skin table on the console, two seconds later.
    void DumpBallSkins();
    // Reads level 100 and logs its tile count.
    void ReadLevel100();
    // Uploads the log file to the address of the build setting kLogUploadUrlSetting.
    void UploadLog();
    static constexpr const char* kLogUploadUrlSetting = "logUploadUrl";
    void OpenEvent();
    void Tutorial();
    void AddInventory();
    void RemoveAllData();
    void StartLevel();
    void AddLife();
    // Inverts the stored MuteMusic of the data store.
    void ToggleMusic();
    // The line "C: .. D: .. H: .. L: .. L: .." from the stored inventory.
    static std::string InventoryLine();

private:
    DialogManager* Dialogs() const;
    void Toast(const std::string& key);
    void RefreshEvent();
    void RefreshInventory();
    void RefreshLives();

    int _liveCheckCount = 0;
    float sinceLivesCheck_ = 0.f;
    float sinceEventCheck_ = 0.f;
};

}  // namespace game
