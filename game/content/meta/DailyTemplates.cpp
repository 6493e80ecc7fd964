/*
 * Fans one registration call out to the six template classes of the daily features, handing each
 * the same engine; a further daily template joins by adding its Register call to this list.
 */
#include "game/content/meta/DailyTemplates.h"

#include "game/content/meta/PassTemplates.h"
#include "game/content/meta/SignDialogTemplate.h"
#include "game/content/meta/StreakTemplate.h"
#include "game/content/meta/TasksTemplate.h"
#include "game/content/meta/VipDialogTemplate.h"
#include "game/content/meta/WheelTemplate.h"

namespace game {

void DailyTemplates::Register(engine::Engine& engine) {
    PassTemplates::Register(engine);
    SignDialogTemplate::Register(engine);
    VipDialogTemplate::Register(engine);
    WheelTemplate::Register(engine);
    StreakTemplate::Register(engine);
    TasksTemplate::Register(engine);
}

}  // namespace game
