/*
 * Stands between the sources and the mixer: volumes are multiplied by the master volume and
 * clamped on the way through, and without a mixer a start answers -1 and the other calls do
 * nothing. Once a frame OnAnimate hands the unscaled frame time to the registered sources that
 * still exist, with or without a device. While paused it hands out none, so source clocks stand
 * still.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    mixer_ = SdlMixer::Open(silentReason_);
    if (!mixer_) {
        // A machine without sound is a normal place to run: say so once and go on silently.
        std::fprintf(stderr, "[audio] %s; running silently\n", silentReason_.c_str());
    }
}

AudioSystem::~AudioSystem() {
    for (auto& s : sources_) {
        if (AudioSource* src = s.get()) {
            src->Stop();
        }
    }
}

AudioSystem& AudioSystem::Get() {
    return Engine::Get().GetSystem<AudioSystem>();
}

void AudioSystem::SetMixer(std::unique_ptr<AudioMixer> mixer) {
    mixer_ = std::move(mixer);
    silentReason_ = mixer_ ? "" : "no mixer";
    // A new mixer does not know of a pause set earlier, so it is told here.
    if (mixer_ && paused_) {
        mixer_->SetPaused(true);
    }
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    // Channels hold final volumes, so each source must send its own again once masterVolume_ has
    // changed.
    for (auto& s : sources_) {
        if (AudioSource* src = s.get()) {
            src->RefreshVolume();
        }
    }
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    if (mixer_) {
        mixer_->SetPaused(paused);
    }
}

std::int64_t AudioSystem::frame() const {
    return engine_.time().frameCount();
}

void AudioSystem::Register(AudioSource* source) {
    // A second entry would advance the source twice a frame, and its clips would end early.
    for (auto& s : sources_) {
        if (s.get() == source) {
            return;
        }
    }
    sources_.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    // Entries whose source is already gone are swept out as well.
    std::erase_if(sources_, [source](const Ref<AudioSource>& s) { return !s || s.get() == source; });
}

int AudioSystem::StartVoice(AudioClip& clip, bool loop, float volume, float offsetSeconds) {
    // A scaled one-shot may arrive above 1: 1.5 at master volume 0.5 plays at 0.75, but at master
    // volume 1 it is cut to 1.
    return mixer_ ? mixer_->Start(clip, loop, std::clamp(volume * masterVolume_, 0.f, 1.f), offsetSeconds)
                  : -1;
}

void AudioSystem::StopVoice(int channel, const AudioClip& clip) {
    if (mixer_ && channel >= 0) {
        mixer_->Stop(channel, clip);
    }
}

void AudioSystem::SetVoiceVolume(int channel, float volume) {
    if (mixer_ && channel >= 0) {
        mixer_->SetVolume(channel, std::clamp(volume * masterVolume_, 0.f, 1.f));
    }
}

void AudioSystem::OnAnimate() {
    if (paused_) {
        return;
    }
    const float dt = engine_.time().unscaledDeltaTime();
    const std::int64_t f = frame();
    // Loops over a copy, so a change to sources_ during an Advance cannot invalidate the
    // iteration.
    const auto snapshot = sources_;
    for (const auto& s : snapshot) {
        if (AudioSource* src = s.get()) {
            src->Advance(dt, f);
        }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
}

}  // namespace engine
