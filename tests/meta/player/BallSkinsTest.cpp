/*
 * Runs the skin grid, both as a page of the home scene and as a dialog, through scrolling, buying,
 * video trials and closing. Set-up builds the home scene and opens the grid, so tests reach it
 * through the shared HomeBall instance. Only rows near the view hold cells, so a cell is looked up
 * again by its id after a scroll or a purchase. Results are read from the cells as well as from
 * the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/windows/WindowConfirm.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/skins/BallSelect.h"
#include "game/meta/skins/HomeBall.h"
#include "game/services/persistence/DataPersister.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/shell/dialogs/WindowBall.h"
#include "tests/meta/player/PlayerPagesFixture.h"

namespace meta_tests {
namespace {

class BallSkinsTest : public PlayerPagesFixture {
protected:
    void SetUp() override {
        PlayerPagesFixture::SetUp();
        BuildHome();
        // Index 1 brings up the skin grid, and the frames after it give the page time to arrive
        // before its instance is required.
        home()->SetIndex(1);
        frames.Run(0.6);
        ASSERT_NE(view(), nullptr);
    }
    static game::HomeBall* view() { return game::HomeBall::Instance.get(); }
    static game::IDataPersister& persister() { return game::HelperLocator::GetIDataPersister(); }
    // The live cell of a skin, or null when its row holds no cells now.
    game::BallSelect* Cell(const std::string& id) {
        for (int row = 0; row < view()->Rows(); ++row) {
            for (game::BallSelect* cell : view()->RowCells(row)) {
                if (cell->Id == id) {
                    return cell;
                }
            }
        }
        return nullptr;
    }
    // A reference that is unset counts as hidden, so the checks don't depend on whether a cell has
    // the object at all.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static bool Owns(const std::string& id) {
        const auto data = persister().GetSaveData();
        return data && std::count(data->BallKey.begin(), data->BallKey.end(), id) > 0;
    }
    // A larger y moves further down the table: 0 is its start, and the full content height brings
    // in the last row. The two frames let the grid exchange its rows.
    void ScrollTo(float y) {
        view()->Content->setAnchoredPosition({0.f, y});
        frames.Steps(2);
    }
};

TEST_F(BallSkinsTest, EverySkinOfTheTableHasACellAndTheFirstBecomesTheChoiceOnAFreshInstall) {
    const int skins = static_cast<int>(view()->shopBallData->ShopBallInfoList.size());
    // Three skins share a row and a started row counts in full: 36 skins give 38 / 3 = 12 rows, 37
    // give 39 / 3 = 13.
    EXPECT_EQ(view()->Rows(), (skins + 2) / 3);
    EXPECT_EQ(persister().GetSelectBallName(), "nei-qiu1");
    // Scrolled to the end, the last row is live and holds the table's last skins.
    ScrollTo(view()->Content->sizeDelta().y);
    EXPECT_TRUE(view()->HasIndex(view()->Rows() - 1));
    EXPECT_FALSE(view()->HasIndex(0));
    EXPECT_NE(Cell(view()->shopBallData->ShopBallInfoList.back().spriteName), nullptr);
}

TEST_F(BallSkinsTest, SkinsWithAnAnimatedLookShowItInPlaceOfTheirPictureAndGiveItBack) {
    game::BallSelect* plain = Cell("ball-skin5");
    ASSERT_NE(plain, nullptr);
    // Two members differ only in case: ball is the animated look, empty for a plain skin, and Ball
    // is the picture it replaces.
    EXPECT_FALSE(plain->ball);
    EXPECT_TRUE(plain->Ball->enabled());

    ScrollTo(view()->Content->sizeDelta().y);
    frames.Run(0.2);
    game::BallSelect* animated = Cell("ball-skin36");
    ASSERT_NE(animated, nullptr);
    ASSERT_TRUE(animated->ball);
    engine::GameObject* look = animated->ball.get();
    EXPECT_TRUE(look->activeInHierarchy());
    EXPECT_EQ(look->transform()->parent(), animated->Ball->transform());
    EXPECT_FALSE(animated->Ball->enabled()) << "the look stands in for the picture";
    ASSERT_GT(look->transform()->childCount(), 0);
    EXPECT_EQ(look->transform()->GetChild(0)->name(), "Particle");
    EXPECT_FLOAT_EQ(look->transform()->localScale().x, 0.8f) << "home view scale";
    const float turned = look->transform()->GetChild(0)->localEulerAngles().z;
    frames.Run(0.5);
    EXPECT_NE(look->transform()->GetChild(0)->localEulerAngles().z, turned) << "the halo turns";
    KeepShot("skins_animated_looks");

    // A reference is used because the look leaves its cell on the scroll; that it is still set
    // afterwards shows that the object was put away and not destroyed.
    engine::Ref<engine::GameObject> kept(look);
    ScrollTo(0.f);
    frames.Run(0.2);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->activeSelf()) << "released to the look pool with its cell";
}

TEST_F(BallSkinsTest, BuyingWithExactlyThePriceLeavesNoCoinsOwnsAndChoosesTheSkin) {
    game::BallSelect* cell = Cell("ball-skin2");
    ASSERT_NE(cell, nullptr);
    // This is the edge case of the price check: 200 coins against a price of 200 have to be enough
    // and leave 0.
    SetCoins(cell->DiamondCount);
    Press(cell->BuyBtn->transform(), "");
    frames.Run(0.6);
    auto* confirm = Active<game::WindowConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Diamond, 200);
    KeepShot("skins_confirm");
    confirm->OkClicked();
    frames.Run(0.6);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Owns("ball-skin2"));
    EXPECT_EQ(persister().GetSelectBallName(), "ball-skin2");
    cell = Cell("ball-skin2");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Shown(cell->Use));
    EXPECT_FALSE(Shown(cell->BuyBtn));
    // The former choice loses its mark and offers to be chosen again, so only one of the two shows
    // as in use.
    EXPECT_FALSE(Shown(Cell("nei-qiu1")->Use));
    EXPECT_TRUE(Shown(Cell("nei-qiu1")->Choose));
    KeepShot("skins_home_bought");
}

TEST_F(BallSkinsTest, TwoConfirmationsOfOnePurchaseChargeOnceAndTooFewCoinsBuyNothing) {
    game::BallSelect* cell = Cell("ball-skin3");
    ASSERT_NE(cell, nullptr);
    SetCoins(100);
    EXPECT_FALSE(game::BallSelect::Buy(cell->sb));
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Owns("ball-skin3"));
    SetCoins(500);
    EXPECT_TRUE(game::BallSelect::Buy(cell->sb));
    // The 300 coins left would pay for it again, so this refusal comes from the skin being owned
    // already: 500 - 200 = 300, and not 100.
    EXPECT_FALSE(game::BallSelect::Buy(cell->sb));
    EXPECT_EQ(Coins(), 300);
}

TEST_F(BallSkinsTest, ATrialShowsTryingWhileTheGridScrollsAndNeverBecomesTheStoredChoice) {
    game::BallSelect* cell = Cell("ball-skin5");
    ASSERT_NE(cell, nullptr);
    // Of the three combinations tried here, only the one with both values true may start the
    // trial.
    Video(false, false);
    Press(cell->AdsName->transform()->parent(), "");
    EXPECT_TRUE(game::DataPersister::BallName.empty());
    Video(true, false);
    Press(cell->AdsName->transform()->parent(), "");
    frames.Run(0.2);
    EXPECT_TRUE(game::DataPersister::BallName.empty());
    Video(true, true);
    Press(cell->AdsName->transform()->parent(), "");
    frames.Run(0.2);
    EXPECT_EQ(game::DataPersister::BallName, "ball-skin5");
    EXPECT_EQ(cell->AdsName->text(), "Trying");
    EXPECT_EQ(Cell("ball-skin4")->AdsName->text(), "Try");
    KeepShot("skins_home_trial");
    // Scrolling gives the row back and takes it again: its set-up only marks the cell.
    ScrollTo(2000.f);
    EXPECT_EQ(Cell("ball-skin5"), nullptr);
    ScrollTo(0.f);
    frames.Run(0.2);
    ASSERT_NE(Cell("ball-skin5"), nullptr);
    EXPECT_EQ(Cell("ball-skin5")->AdsName->text(), "Trying");
    EXPECT_EQ(game::HelperLocator::GetIDataPersister().GetSelectBallName(), "ball-skin5");
    // While a trial name is set, the getter answers with it; clearing it uncovers the stored
    // choice, which shows that the trial never replaced it.
    game::DataPersister::BallName.clear();
    EXPECT_EQ(persister().GetSelectBallName(), "nei-qiu1");
}

TEST_F(BallSkinsTest, TheDialogViewClosesRunningItsAfterCloseAndGivingItsCellsBack) {
    bool closed = false;
    dialogs()->ShowBallDialog([&closed] { closed = true; });
    frames.Run(0.5);
    // Opening the dialog makes the shared instance point to the dialog's own grid, which IsHome
    // tells apart from the home page's.
    game::HomeBall* page = view();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsHome);
    KeepShot("skins_dialog");
    page->Close();
    frames.Run(0.3);
    EXPECT_TRUE(closed);
    // The whole page goes, its opaque background too: the board under it shows again.
    EXPECT_TRUE(frames.engine().FindObjectsOfType<game::WindowBall>().empty());
}

}  // namespace
}  // namespace meta_tests
