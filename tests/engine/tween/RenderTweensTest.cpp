/*
 * Checks tweens that drive colour, alpha, fill amount and volume on components instead of
 * transforms. One test runs seven together and expects exact end values; the other takes the
 * target away mid-run and then passes a null one. Problems show up in the fixture's errors list.
 */
#include <cstdlib>
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/RenderTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tween_test::TweenTest;

TEST_F(TweenTest, DrawnAndHeardTweensEndExactlyAndKeepTheOtherChannels) {
    // Must come before the audio source is made, so SDL needs no sound device; the 0 keeps a
    // driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto* sprite = Make("sprite")->AddComponent<SpriteRenderer>();
    sprite->setColor(engine::Color(0.1f, 0.2f, 0.3f, 0.f));
    auto* mesh = Make("mesh")->AddComponent<TextMesh>();
    auto* image = MakeUI("image")->AddComponent<Image>();
    image->setFillAmount(0.1f);
    auto* text = MakeUI("text")->AddComponent<Text>();
    auto* group = MakeUI("group")->AddComponent<CanvasGroup>();
    auto* source = Make("music")->AddComponent<AudioSource>();
    source->setVolume(0.5f);

    RenderTweens::Fade(sprite, 0.7f, 0.38f).SetEase(Ease::InOutSine);
    RenderTweens::Color(mesh, engine::Color(0.3f, 0.6f, 0.9f, 0.8f), 0.5f);
    RenderTweens::Fade(image, 0.75f, 0.15f);
    // Runs beside the fade on the same image; neither may stop or overwrite the other.
    RenderTweens::FillAmount(image, 0.7f, 0.5f);
    RenderTweens::Color(text, engine::Color(1.f, 0.9f, 0.1f, 1.f), 0.5f);
    RenderTweens::Fade(group, 0.f, 0.25f).SetEase(Ease::OutExpo);
    RenderTweens::Fade(source, 0.f, 0.4f);
    Run(0.6);
    // Red, green and blue must come through the fade untouched; only alpha moves, from 0 to 0.7.
    EXPECT_EQ(sprite->color(), engine::Color(0.1f, 0.2f, 0.3f, 0.7f));
    EXPECT_EQ(mesh->color(), engine::Color(0.3f, 0.6f, 0.9f, 0.8f));
    EXPECT_EQ(image->color(), engine::Color::white().WithAlpha(0.75f));
    EXPECT_EQ(image->fillAmount(), 0.7f);
    EXPECT_EQ(text->color(), engine::Color(1.f, 0.9f, 0.1f, 1.f));
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(source->volume(), 0.f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, FadeOfADestroyedSpriteStopsAndMissingComponentsAreReported) {
    GameObject* g = Make("sprite");
    auto* sprite = g->AddComponent<SpriteRenderer>();
    int completes = 0;
    RenderTweens::Fade(sprite, 0.f, 1.f).OnComplete([&] { ++completes; });
    Run(0.2);
    frames.engine().DestroyImmediate(g);
    // Well past the fade's 1 s: a tween that had survived its sprite would have completed by now.
    Run(1.0);
    EXPECT_EQ(completes, 0);
    // The cast picks the overload, since a bare nullptr would fit several.
    EXPECT_FALSE(RenderTweens::Fade(static_cast<CanvasGroup*>(nullptr), 0.f, 1.f).valid());
    EXPECT_EQ(errors.size(), 1u);
}
