/*
 * Plays through the shop as a player would: the page and its prices, paid packs and bundles, the
 * free video pack, the limited-time pack and the booster bag. Each test sets the balance or
 * progress it needs, opens a dialog, taps, lets the plug-in's answers arrive and then compares
 * inventory, labels and open dialogs. Many taps are doubled or interrupted on purpose, to show
 * that a product is credited once. Cells are looked up again after a shop has closed or refilled,
 * because earlier pointers may no longer be valid.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/android/PluginRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/common/StorePurchase.h"
#include "game/meta/shop/BeginnerGift.h"
#include "game/meta/shop/Gems.h"
#include "game/meta/shop/GemsGroup.h"
#include "game/meta/shop/Gift1.h"
#include "game/meta/shop/PropsItem.h"
#include "game/meta/shop/WindowProps.h"
#include "game/services/data/GameConstants.h"
#include "game/services/events/EventCenter.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/persistence/UserLevelTryCountData.h"
#include "game/services/store/LimitedTimePackHelper.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/meta/ShopFixture.h"

namespace meta_tests {
namespace {

using game::Gems;
using game::Gift1;
using T = game::InventoryItemType;

class ShopTest : public ShopFixture {
protected:
    // Half a second of frames lets the page open; the result is null if it did not.
    game::Shop* OpenShop() {
        dialogs().ShowShopDialog();
        frames.Run(0.5);
        return DialogShop();
    }
    // The suffix should include the kind: "999" alone would also match coins.1999, coins.3999 and
    // coins.6999, while "coins.999" matches one pack.
    static Gems* Pack(game::Shop* shop, const std::string& suffix) {
        for (Gems* g : Cells<Gems>(shop, "GemsGroup")) {
            if (g->packagerId.ends_with(suffix)) {
                return g;
            }
        }
        return nullptr;
    }
    // Sees visible cells only, so a bundle outside the short list comes back null until "show all"
    // has been pressed.
    static Gift1* Bundle(game::Shop* shop, int step) {
        for (Gift1* g : Cells<Gift1>(shop, "GiftGroup")) {
            if (g->storeItems && g->storeItems->StepId == step) {
                return g;
            }
        }
        return nullptr;
    }
    static std::string Tr(const char* key) { return game::TranslationHelper::Instance().GetTextValue(key); }
    // Writes a fresh record over the old one, so count is the total and not an addition: Tries(60,
    // 5) followed by Tries(60, 6) leaves six tries, not eleven.
    static void Tries(int level, int count) {
        auto tries = std::make_shared<game::UserLevelTryCountData>();
        for (int i = 0; i < count; ++i) {
            tries->IncrementTryCountForLevel(level);
        }
        game::HelperLocator::GetIDataPersister().SetUserLevelTryCountData(tries, true);
    }
    // The dialog's cancel callback writes through cancels, so the counter must live as long as the
    // dialog can still call it. The result is null when another dialog, or none, is active.
    game::BeginnerGift* OpenPack(int* cancels) {
        dialogs().ShowBeginnerGiftDialog([cancels] { ++*cancels; });
        frames.Run(0.8);
        return dynamic_cast<game::BeginnerGift*>(dialogs().ActiveDialog());
    }
};

TEST_F(ShopTest, TheShopPageShowsPacksAndBundlesAtTheStoresPrices) {
    SetProgress(10);
    game::Shop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const auto packs = Cells<Gems>(shop, "GemsGroup");
    ASSERT_EQ(packs.size(), 7u) << "six packs and the free one";
    for (Gems* g : packs) {
        const std::string suffix = g->packagerId.substr(g->packagerId.rfind('.') + 1);
        EXPECT_EQ(g->Money->text(), g->IsWatchAds ? Tr("strFree") : "EUR " + suffix) << g->packagerId;
        EXPECT_EQ(g->Free->activeSelf(), g->IsWatchAds);
    }
    frames.Run(0.2);
    // Seven cells fill three rows, three to a row with the free pack's place included: 3 + 3 + 1.
    // The short run before this gives the layout time to set the height.
    EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(shop->transform()->Find("GemsGroup"))->sizeDelta().y,
                    3 * game::GemsGroup::kRowHeight);

    // The short list: the two bundles of the ladder and "show all".
    EXPECT_EQ(Cells<Gift1>(shop, "GiftGroup").size(), 2u);
    Gift1* starter = Bundle(shop, 1);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->BagName->text(), Tr("strBundle1Header"));
    EXPECT_TRUE(starter->Title->activeSelf());
    EXPECT_EQ(starter->TitleText->text(), Tr("strSaleLower"));
    EXPECT_EQ(starter->Money->text(), "EUR 299");
    KeepShot("shop");
    // Showing everything raises the visible bundles from two to six and hides the button itself.
    // The cases below need it, since steps 4 and 6 are not in the short list.
    Press(shop, "GiftGroup/ShowAll");
    frames.Run(0.2);
    EXPECT_EQ(Cells<Gift1>(shop, "GiftGroup").size(), 6u);
    EXPECT_FALSE(shop->transform()->Find("GiftGroup/ShowAll")->gameObject()->activeSelf());

    // Ribbons, lives from step 4, coin piles and sizes by amount.
    auto* images = game::LevelManager::Instance()->CurrentGameImageResource.get();
    // One expected bundle card: a null ribbon means the title is hidden, and pile is the index
    // into the coin sprites.
    struct Case {
        int step;
        const char* ribbon;
        bool lives;
        int pile;
        float size;
    };
    for (const Case c : {Case{3, "strMostPopular", false, 3, 150.f}, Case{4, nullptr, true, 4, 195.f},
                         Case{6, "strBestValue", true, 6, 195.f}}) {
        Gift1* g = Bundle(shop, c.step);
        ASSERT_NE(g, nullptr) << c.step;
        EXPECT_EQ(g->Title->activeSelf(), c.ribbon != nullptr) << c.step;
        if (c.ribbon) {
            EXPECT_EQ(g->TitleText->text(), Tr(c.ribbon));
        }
        EXPECT_EQ(g->HasLife->activeSelf(), c.lives);
        EXPECT_EQ(g->DiamondSp->sprite(), images->DiamondSprite[static_cast<std::size_t>(c.pile)]);
        EXPECT_FLOAT_EQ(g->DiamondSize, c.size);
        if (c.lives) {
            // The hours label is reached by child position, so reordering the children of HasLife
            // in the prefab breaks this lookup.
            auto* hours = g->HasLife->transform()->GetChild(2)->GetChild(0)->GetChild(1)->gameObject();
            EXPECT_EQ(hours->GetComponent<engine::Text>()->text(),
                      std::to_string(g->storeItems->UnlimitedLivesItem->Amount) + "h");
        }
    }
    // The cases above cover piles 3, 4 and 6; this checks the low end, where 750 coins give the
    // first sprite.
    EXPECT_EQ(Gift1::DiamondSpriteIndex(750), 0);
    // The largest bundles' piles stay on their cards (the list scrolled to its end to look at them).
    engine::Transform* shopRoot = shop->transform();
    // The scroll list sits above the shop's content, so the search climbs to the root and then
    // looks down from there.
    while (shopRoot->parent()) {
        shopRoot = shopRoot->parent();
    }
    if (auto* list = shopRoot->gameObject()->GetComponentInChildren<engine::ScrollRect>()) {
        list->setVerticalNormalizedPosition(0.f);
        frames.Run(0.1);
        KeepShot("shop-large-bundles");
    }

    // The home screen's shop page fills itself with the same catalogue.
    shop->Close();
    home()->SetIndex(2);
    frames.Run(0.8);
    KeepShot("home-shop-page");
    engine::Transform* page =
        home()->transform()->Find("SafeArea/Pages/Content/Page_shop/Body/Scroll/Viewport/Content");
    ASSERT_NE(page, nullptr);
    auto* homeShop = page->gameObject()->GetComponent<game::Shop>();
    EXPECT_EQ(Cells<Gems>(homeShop, "GemsGroup").size(), 7u);
    // The home page's shop starts with its own short list, although "show all" was pressed in the
    // dialog.
    EXPECT_EQ(Cells<Gift1>(homeShop, "GiftGroup").size(), 2u);
}

TEST_F(ShopTest, ACoinPackAndABundleAreCreditedOnceAndRaiseTheStoreStep) {
    // Starting from zero makes the 500 checked below the pack's credit alone.
    SetCoins(0);
    game::Shop* shop = OpenShop();
    Gems* pack = Pack(shop, "coins.599");
    ASSERT_NE(pack, nullptr);
    pack->Buy();
    pack->Buy();  // a second tap while the store works is ignored
    Settle();
    EXPECT_EQ(Count(T::Coin), 500);
    EXPECT_EQ(DialogShop(), nullptr) << "a purchase closes the shop";
    // The balances shown elsewhere listen to the coin broadcast.
    engine::Transform* balance = home()->transform()->Find("SafeArea/HomeTop/Coins/DiamondText");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->gameObject()->GetComponent<engine::Text>()->text(), "500");

    shop = OpenShop();
    Press(shop, "GiftGroup/ShowAll");
    frames.Run(0.2);
    Gift1* bundle = Bundle(shop, 4);
    ASSERT_NE(bundle, nullptr);
    // Copied before buying, because the purchase closes the shop and the cell may go with it.
    const game::StoreItemData item = *bundle->storeItems;
    ASSERT_TRUE(item.UnlimitedLivesItem);
    bundle->OnClick();
    bundle->OnClick();
    Settle(1.0);
    EXPECT_EQ(Count(T::Coin), 500 + item.CoinAmount());
    // The expected count is the reward itself, with nothing added, so this relies on the player
    // owning none of these items beforehand.
    for (const game::InventoryItem& reward : item.InventoryItems) {
        EXPECT_EQ(Count(reward.RewardType), reward.Amount) << static_cast<int>(reward.RewardType);
    }
    EXPECT_TRUE(game::LivesHelper::HasUnlimitedLives());
    // The reward is in hours and the helper answers in minutes, so 2 hours would be checked as
    // 120, give or take the minute that may have begun.
    EXPECT_NEAR(game::LivesHelper::UnlimitedLivesDurationInMin(), item.UnlimitedLivesItem->Amount * 60, 1);
    EXPECT_EQ(game::HelperLocator::CoinStoreHelper().GetLargestPurchasedBundleStepId(), 4);
    // Another second of frames gives a late second credit the chance to show up.
    frames.Run(1.0);
    EXPECT_EQ(Count(T::Coin), 500 + item.CoinAmount()) << "credited once";
}

TEST_F(ShopTest, ATapOnAProductPendingInTheOtherShopIsRefusedWithAToastAndPaidOnce) {
    SetCoins(0);
    home()->SetIndex(2);
    game::EventCenter::BroadCast(game::EventType::ShopInit);  // the home shop fills from the built store
    frames.Run(1.0);
    engine::Transform* view = engine::GameObject::Find("HomePage/SafeArea/Pages/Content/Page_shop")
                                  ->transform()
                                  ->Find("Body/Scroll/Viewport/Content");
    ASSERT_NE(view, nullptr);
    game::Shop* homeShop = view->gameObject()->GetComponent<game::Shop>();
    Gems* atHome = Pack(homeShop, "coins.199");
    ASSERT_NE(atHome, nullptr);
    engine::DesktopPluginScript slow = plugin->Script();
    // The delay keeps the first request unanswered while the second shop is tapped; with an
    // instant answer the product might no longer be pending.
    slow.answerDelayMs = 300;
    plugin->SetScript(slow);
    game::Shop* dialog = OpenShop();
    Gems* inDialog = Pack(dialog, "coins.199");
    ASSERT_NE(inDialog, nullptr);
    inDialog->Buy();
    atHome->Buy();  // the same product from the home page's own shop
    EXPECT_TRUE(Toasted(game::StorePurchase::kPendingKey));
    Settle();
    // One BuyItem record proves that the second tap was stopped before it reached the store, and
    // was not merely left uncredited.
    EXPECT_EQ(engine::PluginRecords::Read(dir / engine::PluginRecords::kFileName, "BuyItem").size(), 1u);
    EXPECT_EQ(Count(T::Coin), 150);
    // Answered: the product can be bought again from anywhere (the home shop refilled its cells).
    atHome = Pack(homeShop, "coins.199");
    ASSERT_NE(atHome, nullptr);
    atHome->Buy();
    Settle();
    // Two paid purchases of the 150-coin pack in all; the refused tap added nothing.
    EXPECT_EQ(Count(T::Coin), 300);
}

TEST_F(ShopTest, AFailedPurchaseToastsAndCreditsNothing) {
    SetCoins(40);
    // Only the purchase fails; videos keep their defaults.
    Script(false);
    game::Shop* shop = OpenShop();
    Gems* pack = Pack(shop, "coins.199");
    ASSERT_NE(pack, nullptr);
    pack->Buy();
    Answer();
    EXPECT_TRUE(Toasted("Purchase Failed"));
    EXPECT_EQ(Count(T::Coin), 40);
    EXPECT_EQ(DialogShop(), shop) << "the shop stays open";
    // The failed request is over: the next tap buys.
    Script(true);
    // The same cell can be tapped again because the failed purchase left the shop open.
    pack->Buy();
    Settle();
    EXPECT_EQ(Count(T::Coin), 40 + 150);
}

TEST_F(ShopTest, TheFreePackOnceADayEvenWhenTheShopClosesDuringTheVideo) {
    SetProgress(10);
    SetCoins(0);
    game::Shop* shop = OpenShop();
    Gems* free = Pack(shop, std::string(game::GameConstants::AdsFreeProductId));
    ASSERT_NE(free, nullptr);
    free->Buy();
    // Closing before Settle means that the video's result arrives when its shop is gone, and the
    // 15 coins must still be credited.
    shop->Close();  // the player leaves while the video plays
    Settle();
    EXPECT_EQ(Count(T::Coin), 15);
    EXPECT_TRUE(Gems::FreePackTakenToday());

    shop = OpenShop();
    EXPECT_EQ(Pack(shop, std::string(game::GameConstants::AdsFreeProductId)), nullptr) << "taken today";
    shop->Close();
    frames.Run(0.3);
    // Moves the fake clock from 10 March to 11 March at the same hour, which brings the free pack
    // back.
    clock->Advance(24 * 3600.0);
    shop = OpenShop();
    EXPECT_NE(Pack(shop, std::string(game::GameConstants::AdsFreeProductId)), nullptr) << "a new day";

    // An unfinished video grants nothing.
    Script(true, true, false);
    Pack(shop, std::string(game::GameConstants::AdsFreeProductId))->Buy();
    Answer();
    EXPECT_TRUE(Toasted("NoCompleteViewAds"));
    // The 15 coins are those of the first day's video.
    EXPECT_EQ(Count(T::Coin), 15);
}

TEST_F(ShopTest, TheLimitedPackIsOfferedAtLevel60AfterSixTriesAndBoughtOnce) {
    SetProgress(60);
    SetCoins(0);
    Tries(60, 5);
    EXPECT_FALSE(game::LimitedTimePackHelper::StartOfferAfterLevel(60)) << "five tries are not enough";
    // The record is replaced, so the level now has exactly six tries, the first count that starts
    // the offer.
    Tries(60, 6);
    EXPECT_TRUE(game::LimitedTimePackHelper::StartOfferAfterLevel(60));
    clock->Advance(1.0);
    EXPECT_FALSE(game::LimitedTimePackHelper::StartOfferAfterLevel(60)) << "one offer at a time";
    EXPECT_TRUE(game::LimitedTimePackHelper::IsOffered());

    int cancels = 0;
    game::BeginnerGift* pack = OpenPack(&cancels);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->TimeText->text(), "23:59:58");
    EXPECT_EQ(pack->Price->text(), "EUR 199");
    EXPECT_EQ(pack->DiamondText->text(), "300");
    KeepPopupShot("limited-pack");
    pack->Buy();
    // The second tap comes while the first purchase is unanswered and must not pay out again.
    pack->Buy();
    Settle();
    EXPECT_EQ(Count(T::Coin), 300);
    // The pack gives two of each of these seven boosters; the counts start from zero.
    for (T kind : {T::Timer, T::Tnt, T::Puzzle, T::Thunder, T::Hammer, T::DoubleBall, T::LaserBall}) {
        EXPECT_EQ(Count(kind), 2) << static_cast<int>(kind);
    }
    EXPECT_TRUE(game::LivesHelper::HasUnlimitedLives());
    EXPECT_TRUE(game::LimitedTimePackHelper::IsBought());
    EXPECT_FALSE(game::LimitedTimePackHelper::IsOffered());
    EXPECT_EQ(dynamic_cast<game::BeginnerGift*>(dialogs().ActiveDialog()), nullptr);
    // Closing after a purchase may or may not call the cancel callback, but it must not do so
    // twice.
    EXPECT_LE(cancels, 1);
    frames.Run(1.0);
    EXPECT_EQ(Count(T::Coin), 300) << "credited once";
}

TEST_F(ShopTest, TheLimitedPacksCountdownStopsAtZero) {
    SetProgress(60);
    Tries(60, 6);
    ASSERT_TRUE(game::LimitedTimePackHelper::StartOfferAfterLevel(60));
    clock->Advance(1.0);
    int cancels = 0;
    game::BeginnerGift* pack = OpenPack(&cancels);
    ASSERT_NE(pack, nullptr);
    // One second has already passed, so the clock now stands at the offer's length minus 2 s,
    // which leaves the 00:00:02 checked below. The run that follows lets the label refresh.
    clock->Advance(game::LimitedTimePackHelper::kOfferSeconds - 3.0);
    frames.Run(1.1);
    EXPECT_EQ(pack->TimeText->text(), "00:00:02");
    // Goes 8 s beyond the end of the offer: the label must hold at zero instead of turning
    // negative.
    clock->Advance(10.0);
    frames.Run(2.1);
    EXPECT_EQ(pack->TimeText->text(), "00:00:00");
    clock->Advance(100.0);
    frames.Run(2.1);
    EXPECT_EQ(pack->TimeText->text(), "00:00:00");
    pack->CancelClicked();
    frames.Run(0.8);
    // The count covers the whole test, so running out of time did not call the callback; only the
    // cancel click did.
    EXPECT_EQ(cancels, 1);
}

TEST_F(ShopTest, TheBoosterBagSellsFiveForCoinsAndOpensTheShopWhenShort) {
    // 600 coins are exactly the price of the first booster, so one tap empties the balance and the
    // next one is short.
    SetCoins(600);
    dialogs().ShowPropsDialog();
    frames.Run(0.8);
    auto* bag = dynamic_cast<game::WindowProps*>(dialogs().ActiveDialog());
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->DiamondBuyCount.size(), 8u);
    // Another row, with its own price of 400, shows that price and type are set for each row.
    EXPECT_EQ(bag->DiamondBuyCount[3]->DiamondText->text(), "400");
    EXPECT_EQ(bag->DiamondBuyCount[3]->type, T::Hammer);
    KeepPopupShot("booster-bag");
    game::PropsItem* tnt = bag->DiamondBuyCount[0].get();
    EXPECT_EQ(tnt->type, T::Tnt);
    Press(tnt);
    frames.Run(0.2);
    EXPECT_EQ(Count(T::Coin), 0) << "exactly the price";
    EXPECT_EQ(Count(T::Tnt), 5);
    EXPECT_EQ(bag->PropCount[0]->text(), "x5");
    // A balance equal to the price is enough, so the shop must not open here.
    EXPECT_EQ(DialogShop(), nullptr);
    Press(tnt);
    frames.Run(0.5);
    EXPECT_NE(DialogShop(), nullptr) << "short of coins, the shop opens";
    // The tap that opened the shop sold nothing, so the count stays at five.
    EXPECT_EQ(Count(T::Tnt), 5);
}

}  // namespace
}  // namespace meta_tests
