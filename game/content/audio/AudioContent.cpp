/*
 * Turns names into sounds: MakeClip picks a recipe by the words found in a field's name, and
 * MakeSong renders the chord plan that PlanOf has for a song. Both build on Make, which fills in a
 * tone's envelope, and on AudioSynth, which renders it. Fill and Register render nothing
 * themselves; they wrap the recipes in WhenPlayed, so the work waits until the samples are wanted.
 * Pitch shifts and noise seeds are computed from the name, not drawn at random.
 */
#include "game/content/audio/AudioContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/AudioManager.h"

namespace game {

using engine::AudioSynth;
using Wave = engine::AudioSynth::Wave;
using Tone = engine::AudioSynth::Tone;

namespace {

constexpr int kRate = AudioSynth::kSampleRate;

// Equal temperament: 12 semitones double the frequency, so 0 is 440 Hz, 12 is 880 Hz, -12 is 220
// Hz and 3 is about 523 Hz.
float Note(int semitonesFromA4) {
    return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}

// The envelope scales with the length, and attack, decay and release together take at most 0.9 of
// it. A tone of 0.05 s gets 0.01 s of attack, 0.015 s of decay and 0.02 s of release; longer tones
// keep the 0.01 s attack. Callers overwrite single fields afterwards where they want another
// shape.
Tone Make(Wave wave, float startHz, float endHz, float seconds, float volume, std::uint32_t seed = 1) {
    Tone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.seconds = seconds;
    t.volume = volume;
    t.attack = std::min(0.01f, seconds * 0.2f);
    t.decay = seconds * 0.3f;
    t.sustain = 0.6f;
    t.release = seconds * 0.4f;
    t.seed = seed;
    return t;
}

// Notes one after another, each ringing a little over the next.
std::shared_ptr<engine::AudioClip> Arpeggio(const std::string& name, Wave wave, const std::vector<int>& notes,
                                            float step, float ring, float volume) {
    // One step for each note plus a full ring for the last: five notes at 0.14 s with a ring of
    // 0.7 s make 1.4 s. The last note starts at 0.56 s and ends at 1.26 s, which leaves one step
    // of quiet at the end. The extra sample makes up for the fraction cut off by the cast.
    std::vector<float> mix(
        static_cast<std::size_t>((step * static_cast<float>(notes.size()) + ring) * kRate) + 1);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float hz = Note(notes[i]);
        const auto part = AudioSynth::Render(Make(wave, hz, hz, ring, volume));
        const auto offset = static_cast<std::size_t>(step * static_cast<float>(i) * kRate);
        for (std::size_t k = 0; k < part.size() && offset + k < mix.size(); ++k) {
            mix[offset + k] += part[k];
        }
    }
    return engine::AudioClip::FromFloats(name, mix, kRate);
}

bool Has(std::string_view field, std::string_view part) {
    return field.find(part) != std::string_view::npos;
}

// Hashes the bytes in order, so a name gives the same seed on every run. The final OR makes the
// seed odd and therefore never zero.
std::uint32_t SeedOf(std::string_view field) {
    std::uint32_t h = 2166136261u;
    for (char c : field) {
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return h | 1u;
}

// Pitch steps from a name, so neighbouring clips of one family differ a little.
int Offset(std::string_view field) {
    // Lies between 0 and 4; a click, for instance, starts somewhere from 1100 Hz down to 860 Hz.
    return static_cast<int>(SeedOf(field) % 5);
}

// Four bars of a chord progression: a soft bass, a pad and an arpeggio on top.
struct SongPlan {
    std::vector<std::vector<int>> chords;
    float barSeconds;
    Wave lead;
    float leadVolume;

    // Rounded down to whole frames once, here. frames() is a multiple of it, so the bars Song lays
    // out fill its buffer exactly, and the length Register announces matches the one rendered.
    std::size_t bar() const { return static_cast<std::size_t>(barSeconds * kRate); }
    std::size_t frames() const { return bar() * chords.size(); }
};

// Chord notes are semitones from A4, lowest first, because Song takes the first one for the bass.
// With four bars of 2 s, map1 lasts 8 s.
SongPlan PlanOf(const std::string& name) {
    if (name == "map1") {
        return {{{3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}, 2.f, Wave::Sine, 0.08f};
    }
    if (name == "gameplay1") {
        return {{{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}}, 1.6f, Wave::Triangle, 0.08f};
    }
    if (name == "gameplay2") {
        return {{{5, 8, 12}, {1, 5, 8}, {3, 7, 10}, {0, 3, 7}}, 1.6f, Wave::Triangle, 0.07f};
    }
    // Any other name ends up here, gameplay3 among them, so an unknown song still gets a plan.
    return {{{-2, 2, 5}, {3, 7, 10}, {0, 3, 7}, {5, 8, 12}}, 1.8f, Wave::Sine, 0.09f};
}

std::shared_ptr<engine::AudioClip> Song(const std::string& name, const SongPlan& plan) {
    const auto& chords = plan.chords;
    const float barSeconds = plan.barSeconds;
    const Wave lead = plan.lead;
    const float leadVolume = plan.leadVolume;
    const std::size_t bar = plan.bar();
    std::vector<float> mix(plan.frames(), 0.f);
    auto add = [&](const Tone& tone, std::size_t at) {
        const auto part = AudioSynth::Render(tone);
        for (std::size_t k = 0; k < part.size(); ++k) {
            mix[(at + k) % mix.size()] += part[k];  // wraps, so the loop joins without a gap
        }
    };
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const auto& chord = chords[b];
        const std::size_t start = b * bar;
        // The bass plays the chord's first note two octaves down, a quarter of its frequency: note
        // 3 becomes -21, about 131 Hz.
        Tone bass = Make(Wave::Triangle, Note(chord[0] - 24), Note(chord[0] - 24), barSeconds, 0.22f);
        bass.sustain = 0.8f;
        // Make would let the release grow with the bar, to 0.8 s for one of 2 s; this holds the
        // bass up until shortly before the next chord.
        bass.release = 0.2f;
        add(bass, start);
        for (int n : chord) {
            Tone pad = Make(Wave::Sine, Note(n - 12), Note(n - 12), barSeconds, 0.06f);
            pad.attack = 0.15f;
            pad.sustain = 0.9f;
            pad.release = 0.3f;
            add(pad, start);
        }
        const int steps = 8;
        for (int s = 0; s < steps; ++s) {
            // Cycles through the chord and moves up an octave for the second half of the bar: {3,
            // 7, 10} gives 3, 7, 10, 3, 19, 22, 15, 19.
            const int n = chord[static_cast<std::size_t>(s) % chord.size()] + (s >= 4 ? 12 : 0);
            // Each note lasts one and a half steps and so overlaps the next: in a 2 s bar they
            // start 0.25 s apart and last 0.375 s. The start multiplies before it divides, so
            // rounding does not add up over the bar.
            add(Make(lead, Note(n), Note(n), barSeconds / steps * 1.5f, leadVolume),
                start + static_cast<std::size_t>(s) * bar / steps);
        }
    }
    return engine::AudioClip::FromFloats(name, mix, kRate);
}

}  // namespace

std::shared_ptr<engine::AudioClip> AudioContent::MakeClip(const std::string& field) {
    const std::string_view f = field;
    const int o = Offset(f);
    const std::uint32_t seed = SeedOf(f);
    // The first match wins and the search is case-sensitive, so the order of these tests matters:
    // the two level stingers must come before the plain "Stinger", which their names contain too.
    // A new rule placed higher can take over names that a lower one handles now.
    if (Has(f, "StingerLevelComplete")) {
        return Arpeggio(field, Wave::Triangle, {3, 7, 10, 15, 19}, 0.14f, 0.7f, 0.3f);
    }
    if (Has(f, "StingerLevelFailed")) {
        return Arpeggio(field, Wave::Triangle, {3, 0, -2, -6}, 0.22f, 0.6f, 0.3f);
    }
    if (Has(f, "Stinger")) {
        return Arpeggio(field, Wave::Sine, {-2 + o, 2 + o, 5 + o, 10 + o}, 0.1f, 0.5f, 0.3f);
    }
    if (Has(f, "Click") || Has(f, "Button") || Has(f, "InvalidTap")) {
        return AudioSynth::Make(field, Make(Wave::Sine, 1100.f - 60.f * o, 800.f, 0.05f, 0.35f));
    }
    if (Has(f, "Close")) {
        return AudioSynth::Make(field, Make(Wave::Sine, 760.f, 420.f, 0.09f, 0.35f));
    }
    if (Has(f, "Explode") || Has(f, "Bomb") || Has(f, "Combo") || Has(f, "Disco") || Has(f, "Rocket")) {
        Tone boom = Make(Wave::Noise, 0.f, 0.f, 0.35f, 0.4f, seed);
        boom.decay = 0.25f;
        boom.sustain = 0.2f;
        // A low sine falling from 140 to 50 Hz gives the noise burst its weight.
        Tone thump = Make(Wave::Sine, 140.f, 50.f, 0.3f, 0.45f);
        return AudioSynth::Chord(field, {boom, thump});
    }
    if (Has(f, "Power")) {
        return AudioSynth::Make(field, Make(Wave::Saw, 220.f + 30.f * o, 880.f, 0.22f, 0.25f));
    }
    if (Has(f, "Fail")) {
        return Arpeggio(field, Wave::Triangle, {0, -4, -7}, 0.12f, 0.3f, 0.3f);
    }
    if (Has(f, "Warning")) {
        // The same note twice; a ring of 0.12 s in a step of 0.18 s leaves a 0.06 s gap, so two
        // separate beeps are heard.
        return Arpeggio(field, Wave::Square, {7, 7}, 0.18f, 0.12f, 0.15f);
    }
    if (Has(f, "Star") || Has(f, "Reward") || Has(f, "Gold") || Has(f, "Coin") || Has(f, "Ruby") ||
        Has(f, "GoodText") || Has(f, "Goal") || Has(f, "Unlock") || Has(f, "Count")) {
        return Arpeggio(field, Wave::Sine, {12 + o, 16 + o, 19 + o}, 0.07f, 0.35f, 0.3f);
    }
    if (Has(f, "Clear") || Has(f, "Revival") || Has(f, "Life") || Has(f, "Crown")) {
        return Arpeggio(field, Wave::Triangle, {0 + o, 4 + o, 7 + o, 12 + o}, 0.08f, 0.3f, 0.3f);
    }
    if (Has(f, "Fly") || Has(f, "Turn") || Has(f, "Land") || Has(f, "Banner") || Has(f, "Hammer") ||
        Has(f, "Throw") || Has(f, "Firework")) {
        Tone whoosh = Make(Wave::Noise, 0.f, 0.f, 0.18f, 0.2f, seed);
        // Five times the attack Make would choose, so the noise swells in instead of starting with
        // a snap.
        whoosh.attack = 0.05f;
        return AudioSynth::Chord(field, {whoosh, Make(Wave::Sine, 300.f + 40.f * o, 600.f, 0.18f, 0.15f)});
    }
    if (Has(f, "Ball") || Has(f, "Line") || Has(f, "Chain") || Has(f, "Locker") || Has(f, "Ghost")) {
        return AudioSynth::Make(field, Make(Wave::Triangle, Note(5 + o), Note(3 + o), 0.07f, 0.3f));
    }
    // Pops: everything else (popups, boosters, placements, start, up).
    return AudioSynth::Make(field, Make(Wave::Triangle, 420.f + 50.f * o, 900.f, 0.1f, 0.3f));
}

std::shared_ptr<engine::AudioClip> AudioContent::MakeSong(const std::string& name) {
    return Song(name, PlanOf(name));
}

namespace {

// Synthesised when first played: most sounds of a session are never heard.
std::shared_ptr<engine::AudioClip> WhenPlayed(std::string name,
                                              std::function<std::shared_ptr<engine::AudioClip>()> make,
                                              int knownFrames = -1) {
    // The recipe is kept inside the clip and may run long after the caller has returned, so it
    // must own what it uses; the callers here capture their names by value.
    return engine::AudioClip::Deferred(
        std::move(name), kRate, 1, [make = std::move(make)] { return make()->samples(); }, knownFrames);
}

}  // namespace

// Assigns the single fields but appends to the two lists, so a second call on the same library
// would leave six clips in each.
void AudioContent::Fill(AudioLibrary& library) {
    for (std::string_view field : AudioLibrary::FieldNames()) {
        std::string name(field);
        *library.Field(field) = WhenPlayed(name, [name] { return MakeClip(name); });
    }
    for (int i = 0; i < 3; ++i) {
        const std::string explode = "ClassicExplode" + std::to_string(i + 1);
        library.ClassicExplodeClip.push_back(WhenPlayed(explode, [explode] { return MakeClip(explode); }));
        const std::string collect = "StarChesCollect" + std::to_string(i + 1);
        // Made here and not by MakeClip, so that the three rise in order, each two semitones above
        // the one before: 7, 9 and 11 for their first notes.
        library.StarChesCollect.push_back(WhenPlayed(collect, [collect, i] {
            return Arpeggio(collect, Wave::Sine, {7 + 2 * i, 12 + 2 * i, 16 + 2 * i}, 0.06f, 0.3f, 0.3f);
        }));
    }
}

engine::GameObject* AudioContent::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("AudioManager", parent);
    auto* library = root->AddComponent<AudioLibrary>();
    Fill(*library);
    auto* music = engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
    auto* fx = engine::GameObject::Create("Fx", root->transform())->AddComponent<engine::AudioSource>();
    // Added last, when the library beside it is filled and both players exist. Music and effects
    // have a source each, on separate child objects.
    auto* manager = root->AddComponent<AudioManager>();
    manager->CurrentMusicSource = music;
    manager->CurrentFxSource = fx;
    return root;
}

void AudioContent::Register(engine::Engine& engine) {
    auto& resources = engine.GetSystem<engine::AudioResources>();
    for (const char* song : {"map1", "gameplay1", "gameplay2", "gameplay3"}) {
        const std::string name = song;
        // The length is known from the plan, so a song starts (and loops) without being made until
        // a sound device asks for its samples.
        resources.Register(AudioManager::kSongFolder + name, [name] {
            return WhenPlayed(
                name, [name] { return MakeSong(name); }, static_cast<int>(PlanOf(name).frames()));
        });
    }
    engine.RegisterTemplate(kTemplate, &AudioContent::Build);
}

}  // namespace game
