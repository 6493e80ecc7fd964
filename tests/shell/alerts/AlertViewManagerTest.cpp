/*
 * Checks the short messages, or toasts, that AlertViewManager shows in the world through a camera
 * or on a canvas. The static ShowAlert and ShowUIAlert calls go to the manager in the scene, which
 * tracks running toasts by their text and hands them out through Current. The fixture sets up that
 * manager, a camera and a canvas page, and the tests advance time with the frame stepper to look
 * at size, movement, fading and removal. A last test renders both kinds headless and looks for
 * their pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/content/shell/AlertViewTemplate.h"
#include "game/content/shell/AlertViewUITemplate.h"
#include "game/shell/alerts/AlertViewCamera.h"
#include "game/shell/alerts/AlertViewManager.h"
#include "game/shell/alerts/AlertViewUI.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"

using namespace game;
using engine::GameObject;

namespace {

class AlertViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& e = frames.engine();
        // The 720 x 1280 screen has an aspect of 0.5625, which the expected sizes below are worked
        // out from.
        e.GetSystem<engine::Renderer>().SetScreenSize(720, 1280);
        AlertViewTemplate::Register(e);
        AlertViewUITemplate::Register(e);
        e.Build([&] {
            camera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
            // The orthographic size is half the view's height, so the view is 16 units high.
            camera->setOrthographicSize(8.f);
            manager = GameObject::Create("AlertViewManager")->AddComponent<AlertViewManager>();
            auto* canvasObject = GameObject::CreateUI("Canvas");
            canvasObject->AddComponent<engine::Canvas>();
            page = static_cast<engine::RectTransform*>(
                GameObject::CreateUI("Page", canvasObject->transform())->transform());
            page->setSizeDelta({720.f, 1280.f});
        });
    }
    // Counts through the common base class, so world and canvas toasts are both included.
    int Toasts() { return static_cast<int>(frames.engine().FindObjectsOfType<AlertView>().size()); }

    testing_support::FrameStepper frames;
    engine::Camera* camera = nullptr;
    AlertViewManager* manager = nullptr;
    engine::RectTransform* page = nullptr;
};

TEST_F(AlertViewManagerTest, SameTextTwiceFinishesTheFirstAtOnce) {
    AlertViewManager::ShowAlert("NoAds", camera, {0.f, 1.f, 0.f});
    frames.Run(1.0);
    // A Ref turns false once its object is destroyed, which lets the test ask about the toast
    // after it has gone; a raw pointer would dangle.
    engine::Ref<AlertView> first = manager->Current("NoAds");
    ASSERT_TRUE(first);

    AlertViewManager::ShowAlert("NoAds", camera, {0.f, 1.f, 0.f});
    engine::Ref<AlertView> second = manager->Current("NoAds");
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    // The replaced toast is removed by the next frame, not inside the ShowAlert call, so a step is
    // needed before counting.
    frames.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(Toasts(), 1);

    // The second toast is still there after about 2.4 s and gone after about 2.6 s. Its time
    // starts at its own showing, not at the first one's.
    frames.Run(2.4);
    EXPECT_TRUE(second);
    frames.Run(0.2);
    EXPECT_FALSE(second);
    EXPECT_EQ(manager->Current("NoAds"), nullptr);
}

TEST_F(AlertViewManagerTest, DifferentTextsShowSideBySide) {
    AlertViewManager::ShowAlert("a", camera, {});
    // Toasts are told apart by text alone, so a world toast and a canvas toast with different
    // texts do not end each other.
    AlertViewManager::ShowUIAlert(page, "b");
    frames.Run(1.0);
    EXPECT_EQ(Toasts(), 2);
    frames.Run(2.0);
    EXPECT_EQ(Toasts(), 0);
}

TEST_F(AlertViewManagerTest, WithoutAManagerNothingShows) {
    frames.engine().Destroy(manager->gameObject());
    // The step completes the destruction, so the static calls below find no manager and must do
    // nothing.
    frames.Step();
    AlertViewManager::ShowAlert("a", camera, {});
    AlertViewManager::ShowUIAlert(page, "b");
    EXPECT_EQ(Toasts(), 0);
}

TEST_F(AlertViewManagerTest, WorldToastRisesAndFadesAndIsSizedByTheCamera) {
    AlertViewManager::ShowAlert("Hello", camera, {0.f, 2.f, 0.f});
    auto* view = static_cast<AlertViewCamera*>(manager->Current("Hello"));
    ASSERT_NE(view, nullptr);
    // In portrait the width is 90% of the view's width: 16 x 0.5625 x 0.9 = 8.1 units, and the
    // font size 65% of that, about 5.27.
    const float w = 2.f * 8.f * (720.f / 1280.f) * 0.9f;
    EXPECT_NEAR(view->AlertText->width(), w, 1e-4f);
    EXPECT_NEAR(view->fontSize(), w * 0.65f, 1e-4f);
    // The toast starts at scale zero and grows to full size, so it is invisible until its first
    // frames have run.
    EXPECT_EQ(view->transform()->localScale().x, 0.f);

    frames.Run(1.5);
    EXPECT_NEAR(view->transform()->localScale().x, 1.f, 1e-4f);
    // The rise is 2% of the view's 16 units, which takes y from 2 to 2.32.
    EXPECT_NEAR(view->transform()->position().y, 2.f + 16.f * 0.02f, 1e-3f);
    EXPECT_NEAR(view->AlertText->color().a, 1.f, 0.05f);
    // By 2.4 s in all, shortly before the toast is removed, it must be nearly transparent.
    frames.Run(0.9);
    EXPECT_LT(view->AlertText->color().a, 0.2f);
}

TEST_F(AlertViewManagerTest, LandscapeWidthIgnoresTheAspect) {
    frames.engine().GetSystem<engine::Renderer>().SetScreenSize(1920, 1080);
    AlertViewManager::ShowAlert("Wide", camera, {});
    auto* view = static_cast<AlertViewCamera*>(manager->Current("Wide"));
    ASSERT_NE(view, nullptr);
    // In landscape a fixed 0.8 replaces the aspect: 16 x 0.8 x 0.9 = 11.52 units, where the real
    // aspect of about 1.78 would give 25.6.
    EXPECT_NEAR(view->AlertText->width(), 2.f * 8.f * 0.8f * 0.9f, 1e-4f);
}

TEST_F(AlertViewManagerTest, CanvasToastRisesByATwentiethOfItsRectangle) {
    AlertViewManager::ShowUIAlert(page, "Purchase Failed");
    auto* view = static_cast<AlertViewUI*>(manager->Current("Purchase Failed"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent(), page);
    // 720 x 0.07 is 50.4, and the font size is a whole number.
    EXPECT_EQ(view->AlertText->fontSize(), 50);  // 720 x 0.07
    EXPECT_EQ(view->AlertTextShadow->text(), "Purchase Failed");
    frames.Run(1.6);
    auto* rect = static_cast<engine::RectTransform*>(view->transform());
    // The parent page is 1280 high, so the toast ends 64 units above its start.
    EXPECT_NEAR(rect->anchoredPosition().y, 1280.f / 20.f, 0.5f);
    frames.Run(1.0);
    EXPECT_EQ(manager->Current("Purchase Failed"), nullptr);
}

TEST_F(AlertViewManagerTest, ToastGoneWithItsParentIsForgotten) {
    engine::GameObject* holder = nullptr;
    frames.engine().Build([&] {
        holder = GameObject::CreateUI("Holder", page);
        static_cast<engine::RectTransform*>(holder->transform())->setSizeDelta({400.f, 300.f});
    });
    AlertViewManager::ShowUIAlert(static_cast<engine::RectTransform*>(holder->transform()), "BoosterUseTips");
    engine::Ref<AlertView> first = manager->Current("BoosterUseTips");
    frames.Step();
    // The toast is a child of the holder and is destroyed with it, long before its own time is up.
    frames.engine().Destroy(holder);
    frames.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->Current("BoosterUseTips"), nullptr);

    AlertViewManager::ShowUIAlert(page, "BoosterUseTips");
    engine::Ref<AlertView> second = manager->Current("BoosterUseTips");
    ASSERT_TRUE(second);
    frames.Run(1.0);
    EXPECT_TRUE(second);
    // The entry left by the first toast must not finish or hide the new one with the same text, so
    // the second is still current a second later.
    EXPECT_EQ(manager->Current("BoosterUseTips"), second.get());
}

}  // namespace

namespace {

TEST(AlertViewLookTest, ToastsReadOverTheNightBackground) {
    testing_support::FrameStepper frames;
    auto& e = frames.engine();
    auto& renderer = e.GetSystem<engine::Renderer>();
    std::string error;
    ASSERT_TRUE(renderer.CreateHeadless(360, 640, &error)) << error;
    AlertViewTemplate::Register(e);
    AlertViewUITemplate::Register(e);
    engine::Camera* camera = nullptr;
    engine::RectTransform* page = nullptr;
    e.Build([&] {
        camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->setOrthographicSize(8.f);
        camera->setBackgroundColor(engine::Color::FromBytes(0x14, 0x1B, 0x33));
        GameObject::Create("AlertViewManager")->AddComponent<AlertViewManager>();
        auto* canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The canvas keeps working in 720 x 1280 units on the 360 x 640 screen, at half a pixel
        // per unit.
        canvasObject->AddComponent<engine::CanvasScaler>()->setReferenceResolution({720.f, 1280.f});
        page = static_cast<engine::RectTransform*>(canvasObject->transform());
    });
    frames.Step();  // the canvas is laid out by its first frame
    AlertViewManager::ShowAlert("Not enough coins", camera, {0.f, 3.f, 0.f});
    AlertViewManager::ShowUIAlert(page, "No video available");
    frames.Run(0.5);
    testing_support::KeepShot(renderer, "toasts");

    // Counts the pixel rows that hold at least one nearly white pixel; the break keeps a row from
    // counting twice. The background's strongest channel is 0x33, about 0.2, so it cannot pass the
    // 0.9 limit.
    auto brightRows = [&](int fromY, int toY) {
        int rows = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < 360; ++x) {
                const engine::Color c = renderer.PixelAt(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    // The world toast near y = 3 (upper part), the canvas toast around the middle.
    EXPECT_GT(brightRows(150, 250), 5);
    // The view's 16 units cover 640 rows, 40 to a unit. The world toast at y = 3 therefore lies
    // 120 rows above the middle row 320, near row 200, while the canvas toast starts at the middle
    // and rises a little.
    EXPECT_GT(brightRows(270, 340), 5);
    // Nothing is shown this far down, which proves that the bright rows come from the toasts.
    EXPECT_EQ(brightRows(500, 640), 0);
}

}  // namespace
