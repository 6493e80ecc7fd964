/*
 * Opens the reward chest and the collect-all popup through the dialog manager and follows them
 * until they are gone. The helpers find a popup among the children of the full-screen layer and
 * read the amounts its slots show. Rewards are passed in as a map, so slots are expected in the
 * order of the item type and not in the order written. The chest tests depend on running time,
 * since taps count only once the rewards are out; the collect-all tests check the layout and the
 * close action.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/rewards/OpenBox.h"
#include "game/meta/rewards/WindowGetAllProp.h"
#include "game/services/HelperLocator.h"
#include "game/services/events/EventCenter.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/shell/dialogs/DialogManager.h"
#include "tests/meta/HomeFixture.h"

namespace meta_tests {
namespace {

using game::InventoryItemType;
using Rewards = std::map<InventoryItemType, int>;

class RewardPopupsTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        SetProgress(12);
        std::string error;
        ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
        BuildHome();
        manager = game::DialogManager::Instance.get();
        ASSERT_NE(manager, nullptr);
    }
    // Looks only at the direct children of the full-screen layer and returns the first match. Null
    // means that no such popup is there, which the tests also use to prove that one has gone.
    template <typename T>
    T* Find() {
        for (int i = 0; i < manager->FullScreen->childCount(); ++i) {
            if (auto* p = manager->FullScreen->GetChild(i)->gameObject()->GetComponent<T>()) {
                return p;
            }
        }
        return nullptr;
    }
    // The amount is the text on the second child of each slot, so this depends on the order of
    // children in the slot.
    static std::vector<std::string> Amounts(const std::vector<engine::Ref<engine::GameObject>>& slots) {
        std::vector<std::string> texts;
        for (const auto& slot : slots) {
            texts.push_back(
                slot->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text());
        }
        return texts;
    }
    // The callback runs later, while the chest is up, so the counter behind blackRuns must live
    // until then. Null means that the runs are not counted.
    game::OpenBox* OpenChest(int kind, const Rewards& rewards, int* blackRuns = nullptr) {
        manager->ShowBox(kind, {0.f, 0.f, 0.f}, rewards, [blackRuns] {
            if (blackRuns) {
                ++*blackRuns;
            }
        });
        return Find<game::OpenBox>();
    }
    // Does for a group's children what Amounts does for a list of slots, and gives an empty list
    // for a group without children.
    static std::vector<std::string> Texts(engine::RectTransform* group) {
        std::vector<std::string> texts;
        for (int i = 0; i < group->childCount(); ++i) {
            texts.push_back(
                group->GetChild(i)->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text());
        }
        return texts;
    }

    game::DialogManager* manager = nullptr;
};

// Kind 4 wears the same skin as kind 1, and kind 3 has none, so its skin name is empty. The
// amounts follow the map's order of item types.
TEST_F(RewardPopupsTest, TheChestWearsTheSkinOfItsKindAndUsesTheSlotSetOfItsRewardCount) {
    struct Case {
        int kind;
        const char* skin;
        Rewards rewards;
        std::vector<std::string> amounts;
    };
    const std::vector<Case> cases{
        {0, "blue_baoxiang", {{InventoryItemType::Coin, 50}}, {"+50"}},
        {1,
         "violet_baoxiang",
         {{InventoryItemType::Coin, 50}, {InventoryItemType::Hammer, 2}},
         {"+50", "+2"}},
        {2,
         "yellow_baoxiang",
         {{InventoryItemType::Coin, 5}, {InventoryItemType::UnlimitedLives, 30}, {InventoryItemType::Tnt, 1}},
         {"+5", "+30", "+1"}},
        {4, "violet_baoxiang", {{InventoryItemType::Tnt, 3}}, {"+3"}},
        {3, "", {{InventoryItemType::Tnt, 3}}, {"+3"}},
    };
    for (const Case& c : cases) {
        game::OpenBox* box = OpenChest(c.kind, c.rewards);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->BoxSpine->skin(), c.skin) << c.kind;
        EXPECT_EQ(box->CurReward.size(), c.rewards.size());
        // Two rewards have a slot set of their own; one or three rewards use the common set from
        // its first slot.
        EXPECT_EQ(box->CurReward.front(),
                  c.rewards.size() == 2 ? box->RewardCount2.front() : box->Reward.front());
        EXPECT_EQ(Amounts(box->CurReward), c.amounts);
        // The chest ignores a tap until its rewards are out, so the test waits 3 s first. The
        // chest must then be gone before the next case, or Find could return the old one.
        frames.Run(3.0);
        box->PropMove();
        frames.Run(0.6);
        EXPECT_EQ(Find<game::OpenBox>(), nullptr);
    }
}

// Follows one chest along its time line: dark at 0.55 s, half dark at 1.15 s, opening at 1.45 s
// and idle with its rewards out at 2.85 s. Only then does a tap close it.
TEST_F(RewardPopupsTest, TheChestDarkensOpensWaitsForOneTapAndGoesWithoutPayingAgain) {
    game::InventoryHelper& inventory = game::HelperLocator::InventoryHelper();
    // Taken before the chest opens, so the last check would notice coins added at any point of its
    // life.
    const int coinsBefore = inventory.GetInventoryItemCount(InventoryItemType::Coin);
    int blackRuns = 0;
    engine::Ref<game::OpenBox> box =
        OpenChest(1, {{InventoryItemType::Coin, 50}, {InventoryItemType::Hammer, 2}}, &blackRuns);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->BoxSpine->GetCurrent(0)->animation, "standbytime");

    // Dark after half a second: the caller's page refreshes behind it, once; then back to half.
    frames.Run(0.55);
    EXPECT_EQ(blackRuns, 1);
    EXPECT_NEAR(box->Mask->color().a, 1.f, 0.05f);
    frames.Run(0.6);
    EXPECT_NEAR(box->Mask->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(blackRuns, 1);

    // A tap before the rewards are out does nothing.
    box->PropMove();
    // At 1.15 s the tap must leave no trace: had isClick been set here, the real tap later could
    // be mistaken for a second one.
    EXPECT_FALSE(box->isClick);
    frames.Run(0.3);  // the flight (1.25 s) is over: the chest opens
    EXPECT_EQ(box->BoxSpine->GetCurrent(0)->animation, "show");
    frames.Run(1.4);
    EXPECT_EQ(box->BoxSpine->GetCurrent(0)->animation, "daiji");
    EXPECT_TRUE(box->AnimState);
    EXPECT_TRUE(box->CurReward[0]->activeSelf());
    KeepShot("chest_popup");

    int coinBroadcasts = 0;
    game::EventCenter::AddListener(game::EventType::UpdateCoin, game::CallBack([&] { ++coinBroadcasts; }));
    // Two taps in a row must act as one: the coin broadcast is counted once at the end, although
    // PropMove was called twice.
    box->PropMove();
    box->PropMove();
    EXPECT_TRUE(box->isClick);
    EXPECT_FALSE(box->Box->gameObject()->activeSelf());
    frames.Run(0.1);
    // The mask is clear within 0.1 s, while the popup itself is only expected to be gone after 0.6
    // s.
    EXPECT_NEAR(box->Mask->color().a, 0.f, 1e-3f);
    frames.Run(0.5);
    EXPECT_FALSE(box);
    EXPECT_EQ(coinBroadcasts, 1);
    // The ladder paid before it opened the chest: the popup adds nothing.
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::Coin), coinsBefore);
}

// Coins and unlimited lives go to the top row, the other items here to the lower one. The line
// shows only when both rows are filled, and the group's own image is enabled only with a lower
// row. The height is 335 when there is a top row and 255 without one.
TEST_F(RewardPopupsTest, TheCollectAllPopupLaysOutItsRowsByWhatItHolds) {
    struct Case {
        Rewards rewards;
        float height;
        bool top, down, line;
        std::vector<std::string> topTexts, downTexts;
    };
    // The first case lists the lives before the coins, yet x300 comes before 90m because the map
    // sorts by item type. Lives are shown in minutes with an m, other items with an x in front.
    const std::vector<Case> cases{
        {{{InventoryItemType::UnlimitedLives, 90}, {InventoryItemType::Coin, 300}},
         335.f,
         true,
         false,
         false,
         {"x300", "90m"},
         {}},
        {{{InventoryItemType::Tnt, 1},
          {InventoryItemType::Puzzle, 2},
          {InventoryItemType::Timer, 3},
          {InventoryItemType::Hammer, 4},
          {InventoryItemType::Thunder, 5}},
         255.f,
         false,
         true,
         false,
         {},
         {"x1", "x2", "x3", "x4", "x5"}},
        {{{InventoryItemType::Coin, 10}, {InventoryItemType::Hammer, 2}},
         335.f,
         true,
         true,
         true,
         {"x10"},
         {"x2"}},
    };
    for (const Case& c : cases) {
        manager->ShowGetAllPropDialog(c.rewards, 0, nullptr);
        engine::Ref<game::WindowGetAllProp> popup = Find<game::WindowGetAllProp>();
        ASSERT_TRUE(popup);
        EXPECT_FLOAT_EQ(popup->PropGroup->sizeDelta().y, c.height);
        EXPECT_EQ(popup->TopGroup->gameObject()->activeSelf(), c.top);
        EXPECT_EQ(popup->DownGroup->gameObject()->activeSelf(), c.down);
        EXPECT_EQ(popup->Line->activeSelf(), c.line);
        EXPECT_EQ(popup->PropGroup->gameObject()->GetComponent<engine::Image>()->enabled(), c.down);
        EXPECT_EQ(Texts(popup->TopGroup.get()), c.topTexts);
        EXPECT_EQ(Texts(popup->DownGroup.get()), c.downTexts);
        // Closing works with the null action given above, and one frame is enough for the popup to
        // go, so the next case finds only its own.
        popup->Close();
        frames.Step();
        EXPECT_FALSE(popup);
    }
}

TEST_F(RewardPopupsTest, TheCollectAllCloseRunsItsActionOnceBeforeThePopupGoes) {
    int closed = 0;
    manager->ShowGetAllPropDialog({{InventoryItemType::Coin, 120},
                                   {InventoryItemType::UnlimitedLives, 60},
                                   {InventoryItemType::Hammer, 2},
                                   {InventoryItemType::Tnt, 1},
                                   {InventoryItemType::DoubleBall, 3}},
                                  1, [&] { ++closed; });
    engine::Ref<game::WindowGetAllProp> popup = Find<game::WindowGetAllProp>();
    ASSERT_TRUE(popup);
    // The number passed after the rewards picks the title from the popup's sprites, here the one
    // at index 1.
    EXPECT_EQ(popup->Title->sprite(), popup->sprite[1]);
    frames.Run(0.3);
    KeepShot("collect_all_popup");
    engine::Button* close =
        popup->transform()->Find("Panel/CloseBtn")->gameObject()->GetComponent<engine::Button>();
    close->onClick.Invoke();
    // The second press comes in the same frame, while the popup still exists, and must not run the
    // action again.
    close->onClick.Invoke();
    // Read before the next frame, so the action has to run during the press itself and not when
    // the popup is destroyed.
    EXPECT_EQ(closed, 1);
    frames.Step();
    EXPECT_FALSE(popup);
}

}  // namespace
}  // namespace meta_tests
