// A store purchase across a kill: the game dies between the request and the answer, or right after the
// answer, and starts again from the data folder as the kill left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/StoreLedger.h"
#include "engine/core/StaticReset.h"
#include "engine/resources/Resources.h"
#include "game/framework/sdk/PurchaseInbox.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GameResources.h"
#include "game/services/events/EventCenter.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/store/CoinStoreHelper.h"
#include "game/services/time/CountDown.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace {

using game::HelperLocator;
using game::InventoryItemType;

constexpr const char* kPack = "com.lumarest.zentrix.coins.199";  // 150 coins
constexpr int kPackCoins = 150;

// One run of the game over a data folder: a fresh process's services, the bridge with the stand-in
// store and the coin store built, as start-up leaves them.
class GameRun {
public:
    GameRun(const std::filesystem::path& folder, engine::DesktopPluginScript script) {
        engine::StaticReset::ResetAll();
        frames_ = std::make_unique<testing_support::FrameStepper>();
        game::TaskManager::Prepare();
        testing_support::StartSaveFileServices(folder);
        game::GameResources::SetRoot(engine::Resources::DefaultAssetsRoot());
        game::VellGameSDK::BindPlatform([this, folder, script] {
            auto made = std::make_unique<engine::DesktopVellPlugin>(folder, script);
            plugin_ = made.get();
            return made;
        });
        coinsAtStart_ = Coins();
        sdk_ = game::VellGameSDK::Create();
        frames_->Step();
        HelperLocator::GetNotificationCenter().TriggerFirstTimeSave();
        HelperLocator::CoinStoreHelper().Initialize();
    }
    ~GameRun() {
        frames_.reset();
        game::VellGameSDK::BindPlatform(nullptr);
        testing_support::StopSaveFileServices();
    }

    // The shop's road: the bridge buys, and a success is reported to the coin store.
    void Buy(const std::string& sku = kPack) {
        ASSERT_TRUE(sdk_->BuyItem(sku, [](bool ok, const std::string& sku) {
            if (ok) {
                HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(sku, "StoreStandart");
            }
        }));
    }
    // Lets the stand-in give what it owes and the bridge hand it over.
    void Answer() {
        StoreAnswers();
        frames_->Steps(3);
    }
    // The stand-in has answered and counts the answers as delivered; the game has not run a frame since.
    void StoreAnswers() { plugin_->WaitIdle(); }
    static int Coins() {
        return HelperLocator::InventoryHelper().GetInventoryItemCount(InventoryItemType::Coin);
    }
    // What the previous run left on disk, as this run read it.
    int CoinsAtStart() const { return coinsAtStart_; }

private:
    std::unique_ptr<testing_support::FrameStepper> frames_;
    engine::DesktopVellPlugin* plugin_ = nullptr;
    game::VellGameSDK* sdk_ = nullptr;
    int coinsAtStart_ = 0;
};

using testing_support::CopyAsKilled;

TEST(PurchaseRestartTest, AKillAroundTheAnswerCreditsThePurchaseOnceNeverTwiceNeverLost) {
    enum class Kill { BeforeTheAnswer, BeforeTheGameSawTheAnswer, RightAfterTheCredit };
    for (const Kill kill :
         {Kill::BeforeTheAnswer, Kill::BeforeTheGameSawTheAnswer, Kill::RightAfterTheCredit}) {
        SCOPED_TRACE(static_cast<int>(kill));
        testing_support::TempDir first, second, third;
        {
            engine::DesktopPluginScript script;
            script.answerDelayMs = kill == Kill::BeforeTheAnswer ? 600000 : 0;
            GameRun run(first.path(), script);
            run.Buy();
            if (kill == Kill::BeforeTheGameSawTheAnswer) {
                run.StoreAnswers();
            } else if (kill == Kill::RightAfterTheCredit) {
                run.Answer();
                EXPECT_EQ(GameRun::Coins(), kPackCoins);
            }
            CopyAsKilled(first.path(), second.path());
        }
        {
            GameRun run(second.path(), {});
            EXPECT_EQ(run.CoinsAtStart(), kill == Kill::RightAfterTheCredit ? kPackCoins : 0);
            run.Answer();
            EXPECT_EQ(GameRun::Coins(), kPackCoins);
            CopyAsKilled(second.path(), third.path());
        }
        GameRun run(third.path(), {});
        run.Answer();
        EXPECT_EQ(run.CoinsAtStart(), kPackCoins);
        EXPECT_EQ(GameRun::Coins(), kPackCoins);
        EXPECT_TRUE(engine::StoreLedger(third / engine::StoreLedger::kFileName).Unanswered().empty());
        EXPECT_TRUE(game::PurchaseInbox(third / game::PurchaseInbox::kFileName).Entries().empty());
    }
}

TEST(PurchaseRestartTest, APurchaseAnsweredAfterTheRestartShowsOnTheScreensThatCountCoins) {
    testing_support::TempDir first, second;
    {
        engine::DesktopPluginScript held;
        held.answerDelayMs = 600000;
        GameRun run(first.path(), held);
        run.Buy();
        CopyAsKilled(first.path(), second.path());
    }
    GameRun run(second.path(), {});
    int shown = -1;
    engine::ScopedConnection coinViews = game::EventCenter::Listen(
        game::EventType::UpdateCoin, game::CallBack([&shown] { shown = GameRun::Coins(); }));
    run.Answer();
    EXPECT_EQ(shown, kPackCoins);  // the top bar reads the credited coins, not the ones before
}

TEST(PurchaseRestartTest, AWeeklyVipAnsweredAfterTheRestartStartsItsWeek) {
    testing_support::TempDir first, second;
    {
        engine::DesktopPluginScript held;
        held.answerDelayMs = 600000;
        GameRun run(first.path(), held);
        run.Buy(std::string(game::GameConstants::WeeklyVipSKU));
        CopyAsKilled(first.path(), second.path());
    }
    GameRun run(second.path(), {});
    EXPECT_EQ(game::CountDown::Instance()->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP()), 0);
    run.Answer();
    EXPECT_NEAR(game::CountDown::Instance()->TimeRemaining(HelperLocator::GetIDataPersister().GetVIP()),
                game::GameConstants::WeeklyVipDurationTime, 2);
}

}  // namespace
