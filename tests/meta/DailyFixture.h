/*
 * Brings up the game's services, dialog templates and a headless scene, then offers tests short
 * helpers to press buttons, wait, and read the results. SetUp loads a scene whose callback, Build,
 * fills the camera, manager and image pointers, while the platform factory fills plugin. Most
 * helpers go through these pointers or the running services, so they belong between SetUp and
 * TearDown. Settle runs frames, whereas NextDay also moves the clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/meta/DailyTemplates.h"
#include "game/content/meta/RewardPopupTemplates.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/shell/GetPropTemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/content/windows/WindowLook.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameResources.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/SaveData.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/WindowGetProp.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/services/time/FakeClock.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace meta_tests {

// The daily features as the home screen opens them, headless on a 720 x 1280 target: a night sky, the
// windows' camera, the dialog layer with the item reward popup and the toasts, the reward pictures, the
// services over a data folder of the test's own, the desktop plug-in stand-in and a clock moved by hand
// (10 March 2024, noon UTC).
class DailyFixture : public ::testing::Test {
protected:
    // The order matters: the services start before anything reads saved data, the platform is
    // bound before the SDK is created, and the templates are registered before the scene loads. A
    // failed assert leaves SetUp early; googletest then skips the test body but still runs
    // TearDown.
    void SetUp() override {
        testing_support::StartSaveFileServices(dir.path());
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        // Ownership of the plug-in passes to the caller, and the fixture keeps only a raw pointer
        // for scripting it. The factory captures this, so TearDown unbinds it before the fixture
        // goes away.
        game::VellGameSDK::BindPlatform([this] {
            auto made =
                std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
            plugin = made.get();
            return made;
        });
        auto& e = frames.engine();
        std::string error;
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        game::DialogLayerTemplate::Register(e);
        game::GetPropTemplate::Register(e);
        game::RewardPopupTemplates::Register(e);
        game::NoConnectionDialogTemplate::Register(e);
        game::AlertViewUITemplate::Register(e);
        game::DailyTemplates::Register(e);
        e.RegisterScene("Daily", [this, &e](engine::Scene&) { Build(e); });
        e.LoadScene("Daily");
        frames.Step();
        ASSERT_NE(game::VellGameSDK::Create(), nullptr);
        frames.Step();
        // As start-up builds it: the coin store credits every completed purchase.
        game::HelperLocator::CoinStoreHelper().Initialize();
        // The count runs from here on, so a test notes its value before an action and compares
        // afterwards.
        countDowns = game::EventCenter::Listen(game::EventType::UpdateCountDown,
                                               game::CallBack([this] { ++countDownBroadcasts; }));
        // Each completed purchase adds one entry, so a product sold twice would appear twice and a
        // test can check for exactly one sale.
        purchases = game::HelperLocator::GetNotificationCenter().OnPurchaseCompleted.Subscribe(
            [this](const std::string& sku, const std::string&) { bought.push_back(sku); });
    }
    // Both listeners capture this and are dropped first, while the notification center can still
    // be reached; the services stop last.
    void TearDown() override {
        countDowns = {};
        game::HelperLocator::GetNotificationCenter().OnPurchaseCompleted.Unsubscribe(purchases);
        game::VellGameSDK::BindPlatform(nullptr);
        testing_support::StopSaveFileServices();
    }

    // Runs as the scene's callback and keeps pointers to scene objects that the fixture does not
    // own.
    void Build(engine::Engine& e) {
        const game::DialogStage stage = game::DialogStage::Build(e);
        stage.ClearWith(engine::Color::FromBytes(0x0B, 0x10, 0x24));
        uiCamera = stage.uiCamera;
        manager = stage.manager;
        engine::GameObject::Create("AlertViewManager")->AddComponent<game::AlertViewManager>();
        images = engine::GameObject::Create("LevelManager")->AddComponent<game::GameImageResource>();
        game::WindowLook::FillInventorySprites(*images);
        // Replaces whatever the list held with three entries, so indexes 0 to 2 all show the coin
        // picture.
        images->DiamondSprite.assign(3, game::WindowLook::CoinSprite());
    }

    template <typename T>
    T* Active() {
        return testing_support::ActiveDialog<T>(manager);
    }
    // The first component T under the full-screen layer, or null.
    template <typename T>
    T* OnFullScreen() {
        // Looks at direct children only and does not ask whether they are active, so a hidden
        // window can still be returned.
        for (int i = 0; i < manager->FullScreen->childCount(); ++i) {
            if (auto* c = manager->FullScreen->GetChild(i)->gameObject()->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    game::WindowGetProp* Popup() { return OnFullScreen<game::WindowGetProp>(); }
    // The default suits short dialog animations; slower ones need more, as the gold pass tests
    // wait 1.5 seconds for the page to open and 3.5 after closing it.
    void Settle(double seconds = 0.8) { frames.Run(seconds); }
    // The plug-in stand-in answers on its own thread: waits for it, then lets the bridge deliver.
    void Answer() {
        // Waiting comes first, because a frame stepped before the plug-in is idle could find no
        // answer to deliver. Until this runs, a purchase begun with a button stays pending.
        plugin->WaitIdle();
        frames.Step();
    }
    // Presses the button at path under the component's object (its own with an empty path).
    static void Press(engine::Component* on, const std::string& path) {
        // On failure this assert leaves only Press, so the calling test carries on with its next
        // line.
        ASSERT_NE(on, nullptr);
        testing_support::PressButton(on->transform(), path);
    }
    // A null component and a path that is not found both give false, the same as a hidden object.
    static bool Shown(engine::Component* on, const std::string& path) {
        engine::Transform* t = on ? on->transform()->Find(path) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    // Whether the toast of a translation key is on screen.
    static bool Toast(const std::string& key) {
        auto* alerts = game::AlertViewManager::Instance();
        // The match is on the translated text, not the key, so two keys with the same wording
        // cannot be told apart. Without an alert manager the answer is false.
        return alerts && alerts->Current(game::TranslationHelper::Instance().GetTextValue(key)) != nullptr;
    }
    static game::InventoryHelper& Inventory() { return game::HelperLocator::InventoryHelper(); }
    static int Count(game::InventoryItemType type) { return Inventory().GetInventoryItemCount(type); }
    static int Coins() { return Count(game::InventoryItemType::Coin); }
    // Sets the balance outright instead of adding to it.
    static void SetCoins(int n) { Inventory().SetInventoryItemCount(game::InventoryItemType::Coin, n); }
    static game::IDataPersister& Persister() { return game::HelperLocator::GetIDataPersister(); }
    // A test that edits the record hands it back through SetSaveData, as the gold pass tests do.
    static std::shared_ptr<game::SaveData> Record() { return Persister().GetSaveData(); }
    // Starts from the current script and changes two flags, so the purchase outcome set earlier is
    // kept.
    void Video(bool ready, bool completes) {
        engine::DesktopPluginScript script = plugin->Script();
        script.rewardedReady = ready;
        script.rewardedCompletes = completes;
        plugin->SetScript(script);
    }
    // Unlike Video, this also resets the video flags: Script(false) after Video(false, false)
    // makes purchases fail but videos ready and completing again.
    void Script(bool purchaseSucceeds, bool videoReady = true, bool videoCompletes = true) {
        engine::DesktopPluginScript script = plugin->Script();
        script.purchaseSucceeds = purchaseSucceeds;
        script.rewardedReady = videoReady;
        script.rewardedCompletes = videoCompletes;
        plugin->SetScript(script);
    }
    // A day passes on the device and in the run.
    void NextDay(int days = 1) {
        // Advance counts in seconds, so NextDay(2) moves the clock by 172800. The frame after it
        // lets running code notice the new date.
        clock.Advance(86400.0 * days);
        frames.Step();
    }
    void Shot(const std::string& name) {
        testing_support::KeepShot(frames.engine().GetSystem<engine::Renderer>(), name);
    }
    // Coordinates are pixels of the 720 x 1280 target, with y growing downward: the gold pass test
    // reads y 1225 for a button at the foot.
    engine::Color Pixel(int x, int y) { return frames.engine().GetSystem<engine::Renderer>().PixelAt(x, y); }

    // Members are destroyed in reverse order, so the data folder, declared first, outlives the
    // clock, the engine frames and the connection below.
    testing_support::TempDir dir;
    testing_support::FakeClock clock;
    testing_support::FrameStepper frames;
    // The four pointers from here on are borrowed and stay null until Build and the platform
    // factory have run.
    engine::Camera* uiCamera = nullptr;
    game::DialogManager* manager = nullptr;
    game::GameImageResource* images = nullptr;
    engine::DesktopVellPlugin* plugin = nullptr;
    std::vector<std::string> bought;
    int countDownBroadcasts = 0;
    engine::ScopedConnection countDowns;
    engine::SubscriptionId purchases = 0;
};

}  // namespace meta_tests
