#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/audio/AudioRequest.h"
#include "game/framework/audio/AudioTag.h"
#include "game/framework/audio/PlayMode.h"
#include "game/framework/audio/Stingers.h"
#include "game/framework/datastore/DataStoreKey.h"

namespace game {

class Task;

// The game's one sound service, kept across scene loads and reached through static operations.
//
// Effects: Play asks for a tag's clip from the scene's AudioLibrary; a request repeating a sound is
// dropped by its PlayMode (per tag, on game time and frame numbers), and the accepted requests of a
// frame play together at its end. A blocking effect (the combinations and special items) silences
// ClassicExplode while its clip plays.
//
// Music: one looping song at a time on CurrentMusicSource, chosen by the page shown ("map1" on the
// home page, a gameplay song on the play page) and faded out before every change; a later change
// during a fade takes the fade over, so only the last song asked for starts. Stingers play on the
// effects player once the song has faded out.
//
// Both mute settings live in the framework's data store (true = muted). Main thread only.
class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Action = std::function<void()>;

    static constexpr const char* kSongFolder = "Musics/";

    engine::Ref<engine::AudioSource> CurrentMusicSource;
    engine::Ref<engine::AudioSource> CurrentFxSource;

    static inline std::vector<std::string> GameplaySongs{"gameplay1", "gameplay2", "gameplay3"};
    static inline std::string MapSong = "map1";
    static inline bool FxEnabled = true;
    // Clips loaded from the data folder's "temp_audio" by ProcessDownloadedAudioFiles.
    static inline std::map<AudioTag, std::vector<Clip>> DownloadedAudioFiles;
    // Names of downloads waiting to be loaded; nothing fills it yet.
    static inline std::vector<std::string> DownloadedAudioClipQueue;

    static AudioManager* Instance() { return _audioManager.get(); }

    // Effects.
    static void Play(AudioTag tag, PlayMode mode = PlayMode::Multiple,
                     engine::AudioSource* audioSource = nullptr, float volume = 1.f);
    static void PlayAudioLater(AudioTag tag, float secondsToDelay, PlayMode mode = PlayMode::Multiple,
                               engine::AudioSource* audioSource = nullptr, float volume = 1.f);
    static void ToggleSound();
    static bool IsBlocking(AudioTag tag);
    static void PlayInQueue(const Clip& clip, engine::AudioSource* audioSource, AudioTag tag, float volume);
    static void PlayShort(const Clip& clip, engine::AudioSource* audioSource, float volume);
    static void FilterQueue(AudioTag tag);
    static void ProcessDownloadedAudioFiles();
    // The tag's clip from the library, or null; a ClassicExplode choice moves its rotation on.
    Clip ChooseAudioClip(AudioTag tag);

    // Music.
    static bool MusicEnabled() { return _musicEnabled; }
    static void MusicEnabled(bool value);
    static void PlaySong();
    static void PlaySongWithName(const std::string& name);
    static void StopSong(Action afterStop, bool fastStop);
    static void ClearSong(Action afterStop);
    static void IncreaseSongCounter();
    static int SongCounter() { return _songCounter; }
    static void PlayStinger(Stingers stinger, bool shouldPlaySong);
    static void PlayStingerWithoutStopingSong(Stingers stinger);
    static Clip StingerClip(Stingers stinger);
    static void KillStingerWaiter();
    static void ToggleMusic();
    static void ForceStopAll();

    // Back to the state of a new run (the process-wide reset).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static bool ReadyOrWarn();
    static bool MutedIn(DataStoreKey key);
    void LoadAndPlay(const std::string& name);

    static inline engine::Ref<AudioManager> _audioManager;
    // Game time and frame of each tag's last accepted play; "never" at first, so the first play of a
    // run is not taken for a repeat.
    static inline std::vector<double> _inPlayingTimeFlags;
    static inline std::vector<std::int64_t> _inPlayingFrameFlags;
    static inline int _songCounter = -1;
    static inline std::vector<AudioRequest> _queue;

public:
    // The running loader of the downloaded clips, or none.
    static inline std::shared_ptr<Task> LoadAudioTask;

private:
    static inline bool _musicEnabled = false;
    static inline std::shared_ptr<Task> _afterStinger;
    static inline double _muteWillAppear = 0.0;

    int ostrelSoundNo = 0;
    bool isDisabled = false;
    std::string loadedSong_;  // resource path of the song in the music player
};

}  // namespace game
