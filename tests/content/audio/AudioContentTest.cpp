/*
 * Checks the synthesised sounds in two ways. The first test fills a bare library and looks at each
 * effect clip for length, a name of its own and audible samples. The second instantiates the
 * registered template, so that a live manager exists, then loads the songs by path and compares
 * them with freshly made ones. Both rely on clips being lazy: whether a clip has been made must be
 * checked before its samples are read.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/content/audio/AudioContent.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/AudioManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

namespace {

TEST(AudioContentTest, EveryLibraryFieldAndListGetsAShortClipOfItsOwn) {
    testing_support::FrameStepper frames;
    auto* library = engine::GameObject::Create("lib")->AddComponent<game::AudioLibrary>();
    game::AudioContent::Fill(*library);
    // Nothing is synthesised until a clip is asked for.
    EXPECT_FALSE(library->UiClickClip->made());
    EXPECT_FALSE(library->StarChesCollect[2]->made());
    std::set<std::string> names;
    for (auto field : game::AudioLibrary::FieldNames()) {
        const auto& clip = *library->Field(field);
        ASSERT_NE(clip, nullptr) << field;
        EXPECT_GT(clip->length(), 0.02f) << field;
        EXPECT_LT(clip->length(), 2.5f) << field;
        names.insert(clip->name());
    }
    // The set drops repeated names, so two fields sharing one clip name would leave it smaller
    // than the field list.
    EXPECT_EQ(names.size(), game::AudioLibrary::FieldNames().size());
    EXPECT_EQ(library->ClassicExplodeClip.size(), 3u);
    EXPECT_EQ(library->StarChesCollect.size(), 3u);
    // Synthesised when first asked, and not silent.
    const auto& samples = library->UiClickClip->samples();
    // A second clip made from the same name must match sample for sample, so the synthesis has to
    // be repeatable.
    EXPECT_EQ(samples, game::AudioContent::MakeClip("UiClickClip")->samples());
    // Samples are signed 16-bit, so 1000 is about 3% of the 32767 peak: low, but well above
    // silence.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return s > 1000; }));
}

TEST(AudioContentTest, TheTemplateHoldsAWiredManagerAndTheSongsLoadByPath) {
    testing_support::FrameStepper frames;
    testing_support::TempDir dir;  // the mute switches are read from the store there
    // Set before the template is instantiated, so that the manager reads this folder and not one
    // left by another test.
    game::Constants::SetPersistentDataPath(dir.path().string());
    game::AudioContent::Register(frames.engine());
    engine::GameObject* root = frames.engine().Instantiate(game::AudioContent::kTemplate);
    ASSERT_NE(root, nullptr);
    frames.Step();
    auto* manager = game::AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->CurrentMusicSource);
    EXPECT_TRUE(manager->CurrentFxSource);
    for (const char* song : {"map1", "gameplay1", "gameplay2", "gameplay3"}) {
        auto clip = frames.engine().GetSystem<engine::AudioResources>().Load(std::string("Musics/") + song);
        ASSERT_NE(clip, nullptr) << song;
        EXPECT_GT(clip->length(), 4.f);
        EXPECT_LT(clip->length(), 10.f);
        // Its length is known before it is made, and is the length of what is made.
        EXPECT_FALSE(clip->made()) << song;
        EXPECT_EQ(clip->sampleFrames(), game::AudioContent::MakeSong(song)->sampleFrames()) << song;
        // Kept last, because reading the samples makes the clip and the made() check above would
        // then fail.
        EXPECT_EQ(clip->samples(), game::AudioContent::MakeSong(song)->samples()) << song;
    }
    EXPECT_EQ(manager->CurrentMusicSource->clip()->name(), "map1");  // the home page's song plays
}

}  // namespace
