/*
 * Checks when the rating prompt may be shown and what each answer leaves behind. An answer is
 * stored through the shared data service and also sent as a "RateUs" analytics event, so the tests
 * look at both the next ShouldDisplay result and the plug-in's record file. The prompt depends on
 * the level, on being online, on the number of refusals and on an earlier acceptance.
 */
#include "game/services/RateUsLogicHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/android/DesktopVellPlugin.h"
#include "engine/android/PluginRecords.h"
#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"
#include "game/framework/settings/BuildSettings.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FrameStepper.h"

namespace {

using game::DataStoreKey;
using game::RateUsLogicHelper;

class RateUsLogicHelperTest : public ::testing::Test, protected services_test::ServicesFixture {
protected:
    // The stored answers are removed first, because the data service is reached through a static
    // getter and counts from an earlier test would end the prompt too soon. The offline setting is
    // forced to "false", since being offline hides the prompt at any level.
    RateUsLogicHelperTest() {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::Services::GetDataService().Remove(DataStoreKey::RateUsCancelCount);
        game::Services::GetDataService().Remove(DataStoreKey::RateUsConfirmed);
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        game::VellGameSDK::BindPlatform([this] {
            return std::make_unique<engine::DesktopVellPlugin>(dir.path(), engine::DesktopPluginScript{});
        });
        frames.engine().Build(
            [] { engine::GameObject::Create("VellGameSDK")->AddComponent<game::VellGameSDK>(); });
    }
    // Puts the offline setting back, as one test turns it on, and drops the factory that captures
    // this fixture.
    ~RateUsLogicHelperTest() override {
        game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "false");
        game::VellGameSDK::BindPlatform(nullptr);
    }
    // Keeps only the labels of "RateUs" events, in the order sent, so other analytics traffic
    // cannot disturb the comparison.
    std::vector<std::string> SentLabels() const {
        std::vector<std::string> out;
        for (const auto& r : engine::PluginRecords::Read(dir / engine::PluginRecords::kFileName, "UMEvent")) {
            if (r.value("eventId", "") == "RateUs") {
                out.push_back(r.value("label", ""));
            }
        }
        return out;
    }

    testing_support::FrameStepper frames;
};

TEST_F(RateUsLogicHelperTest, OnlyListedLevelsAskAndOnlyWhileOnline) {
    for (const int level : {9, 28, 1593}) {
        EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(level)) << level;
    }
    // Neither a multiple of a listed level nor zero or a negative number counts as listed.
    for (const int level : {1, 10, 1600, 0, -9}) {
        EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(level)) << level;
    }
    EXPECT_TRUE(RateUsLogicHelper::ShouldDisplayForLevel(512));
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplayForLevel(513));
    game::BuildSettings::Set(game::NetworkHelper::kOfflineSetting, "true");
    // Level 9 was accepted above, so only the offline setting can make the difference here.
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(9));
}

// The limit is reached on the fifth refusal: after one to four the prompt still shows, after five
// it does not. Every refusal is reported with the label "-1", including the last.
TEST_F(RateUsLogicHelperTest, FiveRefusalsEndThePrompt) {
    for (int refusal = 1; refusal <= 4; ++refusal) {
        RateUsLogicHelper::RateUsCancel();
        EXPECT_TRUE(RateUsLogicHelper::ShouldDisplay(52)) << refusal;
    }
    RateUsLogicHelper::RateUsCancel();
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(72));
    EXPECT_EQ(SentLabels(), std::vector<std::string>(5, "-1"));
}

// With one refusal the count alone would still allow the prompt, so it is the stored acceptance
// that ends it.
TEST_F(RateUsLogicHelperTest, OneAcceptanceEndsThePromptWhateverTheRefusals) {
    RateUsLogicHelper::RateUsCancel();
    RateUsLogicHelper::RateUsConfirm();
    EXPECT_FALSE(RateUsLogicHelper::ShouldDisplay(99));
    EXPECT_EQ(SentLabels(), (std::vector<std::string>{"-1", "1"}));
    const auto stored = game::Services::GetDataService().GetValue(DataStoreKey::RateUsConfirmed);
    // The value is checked to be a boolean before it is dereferenced in the next line.
    ASSERT_TRUE(stored.AsBoolean());
    EXPECT_TRUE(*stored.AsBoolean());
}

}  // namespace
