/*
 * Plays the line sound; that is all its Play step does.
 */
#include "game/level/bricks/ItemLine.h"

#include "game/level/board/BoardAudio.h"

namespace game {

void ItemLine::Play() {
    PlayBoardSound(AudioTag::Line, PlayMode::Frame);
}

}  // namespace game
