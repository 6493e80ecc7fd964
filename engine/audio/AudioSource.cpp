/*
 * Keeps the playback state of one main clip and its one-shots, and mirrors it onto mixer channels
 * through AudioSystem. Time is counted in Advance and not read back from the mixer, so a voice
 * whose channel is -1 still lasts as long as its clip. Play and PlayOneShot note the current frame
 * number, and Advance leaves a voice alone until a later frame. Stop, Play, setClip, StopAll and a
 * clip that has run out all reset the main voice through StopMain.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
AudioSystem* System() {
    Engine* e = Engine::Current();
    return e ? &e->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    if (AudioSystem* sys = System()) {
        sys->Register(this);
        registered_ = true;
    }
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
    if (Engine* e = Engine::Current()) {
        if (AudioSystem* sys = e->FindSystem<AudioSystem>()) {
            sys->Unregister(this);
        }
    }
    registered_ = false;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    // Must come before clip_ changes: StopVoice is given the clip the channel was started with,
    // and the mixer halts the channel only when the two match.
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    RefreshVolume();
}

// Volume 0.5 with a scale of 0.8 gives 0.4; AudioSystem multiplies in the master volume
// afterwards.
float AudioSource::EffectiveVolume(float scale) const {
    return mute_ ? 0.f : volume_ * scale;
}

void AudioSource::RefreshVolume() {
    AudioSystem* sys = System();
    if (!sys) {
        return;
    }
    sys->SetVoiceVolume(channel_, EffectiveVolume(1.f));
    for (auto& v : oneShots_) {
        sys->SetVoiceVolume(v.channel, EffectiveVolume(v.volumeScale));
    }
}

void AudioSource::Play() {
    AudioSystem* sys = System();
    if (!clip_ || !sys) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Engine::Get().ReportError("AudioSource.Play on " + name(),
                                  std::make_exception_ptr(std::logic_error("the source is not active")));
        return;
    }
    // Awake leaves the source unregistered when there is no engine. Unregistered, it would get no
    // Advance and its clip would never run out.
    if (!registered_) {
        sys->Register(this);
        registered_ = true;
    }
    // The old channel is halted first, because channel_ is overwritten below and the old sound
    // could then no longer be reached.
    StopMain();
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    startFrame_ = sys->frame();
    channel_ = sys->StartVoice(*clip_, loop_, EffectiveVolume(1.f), 0.f);
}

void AudioSource::Stop() {
    StopMain();
}

void AudioSource::StopMain() {
    if (playing_ && clip_) {
        if (AudioSystem* sys = System()) {
            sys->StopVoice(channel_, *clip_);
        }
    }
    playing_ = false;
    paused_ = false;
    channel_ = -1;
    time_ = 0.0;
}

void AudioSource::StopAll() {
    StopMain();
    AudioSystem* sys = System();
    for (auto& v : oneShots_) {
        if (sys) {
            sys->StopVoice(v.channel, *v.clip);
        }
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) {
        return;
    }
    // The channel is given up, not held: time_ keeps the position, and UnPause passes it as the
    // offset when it asks for a new channel.
    paused_ = true;
    if (clip_) {
        if (AudioSystem* sys = System()) {
            sys->StopVoice(channel_, *clip_);
        }
    }
    channel_ = -1;
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) {
        return;
    }
    paused_ = false;
    if (AudioSystem* sys = System(); sys && clip_) {
        channel_ = sys->StartVoice(*clip_, loop_, EffectiveVolume(1.f), static_cast<float>(time_));
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* sys = System();
    if (!clip || !sys || clip->length() <= 0.f) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Engine::Get().ReportError("AudioSource.PlayOneShot on " + name(),
                                  std::make_exception_ptr(std::logic_error("the source is not active")));
        return;
    }
    if (!registered_) {
        sys->Register(this);
        registered_ = true;
    }
    Voice v;
    // The voice shares ownership, so the clip lives until the voice ends even if the caller lets
    // go of it.
    v.clip = clip;
    v.remaining = clip->length();
    // There is no upper limit here; a scale of 2 on a source at volume 0.4 gives 0.8, and
    // AudioSystem cuts the final product to 1.
    v.volumeScale = std::max(0.f, volumeScale);
    v.startFrame = sys->frame();
    v.channel = sys->StartVoice(*clip, false, EffectiveVolume(v.volumeScale), 0.f);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_) || !oneShots_.empty();
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.f;
    time_ = std::clamp(seconds, 0.f, length);
    // The mixer cannot seek a playing channel; the new position counts from here on.
}

void AudioSource::Advance(float dt, std::int64_t frame) {
    if (playing_ && !paused_ && clip_ && startFrame_ < frame) {
        const double length = clip_->length();
        time_ += dt;
        // The small margin lets a sum of frame times that lands just short of the length count as
        // the end.
        if (time_ + 1e-6 >= length) {
            // An empty looping clip is stopped instead, since fmod by zero gives no number. For a
            // 1 s clip at 0.95, a frame of 0.1 s reaches 1.05 and wraps to 0.05.
            if (loop_ && length > 0.0) {
                time_ = std::fmod(time_, length);
                // The margin can let a time slightly below the length through, and fmod leaves it
                // as it is: 0.9999995 of 1 s would stay there, so it becomes 0.
                if (time_ + 1e-6 >= length) {
                    time_ = 0.0;
                }
            } else {
                StopMain();
            }
        }
    }
    for (auto& v : oneShots_) {
        if (v.startFrame < frame) {
            v.remaining -= dt;
        }
    }
    // Finished one-shots are dropped without StopVoice, because they never loop and their channel
    // runs out by itself.
    std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= 1e-6; });
}

}  // namespace engine
