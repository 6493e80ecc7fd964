#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/level/bricks/CBlock.h"

namespace game {

// The four-cell brick: a 2x2 square with one hit count of which only one quarter is active at a time.
// Only the active quarter can be touched, and only through its cell do lines, blasts and the 3x3
// reach the brick. The active quarter moves on clockwise at each turn end. Quarters: 0 bottom left,
// 1 top left, 2 top right, 3 bottom right; the brick's own x and height are its bottom-left cell.
class TxTBlock : public CBlock {
public:
    // One per quarter, by quarter number.
    std::vector<engine::Ref<engine::Collider2D>> collider2Ds;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    engine::Ref<engine::SpriteRenderer> textBg;

    // Whether (column, row) is the cell of the active quarter.
    bool IsHit(int _x, int _y) const;
    // Whether the collider is the active quarter's.
    bool IsActiveCollider(const engine::Collider2D* collider) const;
    int CurIndex() const { return curIndex; }
    // The cell of a quarter (column, row).
    std::array<int, 2> QuarterCell(int quarter) const;
    bool Covers(int column, int row) const override;

    void OnCollision(const engine::Collision2D& collision) override;
    void HitBlock(int damage) override;
    void SetInfo() override;
    using CBlock::SetInfo;
    void Init(float camSize, int index, int x, int height) override;
    void SetSprite(int index) override;
    void UpdateSortOrder() override;
    void CoShowDamageEffect() override;
    void Hide() override;
    void Show() override;
    void ChangeInfoPerTurn(int info) override;
    void ChangeOrderInLayer(int layer) override;
    void MoveUp(int count) override;
    void MoveDown() override;

private:
    // Leaves (or takes) the four cells; a cell outside the grid is skipped.
    void LeaveCells();
    void EnterCells();
    engine::SpritePtr ActiveSprite() const;

    int curIndex = 0;
    // The board's colour index; the first shade until the board gives one.
    int spriteIndex = 1;
};

}  // namespace game
