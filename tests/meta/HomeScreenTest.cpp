/*
 * These tests drive the home screen the way a player does and check where its pages, tabs, top bar
 * and level overlay end up. Scripted pointer input or a direct call changes the state, stepped
 * frames let the screen react, and then the page index, the strip's x and the widgets are read
 * back. Page index n puts the strip at x = 720 * n, so negative pages lie at negative x. Most
 * tests start on page 0 of an already built scene, while the safe area test builds its own,
 * because the screen device has to be in place first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/screen/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/level/LevelHudTemplate.h"
#include "game/content/meta/HomeSprites.h"
#include "game/framework/Constants.h"
#include "game/level/ui/CanvasManager.h"
#include "game/level/ui/LevelManager.h"
#include "game/meta/home/ClickSetHomeIndex.h"
#include "game/meta/home/HomeTop.h"
#include "game/meta/home/PageButton.h"
#include "game/meta/home/ScrollRectHor.h"
#include "game/meta/map/MapsLevel.h"
#include "game/meta/shop/Shop.h"
#include "game/services/events/EventCenter.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/meta/HomeFixture.h"
#include "tests/support/FakeScreenDevice.h"

namespace meta_tests {
namespace {

using engine::Vector2;

class HomeScreenTest : public HomeFixture {
protected:
    // The base set-up comes first because it installs the services and registers the scene that
    // BuildHome loads. If the map is missing, BuildHome fails fatally and gtest skips the test
    // body, so the tests can use map() unchecked.
    void SetUp() override {
        HomeFixture::SetUp();
        BuildHome();
    }
    float StripX() { return game::ScrollRectHor::Instance()->content()->anchoredPosition().x; }
    // A horizontal drag across the middle of the map, dx pixels (negative: to the left).
    void DragX(float dx) {
        // The drag always starts at x 360, so dx is the finger's whole travel, dead zone included.
        // The 0.6 s afterwards let the strip come to rest before anything is read.
        input().ScriptDrag({360.f, 640.f}, {360.f + dx, 640.f}, 10);
        frames.Run(0.6);
    }
    game::HomeTop* top() {
        return engine::GameObject::Find("HomePage/SafeArea/HomeTop")->GetComponent<game::HomeTop>();
    }
    std::string HeartTime() { return top()->HeartTime->text(); }
};

TEST_F(HomeScreenTest, DragsMovePagesOnlyPastFourTenthsOfTheScreen) {
    struct Case {
        float dx;
        int index;
    };
    // 720 px wide: the dead zone is 72 px, a page needs more than 288 px.
    for (const Case c : {Case{-72.f, 0}, Case{-252.f, 0}, Case{-330.f, -1}, Case{330.f, 0}, Case{330.f, 1}}) {
        // The page carries over from case to case, so their order matters: the first two stay on
        // 0, -330 goes to -1 (strip at -720), the first 330 comes back to 0 and the second reaches
        // 1 (strip at 720).
        DragX(c.dx);
        EXPECT_EQ(home()->GetIndex(), c.index) << "drag " << c.dx;
        EXPECT_NEAR(StripX(), 720.f * static_cast<float>(c.index), 0.5f) << "drag " << c.dx;
    }
}

TEST_F(HomeScreenTest, ADragPastTheDeadZoneFollowsTheFingerBeforeItSnapsBack) {
    input().PressPointer({360.f, 640.f});
    // 60 px is still inside the 72 px dead zone; the next move brings the total to 200 px. The
    // finger stays down while the strip is read, since letting go starts the snap back.
    input().MovePointer({300.f, 640.f}, 1);
    input().MovePointer({160.f, 640.f}, 2);
    frames.Steps(4);
    // 200 px dragged, less the 72 px dead zone.
    EXPECT_NEAR(StripX(), -128.f, 0.5f);
    // 200 px is short of the 288 px a page needs, so the strip returns to page 0.
    input().ReleasePointer({160.f, 640.f});
    frames.Run(0.5);
    EXPECT_NEAR(StripX(), 0.f, 0.5f);
    EXPECT_EQ(home()->homeState, game::HomeState::normal);
}

TEST_F(HomeScreenTest, SwipingPastTheLastPageKeepsItAndStillAnnouncesTheSwitch) {
    home()->SetIndex(-2);
    frames.Run(0.5);
    int switches = 0;
    // Listening starts only after the jump to page -2 has settled, so that jump is not counted and
    // the one switch expected below comes from the drag.
    auto listening =
        game::EventCenter::Listen(game::EventType::PageSwitch, game::CallBack([&] { ++switches; }));
    // 400 px is well over the 288 px limit, so only the lack of a further page keeps the index at
    // -2.
    DragX(-400.f);
    EXPECT_EQ(home()->GetIndex(), -2);
    EXPECT_EQ(switches, 1);
    EXPECT_NEAR(StripX(), -1440.f, 0.5f);
}

TEST_F(HomeScreenTest, AVerticalDragScrollsTheMapAndNeverPages) {
    auto* content = static_cast<engine::RectTransform*>(map()->transform());
    const float before = content->anchoredPosition().y;
    input().PressPointer({360.f, 500.f});
    input().MovePointer({360.f, 540.f}, 1);  // 40 px up: vertical before the horizontal dead zone
    // 320 px to the left would be enough to turn a page, but the drag has already been taken as
    // vertical and stays so until release.
    input().MovePointer({40.f, 700.f}, 2);   // then far to the side
    frames.Steps(4);
    EXPECT_EQ(home()->homeState, game::HomeState::ver);
    EXPECT_NEAR(StripX(), 0.f, 0.5f);
    EXPECT_GT(content->anchoredPosition().y, before + 100.f);
    input().ReleasePointer({40.f, 700.f});
    frames.Run(0.5);
    EXPECT_EQ(home()->GetIndex(), 0);
    EXPECT_EQ(home()->homeState, game::HomeState::normal);
}

TEST_F(HomeScreenTest, ATabOpensItsPageAndWidensWhileTheOthersNarrow) {
    auto* tabs = engine::GameObject::Find("HomePage/SafeArea/PageButton")->GetComponent<game::PageButton>();
    ASSERT_EQ(tabs->btnList.size(), 5u);
    game::ClickSetHomeIndex* shop = tabs->btnList.front().get();
    // The first tab in the list is the shop with index 2, hence the strip at 2 * 720 = 1440.
    ASSERT_EQ(shop->index, 2);
    shop->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    frames.Run(0.4);
    EXPECT_EQ(home()->GetIndex(), 2);
    EXPECT_NEAR(StripX(), 1440.f, 0.5f);
    float x = 0.f;
    for (const auto& tab : tabs->btnList) {
        auto* rect = static_cast<engine::RectTransform*>(tab->transform());
        const bool selected = tab.get() == shop;
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, selected ? 250.f : 117.5f);
        EXPECT_EQ(tab->transform()->GetChild(1)->gameObject()->activeSelf(), selected);
        EXPECT_EQ(tab->transform()->GetChild(0)->gameObject()->activeSelf(), !selected);
        // Half the width off the tab's x gives its left edge, which must meet the right edge of
        // the tab before. With the shop selected the edges run 0, 250, 367.5, 485, 602.5 and end
        // at 720, so the tabs fill the width without gaps.
        EXPECT_NEAR(rect->anchoredPosition().x - rect->sizeDelta().x / 2.f, x, 0.01f);
        x += rect->sizeDelta().x;
    }
    EXPECT_FLOAT_EQ(x, 720.f);
}

TEST_F(HomeScreenTest, TheTopBarFollowsTheLivesModeWithinASecond) {
    // The lives' clock stands still unless the test moves it.
    const engine::DateTime now = engine::DateTime::UtcNow();
    game::LivesHelper::SetTimeFunction([now] { return now; });
    game::HomeTop* bar = top();
    EXPECT_EQ(HeartTime(), game::TranslationHelper::Instance().GetTextValue("strFull"));
    EXPECT_FALSE(bar->HeartAdd->activeSelf());

    game::LivesHelper::RemoveLives();
    // Nothing tells the bar about the change; it has this one second to pick it up by itself.
    frames.Run(1.0);
    EXPECT_EQ(bar->HeartText->text(), "0");
    EXPECT_NE(HeartTime(), game::TranslationHelper::Instance().GetTextValue("strFull"));
    EXPECT_TRUE(bar->HeartAdd->activeSelf());
    EXPECT_TRUE(bar->HeartBtn->interactable());

    game::LivesHelper::ActivateUnlimitedLives(1.0);
    frames.Run(1.0);
    EXPECT_TRUE(bar->InfiniteHeart->activeSelf());
    EXPECT_FALSE(bar->HeartBtn->interactable());
    EXPECT_FALSE(bar->HeartAdd->activeSelf());
    // The text and the freshly computed time can be compared exactly only because the clock is
    // frozen.
    EXPECT_EQ(HeartTime(), game::LivesHelper::TimeLeftForUnlimitedLives());

    // The unlimited time runs out while the bar is up: it goes back to the count by itself.
    game::LivesHelper::RemoveUnlimitedLives();
    // The count was emptied earlier in the test, so without this refill the bar would go back to
    // "0" instead of the maximum.
    game::LivesHelper::Full();
    frames.Run(1.0);
    EXPECT_FALSE(bar->InfiniteHeart->activeSelf());
    EXPECT_EQ(bar->HeartText->text(), std::to_string(game::Constants::GetMaxmumLives()));
    EXPECT_EQ(HeartTime(), game::TranslationHelper::Instance().GetTextValue("strFull"));
}

TEST_F(HomeScreenTest, TheHomeScreenShowsTheMapTheTopBarAndTheTabs) {
    std::string error;
    ASSERT_TRUE(renderer().CreateHeadless(720, 1280, &error)) << error;
    frames.Step();
    KeepShot("home-map");
    // Takes y from the top, as read off a screenshot, and flips it for ScreenPixel, where y runs
    // up: 80 from the top becomes 1200.
    auto pixel = [&](float x, float yFromTop) { return renderer().ScreenPixel({x, 1280.f - yFromTop}); };
    // Green has to lead red and blue by more than 0.2, which leaves room for shading where an
    // exact colour would not.
    auto greenish = [](engine::Color c) { return c.g > 0.6f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; };
    // The Play button above the tab bar, in the primary green.
    EXPECT_TRUE(greenish(pixel(300.f, 1280.f - 234.f)));
    // The current level's node is green too, where the map puts it.
    ASSERT_TRUE(map()->curGuide);
    const engine::Vector2 node = ToScreen(map()->curGuide->transform()->position());
    EXPECT_TRUE(greenish(renderer().ScreenPixel({node.x + 20.f, node.y - 20.f})));
    // The heart of the top bar, in the lives' pink.
    const engine::Color heart = pixel(50.f, 80.f);
    EXPECT_GT(heart.r, 0.85f);
    EXPECT_LT(heart.g, 0.5f);
    // The selected map tab is lit; the night background behind the pages is dark.
    const engine::Color tab = pixel(290.f, 1170.f);
    EXPECT_GT(tab.b, 0.3f);
    const engine::Color sky = pixel(4.f, 640.f);
    EXPECT_LT(sky.r + sky.g + sky.b, 1.5f);

    // The shop page: the home's own shop view.
    home()->SetIndex(2);
    frames.Run(0.5);
    KeepShot("home-shop");
    engine::GameObject* shopPage = engine::GameObject::Find("HomePage/SafeArea/Pages/Content/Page_shop");
    ASSERT_NE(shopPage, nullptr);
    engine::Transform* view = shopPage->transform()->Find("Body/Scroll/Viewport/Content");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->gameObject()->GetComponent<game::Shop>(), nullptr);
    EXPECT_TRUE(view->gameObject()->GetComponent<game::Shop>()->isHome);
}

TEST_F(HomeScreenTest, TheLevelsOverlayShowsOnlyWithThePlayPage) {
    engine::GameObject* hud = engine::GameObject::Find(game::LevelHudTemplate::kCanvasName);
    ASSERT_NE(hud, nullptr);
    // The overlay is found although it is inactive, so a null result above would mean it was never
    // built.
    EXPECT_FALSE(hud->activeSelf());
    game::CanvasManager* canvas = game::LevelManager::Instance()->CurrentCanvasManager.get();
    ASSERT_NE(canvas, nullptr);
    canvas->ShowMainPage(false);
    EXPECT_TRUE(hud->activeSelf());
    canvas->ShowMainPage(true);
    EXPECT_FALSE(hud->activeSelf());
}

// On a notched screen the bars and the pages keep out of the notch, and the top bar runs up under it
// in its taller picture; elsewhere (the desktop) nothing moves.
class HomeSafeAreaTest : public HomeFixture {};

TEST_F(HomeSafeAreaTest, TheBarsAndPagesKeepOutOfANotchOnly) {
    for (const float shortBy : {0.f, 80.f}) {
        SCOPED_TRACE(shortBy);
        auto device = std::make_unique<testing_support::FakeScreenDevice>(renderer(), 720, 1280);
        device->safeAreaShortBy = shortBy;
        // The device is set before the scene is built, and each round builds the scene anew on its
        // own device.
        e().GetSystem<engine::Screen>().SetDevice(std::move(device));
        BuildHome();
        auto* safe =
            static_cast<engine::RectTransform*>(engine::GameObject::Find("HomePage/SafeArea")->transform());
        auto* bar = engine::GameObject::Find("HomePage/SafeArea/HomeTop/Bar")->GetComponent<engine::Image>();
        const float barHeight = static_cast<engine::RectTransform*>(bar->transform())->rect().height;
        if (shortBy == 0.f) {
            EXPECT_FLOAT_EQ(safe->rect().height, 1280.f);
            EXPECT_EQ(bar->sprite(), game::HomeSprites::Get(game::HomeSprites::kBar));
            EXPECT_FLOAT_EQ(barHeight, 150.f);
        } else {
            // 52 kept free at the top, 30 at the bottom.
            EXPECT_FLOAT_EQ(safe->rect().height, 1280.f - 82.f);
            // This is the safe area's bottom edge. At 30 with a height of 1198 its top is at 1228,
            // which leaves the 52 px free above.
            EXPECT_FLOAT_EQ(safe->anchoredPosition().y - safe->sizeDelta().y * safe->pivot().y, 30.f);
            EXPECT_EQ(bar->sprite(), game::HomeSprites::Get(game::HomeSprites::kBarLong));
            EXPECT_FLOAT_EQ(barHeight, 180.f);
        }
    }
}

}  // namespace
}  // namespace meta_tests
