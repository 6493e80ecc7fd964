#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "game/meta/common/RewardPicture.h"
#include "game/meta/pass/PassProGress.h"
#include "game/meta/pass/PassProp.h"
#include "game/meta/pass/PassScroll.h"
#include "game/meta/pass/PassSeason.h"
#include "game/meta/pass/Prop.h"
#include "game/meta/pass/VIPPASS.h"
#include "game/meta/rewards/WindowGetAllProp.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/shell/dialogs/NoConnectionDialog.h"
#include "tests/meta/DailyFixture.h"
#include "tests/support/LevelProgress.h"

using namespace game;

namespace meta_tests {

namespace {

class GoldPassTest : public DailyFixture {
protected:
    static IDataPersister& Persister() { return HelperLocator::GetIDataPersister(); }
    static std::shared_ptr<SaveData> Sd() { return Persister().GetSaveData(); }
    static std::shared_ptr<GoldPassData> Table() { return Persister().GetGoldPassData(); }
    // The level index becomes index (levels 1 to index passed).
    static void SetLevelIndex(int index) {
        testing_support::SetCurrentLevelIndex(index);
        ASSERT_EQ(UserLevelDataHelper::GetCurrentLevelIndex(), index);
    }
    static std::pair<InventoryItemType, int> RewardAt(bool gold, int i) {
        const auto& track = gold ? Table()->gold_pass : Table()->free;
        return *PassSeason::RewardOf(track.at(i));
    }
    PassScroll* OpenPage() {
        manager->ShowPassDialog();
        Settle(1.5);
        return OnFullScreen<PassScroll>();
    }
    void ClosePage() {
        if (PassScroll* page = OnFullScreen<PassScroll>()) {
            page->Close();
        }
        Settle(3.5);
    }
    static PassProp* Cell(PassScroll* page, int row, bool gold) {
        Prop* p = page->PropList.at(row).get();
        return gold ? p->Right.get() : p->Left.get();
    }
    VIPPASS* Purchase() { return OnFullScreen<VIPPASS>(); }
};

// One season: levels give pass levels, the free and the gold cells are claimed one by one and all at
// once, the gold pass is bought through the store, and the season's end starts the next from level 0.
TEST_F(GoldPassTest, ASeasonFromItsStartToItsEnd) {
    SetLevelIndex(36);
    PassSeason::StartSeason();
    PassScroll* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Rows(), 31);
    EXPECT_EQ(page->CurLevel, 0);
    EXPECT_EQ(page->Progress->ProgressText->text(), "0/5");
    EXPECT_TRUE(page->HasGet);

    // The free cell of level 0.
    const auto free0 = RewardAt(false, 0);
    int before = Count(free0.first);
    int broadcasts = countDownBroadcasts;
    Press(Cell(page, 0, false), "");
    EXPECT_EQ(Count(free0.first), before + free0.second);
    EXPECT_TRUE(Sd()->FreeIsget.at(0));
    EXPECT_GT(countDownBroadcasts, broadcasts);
    EXPECT_FALSE(page->HasGet);  // the gold cell waits for the pass
    Press(Cell(page, 0, false), "");
    EXPECT_EQ(Count(free0.first), before + free0.second);
    // Level 3 is not reached: nothing.
    Press(Cell(page, 3, false), "");
    EXPECT_FALSE(Sd()->FreeIsget.at(3));
    ClosePage();

    // Twelve levels later: pass level 2 with 2 of 5.
    SetLevelIndex(48);
    page = OpenPage();
    EXPECT_EQ(page->CurLevel, 2);
    EXPECT_EQ(page->Progress->Level->text(), "2");
    EXPECT_EQ(page->Progress->ProgressText->text(), "2/5");
    EXPECT_TRUE(page->HasGet);
    const auto free1 = RewardAt(false, 1);
    const auto free2 = RewardAt(false, 2);
    const int items1 = Count(free1.first);
    const int items2 = Count(free2.first);
    broadcasts = countDownBroadcasts;
    page->GetAll();
    EXPECT_EQ(Count(free1.first), items1 + free1.second);
    EXPECT_EQ(Count(free2.first), items2 + free2.second);
    EXPECT_GT(countDownBroadcasts, broadcasts);
    EXPECT_FALSE(page->HasGet);
    Settle(0.5);
    EXPECT_NE(OnFullScreen<WindowGetAllProp>(), nullptr);
    Settle(3.0);
    if (auto* all = OnFullScreen<WindowGetAllProp>()) {
        all->gameObject()->SetActive(false);
    }

    // A gold cell without the pass offers it; the pass is bought through the store.
    Press(Cell(page, 0, true), "");
    Settle();
    ASSERT_NE(Purchase(), nullptr);
    Purchase()->BuyBtn();
    Answer();
    Settle();
    EXPECT_EQ(bought, std::vector<std::string>{std::string(GameConstants::PassVipId)});
    EXPECT_TRUE(PassSeason::HasGoldPass());
    EXPECT_EQ(LivesHelper::GetLifeCount(), 8);
    EXPECT_EQ(Purchase(), nullptr);
    EXPECT_TRUE(page->GoldPass);
    EXPECT_TRUE(page->HasGet);
    EXPECT_TRUE(Cell(page, 0, true)->Collect->activeSelf());

    const auto gold0 = RewardAt(true, 0);
    before = Count(gold0.first);
    Press(Cell(page, 0, true), "");
    EXPECT_EQ(Count(gold0.first), before + gold0.second);
    page->GetAll();
    EXPECT_TRUE(Sd()->GoldIsget.at(1));
    EXPECT_TRUE(Sd()->GoldIsget.at(2));
    EXPECT_FALSE(Sd()->GoldIsget.at(3));
    EXPECT_FALSE(page->HasGet);
    ClosePage();

    // The pass is not sold twice.
    manager->ShowVIPPASSDialog();
    Settle();
    Purchase()->BuyBtn();
    Settle();
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_NE(Active<NoConnectionDialog>(), nullptr);
    Active<NoConnectionDialog>()->CancelClicked();
    Settle();
    ASSERT_NE(Purchase(), nullptr);  // it opens again
    Purchase()->CancelClicked();
    Settle();

    // The season ends; its sweep starts the next one from the level reached.
    clock.Advance(static_cast<double>(PassSeason::kSeasonSeconds) + 1);
    EXPECT_TRUE(PassSeason::SeasonOver());
    PassSeason::StartSeason();
    EXPECT_FALSE(PassSeason::SeasonOver());
    EXPECT_FALSE(PassSeason::HasGoldPass());
    EXPECT_EQ(Sd()->StartPassLevel, 48);
    EXPECT_FALSE(Sd()->FreeIsget.at(0));
    page = OpenPage();
    EXPECT_EQ(page->CurLevel, 0);
    EXPECT_EQ(page->OldLevel, 0);
    EXPECT_FALSE(page->GoldPass);
    EXPECT_TRUE(Cell(page, 0, true)->Lock->activeSelf());
}

TEST_F(GoldPassTest, ThePassIsNotSoldForASeasonThatHasEnded) {
    PassSeason::StartSeason();
    manager->ShowVIPPASSDialog();
    Settle();
    clock.Advance(static_cast<double>(PassSeason::kSeasonSeconds) + 1);
    Purchase()->BuyBtn();
    Answer();
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(PassSeason::HasGoldPass());
    EXPECT_TRUE(Toast("strPassSeasonOver"));
    EXPECT_NE(Purchase(), nullptr);
}

TEST_F(GoldPassTest, AFailedPurchaseChangesNothing) {
    PassSeason::StartSeason();
    Script(false);
    manager->ShowVIPPASSDialog();
    Settle();
    Purchase()->BuyBtn();
    EXPECT_TRUE(Purchase()->PurchasePending());
    Answer();
    EXPECT_TRUE(Toast("Purchase Failed"));
    EXPECT_FALSE(PassSeason::HasGoldPass());
    EXPECT_FALSE(Purchase()->PurchasePending());
}

// A level index below the season's start (after a sync or a reset) and a stored level past the last row
// both open the page in range.
TEST_F(GoldPassTest, OpensWithTheLevelBelowTheSeasonStartOrTheOldLevelPastTheLastRow) {
    SetLevelIndex(10);
    PassSeason::StartSeason();
    auto sd = Sd();
    sd->StartPassLevel = 40;
    sd->PassOldLevel = 99;
    Persister().SetSaveData(sd, true);
    PassScroll* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurLevel, 0);
    EXPECT_EQ(page->OldLevel, 0);
    EXPECT_EQ(page->Progress->ProgressText->text(), "0/5");
    ClosePage();

    // Far past the ladder: the bar shows the pass level with the last row's cost, the old level stays in
    // range.
    SetLevelIndex(190);
    sd = Sd();
    sd->StartPassLevel = 0;
    sd->PassOldLevel = 35;
    Persister().SetSaveData(sd, true);
    page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurLevel, 38);
    EXPECT_EQ(page->OldLevel, 30);
    EXPECT_EQ(page->Progress->ProgressText->text(), "0/" + std::to_string(Table()->free.back().cost));
    EXPECT_FALSE(page->MaxLock->activeSelf());
    // The extra level: 5 coins from pass level 30 on, one per level reached, from 31 up to 38.
    const int coins = Coins();
    for (int i = 0; i < 10; ++i) {
        page->GetMaxLevelProp();
    }
    EXPECT_EQ(Sd()->MaxGetCount, 38);
    EXPECT_EQ(Coins(), coins + 8 * PassSeason::kExtraCoins);
}

TEST_F(GoldPassTest, BrokenEntriesAndShortFlagListsAreCheckedNotRead) {
    SetLevelIndex(20);
    PassSeason::StartSeason();
    auto table = std::make_shared<GoldPassData>(*Table());
    table->free.at(1).id = 7;  // not its place
    table->gold_pass.at(2).rewards.clear();
    Persister().SetGoldPassData(table, true);
    auto sd = Sd();
    sd->StartPassLevel = 0;
    sd->FreeIsget.resize(2);
    sd->GoldIsget.clear();
    Persister().SetSaveData(sd, true);
    Persister().SetPassVIP(true, true);
    PassScroll* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(PassSeason::ClaimCell(1, false));
    EXPECT_FALSE(PassSeason::ClaimCell(2, true));
    EXPECT_FALSE(Cell(page, 1, false)->Prop->gameObject()->activeSelf());
    EXPECT_TRUE(PassSeason::ClaimCell(3, false));
    EXPECT_TRUE(PassSeason::ClaimCell(3, true));
    EXPECT_EQ(Sd()->FreeIsget.size(), table->free.size());
    EXPECT_EQ(Sd()->GoldIsget.size(), table->gold_pass.size());
    const auto granted = PassSeason::ClaimAll();
    EXPECT_FALSE(granted.empty());
    EXPECT_FALSE(PassSeason::HasClaimable(*Sd(), *table));
    EXPECT_FALSE(Sd()->FreeIsget.at(1));
}

TEST_F(GoldPassTest, AmountsReadAsTheyAreGranted) {
    struct Case {
        InventoryItemType type;
        int amount;
        const char* text;
    };
    for (const Case& c :
         {Case{InventoryItemType::UnlimitedLives, 90, "1.5h"},
          Case{InventoryItemType::UnlimitedLives, 30, "30m"}, Case{InventoryItemType::Life, 2, "+2"},
          Case{InventoryItemType::Coin, 150, "150"}, Case{InventoryItemType::Hammer, 1, "x1"}}) {
        EXPECT_EQ(RewardPicture::AmountText(c.type, c.amount), c.text);
    }
    // 90 minutes of unlimited lives from a cell run an hour and a half.
    SetLevelIndex(60);
    PassSeason::StartSeason();
    auto table = std::make_shared<GoldPassData>(*Table());
    table->free.at(0).rewards.at(0) = RewardInfo{static_cast<int>(InventoryItemType::UnlimitedLives), 90};
    Persister().SetGoldPassData(table, true);
    ASSERT_TRUE(PassSeason::ClaimCell(0, false));
    EXPECT_EQ(LivesHelper::UnlimitedLivesDurationInMin(), 90);
}

TEST_F(GoldPassTest, Screenshots) {
    SetLevelIndex(48);
    PassSeason::StartSeason();
    auto sd = Sd();
    sd->StartPassLevel = 36;
    sd->FreeIsget.at(0) = true;
    Persister().SetSaveData(sd, true);
    PassScroll* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurLevel, 2);
    // The gold offer glows at the top, the claim-all's green at the foot.
    const engine::Color claimAll = Pixel(250, 1225);
    EXPECT_GT(claimAll.g, claimAll.r + 0.2f);
    Shot("gold_pass_page");
    page->ShowVIPPASS();
    Settle();
    ASSERT_NE(Purchase(), nullptr);
    EXPECT_EQ(Purchase()->RewardTexts.at(0)->text(), "1200");
    Shot("gold_pass_purchase");
    Purchase()->BuyBtn();
    Answer();
    Settle();
    Shot("gold_pass_page_gold");
    page->GetAll();
    Settle(0.9);
    Shot("gold_pass_claim_all");
}

}  // namespace

}  // namespace meta_tests
