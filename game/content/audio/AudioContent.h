#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AudioLibrary;

// The game's sounds, synthesised from simple waves (nothing recorded ships): a clip for every field
// of the audio library, the ClassicExplode and chest-collect lists, the stingers, and four looping
// songs registered as the resources "Musics/map1", "Musics/gameplay1", "gameplay2" and "gameplay3".
// The library's clips and the songs are synthesised when a sound device first plays them; a song's
// length is known before. The template "Audio/AudioManager" holds the library, the music and effects
// players and the manager, kept across scene loads.
class AudioContent {
public:
    static constexpr const char* kTemplate = "Audio/AudioManager";

    static void Register(engine::Engine& engine);
    static engine::GameObject* Build(engine::Transform* parent);
    static void Fill(AudioLibrary& library);
    // The clip of one library field (by its name), synthesised.
    static std::shared_ptr<engine::AudioClip> MakeClip(const std::string& field);
    static std::shared_ptr<engine::AudioClip> MakeSong(const std::string& name);
};

}  // namespace game
