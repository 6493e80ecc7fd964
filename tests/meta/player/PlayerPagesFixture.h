/*
 * Extends the home scene with a headless renderer, a scripted desktop plug-in and the window
 * templates that the player dialogs are built from. Test classes derive from it, call its SetUp
 * first and then BuildHome, and use its helpers to reach the active dialog, the coin count and the
 * video script.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/ui/Button.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/content/shell/NoConnectionDialogTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/meta/HomeFixture.h"
#include "tests/support/DialogTestTools.h"

namespace meta_tests {

// The main scene with the desktop plug-in stand-in (scripted videos) and the level windows, for the
// player's own pages and dialogs.
class PlayerPagesFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        std::string error;
        ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
        // The factory must be bound before Create, which needs a platform to build on. Running it
        // also fills plugin, so that pointer stays null until then.
        game::VellGameSDK::BindPlatform([this] {
            auto made =
                std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
            plugin = made.get();
            return made;
        });
        game::LevelWindowTemplates::Register(e());
        game::AlertViewUITemplate::Register(e());
        game::NoConnectionDialogTemplate::Register(e());
        ASSERT_NE(game::VellGameSDK::Create(), nullptr);
    }
    void TearDown() override {
        // The bound factory captures this fixture, so it is removed before the fixture goes away.
        game::VellGameSDK::BindPlatform(nullptr);
        HomeFixture::TearDown();
    }

    game::DialogManager* dialogs() { return game::DialogManager::Instance.get(); }
    template <typename T>
    T* Active() {
        return testing_support::ActiveDialog<T>(dialogs());
    }
    // Presses the button at path under root (the button's own click, as a tap would).
    static void Press(engine::Transform* root, const std::string& path) {
        testing_support::PressButton(root, path);
    }
    // Reads the current script, changes the two video fields and writes it back, so its other
    // settings survive.
    void Video(bool ready, bool completes) {
        engine::DesktopPluginScript script = plugin->Script();
        script.rewardedReady = ready;
        script.rewardedCompletes = completes;
        plugin->SetScript(script);
    }
    static game::InventoryHelper& Inventory() { return game::HelperLocator::InventoryHelper(); }
    static int Coins() { return Inventory().GetInventoryItemCount(game::InventoryItemType::Coin); }
    // Sets the balance outright and does not add to it; coins are kept as an ordinary inventory
    // item.
    static void SetCoins(int n) { Inventory().SetInventoryItemCount(game::InventoryItemType::Coin, n); }

    // Not owned: the factory gives the object away in a unique_ptr and keeps only this address.
    engine::DesktopVellPlugin* plugin = nullptr;
};

}  // namespace meta_tests
