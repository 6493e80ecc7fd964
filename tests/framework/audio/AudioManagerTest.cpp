/*
 * Runs AudioManager against a mixer that records each started voice instead of making sound. The
 * fixture fills an AudioLibrary with silent clips whose names and lengths are known; a test then
 * requests tags, songs or stingers, advances frames and compares the names recorded since its last
 * look. Requests go through static calls and are played as frames pass, so a frame has to be
 * stepped before a result shows. Mute settings, page hook and static manager state outlive a
 * single test, which is why they are set and put back with care.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/Constants.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/tasks/TaskManager.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingMixer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"

using game::AudioManager;
using game::AudioTag;
using game::DataStoreKey;
using game::PlayMode;
using Voice = testing_support::RecordingMixer::Voice;

namespace {

// At 1000 samples a second, 0.5 s is 500 zero samples. The length matters as much as the name:
// repeat filtering, blocking and the wait after a stinger are timed against it.
std::shared_ptr<engine::AudioClip> Silence(const std::string& name, float seconds) {
    const int rate = 1000;
    return std::make_shared<engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)), rate, 1);
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Leaves the manager out, so that a test can store settings before it exists or do without it.
    // The mute keys are removed first, since a value left in the data service would silence the
    // test.
    void SetUp() override {
        game::Constants::SetPersistentDataPath(dir.path().string());
        game::Services::GetDataService().Remove(DataStoreKey::MuteSound);
        game::Services::GetDataService().Remove(DataStoreKey::MuteMusic);
        // Reads playPage at each call, so a test switches pages by changing the field. It holds
        // this and must be unbound in TearDown.
        game::LevelPlayHooks::BindPlayPageShown([this] { return playPage; });
        frames.engine().GetSystem<engine::AudioSystem>().SetMixer(
            std::make_unique<testing_support::RecordingMixer>(voices));
        auto& songs = frames.engine().GetSystem<engine::AudioResources>();
        for (const char* name : {"map1", "gameplay1"}) {
            // The loader runs after this loop has moved on, so it keeps its own copy of the name.
            // Registering alone loads nothing here; the clip is made when the loader is called.
            const std::string n = name;
            songs.Register(std::string("Musics/") + n, [n] { return Silence(n, 4.f); });
        }
        frames.Step();
        game::TaskManager::Prepare();
    }
    void TearDown() override {
        game::LevelPlayHooks::BindPlayPageShown(nullptr);
        game::Services::GetDataService().Remove(DataStoreKey::MuteSound);
        game::Services::GetDataService().Remove(DataStoreKey::MuteMusic);
    }
    void Create() {
        // The library and both sources exist before the manager is added. List clips that are not
        // filled here, such as those for StarChestOpen1, stay empty, and a test counts on that.
        frames.engine().Build([this] {
            engine::GameObject* root = engine::GameObject::Create("AudioManager");
            library = root->AddComponent<game::AudioLibrary>();
            library->UiLifeFillClip = Silence("lifefill", 0.5f);
            library->WarningClip = Silence("warning", 0.5f);
            library->UiClickClip = Silence("click", 0.1f);
            library->PowerUseClip = Silence("poweruse", 0.1f);
            library->ComboBombBombClip = Silence("combo", 2.f);
            library->StingerLevelFailedClip = Silence("failed", 1.f);
            library->StingerLevelCompleteClip = Silence("complete", 2.f);
            // The order matters: the rotation tests expect explode0, explode1, explode2 and then
            // explode0 again.
            for (const char* n : {"explode0", "explode1", "explode2"}) {
                library->ClassicExplodeClip.push_back(Silence(n, 0.1f));
            }
            music =
                engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
            fx = engine::GameObject::Create("Fx", root->transform())->AddComponent<engine::AudioSource>();
            manager = root->AddComponent<AudioManager>();
            manager->CurrentMusicSource = music;
            manager->CurrentFxSource = fx;
        });
    }
    // Clip names started since the last call, effects and songs alike.
    std::vector<std::string> Played() {
        // Moves seen to the end, so each voice is reported once. Calling it and dropping the
        // result clears what came before, such as the song that starts after creation.
        std::vector<std::string> out;
        for (std::size_t i = seen; i < voices.size(); ++i) {
            out.push_back(voices[i].clip);
        }
        seen = voices.size();
        return out;
    }
    const Voice* LastOf(const std::string& clip) const {
        // Searches from the newest voice back, as a song may have been started more than once. The
        // pointer goes into voices and is good until the next voice is added; it is null when the
        // clip was not started.
        for (auto it = voices.rbegin(); it != voices.rend(); ++it) {
            if (it->clip == clip) {
                return &*it;
            }
        }
        return nullptr;
    }

    testing_support::TempDir dir;
    // Before the engine: its mixer writes here until the engine has gone.
    std::vector<Voice> voices;
    testing_support::FrameStepper frames;
    std::size_t seen = 0;
    bool playPage = false;
    game::AudioLibrary* library = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* fx = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, PlayModesFilterRepeatsOverFramesAndTime) {
    Create();
    frames.Step();
    Played();
    // Three requests in one frame give a single lifefill, while Multiple lets both clicks through.
    // Single goes by the clip's length: warning is refused one frame later and accepted once its
    // 0.5 s have passed.
    for (int i = 0; i < 3; ++i) {
        AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Frame);
    }
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    AudioManager::Play(AudioTag::Warning, PlayMode::Single);  // the first of the run is not a repeat
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"lifefill", "click", "click", "warning"}));

    AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Frame);
    AudioManager::Play(AudioTag::Warning, PlayMode::Single);  // within its 0.5 s
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"lifefill"}));
    frames.Run(0.5);
    AudioManager::Play(AudioTag::Warning, PlayMode::Single);
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"warning"}));
}

TEST_F(AudioManagerTest, RequestsPlayTogetherAtTheEndOfTheirFrame) {
    Create();
    frames.Step();
    Played();
    AudioManager::Play(AudioTag::UiClick);
    EXPECT_TRUE(Played().empty());
    frames.Step();
    ASSERT_EQ(voices.back().clip, "click");
    // The effect belongs to the frame that was just stepped: requested between frames, it starts
    // in the next one and not a frame later.
    EXPECT_EQ(voices.back().frame, frames.engine().time().frameCount());
}

TEST_F(AudioManagerTest, PlayAudioLaterWaitsItsGameTime) {
    Create();
    frames.Step();
    Played();
    AudioManager::PlayAudioLater(AudioTag::PowerUse, 0.5f, PlayMode::Frame);
    // Checks both sides of the 0.5 s delay, at about 0.45 and 0.55, which leaves room for whole
    // frames.
    frames.Run(0.45);
    EXPECT_TRUE(Played().empty());
    frames.Run(0.1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"poweruse"}));
}

TEST_F(AudioManagerTest, BlockingEffectSilencesClassicExplodeWhileItPlays) {
    Create();
    frames.Step();
    Played();
    AudioManager::Play(AudioTag::ComboBombBomb, PlayMode::Frame);
    // Takes explode0 from the rotation although combo, 2 s long, blocks it even within the same
    // frame. The request after 1.5 s uses up explode1 in the same way, so the one after about 2.1
    // s plays explode2.
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Multiple);
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"combo"}));
    frames.Run(1.5);
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Multiple);
    frames.Step();
    EXPECT_TRUE(Played().empty());
    frames.Run(0.6);
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Multiple);
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"explode2"}));  // the rotation went on while silent
}

TEST_F(AudioManagerTest, ClassicExplodeCyclesItsListEvenForDroppedRequests) {
    Create();
    frames.Step();
    Played();
    // The four requests draw explode0, explode1, explode2 and explode0. The second is dropped as a
    // repeat in its frame, which is why explode1 is missing from the result.
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Frame);
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Frame);  // dropped, still moves on
    frames.Step();
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Frame);
    frames.Step();
    AudioManager::Play(AudioTag::ClassicExplode, PlayMode::Frame);
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"explode0", "explode2", "explode0"}));
}

TEST_F(AudioManagerTest, TagsTakeTheirClipsWithTheExceptions) {
    Create();
    // Asks for the clip without playing it. This tag shares the clip of UiLifeFill; the next three
    // show that a missing clip gives null and not an error.
    EXPECT_EQ(manager->ChooseAudioClip(AudioTag::ChestCardLand)->name(), "lifefill");
    EXPECT_EQ(manager->ChooseAudioClip(AudioTag::ItemBalloon), nullptr);  // a tag with no clip
    EXPECT_EQ(manager->ChooseAudioClip(AudioTag::None), nullptr);
    EXPECT_EQ(manager->ChooseAudioClip(AudioTag::StarChestOpen1), nullptr);  // the list is empty
    EXPECT_TRUE(AudioManager::IsBlocking(AudioTag::ComboBombBomb));
    EXPECT_FALSE(AudioManager::IsBlocking(AudioTag::Bomb));
}

TEST_F(AudioManagerTest, MutedEffectsQueueNothingButAnEarlierRequestStillPlays) {
    Create();
    frames.Step();
    Played();
    AudioManager::Play(AudioTag::UiClick);
    // The setting is stored first and ToggleSound called after it, so the manager takes up the
    // stored value. The click was queued before that and is not withdrawn; the warning comes too
    // late to be queued.
    game::Services::GetDataService().SetValue(DataStoreKey::MuteSound, true);
    AudioManager::ToggleSound();
    AudioManager::Play(AudioTag::Warning);
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"click"}));
}

TEST_F(AudioManagerTest, StoredMuteSettingsHoldFromCreation) {
    // Stored before Create and with no toggle call afterwards, so the manager has to read both
    // values by itself. The empty voices list also shows that no song was started.
    game::Services::GetDataService().SetValue(DataStoreKey::MuteSound, true);
    game::Services::GetDataService().SetValue(DataStoreKey::MuteMusic, true);
    Create();
    frames.Step();
    AudioManager::Play(AudioTag::UiClick);
    frames.Step();
    EXPECT_TRUE(voices.empty());
    EXPECT_FALSE(AudioManager::MusicEnabled());
}

TEST_F(AudioManagerTest, PageSwitchFadesTheSongOutAndStartsTheOtherAtHalfVolume) {
    Create();
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"map1"}));
    EXPECT_TRUE(voices.back().loop);
    // Changing the page does nothing until PlaySong is called. At 0.2 s the old song is still
    // fading below 0.5 and nothing new has begun; by 0.45 s the other song runs at the full 0.5.
    playPage = true;
    AudioManager::PlaySong();
    frames.Run(0.2);
    EXPECT_LT(music->volume(), 0.5f);
    EXPECT_TRUE(Played().empty());
    frames.Run(0.25);
    EXPECT_EQ(Played(), (std::vector<std::string>{"gameplay1"}));
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_TRUE(LastOf("map1")->stopped);
}

TEST_F(AudioManagerTest, TwoSwitchesWithinAFadeLeaveNoFadeOnTheNewSong) {
    Create();
    frames.Step();
    Played();
    playPage = true;
    AudioManager::PlaySong();
    frames.Run(0.2);
    // Falls within the first fade, before gameplay1 has started, so that song must not appear at
    // all. A fade left over from the first switch would pull the volume of map1 below 0.5 during
    // the next second.
    playPage = false;
    AudioManager::PlaySong();
    frames.Run(1.0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"map1"}));  // only the song asked for last
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, MusicOffFadesOutAndUnloadsOnTurnsTheShownPageSongOn) {
    Create();
    frames.Step();
    Played();
    game::Services::GetDataService().SetValue(DataStoreKey::MuteMusic, true);
    AudioManager::ToggleMusic();
    frames.Run(0.5);
    // After the fade the source must let go of the clip and the resource must be unloaded, so that
    // turning music on again loads map1 anew.
    EXPECT_EQ(music->clip(), nullptr);
    EXPECT_FALSE(frames.engine().GetSystem<engine::AudioResources>().IsLoaded("Musics/map1"));
    game::Services::GetDataService().SetValue(DataStoreKey::MuteMusic, false);
    AudioManager::ToggleMusic();
    frames.Step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"map1"}));
}

TEST_F(AudioManagerTest, StingerPlaysAfterAFastFadeAndMayRestartTheSong) {
    Create();
    frames.Step();
    Played();
    // The song is faded first: the stinger is not there at 0.2 s but is by 0.3 s. With false no
    // song follows, even long after the 1 s clip has ended.
    AudioManager::PlayStinger(game::Stingers::StingerLevelFailed, false);
    frames.Run(0.2);
    EXPECT_TRUE(Played().empty());
    frames.Run(0.1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"failed"}));
    frames.Run(3.0);
    EXPECT_TRUE(Played().empty());  // no song until the next page switch

    AudioManager::PlaySong();
    frames.Step();
    Played();
    AudioManager::PlayStinger(game::Stingers::StingerLevelComplete, true);
    frames.Run(0.3);
    ASSERT_EQ(Played(), (std::vector<std::string>{"complete"}));
    // Recorded start of the stinger, used to measure the gap to the song. That gap should equal
    // the 2 s length of the complete clip, give or take a few frames.
    const double stinger = voices.back().time;
    frames.Run(2.2);
    ASSERT_EQ(Played(), (std::vector<std::string>{"map1"}));
    EXPECT_NEAR(voices.back().time - stinger, 2.0, 0.06);
}

TEST_F(AudioManagerTest, StingerWithEffectsOffLeavesTheSongPlaying) {
    Create();
    frames.Step();
    Played();
    // A static flag that other tests would inherit, hence the reset at the end. With it off the
    // stinger is skipped as a whole, so the song is not faded either, although a restart was asked
    // for.
    AudioManager::FxEnabled = false;
    AudioManager::PlayStinger(game::Stingers::StingerLevelFailed, true);
    frames.Run(1.0);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(music->isPlaying());
    AudioManager::FxEnabled = true;
}

TEST_F(AudioManagerTest, SongCounterCyclesThroughTheGameplaySongs) {
    Create();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The first increase gives 0 and the fourth wraps from 2 back to 0, so the counter moves
        // through three songs.
        AudioManager::IncreaseSongCounter();
        seen.push_back(AudioManager::SongCounter());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(AudioManagerTest, WithoutAManagerNothingPlaysAndStopSongStillRunsItsFollowUp) {
    bool ran = false;
    AudioManager::Play(AudioTag::UiClick);
    // No Create here, so there is no manager and no song to stop. The callback must still run by
    // the end of the next frame, as callers may hang their next step on it; Play just does
    // nothing.
    AudioManager::StopSong([&] { ran = true; }, false);
    frames.Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(voices.empty());
}

// A silent mono WAV of a tenth of a second.
void WriteWav(const std::filesystem::path& path) {
    testing_support::WriteWav(path, std::vector<std::int16_t>(4410, 0), 1);
}

TEST_F(AudioManagerTest, DownloadedClipsLoadOverLaterFramesByTagFolder) {
    namespace fs = std::filesystem;
    // Kept to be put back at the end, because the data folder is static and this one is deleted
    // with the test.
    const fs::path before = game::LogManager::DataFolder();
    game::LogManager::SetDataFolder(dir.path());
    AudioManager::ProcessDownloadedAudioFiles();
    EXPECT_EQ(AudioManager::LoadAudioTask, nullptr) << "no temp_audio folder: nothing to load";

    // Folders below temp_audio are named after tags. Of the five files written here two become
    // clips: broken.ogg holds no sound, skipped.wav lacks the .ogg part, and NoSuchTag matches no
    // tag.
    const fs::path click = dir.path() / "temp_audio" / "UiClick";
    fs::create_directories(click);
    fs::create_directories(dir.path() / "temp_audio" / "NoSuchTag");
    WriteWav(click / "a.ogg.wav");
    WriteWav(click / "b.ogg.wav");
    std::ofstream(click / "broken.ogg") << "not a sound";
    WriteWav(click / "skipped.wav");
    WriteWav(dir.path() / "temp_audio" / "NoSuchTag" / "c.ogg.wav");
    // An entry from an earlier load. It is still there right after the call and has to be gone at
    // the end, because loading rebuilds the map instead of adding to it.
    AudioManager::DownloadedAudioFiles[AudioTag::Warning] = {Silence("old", 0.1f)};

    AudioManager::ProcessDownloadedAudioFiles();
    ASSERT_NE(AudioManager::LoadAudioTask, nullptr);
    EXPECT_EQ(AudioManager::DownloadedAudioFiles.size(), 1u) << "nothing happens in the frame of the call";
    std::size_t loaded = 0;
    for (int i = 0; i < 6; ++i) {
        frames.Step();
        // Reading through operator[] adds an empty UiClick entry if there is none yet. The count
        // may grow by one at most per frame, and six frames are enough for the task to finish.
        const std::size_t now = AudioManager::DownloadedAudioFiles[AudioTag::UiClick].size();
        EXPECT_LE(now, loaded + 1) << "one file a frame";
        loaded = now;
    }
    EXPECT_FALSE(AudioManager::LoadAudioTask->Running());
    EXPECT_EQ(AudioManager::DownloadedAudioFiles.count(AudioTag::Warning), 0u) << "made anew";
    // An ASSERT, because the next check indexes the first clip. Its expected name a.ogg shows that
    // just the last extension is cut off.
    ASSERT_EQ(AudioManager::DownloadedAudioFiles[AudioTag::UiClick].size(), 2u);
    EXPECT_EQ(AudioManager::DownloadedAudioFiles[AudioTag::UiClick][0]->name(), "a.ogg");
    EXPECT_EQ(AudioManager::DownloadedAudioFiles.size(), 1u);
    game::LogManager::SetDataFolder(before);
}

}  // namespace
