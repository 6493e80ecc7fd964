#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/bricks/BoxBlock.h"

namespace game {

// A brick that, when destroyed or removed, removes a whole row (BOMB), a column (COLUMNBOMB), both
// (CROSSBOMB, row first) or the 3x3 square around it (AROUNDBOMB). Each victim's own removal runs, so
// a blast that reaches another bomb sets it off at once, depth first; a removed brick is skipped, so
// every brick goes once.
class BombBlock : public BoxBlock {
public:
    std::vector<engine::Ref<engine::GameObject>> sparks;
    engine::Ref<engine::SpriteRenderer> bombTypeSpriteRenderer;

    void SetInfo() override;
    using CBlock::SetInfo;
    void UpdateSortOrder() override;
    void Hide() override;
    void Show() override;
    void HitBlock(int damage) override;
    void RemoveBlock() override;

    void ShowBombTypeImage();
    void HideBombTypeImage();
    void RemoveRowLine();
    void RemoveColumnLine();
    void RemoveAround();
    // Whether a blast takes the brick cb found in the cell of grid index `index`.
    bool CanRemoveBlock(int index, CBlock* cb) const;

private:
    void SetSpriteByIndex();
    void SparksOff();
    void Blast();
    // Both occupants of the cell at grid index `index`, resting first.
    void RemoveCell(int index);
    void RemoveCandidate(int index, CBlock* candidate);
};

}  // namespace game
