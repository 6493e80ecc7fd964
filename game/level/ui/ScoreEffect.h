#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/level/bricks/ColorThemeHandler.h"

namespace engine {
class TextMesh;
}

namespace game {

// The floating number of the points a brick gave: grows, rises, fades and goes back to the pool.
class ScoreEffect : public engine::Component {
public:
    engine::Ref<engine::TextMesh> scoreText;

    void Show(int score, engine::Vector3 pos);
    void ChangeColorTheme(COLORTHEME colortheme);
    void OnDisable() override;

private:
    engine::Routine CoShow();
    void Unsubscribe();

    engine::SubscriptionId theme_ = 0;
};

}  // namespace game
