#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    Open();
}

AudioSystem::~AudioSystem() {
    for (auto& s : sources_) {
        if (AudioSource* src = s.get()) {
            src->Stop();
        }
    }
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (sdlAudioInit_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioSystem& AudioSystem::Get() {
    return Engine::Get().GetSystem<AudioSystem>();
}

void AudioSystem::Open() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        silentReason_ = "dummy audio driver";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentReason_ = std::string("no audio: ") + SDL_GetError();
    } else {
        sdlAudioInit_ = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            silentReason_ = std::string("no sound device: ") + Mix_GetError();
        } else {
            open_ = true;
            Mix_AllocateChannels(kChannels);
            Mix_QuerySpec(&frequency_, &format_, &channels_);
            return;
        }
    }
    // A machine without sound is a normal place to run: say so once and go on silently.
    std::fprintf(stderr, "[audio] %s; running silently\n", silentReason_.c_str());
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    for (auto& s : sources_) {
        if (AudioSource* src = s.get()) {
            src->RefreshVolume();
        }
    }
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    if (open_) {
        paused ? Mix_Pause(-1) : Mix_Resume(-1);
    }
}

std::int64_t AudioSystem::frame() const {
    return engine_.time().frameCount();
}

void AudioSystem::Register(AudioSource* source) {
    for (auto& s : sources_) {
        if (s.get() == source) {
            return;
        }
    }
    sources_.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase_if(sources_, [source](const Ref<AudioSource>& s) { return !s || s.get() == source; });
}

int AudioSystem::StartVoice(AudioClip& clip, bool loop, float volume, float offsetSeconds) {
    if (!open_) {
        return -1;
    }
    Mix_Chunk* chunk = clip.DeviceChunk(frequency_, format_, channels_);
    if (!chunk) {
        return -1;
    }
    int channel = -1;
    if (offsetSeconds > 0.f && !loop) {
        // Mixer channels cannot seek; a late start plays the rest of the clip for the time left.
        const int ms = static_cast<int>((clip.length() - offsetSeconds) * 1000.f);
        channel = ms > 0 ? Mix_PlayChannelTimed(-1, chunk, 0, ms) : -1;
    } else {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel >= 0) {
        SetVoiceVolume(channel, volume);
        if (paused_) {
            Mix_Pause(channel);
        }
    }
    return channel;
}

void AudioSystem::StopVoice(int channel, const AudioClip& clip) {
    if (!open_ || channel < 0) {
        return;
    }
    // The channel may have been handed to another sound after this one ended.
    Mix_Chunk* mine = const_cast<AudioClip&>(clip).DeviceChunk(frequency_, format_, channels_);
    if (Mix_GetChunk(channel) == mine && Mix_Playing(channel)) {
        Mix_HaltChannel(channel);
    }
}

void AudioSystem::SetVoiceVolume(int channel, float volume) {
    if (open_ && channel >= 0) {
        Mix_Volume(channel,
                   static_cast<int>(std::clamp(volume * masterVolume_, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
    }
}

void AudioSystem::OnAnimate() {
    if (paused_) {
        return;
    }
    const float dt = engine_.time().unscaledDeltaTime();
    const std::int64_t f = frame();
    const auto snapshot = sources_;
    for (const auto& s : snapshot) {
        if (AudioSource* src = s.get()) {
            src->Advance(dt, f);
        }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
}

}  // namespace engine
