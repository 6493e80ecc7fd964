/*
 * Draws a real toast without a window and judges it by reading pixels back. The fixture fills the
 * screen with a red dialog canvas, so red means the dialog shows through and another colour means
 * something was drawn over it. The test checks the panel's place, then the text if fonts are
 * available, and last that the toast goes away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/content/framework/ToastMessageTemplate.h"
#include "game/framework/ui/ToastMessageUtils.h"
#include "tests/support/FrameStepper.h"

using namespace game;
using engine::Color;
using engine::GameObject;

namespace {

// The margins allow for small rounding in the colour read back, while white or a dark panel still
// fails.
bool Reddish(Color c) {
    return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}

// The real template on a 720x1280 headless screen, above a full-screen red dialog canvas.
class ToastMessageTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = &frames.engine().GetSystem<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->CreateHeadless(720, 1280, &error)) << error;
        ToastMessageTemplate::Register(frames.engine());

        GameObject* dialog = GameObject::CreateUI("Dialog");
        dialog->AddComponent<engine::Canvas>()->setSortingOrder(100);
        dialog->AddComponent<engine::CanvasScaler>();
        GameObject* cover = GameObject::CreateUI("Cover", dialog->transform());
        auto* rect = static_cast<engine::RectTransform*>(cover->transform());
        // Anchors at opposite corners with no extra size make the cover stretch over the whole
        // canvas.
        rect->setAnchors({0.f, 0.f}, {1.f, 1.f});
        rect->setSizeDelta({0.f, 0.f});
        cover->AddComponent<engine::Image>()->setColor(Color::red());
    }

    testing_support::FrameStepper frames;
    engine::Renderer* renderer = nullptr;
};

TEST_F(ToastMessageTemplateTest, TheToastDrawsOverDialogsAtTheChosenEdge) {
    ASSERT_NE(ToastMessageUtils::ShowMessage("Level file missing", ToastMessageUtils::Position::bottom, 1.f),
              nullptr);
    frames.Step();
    // Pixel rows count from the top: the panel's centre is 100 units above the bottom edge.
    EXPECT_FALSE(Reddish(renderer->PixelAt(60, 1180)));
    EXPECT_TRUE(Reddish(renderer->PixelAt(360, 640)));
    // Row 100 mirrors row 1180, so a toast placed at the top edge would be caught here.
    EXPECT_TRUE(Reddish(renderer->PixelAt(360, 100)));

    // The checks above need no glyphs, so they run even without fonts. The skip ends the test
    // here, unless the environment demands that everything runs.
    if (!renderer->fonts().Available()) {
        if (const char* all = std::getenv("PROJECT_REQUIRE_ALL"); all && std::string(all) == "1") {
            FAIL() << "the DejaVu fonts are missing; scripts/setup installs fonts-dejavu-core";
        }
        GTEST_SKIP() << "fonts missing";
    }
    int bright = 0;
    for (int y = 1140; y < 1220; ++y) {
        for (int x = 60; x < 660; ++x) {
            const Color c = renderer->PixelAt(x, y);
            // All three channels must be high, so the red cover can never count as text.
            bright += c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
        }
    }
    EXPECT_GT(bright, 100) << "the message is drawn in white on the panel";

    // 1.1 seconds outlasts the one second asked for, so the dialog's red must be back where the
    // panel was.
    frames.Run(1.1);
    EXPECT_TRUE(Reddish(renderer->PixelAt(60, 1180)));
}

}  // namespace
