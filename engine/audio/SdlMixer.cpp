/*
 * Plays clips on SDL2_mixer channels. Open starts the SDL audio subsystem and then the device; the
 * destructor halts the channels and undoes both in reverse order. Clips supply a chunk in the
 * device's format, and Stop later uses that chunk to tell whose sound a channel carries.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& why) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        why = "dummy audio driver";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = std::string("no sound device: ") + Mix_GetError();
        // No SdlMixer exists yet whose destructor would release the subsystem, so it is released
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    Mix_AllocateChannels(kChannels);
    // The device may have opened with other values than those asked for; clips are converted to
    // what is read back here.
    Mix_QuerySpec(&mixer->frequency_, &mixer->format_, &mixer->channels_);
    return mixer;
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixer::Start(AudioClip& clip, bool loop, float volume, float offsetSeconds) {
    Mix_Chunk* chunk = clip.DeviceChunk(frequency_, format_, channels_);
    if (!chunk) {
        return -1;
    }
    int channel = -1;
    if (offsetSeconds > 0.f && !loop) {
        // Mixer channels cannot seek; a late start plays the rest of the clip for the time left.
        const int ms = static_cast<int>((clip.length() - offsetSeconds) * 1000.f);
        // A 2 s clip at offset 1.5 s gets 500 ms. With no time left nothing is started, as a limit
        // of -1 would mean no limit.
        channel = ms > 0 ? Mix_PlayChannelTimed(-1, chunk, 0, ms) : -1;
    } else {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel >= 0) {
        SetVolume(channel, volume);
        // Pausing all channels reaches only those in use at that moment, so a sound started during
        // a pause is paused by itself.
        if (paused_) {
            Mix_Pause(channel);
        }
    }
    return channel;
}

void SdlMixer::Stop(int channel, const AudioClip& clip) {
    if (channel < 0) {
        return;
    }
    Mix_Chunk* mine = const_cast<AudioClip&>(clip).DeviceChunk(frequency_, format_, channels_);
    // Start takes any free channel, so this one may now carry another clip, which must go on. A
    // finished channel can still report its last chunk, hence the second test.
    if (Mix_GetChunk(channel) == mine && Mix_Playing(channel)) {
        Mix_HaltChannel(channel);
    }
}

void SdlMixer::SetVolume(int channel, float volume) {
    if (channel >= 0) {
        // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes
        // 90.
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
    }
}

void SdlMixer::SetPaused(bool paused) {
    paused_ = paused;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

}  // namespace engine
