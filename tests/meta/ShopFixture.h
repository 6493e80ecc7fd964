/*
 * Prepares a home scene in which shop tests can buy products and watch videos without a real
 * store. SetUp writes the product list and prices, binds a factory for the desktop plug-in, builds
 * the scene and only then initialises the coin store. Tests change the plug-in's answers with
 * Script, start an action, and call Answer or Settle to have the result delivered before they
 * check it. The remaining helpers find the open shop, its visible cells and the labels on screen.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/meta/shop/Shop.h"
#include "game/services/HelperLocator.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/meta/HomeFixture.h"
#include "tests/services/time/FakeClock.h"
#include "tests/support/DialogTestTools.h"

namespace meta_tests {

// The main scene with the coin store built and the desktop plug-in stand-in answering purchases and
// videos, every product priced by the store in euros; the game's clock is a fake one.
class ShopFixture : public HomeFixture {
protected:
    // The order matters: the script must hold its prices before the factory copies it into the
    // plug-in, and the store is initialised only after the plug-in has answered. A failed ASSERT
    // here ends SetUp, and the test body is then skipped.
    void SetUp() override {
        HomeFixture::SetUp();
        clock.emplace(engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc));
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        game::AlertViewUITemplate::Register(e());
        std::string skus;
        for (const std::string& sku : Skus()) {
            // The price is the part after the last dot, so a product ending in "coins.199" costs
            // "EUR 199". Products that share an ending, such as coins.3999 and bundle.3999, share
            // a price.
            script.prices.emplace_back(sku, "EUR " + sku.substr(sku.rfind('.') + 1));
            skus += (skus.empty() ? "" : ",") + sku;
        }
        game::BuildSettings::Set(game::BuildSettings::kStoreSkus, skus);
        game::VellGameSDK::BindPlatform([this] {
            auto made = std::make_unique<engine::DesktopVellPlugin>(dir.path(), script);
            // Ownership leaves with the returned pointer; the fixture keeps only a borrowed one
            // for scripting and waiting.
            plugin = made.get();
            return made;
        });
        std::string error;
        ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
        BuildHome();
        ASSERT_NE(game::VellGameSDK::Create(), nullptr);
        Answer();
        game::HelperLocator::CoinStoreHelper().Initialize();
        ASSERT_TRUE(game::HelperLocator::CoinStoreHelper().IsStoreReady());
    }
    void TearDown() override {
        // The bound factory captures this fixture, so it is unbound before the fixture goes away.
        // The fake clock is dropped last, so the home scene is still torn down on fake time.
        game::VellGameSDK::BindPlatform(nullptr);
        HomeFixture::TearDown();
        clock.reset();
    }

    // Six coin packs, six bundles and one package. The free pack is not among them, as it is paid
    // for with a video.
    static std::vector<std::string> Skus() {
        std::vector<std::string> out;
        for (const char* kind :
             {"coins.199", "coins.599", "coins.999", "coins.1999", "coins.3999", "coins.6999", "bundle.299",
              "bundle.999", "bundle.1299", "bundle.2499", "bundle.3999", "bundle.9999", "package.199"}) {
            out.push_back(std::string("com.lumarest.zentrix.") + kind);
        }
        return out;
    }

    // Lets the stand-in give every answer it owes and the bridge hand them over.
    void Answer() {
        plugin->WaitIdle();
        frames.Steps(3);
    }
    // Answers are delivered first, so the run that follows covers whatever they set off, such as a
    // shop closing.
    void Settle(double seconds = 0.8) {
        Answer();
        frames.Run(seconds);
    }
    // Starts from the plug-in's current script, so prices and any answer delay survive. The video
    // flags default to true, so Script(false) also makes videos ready and completing again.
    void Script(bool purchases, bool videoReady = true, bool videoCompletes = true) {
        engine::DesktopPluginScript s = plugin->Script();
        s.purchaseSucceeds = purchases;
        s.rewardedReady = videoReady;
        s.rewardedCompletes = videoCompletes;
        plugin->SetScript(s);
    }

    // The home page is an overlay drawn above the windows' camera; a shot of a pop-up leaves it out.
    void KeepPopupShot(const std::string& name) {
        engine::GameObject* page = home()->gameObject();
        page->SetActive(false);
        frames.Step();
        KeepShot(name);
        page->SetActive(true);
        frames.Step();
    }
    game::DialogManager& dialogs() { return *game::DialogManager::Instance.get(); }
    // The full-screen shop page open now, or null.
    game::Shop* DialogShop() {
        engine::Transform* page =
            dialogs().FullScreen ? dialogs().FullScreen->Find("ShopUsDialogPrefab") : nullptr;
        // A page that is still in the scene but hidden counts as closed.
        if (!page || !page->gameObject()->activeInHierarchy()) {
            return nullptr;
        }
        engine::Transform* t = page->Find("Scroll/Viewport/Content");
        return t ? t->gameObject()->GetComponent<game::Shop>() : nullptr;
    }
    // Looks at direct children only and skips hidden ones, so the result is what the player can
    // see. A null shop or a missing group gives an empty list.
    template <typename T>
    static std::vector<T*> Cells(game::Shop* shop, const char* group) {
        std::vector<T*> out;
        engine::Transform* g = shop ? shop->transform()->Find(group) : nullptr;
        for (int i = 0; g && i < g->childCount(); ++i) {
            engine::GameObject* child = g->GetChild(i)->gameObject();
            if (T* cell = child->GetComponent<T>(); cell && child->activeSelf()) {
                out.push_back(cell);
            }
        }
        return out;
    }
    static void Press(engine::Component* owner, const std::string& path = {}) {
        ASSERT_NE(owner, nullptr);
        testing_support::PressButton(owner->transform(), path);
    }
    // Whether a toast with the translation of key shows under the full-screen layer.
    bool Toasted(const std::string& key) {
        const std::string text = game::TranslationHelper::Instance().GetTextValue(key);
        return Contains(dialogs().FullScreen.get(), text);
    }
    // Searches depth first for a label whose whole text matches; a label under a hidden parent
    // does not count.
    static bool Contains(engine::Transform* t, const std::string& text) {
        if (!t) {
            return false;
        }
        if (auto* label = t->gameObject()->GetComponent<engine::Text>();
            label && t->gameObject()->activeInHierarchy() && label->text() == text) {
            return true;
        }
        for (int i = 0; i < t->childCount(); ++i) {
            if (Contains(t->GetChild(i), text)) {
                return true;
            }
        }
        return false;
    }
    static game::InventoryHelper& Inventory() { return game::HelperLocator::InventoryHelper(); }
    static long long Count(game::InventoryItemType type) { return Inventory().GetInventoryItemCount(type); }
    static void SetCoins(int n) { Inventory().SetInventoryItemCount(game::InventoryItemType::Coin, n); }

    // Optional because the fake clock must start inside SetUp, after the base fixture's own
    // set-up.
    std::optional<testing_support::FakeClock> clock;
    // Read when the factory runs; later changes go through Script or SetScript on the plug-in.
    engine::DesktopPluginScript script;
    engine::DesktopVellPlugin* plugin = nullptr;
};

}  // namespace meta_tests
