#pragma once

#include "engine/core/Event.h"
#include "game/level/bricks/ColorThemeHandler.h"
#include "game/level/bricks/ItemBlock.h"

namespace game {

// The power item: a touch fills the power gauge by one.
class BoosterBlock : public ItemBlock {
public:
    void SetInfo() override;
    using CBlock::SetInfo;
    void OnTrigger(engine::Collider2D* other) override;
    void MoveDown() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    // The body's colour for the board's day or night theme.
    void ChangeColorTheme(COLORTHEME colortheme);

private:
    void Subscribe();
    void Unsubscribe();

    engine::SubscriptionId themeSubscription_ = 0;
};

}  // namespace game
