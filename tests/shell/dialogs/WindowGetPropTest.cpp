/*
 * Checks the item popup that DialogManager::ShowGetProp opens: its picture, its count texts, its
 * timeline and the action run at its end. SetUp registers the templates, builds a page and the
 * item pictures, and creates the dialog layer from its template. The tests count the popups under
 * the manager's full-screen node and move time on with the frame stepper, so the run lengths are
 * chosen to land between known steps of the animation. A change to the popup's timings means going
 * through these lengths again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapePainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/GetPropTemplate.h"
#include "game/content/windows/WindowLook.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/dialogs/WindowGetProp.h"
#include "game/shell/resources/GameImageResource.h"
#include "tests/support/DialogTestTools.h"
#include "tests/support/FrameStepper.h"

using namespace game;

namespace {

// The dialog layer over a plain night page, with the item pictures the popup reads; the hammer's
// picture is 436 x 218 and the tnt's a square of 109, so the fit scale shows.
class WindowGetPropTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& e = frames.engine();
        std::string error;
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        // Both templates must be registered before the block below, which creates the layer by
        // name.
        DialogLayerTemplate::Register(e);
        GetPropTemplate::Register(e);
        e.Build([&] {
            engine::GameObject* page = engine::GameObject::CreateUI("Page");
            page->AddComponent<engine::Canvas>();
            page->AddComponent<engine::CanvasScaler>()->setReferenceResolution({720.f, 1280.f});
            auto* back = page->AddComponent<engine::Image>();
            back->setColor(engine::Color{0.08f, 0.11f, 0.2f, 1.f});
            images = engine::GameObject::Create("LevelManager")->AddComponent<GameImageResource>();
            WindowLook::FillInventorySprites(*images);
            // These two entries are set after the general fill so that the test's own sizes stand.
            // The sides 436 and 109 lead to the scales 0.5 and 2 checked below.
            images->InventorySprites[6] =
                engine::ShapePainter::RoundedRectSprite(436, 218, 20.f, engine::Color{0.9f, 0.5f, 0.2f, 1.f});
            images->InventorySprites[3] =
                engine::ShapePainter::RoundedRectSprite(109, 109, 10.f, engine::Color{0.9f, 0.2f, 0.2f, 1.f});
            // Kept in the fixture so that tests can compare the popup's sprite with this same
            // pointer.
            coins = WindowLook::CoinSprite();
            images->DiamondSprite.assign(3, coins);
            manager = e.Instantiate(DialogLayerTemplate::kName)->GetComponent<DialogManager>();
            manager->CurrentAnimationQueueManager =
                engine::GameObject::Create("AnimationQueue")->AddComponent<AnimationQueueManager>();
        });
        frames.Step();
    }

    // Looks only at the direct children of FullScreen and skips those without a WindowGetProp. The
    // pointers are good only until the popup is destroyed, so the tests ask again after running
    // frames.
    std::vector<WindowGetProp*> Popups() const {
        std::vector<WindowGetProp*> found;
        for (int i = 0; i < manager->FullScreen->childCount(); ++i) {
            if (auto* p = manager->FullScreen->GetChild(i)->gameObject()->GetComponent<WindowGetProp>()) {
                found.push_back(p);
            }
        }
        return found;
    }

    testing_support::FrameStepper frames;
    DialogManager* manager = nullptr;
    GameImageResource* images = nullptr;
    engine::SpritePtr coins;
};

TEST_F(WindowGetPropTest, ThePictureFitsItsLongerSideAndTheCountReadsPlusN) {
    struct Case {
        InventoryItemType type;
        int count;
        float scale;
        const char* text;
    };
    // The longer side is brought to 218: 436 x 0.5 for the hammer, 109 x 2 for the tnt, and 218
    // divided by the sprite's width for the coin. A count of 0 still reads +0 and is not hidden.
    for (const Case& c :
         {Case{InventoryItemType::Hammer, 3, 0.5f, "+3"}, Case{InventoryItemType::Tnt, 0, 2.f, "+0"},
          Case{InventoryItemType::Coin, 250, 218.f / WindowLook::CoinSprite()->rect().width, "+250"}}) {
        manager->ShowGetProp(c.type, c.count);
        // Long enough for the opening to settle, so the scale and the mask's alpha are read at
        // their final values.
        frames.Run(0.6);
        ASSERT_EQ(Popups().size(), 1u);
        WindowGetProp* popup = Popups()[0];
        EXPECT_NEAR(popup->Prop->transform()->localScale().x, c.scale, 1e-3f) << static_cast<int>(c.type);
        EXPECT_EQ(popup->Count->text(), c.text);
        EXPECT_EQ(popup->BagCount->text(), c.text);
        const engine::SpritePtr expected =
            c.type == InventoryItemType::Coin ? coins : images->GetInventorySpriteByType(c.type);
        EXPECT_EQ(popup->Prop->sprite(), expected);
        EXPECT_NEAR(popup->Mask->color().a, 0.6f, 1e-3f);
        // Brings the total to 3.1 s, past the end of the timeline, so the next row starts with no
        // popup and the size check of 1 holds again.
        frames.Run(2.5);
        EXPECT_TRUE(Popups().empty());
    }
}

TEST_F(WindowGetPropTest, TwoPopupsRunTheirOwnTimelinesAndCloseActionsOnceAfterTheyAreGone) {
    std::vector<std::string> closed;
    engine::Ref<WindowGetProp> first;
    manager->ShowGetProp(InventoryItemType::Hammer, 1, [&] { closed.push_back("first"); });
    // The popup is already a child of FullScreen when ShowGetProp returns, so no frame is needed
    // before taking it. The Ref later shows whether it was destroyed.
    first = Popups()[0];
    frames.Run(0.5);
    manager->ShowGetProp(InventoryItemType::Tnt, 2, [&] {
        closed.push_back("second");
        // Only two popups were opened, so the one still counted here is the second itself.
        EXPECT_EQ(Popups().size(), 1u);  // the first is gone already
    });
    EXPECT_EQ(Popups().size(), 2u);

    // The first's timeline is about 2.5 s; the second started half a second later.
    frames.Run(1.8);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(first->Bag->gameObject()->activeSelf());
    // At 2.7 s the first is past its 2.5 s, while the second is only 2.2 s old and must not have
    // run its action.
    frames.Run(0.4);
    EXPECT_EQ(closed, std::vector<std::string>{"first"});
    // One more frame passes before the Ref is checked, so the check does not depend on the object
    // going away in the same frame as its action.
    frames.Step();
    EXPECT_FALSE(first);
    // At about 3.3 s the second, opened at 0.5 s, is past its own end at about 3.0 s.
    frames.Run(0.6);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    // The extra second would show an action that runs twice.
    frames.Run(1.0);
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(WindowGetPropTest, TheSpriteFormShowsNoCountAndTheShortFlyOut) {
    manager->ShowGetProp(coins);
    // The 0.25 s pop is over and the hold has begun, so the scale is at rest. This form keeps the
    // picture at scale 1 instead of fitting it to 218.
    frames.Run(0.3);
    ASSERT_EQ(Popups().size(), 1u);
    WindowGetProp* popup = Popups()[0];
    EXPECT_FALSE(popup->Count);
    EXPECT_TRUE(popup->BagLight->activeSelf());
    EXPECT_EQ(popup->Prop->sprite(), coins);
    EXPECT_NEAR(popup->Prop->transform()->localScale().x, 1.f, 1e-3f);
    // 0.25 s pop, 0.75 s hold, 0.25 s bag, 0.5 s flight, 0.25 s exit.
    frames.Run(1.9);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(WindowGetPropTest, AMissingTemplateStillRunsTheCloseActionSoTheCallerGoesOn) {
    manager->GetPropPrefab = "NoSuchPopup";
    int closed = 0;
    // No frame is run before the check, so the action has to be called inside ShowGetProp itself.
    // A caller that waits for the popup to close would otherwise never continue.
    manager->ShowGetProp(InventoryItemType::Hammer, 1, [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(WindowGetPropTest, Screenshot) {
    manager->ShowGetProp(InventoryItemType::Coin, 120);
    // At 0.9 s the popup is still up, as its timeline lasts about 2.5 s.
    frames.Run(0.9);
    auto& renderer = frames.engine().GetSystem<engine::Renderer>();
    // The dark mask covers the page, the picture stands in the middle.
    const engine::Color corner = renderer.PixelAt(20, 20);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.6f);
    testing_support::KeepShot(renderer, "item_reward_popup");
}

}  // namespace
