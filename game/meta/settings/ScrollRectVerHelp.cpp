/*
 * Looks the strip up at each call; null while none is registered.
 */
#include "game/meta/settings/ScrollRectVerHelp.h"

#include "game/meta/settings/ScrollRectHorHelp.h"

namespace game {

PageStrip* ScrollRectVerHelp::Strip() const {
    return ScrollRectHorHelp::Instance();
}

}  // namespace game
