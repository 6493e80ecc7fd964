#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/streak/WinningItem.h"
#include "game/meta/streak/WinningStreak.h"
#include "tests/meta/DailyFixture.h"

namespace meta_tests {
namespace {

using game::InventoryItemType;
using game::StoredPrefs;
using game::WinningItem;
using game::WinningStreak;

class WinStreakTest : public DailyFixture {
protected:
    WinningStreak* Open() {
        manager->ShowWinningStreakDialog();
        frames.Steps(2);
        return Page();
    }
    WinningStreak* Page() {
        engine::Transform* layer = manager->FullScreen.get();
        for (int i = 0; layer && i < layer->childCount(); ++i) {
            auto* page = layer->GetChild(i)->gameObject()->GetComponent<WinningStreak>();
            if (page && !page->gameObject()->destroyed()) {
                return page;
            }
        }
        return nullptr;
    }
    void CloseAndReopen(WinningStreak*& page) {
        page->Close();
        frames.Steps(2);
        page = Open();
    }
    static void Wins(int streak) {
        StoredPrefs::SetInt(WinningStreak::kSucceedIndexKey, streak);
        StoredPrefs::SetInt(WinningStreak::kSucceedBestKey,
                            std::max(streak, StoredPrefs::GetInt(WinningStreak::kSucceedBestKey, 0)));
    }
    static WinningItem* Rung(WinningStreak* page, int v) {
        return page->Rungs.at(static_cast<std::size_t>(v)).get();
    }
    static bool Reached(WinningItem* rung) { return rung->LevelBg->sprite() == rung->LevelSp[0]; }
    static float Y(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform())->anchoredPosition().y;
    }
};

// Three wins since the last view: the avatar climbs three rungs (570 units of scroll) and the passed
// rungs turn to the reached look after 1.2 s.
TEST_F(WinStreakTest, TheAvatarClimbsFromTheLastViewedStreak) {
    WinningStreak* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Rungs.size(), 10u);
    EXPECT_FLOAT_EQ(Y(page->Content.get()), 0.f);
    page->Close();
    frames.Steps(2);

    Wins(3);
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(Y(page->photo.get()), WinningStreak::RungY(0) + WinningStreak::photoGap);
    EXPECT_FALSE(Reached(Rung(page, 2)));
    EXPECT_TRUE(page->Mask->activeSelf());
    frames.Run(1.5);
    EXPECT_FLOAT_EQ(Y(page->Content.get()), -570.f);
    EXPECT_FLOAT_EQ(Y(page->photo.get()), WinningStreak::RungY(3) + WinningStreak::photoGap);
    EXPECT_FALSE(page->Mask->activeSelf());
    for (int v = 0; v <= 3; ++v) {
        EXPECT_TRUE(Reached(Rung(page, v))) << v;
    }
    EXPECT_FALSE(Reached(Rung(page, 4)));
    EXPECT_TRUE(Rung(page, 2)->BoxButton->interactable());
    EXPECT_FALSE(Rung(page, 4)->BoxButton->interactable());
    EXPECT_EQ(StoredPrefs::GetInt(WinningStreak::kOldSucceedIndexKey, -1), 3);
    Shot("streak_ladder");
}

// A chest is credited with its flag when it is claimed, before any popup, and opens once a season; a
// lost streak keeps the chests reached before.
TEST_F(WinStreakTest, EachReachedChestOpensOnceAndALossKeepsThem) {
    Wins(5);
    WinningStreak* page = Open();
    ASSERT_NE(page, nullptr);
    frames.Run(1.5);
    const int coins = Coins();
    const int tnt = Count(InventoryItemType::Tnt);
    Rung(page, 2)->OnClick();
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Count(InventoryItemType::Tnt), tnt + 1);
    EXPECT_TRUE(Record()->WinStreakBox.at(0));
    frames.Run(1.5);
    Shot("streak_chest_popup");
    // The ladder closes once the chest popup has closed.
    frames.Run(6.0);
    ASSERT_EQ(Page(), nullptr);
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Rung(page, 2)->Right->activeSelf());
    Rung(page, 2)->OnClick();
    EXPECT_EQ(Coins(), coins + 50);

    // Lost: the look falls back to the new streak, but the fourth rung's chest stays claimable.
    Wins(0);
    CloseAndReopen(page);
    frames.Run(1.5);
    ASSERT_NE(page, nullptr);
    frames.Run(1.5);
    EXPECT_FALSE(Reached(Rung(page, 4)));
    EXPECT_TRUE(Rung(page, 2)->Right->activeSelf());
    EXPECT_FALSE(Rung(page, 2)->BoxButton->interactable());
    EXPECT_TRUE(Rung(page, 4)->BoxButton->interactable());
    EXPECT_FALSE(Rung(page, 6)->BoxButton->interactable());
    Rung(page, 4)->OnClick();
    EXPECT_EQ(Coins(), coins + 50 + 80);
    EXPECT_TRUE(Record()->WinStreakBox.at(1));

    // The save is written with the flags: a quit now loses nothing and pays nothing twice.
    testing_support::StopSaveFileServices();
    testing_support::StartSaveFileServices(dir.path());
    EXPECT_EQ(Coins(), coins + 50 + 80);
    EXPECT_TRUE(Record()->WinStreakBox.at(0));
    EXPECT_TRUE(Record()->WinStreakBox.at(1));
}

// At the top of the ladder the grand chest opens once; a streak past the top counts as the top.
TEST_F(WinStreakTest, TheGrandChestOpensOnceAtTheTop) {
    Wins(14);
    WinningStreak* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SucceedIndex, 10);
    EXPECT_TRUE(page->MaxBtn->interactable());
    const int coins = Coins();
    page->Addrewards();
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_TRUE(Record()->WinStreakBox.at(4));
    page = Page();
    if (page) {
        page->Addrewards();
    }
    EXPECT_EQ(Coins(), coins + 300);
    frames.Steps(2);
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->MaxBtn->interactable());
    EXPECT_TRUE(page->MaxOpened->activeSelf());
}

// A save whose claimed flags are fewer than the table's chests reads the missing ones as unclaimed.
TEST_F(WinStreakTest, MissingClaimedFlagsReadAsUnclaimed) {
    auto record = Record();
    record->WinStreakBox = {true};
    Persister().SetSaveData(record, true);
    Wins(4);
    WinningStreak* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Rung(page, 2)->BoxButton->interactable());
    EXPECT_TRUE(Rung(page, 4)->BoxButton->interactable());
    Rung(page, 4)->OnClick();
    EXPECT_EQ(Record()->WinStreakBox.size(), 5u);
    EXPECT_TRUE(Record()->WinStreakBox.at(1));
}

}  // namespace
}  // namespace meta_tests
