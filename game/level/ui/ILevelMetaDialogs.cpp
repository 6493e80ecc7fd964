#include "game/level/ui/ILevelMetaDialogs.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

namespace {

// Opens nothing, and says so: a scene that forgot the binding shows up in the log, not as a dead button.
class UnboundMetaDialogs final : public ILevelMetaDialogs {
public:
    void ShowShopDialog(Action) override { Missing("shop"); }
    void ShowBallDialog(Action) override { Missing("ball skins"); }
    void ShowPassDialog() override { Missing("gold pass"); }
    void ShowWinningStreakDialog() override { Missing("win streak"); }
    void ShowBeginnerGiftDialog() override { Missing("beginner gift"); }
    void ShowHelpDialog(Action) override { Missing("help"); }

private:
    static void Missing(const char* dialog) {
        LogManager::Warning(LogTags::LEVEL,
                            "ILevelMetaDialogs > no meta dialogs bound; the {0} dialog does not open",
                            dialog);
    }
};

}  // namespace

ILevelMetaDialogs& ILevelMetaDialogs::Get() {
    static UnboundMetaDialogs unbound;
    return current_ ? *current_ : unbound;
}

}  // namespace game
