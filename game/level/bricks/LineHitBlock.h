#pragma once

#include "game/level/bricks/ItemBlock.h"

namespace game {

// What the row and column hitters share: every pass of a ball hits each brick of the line once; a
// hitter passed in a volley leaves at its end. A shown hitter has 10000 passes and never shows them.
class LineHitBlock : public ItemBlock {
public:
    void SetInfo() override;
    using CBlock::SetInfo;
    void OnTrigger(engine::Collider2D* other) override;
    void Show() override;
    void Hide() override;
    void MoveDown() override;
    void SetUndoData() override;
    void Undo() override;

    bool IsHit() const { return isHit; }

protected:
    // Hits the line's bricks.
    virtual void HitLine() = 0;
    // Turn of the line effect about z.
    virtual float LineAngle() const = 0;

    bool prevHit = false;
    bool isHit = false;
};

}  // namespace game
