/*
 * Drives the audio source, clip and synth code without a sound device and checks it by clock and
 * state instead of by ear. A fixture owns a frame stepper and one source; each test starts sounds,
 * steps the engine frame by frame, then asks the source whether it still plays and at what time.
 * Errors the engine reports land in a shared list that some tests expect to stay empty. The clip
 * and synth tests need no fixture and check samples, lengths and error texts directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"

using namespace engine;

namespace {

// Builds a mono clip of zero samples. The sample count is cut to a whole number, so 0.25 s at
// 22050 Hz gives 5512 frames, a hair under 0.25 s; time checks on such clips need a tolerance.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 22050) {
    return std::make_shared<AudioClip>(
        "s", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate)), rate, 1);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 means no overwrite: a driver already set in the environment stays in force.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Only the place of the failure is kept; tests count these entries, so the exception
        // itself is dropped.
        frames.engine().SetErrorHandler(
            [this](const std::string& where, std::exception_ptr) { errors.push_back(where); });
        frames.Step();  // the first frame has no length
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    testing_support::FrameStepper frames;
    // Not owned here: the engine destroys it with its object, so it must not be used once that
    // object is gone.
    AudioSource* source = nullptr;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(AudioTest, RunsSilentlyWithTheDummyDriver) {
    AudioSystem& sys = frames.engine().GetSystem<AudioSystem>();
    EXPECT_FALSE(sys.deviceOpen());
    // Running without a device is a normal state with a stated reason, not something sent to the
    // error handler.
    EXPECT_FALSE(sys.silentReason().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioTest, IsPlayingEndsAfterTheClipLength) {
    source->setClip(Silence(1.f));
    EXPECT_FLOAT_EQ(source->clip()->length(), 1.f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // A step is 1/60 s, so 59 steps leave the 1 s clip at about 0.983 s; the 60th reaches its end,
    // which also puts the time back to 0.
    frames.Steps(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59.f / 60.f, 1e-4f);
    frames.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioTest, AudioKeepsRealTimeAtAnyTimeScale) {
    source->setClip(Silence(0.5f));
    source->Play();
    frames.engine().time().setTimeScale(0.f);
    // With the time scale at 0, scaled time stands still, so only a real-time clock can carry the
    // clip past its 0.5 s.
    frames.Run(0.51);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingClipWrapsAndStopEndsIt) {
    source->setClip(Silence(0.25f));
    source->setLoop(true);
    source->Play();
    frames.Run(0.6);
    EXPECT_TRUE(source->isPlaying());
    // 0.6 s over a 0.25 s loop is two full passes and 0.1 s of the third.
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // A new clip stops the old one.
    source->Play();
    source->setClip(Silence(1.f));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheTime) {
    source->setClip(Silence(1.f));
    source->Play();
    frames.Run(0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The pause outlasts the 1 s clip, so a clock that ran on while paused would have ended it.
    frames.Run(2.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    // 0.25 s before the pause plus 0.76 s after it is 1.01 s, just past the end.
    frames.Run(0.76);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapOutliveStopButNotDisable) {
    source->setClip(Silence(0.2f));
    source->Play();
    source->PlayOneShot(Silence(0.5f));
    source->PlayOneShot(Silence(1.f), 0.5f);
    source->Stop();
    EXPECT_TRUE(source->isPlaying());  // the one-shots sound on
    // At 0.55 s the 0.5 s one-shot is over, and the 1 s one alone keeps the source playing; the
    // next run brings the time to 1.05 s and ends that too.
    frames.Run(0.55);
    EXPECT_TRUE(source->isPlaying());
    frames.Run(0.5);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(Silence(1.f));
    // Unlike Stop, deactivating the object silences one-shots as well.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(errors.size(), 1u);  // playing on an inactive source is refused and reported
}

TEST_F(AudioTest, MuteAndVolumeDoNotChangeTiming) {
    source->setClip(Silence(0.5f));
    source->setMute(true);
    source->setVolume(3.f);
    // The volume is clamped: 3 is stored as 1.
    EXPECT_EQ(source->volume(), 1.f);
    source->Play();
    frames.Run(0.25);
    EXPECT_TRUE(source->isPlaying());
    frames.Run(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceLeavesTheSystemClean) {
    source->setClip(Silence(1.f));
    source->Play();
    frames.engine().Destroy(source->gameObject());
    // The clip is still playing when its object is destroyed, so these frames make the audio
    // system run on past the loss of the source.
    frames.Steps(3);
    EXPECT_TRUE(errors.empty());
}

TEST(AudioClipTest, LoadsWavAndReportsBadFiles) {
    testing_support::TempDir dir;
    // A 16-bit stereo WAV of 4410 frames at 44100 Hz: 0.1 s.
    const int frames = 4410;
    // Two interleaved samples for each frame, 8820 in all.
    std::vector<std::int16_t> pcm(frames * 2);
    for (int i = 0; i < frames * 2; ++i) {
        // Runs from -100 to 99 and repeats, so the full comparison below would notice shifted or
        // rescaled samples.
        pcm[i] = static_cast<std::int16_t>(i % 200 - 100);
    }
    const std::string path = (dir / "click.wav").string();
    testing_support::WriteWav(path, pcm, 2);
    std::string error;
    auto clip = AudioClip::Load(path, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->sampleFrames(), frames);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->samples(), pcm);

    const std::string junk = (dir / "junk.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "not a sound";
    EXPECT_FALSE(AudioClip::Load(junk, &error));
    EXPECT_NE(error.find("junk.wav"), std::string::npos);
    EXPECT_FALSE(AudioClip::Load((dir / "missing.wav").string(), &error));
    // The text from the failed load above must go, or the last check would pass on it.
    error.clear();
    // Without a device there is no decoder for compressed files.
    EXPECT_FALSE(AudioClip::Load((dir / "music.ogg").string(), &error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioClipTest, ADeferredClipMakesItsSamplesOnceWhenFirstNeeded) {
    int made = 0;
    auto maker = [&made] {
        ++made;
        return std::vector<std::int16_t>{1, 2, 3, 4, 5};
    };
    // Without a known length, asking for it makes the samples; a stereo clip keeps whole frames.
    auto stereo = AudioClip::Deferred("a", 10, 2, maker);
    EXPECT_FALSE(stereo->made());
    // Five samples over two channels make two whole frames, and the odd fifth sample is dropped: 2
    // / 10 Hz = 0.2 s.
    EXPECT_FLOAT_EQ(stereo->length(), 0.2f);
    EXPECT_TRUE(stereo->made());
    EXPECT_EQ(stereo->samples(), (std::vector<std::int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(made, 1);

    // A known length answers without making them; the samples made are fitted to it.
    struct Case {
        int knownFrames;
        std::vector<std::int16_t> samples;
    } cases[] = {{3, {1, 2, 3}}, {7, {1, 2, 3, 4, 5, 0, 0}}};
    for (const Case& c : cases) {
        auto clip = AudioClip::Deferred("b", 10, 1, maker, c.knownFrames);
        EXPECT_EQ(clip->sampleFrames(), c.knownFrames);
        EXPECT_FALSE(clip->made());
        EXPECT_EQ(clip->samples(), c.samples);
    }
    // One run for the stereo clip and one for each of the two cases.
    EXPECT_EQ(made, 3);
}

TEST(AudioSynthTest, TonesHaveTheirLengthEnvelopeAndAreRepeatable) {
    AudioSynth::Tone tone;
    tone.wave = AudioSynth::Wave::Square;
    tone.seconds = 0.5f;
    tone.volume = 0.4f;
    auto clip = AudioSynth::Make("beep", tone);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    const auto v = AudioSynth::Render(tone);
    EXPECT_EQ(v.front(), 0.f);  // the attack starts from silence
    EXPECT_NEAR(v.back(), 0.f, 1e-3f);
    float peak = 0.f;
    for (float s : v) {
        // The wave swings both ways, so the peak is taken over absolute values; it must match the
        // tone's volume.
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_NEAR(peak, 0.4f, 1e-3f);

    AudioSynth::Tone noise;
    noise.wave = AudioSynth::Wave::Noise;
    noise.seed = 7;
    EXPECT_EQ(AudioSynth::Render(noise), AudioSynth::Render(noise));
    noise.seed = 8;
    auto other = AudioSynth::Render(noise);
    // Back to the first seed, so the seed is the only difference between the two renders compared.
    noise.seed = 7;
    EXPECT_NE(AudioSynth::Render(noise), other);

    auto seq = AudioSynth::Sequence("two", {tone, tone});
    // A sequence plays its tones one after another: 0.5 s + 0.5 s = 1 s.
    EXPECT_FLOAT_EQ(seq->length(), 1.f);
    auto chord = AudioSynth::Chord("chord", {tone, noise});
    EXPECT_FLOAT_EQ(chord->length(), 0.5f);
}
