#include "game/content/meta/DailyTemplates.h"

#include "game/content/meta/SignDialogTemplate.h"
#include "game/content/meta/VipDialogTemplate.h"

namespace game {

void DailyTemplates::Register(engine::Engine& engine) {
    SignDialogTemplate::Register(engine);
    VipDialogTemplate::Register(engine);
}

}  // namespace game
