#include "game/content/meta/DailyTemplates.h"

#include "game/content/meta/VipDialogTemplate.h"

namespace game {

void DailyTemplates::Register(engine::Engine& engine) {
    VipDialogTemplate::Register(engine);
}

}  // namespace game
