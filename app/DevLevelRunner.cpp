#include "app/DevLevelRunner.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/level/board/BoardManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GameConstants.h"
#include "game/services/data/ILevelConfigHelper.h"

bool DevLevelRunner::Open(int levelNo) {
    auto level = game::HelperLocator::LevelConfigHelper().ReadDefaultLevel(levelNo);
    if (!level || !rig.board) {
        game::LogManager::Error(game::LogTags::LEVEL, "DevLevelRunner > level {0} cannot be played", levelNo);
        return false;
    }
    levelNo_ = levelNo;
    waitingForTap_ = false;
    if (rig.banner) {
        rig.banner->gameObject()->SetActive(false);
    }
    if (rig.levelText) {
        rig.levelText->setText("Level " + std::to_string(levelNo));
    }
    static bool subscribed = false;
    if (!subscribed) {
        subscribed = true;
        engine::Ref<DevLevelRunner> self = this;
        rig.board->OnGameResult.Subscribe([self](bool won, int stars) {
            if (self) {
                self->OnResult(won, stars);
            }
        });
    }
    rig.board->Release();
    rig.board->Init(*level);
    return true;
}

void DevLevelRunner::OnResult(bool won, int stars) {
    won_ = won;
    waitingForTap_ = true;
    framesShown_ = 0;
    if (!rig.banner) {
        return;
    }
    const std::string text = won ? "Level clear! " + std::to_string(stars) +
                                       (stars == 1 ? " star" : " stars") + "\nTap for the next level"
                                 : std::string("No room left\nTap to try again");
    rig.banner->setText(text);
    rig.banner->gameObject()->SetActive(true);
}

void DevLevelRunner::Update() {
    if (!waitingForTap_) {
        return;
    }
    // A tap that ends the shot which decided the level does not count.
    if (++framesShown_ < 30) {
        return;
    }
    auto* input = engine::Engine::Get().FindSystem<engine::Input>();
    if (input && input->GetMouseButtonUp(0)) {
        const int next = won_ ? std::min(levelNo_ + 1, game::GameConstants::MaxLevel) : levelNo_;
        Open(next);
    }
}
