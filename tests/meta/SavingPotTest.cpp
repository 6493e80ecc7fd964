/*
 * Builds the saving pot, its star view and the gift offer from their prefabs, then steps frames by
 * hand and compares what they show. One test reads the written texts, one follows the bar's fill,
 * and one walks the star view from a star through its coins to the next star. Times come from
 * SavingPot's constants, and each run continues from the last, so their order matters.
 */
#include <string>

#include "engine/ui/Image.h"
#include "game/content/meta/SavingPotTemplates.h"
#include "game/meta/shop/GiftAds.h"
#include "game/meta/shop/SavingPot.h"
#include "game/meta/shop/SavingPotStar.h"
#include "tests/meta/ShopFixture.h"

namespace meta_tests {
namespace {

using game::SavingPot;
using game::SavingPotTemplates;

class SavingPotTest : public ShopFixture {
protected:
    // An unknown name or a prefab without a T gives null, so each test asserts the result before
    // using it.
    template <typename T>
    T* Make(const char* name) {
        engine::GameObject* root = e().Instantiate(name, dialogs().FullScreen.get());
        EXPECT_NE(root, nullptr) << name;
        return root ? root->GetComponent<T>() : nullptr;
    }
    static float Scale(const engine::Ref<engine::GameObject>& o) { return o->transform()->localScale().x; }
    // Counts coins by their own active flag, so hiding the whole group does not change the result.
    static int ShownCoins(const SavingPot* pot, int group) {
        engine::Transform* t = pot->CoinGroups[group]->transform();
        int shown = 0;
        for (int i = 0; i < t->childCount(); ++i) {
            shown += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(SavingPotTest, OffersWriteTheirTextsOnInit) {
    auto* ads = Make<game::GiftAds>(SavingPotTemplates::kGiftAds);
    ASSERT_NE(ads, nullptr);
    ads->Init(1200, 4.99);
    EXPECT_EQ(ads->Diamond->text(), "1200");
    EXPECT_EQ(ads->Money->text(), "$ 4.99");

    auto* pot = Make<SavingPot>(SavingPotTemplates::kSavingPot);
    ASSERT_NE(pot, nullptr);
    // No Init call is made here: the pot shows its own starting values after one frame, and
    // 100/500 gives the progress of 0.2.
    frames.Step();
    EXPECT_FLOAT_EQ(pot->progress, 0.2f);
    EXPECT_EQ(pot->ProgressText->text(), "100/500");
    EXPECT_EQ(pot->SaleText->text(), "x0.5");
    EXPECT_EQ(pot->PriceText->text(), "$1.99");
    EXPECT_EQ(pot->LevelText->text(), "LV2");
    EXPECT_EQ(pot->CoinText->text(), "100");
    for (const auto& star : pot->Stars) {
        EXPECT_TRUE(star->activeSelf());
    }
    pot->Init(7, 0, 1.5f, 10, "EUR 2", 1);
    EXPECT_FLOAT_EQ(pot->progress, 0.f) << "an empty target divides nothing";
    EXPECT_EQ(pot->SaleText->text(), "x1.5");
    EXPECT_EQ(pot->LevelText->text(), "LV10");
    EXPECT_TRUE(pot->Stars[0]->activeSelf());
    EXPECT_FALSE(pot->Stars[1]->activeSelf());
}

TEST_F(SavingPotTest, TheBarFillsByStepsUpToTheProgressAndStops) {
    auto* pot = Make<SavingPot>(SavingPotTemplates::kSavingPot);
    ASSERT_NE(pot, nullptr);
    frames.Step();
    const float first = pot->Bar->fillAmount();
    EXPECT_GT(first, 0.f);
    // One or two steps may have passed by now, so the next check measures from this value instead
    // of from zero.
    EXPECT_LE(first, 2 * SavingPot::kFillStep);
    frames.Steps(5);
    EXPECT_NEAR(pot->Bar->fillAmount(), first + 5 * SavingPot::kFillStep, 1e-4f);
    frames.Steps(40);
    const float full = pot->Bar->fillAmount();
    EXPECT_GE(full, pot->progress - 1e-5f);
    // The fill moves by whole steps, so it may pass the progress, but by less than one step.
    EXPECT_LT(full, pot->progress + SavingPot::kFillStep);
    frames.Steps(30);
    EXPECT_FLOAT_EQ(pot->Bar->fillAmount(), full) << "the fill stops at the progress";
    KeepPopupShot("saving_pot");
}

TEST_F(SavingPotTest, StarsPlayInTurnEachFollowedByItsCoins) {
    auto* pot = Make<game::SavingPotStar>(SavingPotTemplates::kSavingPotStar);
    ASSERT_NE(pot, nullptr);
    frames.Step();
    EXPECT_EQ(pot->ProgressText->text(), "100/500");
    EXPECT_TRUE(pot->Stars[0]->activeSelf());
    EXPECT_FALSE(pot->Stars[1]->activeSelf());
    EXPECT_GT(Scale(pot->Stars[0]), 2.5f) << "the star comes in large";
    EXPECT_GT(pot->Stars[0]->transform()->localEulerAngles().z, 90.f) << "and turned";
    EXPECT_FLOAT_EQ(pot->Bar->fillAmount(), 0.f) << "the star view does not fill its bar";

    // By the end of its time the star has shrunk to scale 1 and turned back to 0. All its coins
    // still show, because a coin is hidden only when it arrives.
    frames.Run(SavingPot::kStarTime);
    EXPECT_NEAR(Scale(pot->Stars[0]), 1.f, 1e-3f);
    EXPECT_NEAR(pot->Stars[0]->transform()->localEulerAngles().z, 0.f, 1e-2f);
    EXPECT_EQ(ShownCoins(pot, 0), SavingPotTemplates::kCoinsPerStar) << "the first coin is in flight";

    // The extra 0.02 s carries the run just past the arrival instead of landing on it.
    frames.Run(SavingPot::kCoinTime + 0.02);
    EXPECT_EQ(ShownCoins(pot, 0), SavingPotTemplates::kCoinsPerStar - 1) << "one coin at a time";
    EXPECT_GT(pot->GiftSp->localScale().x, 1.05f) << "the gift pops on arrival";
    EXPECT_FALSE(pot->Bubble->activeSelf());

    // One coin has already landed, so the group needs one flight fewer than its coin count.
    frames.Run(SavingPot::kCoinTime * (SavingPotTemplates::kCoinsPerStar - 1) + 0.02);
    EXPECT_FALSE(pot->CoinGroups[0]->activeSelf()) << "the group hides after its last coin";
    EXPECT_TRUE(pot->Bubble->activeSelf());
    EXPECT_TRUE(pot->Stars[1]->activeSelf()) << "then the next star";
    EXPECT_FALSE(pot->Stars[2]->activeSelf());
    EXPECT_TRUE(pot->CoinGroups[1]->activeSelf());

    // Two stars remain, each taking its star time plus one flight per coin; the extra 0.2 s lets
    // the gift's last pop settle back to scale 1.
    frames.Run(2 * (SavingPot::kStarTime + SavingPotTemplates::kCoinsPerStar * SavingPot::kCoinTime) + 0.2);
    for (int n = 0; n < SavingPotTemplates::kStars; ++n) {
        EXPECT_TRUE(pot->Stars[n]->activeSelf()) << n;
        EXPECT_FALSE(pot->CoinGroups[n]->activeSelf()) << n;
    }
    EXPECT_NEAR(pot->GiftSp->localScale().x, 1.f, 1e-3f);
}

}  // namespace
}  // namespace meta_tests
