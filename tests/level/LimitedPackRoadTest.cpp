// The lose window's "try again" on a level the player is stuck on leads home to the limited-time pack.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/windows/LevelWindowTemplates.h"
#include "game/level/windows/WindowContinue.h"
#include "game/level/windows/WindowLose.h"
#include "game/level/windows/WindowStart.h"
#include "game/meta/shop/BeginnerGift.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/level/LevelFlowFixture.h"

namespace level_test {
namespace {

using namespace game;

class LimitedPackRoadTest : public LevelFlowFixture {
protected:
    void RegisterTemplates(engine::Engine& e) override {
        DialogLayerTemplate::Register(e);
        LevelWindowTemplates::Register(e);
    }
    // The dialog T once it is on screen. The stand-in plug-in answers the interstitial before the lose
    // window on a thread of its own, which a loaded machine can hold back for longer than any number of
    // frames take: past ten seconds of clock time the bound is wall time, and each frame gives it a moment.
    template <typename T>
    T* Showing() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 40 || std::chrono::steady_clock::now() < deadline; ++i) {
            if (i < 40) {
                frames.Run(0.25);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                frames.Step();
            }
            DialogManager* dialogs = DialogManager::Instance.get();
            if (T* dialog = dialogs ? dynamic_cast<T*>(dialogs->ActiveDialog()) : nullptr) {
                frames.Run(0.5);
                return dialog;
            }
        }
        return nullptr;
    }
    // Level 60 reached and tried `tries` times before, then lost once more up to the lose window.
    WindowLose* LoseLevel60(int tries) {
        BuildSettings::Set(NetworkHelper::kOfflineSetting, "false");
        UserLevelDataHelper::UnlockLevel(60, false);
        UserLevelDataHelper::ResetCache();
        auto counts = std::make_shared<UserLevelTryCountData>();
        for (int i = 0; i < tries; ++i) {
            counts->IncrementTryCountForLevel(60);
        }
        HelperLocator::GetIDataPersister().SetUserLevelTryCountData(counts, true);
        canvas().OnPlayLevelButtonPressed();
        auto* start = Showing<WindowStart>();
        EXPECT_NE(start, nullptr);
        if (!start) {
            return nullptr;
        }
        EXPECT_EQ(start->data.LevelNo(), 60);
        start->Play();
        frames.Run(0.8);
        board().OnGameResult.Invoke(false, 0);
        auto* revive = Showing<WindowContinue>();
        EXPECT_NE(revive, nullptr);
        if (revive) {
            revive->CancelClicked();
        }
        return Showing<WindowLose>();
    }
};

TEST_F(LimitedPackRoadTest, TryAgainAfterMoreThanFiveTriesAtLevel60OpensThePackAtHome) {
    WindowLose* lose = LoseLevel60(5);  // the play makes it six
    ASSERT_NE(lose, nullptr);
    lose->OkClicked();
    auto* pack = Showing<BeginnerGift>();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(HomeShown());
    EXPECT_TRUE(LimitedTimePackHelper::IsOffered());
}

TEST_F(LimitedPackRoadTest, TryAgainWithFewerTriesOpensTheLevelAgain) {
    WindowLose* lose = LoseLevel60(2);
    ASSERT_NE(lose, nullptr);
    lose->OkClicked();
    auto* start = Showing<WindowStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->data.LevelNo(), 60);
    EXPECT_FALSE(LimitedTimePackHelper::IsOffered());
}

}  // namespace
}  // namespace level_test
