/*
 * Turns effect tags into queued one-shot sounds and runs the single music player with its fades.
 * An effect goes from Play through ChooseAudioClip and the repeat filters into _queue, and
 * LateUpdate hands it to a source by PlayShort. A song goes from PlaySong through StopSong, whose
 * follow-up runs LoadAndPlay once the old song is faded and cleared. Stingers use the same
 * StopSong path and may leave a task in _afterStinger that brings the song back. Nearly all state
 * is static, so Awake has to register a manager and fill the filter tables before Play can accept
 * anything.
 */
#include "game/framework/audio/AudioManager.h"

#include <filesystem>
#include <limits>
#include <utility>

#include "engine/audio/AudioResources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/levelplay/LevelPlayHooks.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/tasks/Task.h"
#include "game/framework/utils/ResetLayer.h"

namespace game {

using engine::AudioSource;

namespace {

// Fade lengths in seconds: the fast one clears the way for a stinger, the slow one is used when a
// song is changed or switched off.
constexpr float kFastFade = 0.24f;
constexpr float kSlowFade = 0.4f;
constexpr float kSongVolume = 0.5f;

double GameTime() {
    return engine::Engine::Get().time().time();
}

std::int64_t FrameNumber() {
    return engine::Engine::Get().time().frameCount();
}

// Index of the tag in the two filter tables. A value outside them falls back to slot 0, which
// keeps the access in bounds but shares that slot's repeat history.
int Slot(AudioTag tag) {
    const int v = static_cast<int>(tag);
    return v >= 0 && v < kAudioTagSlots ? v : 0;
}

// Tags that take the library field of another name.
const char* FieldFor(AudioTag tag) {
    switch (tag) {
        // This tag borrows the clip of another sound; the cases below mostly name fields that
        // break the tag name plus "Clip" rule.
        case AudioTag::ChestCardLand:
            return "UiLifeFillClip";
        case AudioTag::SpecialItemPlace:
            return "SpecialItemPlace";
        case AudioTag::DailyBonusCardFly:
            return "DailyBonusCardFly";
        case AudioTag::DailyBonusCardTurn:
            return "DailyBonusCardTurn";
        case AudioTag::DailyBonusCardLand:
            return "DailyBonusCardLand";
        case AudioTag::LevelWinCoinReward:
            return "LevelWinCoinReward";
        case AudioTag::ChestCardCountIncrease:
            return "ChestCardCountIncrease";
        case AudioTag::CrownInfoDialogFill:
            return "UiCrownInfoDialogFill";
        case AudioTag::CrownInfoDialogParticle:
            return "UiCrownInfoDialogParticle";
        case AudioTag::CrownEgoDialog:
            return "UiCrownEgoDialog";
        default:
            // Null tells ChooseAudioClip to build the name by the usual rule.
            return nullptr;
    }
}

// The tags that have no clip in this game, whatever the library holds.
bool Silent(AudioTag tag) {
    // The ranges are the numeric values of AudioTag, both ends included: 18 and 20 are silent, 17
    // and 21 are not. Inserting or renumbering a tag shifts what they cover, so they must be
    // updated together with the enum, as must the list in IsBlocking.
    const int v = static_cast<int>(tag);
    return (v >= 18 && v <= 20) || (v >= 28 && v <= 60) || (v >= 66 && v <= 68) || (v >= 89 && v <= 92) ||
           (v >= 97 && v <= 104) || v == 112 || v == 113 || (v >= 119 && v <= 124) || (v >= 127 && v <= 142);
}

// Waits out the stinger and one more frame, then calls PlaySong. The page and the music setting
// are thus read at that moment, and the song that returns need not be the one that was stopped.
engine::Routine RestartSongAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    co_yield nullptr;
    AudioManager::PlaySong();
}

}  // namespace

const bool registered = engine::StaticReset::Register(ResetLayer::Framework, "AudioManager",
                                                      [] { AudioManager::ResetStatics(); });

// --- the component ------------------------------------------------------------------------------

void AudioManager::Awake() {
    // A newer manager replaces the older one, whose whole game object is destroyed, so two never
    // serve at once.
    if (AudioManager* old = _audioManager.get(); old && old != this) {
        engine::Engine::Get().Destroy(old->gameObject());
    }
    _audioManager = this;
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    // Minus infinity makes the elapsed time infinite, which is never below a clip length, and the
    // smallest integer matches no frame number. Zeros would drop a Single request made at time 0.2
    // for a clip of one second.
    _inPlayingTimeFlags.assign(kAudioTagSlots, -std::numeric_limits<double>::infinity());
    _inPlayingFrameFlags.assign(kAudioTagSlots, std::numeric_limits<std::int64_t>::min());
    _queue.clear();
    _muteWillAppear = 0.0;
    FxEnabled = !MutedIn(DataStoreKey::MuteSound);
}

void AudioManager::Start() {
    // Once the players are awake too: a template's children wake after its root.
    MusicEnabled(!MutedIn(DataStoreKey::MuteMusic));
}

void AudioManager::OnEnable() {
    isDisabled = false;
}

void AudioManager::OnDisable() {
    isDisabled = true;
}

void AudioManager::OnDestroy() {
    // A manager that was already replaced in Awake must not clear the reference to its successor
    // or cancel the successor's pending song.
    if (_audioManager.get() == this) {
        _audioManager.reset();
        KillStingerWaiter();
    }
}

void AudioManager::LateUpdate() {
    const double now = GameTime();
    // The requests are taken out first and the member is cleared explicitly, since a moved-from
    // vector has no guaranteed content.
    auto requests = std::move(_queue);
    _queue.clear();
    for (const auto& r : requests) {
        // Checked here and not in Play, so a ClassicExplode queued earlier in the same frame than
        // the blocking effect is dropped as well. A blocking clip of 0.8 seconds accepted at 10.0
        // holds it back up to and including 10.8.
        if (r.Tag == AudioTag::ClassicExplode && _muteWillAppear >= now) {
            continue;
        }
        PlayShort(r.Clip, r.AudioSource.get(), r.Volume);
    }
}

bool AudioManager::ReadyOrWarn() {
    if (_audioManager) {
        return true;
    }
    LogManager::Warning(LogTags::AudioManager, "Audio Manager is not ready yet!");
    return false;
}

bool AudioManager::MutedIn(DataStoreKey key) {
    const engine::nrbf::Value v = Services::GetDataService().GetValue(key);
    const bool* muted = v.AsBoolean();
    // A setting that yields no boolean counts as not muted, so sound is on by default.
    return muted && *muted;
}

// --- effects ------------------------------------------------------------------------------------

void AudioManager::Play(AudioTag tag, PlayMode mode, AudioSource* audioSource, float volume) {
    // The manager check comes first because the filter tables are empty until Awake has run.
    AudioManager* self = _audioManager.get();
    if (!self) {
        LogManager::Warning(LogTags::AudioManager, "Audio Manager is not ready yet!");
        return;
    }
    if (!FxEnabled || self->isDisabled) {
        return;
    }
    // The clip is chosen before the filters run, so a ClassicExplode request moves the rotation on
    // even if it is then dropped as a repeat. A tag without a clip leaves no mark in the tables.
    Clip clip = self->ChooseAudioClip(tag);
    if (!clip) {
        return;
    }
    const int slot = Slot(tag);
    const double now = GameTime();
    const std::int64_t frame = FrameNumber();
    if (mode == PlayMode::Frame && _inPlayingFrameFlags[slot] == frame) {
        return;
    }
    // With a clip of 0.5 seconds last accepted at 3.0, a request at 3.25 is dropped and one at 3.5
    // passes.
    if (mode == PlayMode::Single && now - _inPlayingTimeFlags[slot] < clip->length()) {
        return;
    }
    // Recorded for every mode, so an accepted Multiple play also counts against a later Single or
    // Frame request of the same tag.
    _inPlayingTimeFlags[slot] = now;
    _inPlayingFrameFlags[slot] = frame;
    if (IsBlocking(tag)) {
        _muteWillAppear = now + clip->length();
    }
    PlayInQueue(clip, audioSource, tag, volume);
}

void AudioManager::PlayAudioLater(AudioTag tag, float secondsToDelay, PlayMode mode, AudioSource* audioSource,
                                  float volume) {
    engine::Ref<AudioSource> source(audioSource);
    // An empty reference alone can't tell "no source given" from "source destroyed during the
    // delay". The first case plays on the default player, the second must play nothing. Mute,
    // repeat filters and clip choice are all evaluated when the delay ends, because only then is
    // Play called.
    const bool hadSource = audioSource != nullptr;
    engine::Tweens::NewSequence().InsertCallback(secondsToDelay, [tag, mode, source, hadSource, volume] {
        if (hadSource && !source) {
            return;  // the source asked for has gone meanwhile
        }
        Play(tag, mode, source.get(), volume);
    });
}

void AudioManager::ToggleSound() {
    // Reads the stored setting again instead of flipping the flag, so the caller has to write the
    // store first. Effects already queued in this frame still play.
    FxEnabled = !MutedIn(DataStoreKey::MuteSound);
}

AudioManager::Clip AudioManager::ChooseAudioClip(AudioTag tag) {
    AudioLibrary* library = AudioLibrary::Instance();
    if (!library || Silent(tag)) {
        return nullptr;
    }
    if (tag == AudioTag::ClassicExplode) {
        const auto& list = library->ClassicExplodeClip;
        if (list.empty()) {
            return nullptr;
        }
        // With three clips the requests get entries 0, 1, 2, 0 and so on. The counter belongs to
        // the manager object, so a new manager starts at entry 0.
        Clip clip = list[static_cast<std::size_t>(ostrelSoundNo) % list.size()];
        ++ostrelSoundNo;
        return clip;
    }
    if (tag == AudioTag::StarChestOpen1 || tag == AudioTag::StarChestOpen2 ||
        tag == AudioTag::StarChestOpen3) {
        // Relies on the three tags having consecutive values in this order; StarChestOpen3 then
        // gives index 2.
        const auto index =
            static_cast<std::size_t>(static_cast<int>(tag) - static_cast<int>(AudioTag::StarChestOpen1));
        const auto& list = library->StarChesCollect;
        return index < list.size() ? list[index] : nullptr;
    }
    std::string field;
    if (const char* special = FieldFor(tag)) {
        field = special;
    } else {
        // A tag named UiClick would look up "UiClickClip".
        field = std::string(AudioTagName(tag)) + "Clip";
    }
    // An unknown name and an empty field both end as null, which Play treats as silence without a
    // warning.
    Clip* slot = library->Field(field);
    return slot ? *slot : nullptr;
}

bool AudioManager::IsBlocking(AudioTag tag) {
    // Works on raw tag values, like Silent. In Play a silent tag never gets this far, because it
    // has no clip.
    switch (static_cast<int>(tag)) {
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 19:
        case 20:
        case 28:
        case 30:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 43:
        case 44:
        case 45:
        case 46:
        case 47:
        case 52:
        case 53:
        case 54:
        case 61:
        case 62:
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
            return true;
        default:
            return false;
    }
}

void AudioManager::PlayInQueue(const Clip& clip, AudioSource* audioSource, AudioTag tag, float volume) {
    // No mute or repeat check happens here; Play makes them beforehand, so a direct caller
    // bypasses them.
    _queue.push_back(AudioRequest{clip, engine::Ref<AudioSource>(audioSource), tag, volume});
}

void AudioManager::PlayShort(const Clip& clip, AudioSource* audioSource, float volume) {
    // Plays at once. Without a source of its own the sound goes to the manager's effects player,
    // and with neither a player nor a clip nothing happens.
    AudioSource* source = audioSource;
    if (!source && _audioManager) {
        source = _audioManager->CurrentFxSource.get();
    }
    if (source && clip) {
        source->PlayOneShot(clip, volume);
    }
}

void AudioManager::FilterQueue(AudioTag tag) {
    // Removes only requests still waiting for LateUpdate. The marks Play made in the filter tables
    // stay, so a removed request still counts as the tag's last play.
    std::erase_if(_queue, [tag](const AudioRequest& r) { return r.Tag == tag; });
}

namespace {

// Loads the clips of each tag's sub-folder, one file per frame so a large download never stalls one.
engine::Routine LoadDownloadedAudio(std::filesystem::path folder) {
    namespace fs = std::filesystem;
    // Starting from an empty map keeps a repeated load from adding the same clips twice.
    AudioManager::DownloadedAudioFiles.clear();
    std::error_code ec;
    std::vector<std::pair<AudioTag, fs::path>> files;
    // With the error code overload, a folder that can't be opened gives an empty loop instead of
    // an exception.
    for (const auto& sub : fs::directory_iterator(folder, ec)) {
        // The sub-folder's name must be a tag name; other entries are skipped.
        const auto tag = AudioTagFromName(sub.path().filename().string());
        if (!tag || !sub.is_directory(ec)) {
            continue;
        }
        for (const auto& file : fs::directory_iterator(sub.path(), ec)) {
            if (file.path().string().find(".ogg") != std::string::npos) {
                files.emplace_back(*tag, file.path());
            }
        }
    }
    // Directory order is unspecified. Sorting by tag and then path gives each tag's clips the same
    // order on each load.
    std::sort(files.begin(), files.end());
    for (const auto& [tag, path] : files) {
        std::string error;
        // A file that fails to load costs a warning and the rest go on.
        if (AudioManager::Clip clip = engine::AudioClip::Load(path.string(), &error)) {
            AudioManager::DownloadedAudioFiles[tag].push_back(clip);
        } else {
            LogManager::Warning(LogTags::AudioManager, "Error loading downloaded sounds");
        }
        co_yield nullptr;
    }
}

}  // namespace

void AudioManager::ProcessDownloadedAudioFiles() {
    namespace fs = std::filesystem;
    const fs::path folder = LogManager::DataFolder() / "temp_audio";
    std::error_code ec;
    // Without the folder, clips loaded earlier and a load still running are left as they are.
    if (!fs::is_directory(folder, ec)) {
        return;
    }
    // Two loaders would fill the same map side by side, so the earlier one is stopped first.
    if (LoadAudioTask) {
        LoadAudioTask->Stop();
    }
    LoadAudioTask = std::make_shared<Task>(LoadDownloadedAudio(folder), true, LifeTime::Scene, 0.f);
}

// --- music --------------------------------------------------------------------------------------

void AudioManager::MusicEnabled(bool value) {
    // Set before PlaySong, which reads it to decide between fading out and starting. Passing true
    // while a song plays fades that song and starts one afresh.
    _musicEnabled = value;
    PlaySong();
}

void AudioManager::PlaySong() {
    // A restart still waiting after a stinger is dropped, as this call settles the music itself.
    KillStingerWaiter();
    if (!_musicEnabled) {
        StopSong(nullptr, false);
        return;
    }
    if (!LevelPlayHooks::IsPlayPageShown()) {
        PlaySongWithName(MapSong);
        return;
    }
    // The counter is -1 until the first IncreaseSongCounter, and the cast to an unsigned type
    // below needs it non-negative. The modulo also needs at least one entry in GameplaySongs.
    if (_songCounter < 0) {
        _songCounter = 0;
    }
    PlaySongWithName(GameplaySongs[static_cast<std::size_t>(_songCounter) % GameplaySongs.size()]);
}

void AudioManager::PlaySongWithName(const std::string& name) {
    AudioManager* self = _audioManager.get();
    if (!ReadyOrWarn()) {
        return;
    }
    if (self->isDisabled || !_musicEnabled) {
        return;
    }
    LogManager::Debug(LogTags::AudioManager, "Will play music: {0}", name);
    // The follow-up may run only after the fade, when the manager may be gone, so it holds a
    // checked reference and its own copy of the name.
    engine::Ref<AudioManager> ref(self);
    StopSong(
        [ref, name] {
            if (ref) {
                ref->LoadAndPlay(name);
            }
        },
        false);
}

void AudioManager::LoadAndPlay(const std::string& name) {
    LogManager::Debug(LogTags::AudioManager, "Load music: {0}", name);
    AudioSource* source = CurrentMusicSource.get();
    if (!source) {
        LogManager::Warning(LogTags::AudioManager, "No music player for {0}", name);
        return;
    }
    // Remembered so that ClearSong can unload exactly this path later.
    loadedSong_ = kSongFolder + name;
    engine::Tweens::Kill(source);  // no fade of an earlier song may reach this one
    source->setClip(engine::Engine::Get().GetSystem<engine::AudioResources>().Load(loadedSong_));
    source->setLoop(true);
    // ClearSong disabled the player and the fade left its volume at zero, so both are restored
    // before Play.
    source->setEnabled(true);
    source->setVolume(kSongVolume);
    source->Play();
    LogManager::Debug(LogTags::AudioManager, "Play music: {0}", name);
}

// Without a manager, player or clip, afterStop runs at once; otherwise it runs from ClearSong,
// after the fade if the song is playing. It is lost if a later call takes the fade over, so it
// can't carry work that must happen.
void AudioManager::StopSong(Action afterStop, bool fastStop) {
    AudioManager* self = _audioManager.get();
    if (!ReadyOrWarn()) {
        if (afterStop) {
            afterStop();
        }
        return;
    }
    AudioSource* source = self->CurrentMusicSource.get();
    if (!source || !source->clip()) {
        if (afterStop) {
            afterStop();
        }
        return;
    }
    LogManager::Debug(LogTags::AudioManager, "Music is playing: {0}", source->isPlaying());
    // A fade already under way is taken over: its own follow-up is dropped, so only the song asked
    // for last starts, and no fade is left running on it.
    engine::Tweens::Kill(source);
    if (!source->isPlaying()) {
        ClearSong(afterStop);
        return;
    }
    // The tween may outlive the player, so its callbacks check this reference. The source is also
    // passed as the tween's target, which is how the Kill calls here and in LoadAndPlay find the
    // fade.
    engine::Ref<AudioSource> ref(source);
    engine::Tweens::To<float>(
        source, [ref] { return ref ? ref->volume() : 0.f; },
        [ref](const float& v) {
            if (ref) {
                ref->setVolume(v);
            }
        },
        0.f, fastStop ? kFastFade : kSlowFade)
        .OnComplete([ref, afterStop] {
            if (ref && ref->isPlaying()) {
                ref->Stop();
            }
            ClearSong(afterStop);
        });
}

void AudioManager::ClearSong(Action afterStop) {
    LogManager::Debug(LogTags::AudioManager, "Music will be cleared");
    if (AudioManager* self = _audioManager.get()) {
        if (AudioSource* source = self->CurrentMusicSource.get()) {
            // The player lets go of the clip before the resource is unloaded below.
            source->setClip(nullptr);
            source->setEnabled(false);
        }
        if (!self->loadedSong_.empty()) {
            engine::Engine::Get().GetSystem<engine::AudioResources>().Unload(self->loadedSong_);
            self->loadedSong_.clear();
        }
    }
    // Must stay last: the follow-up may be LoadAndPlay, which sets the clip, the enabled state and
    // loadedSong_. Run any earlier, its new song would be wiped by the lines above.
    if (afterStop) {
        afterStop();
    }
}

void AudioManager::IncreaseSongCounter() {
    // With three songs the counter goes from -1 to 0, 1, 2 and back to 0. The playing song is not
    // touched; the new value shows at the next PlaySong on the play page.
    _songCounter = (_songCounter + 1) % static_cast<int>(GameplaySongs.size());
}

AudioManager::Clip AudioManager::StingerClip(Stingers stinger) {
    AudioLibrary* library = AudioLibrary::Instance();
    if (!library) {
        return nullptr;
    }
    // The order must match the values of Stingers, since the enum value is used as the index; a
    // value beyond the table gives null.
    static constexpr const char* kFields[] = {
        "StingerBoosterUnlockedClip",
        "StingerEndGameOfferIntroClip",
        "StingerEndGameOfferAcceptedClip",
        "StingerLevelCompleteClip",
        "StingerLevelFailedClip",
        "StingerCelebrationClip",
        "StingerLogoClip",
    };
    const int i = static_cast<int>(stinger);
    if (i < 0 || i >= static_cast<int>(std::size(kFields))) {
        return nullptr;
    }
    Clip* slot = library->Field(kFields[i]);
    return slot ? *slot : nullptr;
}

void AudioManager::PlayStinger(Stingers stinger, bool shouldPlaySong) {
    // An earlier stinger's pending restart would otherwise bring the song back in the middle of
    // this one.
    KillStingerWaiter();
    if (!ReadyOrWarn()) {
        return;
    }
    AudioManager* self = _audioManager.get();
    Clip clip = StingerClip(stinger);
    if (self->isDisabled || !FxEnabled) {
        return;
    }
    engine::Ref<AudioManager> ref(self);
    // The stinger sounds only once the music has faded, or immediately if no song is loaded.
    // Without shouldPlaySong the music then stays off until something calls PlaySong.
    StopSong(
        [ref, clip, shouldPlaySong] {
            if (!ref) {
                return;
            }
            if (AudioSource* fx = ref->CurrentFxSource.get(); fx && clip) {
                fx->PlayOneShot(clip, 1.f);
            }
            if (shouldPlaySong) {
                // The wait begins with the stinger, not with the call: a clip of 2.5 seconds
                // brings the song back about 2.5 seconds after the fade ended. With no clip the
                // wait is zero.
                const float wait = clip ? clip->length() : 0.f;
                _afterStinger = std::make_shared<Task>(RestartSongAfter(wait), true, LifeTime::Scene, 0.f);
            }
        },
        true);
}

void AudioManager::PlayStingerWithoutStopingSong(Stingers stinger) {
    if (!ReadyOrWarn()) {
        return;
    }
    if (FxEnabled && !_audioManager->isDisabled) {
        // Goes straight to the effects player over the running song, without the queue or the
        // repeat filters.
        PlayShort(StingerClip(stinger), nullptr, 1.f);
    }
}

// Cancels the pending song restart only; a stinger that is already sounding is left alone.
void AudioManager::KillStingerWaiter() {
    if (_afterStinger) {
        _afterStinger->Stop();
        _afterStinger.reset();
    }
}

void AudioManager::ToggleMusic() {
    // Follows the stored setting, as ToggleSound does, so the store must be written before this
    // call.
    MusicEnabled(!MutedIn(DataStoreKey::MuteMusic));
}

void AudioManager::ForceStopAll() {
    if (AudioManager* self = _audioManager.get()) {
        // Acts on the effects player alone: music, queued requests and a pending song restart are
        // untouched. The player ends up enabled again, ready for later effects.
        if (AudioSource* fx = self->CurrentFxSource.get()) {
            fx->setClip(nullptr);
            fx->setEnabled(false);
            fx->setEnabled(true);
        }
    }
}

void AudioManager::ResetStatics() {
    GameplaySongs = {"gameplay1", "gameplay2", "gameplay3"};
    MapSong = "map1";
    FxEnabled = true;
    DownloadedAudioFiles.clear();
    DownloadedAudioClipQueue.clear();
    // With no manager registered, Play returns before it could index the tables emptied below; the
    // next Awake fills them again.
    _audioManager.reset();
    _inPlayingTimeFlags.clear();
    _inPlayingFrameFlags.clear();
    _songCounter = -1;
    _queue.clear();
    LoadAudioTask.reset();
    // Music stays off until the next manager's Start reads the stored setting.
    _musicEnabled = false;
    _afterStinger.reset();
    _muteWillAppear = 0.0;
}

}  // namespace game
