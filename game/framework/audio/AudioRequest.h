#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/framework/audio/AudioTag.h"

namespace game {

// An accepted effect waiting for the end of its frame.
struct AudioRequest {
    std::shared_ptr<engine::AudioClip> Clip;
    engine::Ref<engine::AudioSource> AudioSource;  // null: the default effects player
    AudioTag Tag = AudioTag::None;
    float Volume = 1.f;
};

}  // namespace game
