#pragma once

#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioTag.h"
#include "game/framework/audio/PlayMode.h"

namespace game {

// The board's sounds. A board without the scene's audio manager (the headless simulator, tests) plays
// none; that is not worth a warning per brick hit.
inline void PlayBoardSound(AudioTag tag, PlayMode mode) {
    if (AudioManager::Instance()) {
        AudioManager::Play(tag, mode);
    }
}

}  // namespace game
