/*
 * Opens one level by its number, by the developer tools' opener where that is compiled in, else by
 * reading the level's data and handing it to the level controller.
 */
#include "app/DevLevelRunner.h"

#include "app/DeveloperTools.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/ui/LevelManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/ILevelConfigHelper.h"

bool DevLevelRunner::Open(int levelNo) {
    // A developer build opens it as the debug panel does, through the pre-level window.
    if (DeveloperTools::Enabled()) {
        return DeveloperTools::OpenLevel(levelNo);
    }
    auto level = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    game::LevelManager* controller = game::LevelManager::Instance();
    // A missing level and a missing controller end the same way: one logged error and false.
    if (!level || !controller) {
        game::LogManager::Error(game::LogTags::LEVEL, "DevLevelRunner > level {0} cannot be played", levelNo);
        return false;
    }
    controller->OpenSelectedLevel(*level, false, "Automatic");
    return true;
}
