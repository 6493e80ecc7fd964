#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/services/data/TileData.h"
#include "game/services/data/TileType.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

struct BlockSlot;

// Everything that stands in a board cell derives from this: coordinates, hit count and label, the hit
// with its flash, score and removal, the 3x3 and cross hits, the row moves, the endless side move and
// spin, undo, and hiding above the top visible row. Kinds override the virtual operations.
class CBlock : public engine::Component {
public:
    // Set by the board per board size.
    static inline int GAMEOVER_HEIGHT = -5;
    static inline int WARNING_HEIGHT = -4;

    // Template references.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Flash overlays: 0 plain hit, 1 power-ball hit; may be empty.
    std::vector<engine::Ref<engine::GameObject>> damageSpriteRenderer;
    engine::Ref<engine::TextMesh> textLife;
    engine::Color lifeTextShowColor{1.f, 1.f, 1.f, 1.f};
    engine::Color lifeTextHideColor{1.f, 1.f, 1.f, 0.f};
    engine::Ref<engine::Collider2D> collider2D;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // ---- virtual operations, in slot order ----
    virtual void ChangeInfoPerTurn(int info);
    virtual void SetSprite(int index);
    virtual void SetInfo();
    virtual void SetLayer();
    virtual void SetInfo(const TileData& tileData);
    virtual void ChangeOrderInLayer(int layer);
    virtual void RemoveBlock();
    virtual void HitBlock(int damage);
    virtual void CoShowDamageEffect();
    virtual void OnCollision(const engine::Collision2D& collision);
    virtual void OnTrigger(engine::Collider2D* other);
    virtual void Init(float camSize, int index, int x, int height);
    virtual void SetCollider(bool isOn);
    virtual void RotateBlock();
    virtual void MoveUp(int count);
    virtual void MoveDown();
    virtual void UpdateSortOrder();
    virtual void SetUndoData();
    virtual void Undo();
    virtual void Hide();
    virtual void Show();

    // ---- the rest ----
    void ShowDamageEffect();
    void BoosterHit();
    void Crosslaser();
    void PlayAnimation();
    void PauseAnimation();
    void KillAnimation();
    void MoveSide();
    void ForceToMoveDown();
    static engine::Vector3 GetSize();

    int X() const { return x; }
    // Whether the brick stands in the cell at (column, row).
    virtual bool Covers(int column, int row) const { return column == x && row == height; }
    int BaseHeight() const { return baseHeight; }
    int Height() const { return height; }
    bool IsRemove() const { return isRemove; }
    int BaseLife() const { return baseLife; }
    int Life() const { return life; }
    TileType TT() const { return tileType; }
    bool HasMoveRange() const { return moveRange != 0; }
    bool HasRotationDir() const { return rotDir != 0; }
    int Index() const { return index_; }
    int PrevLife() const { return prevLife_; }
    const std::string& MOVESIDEID() const { return moveSideId_; }
    const std::string& ROTATIONID() const { return rotationId_; }
    engine::Transform* myTransform() const { return transform(); }

    // Test peer: set life without a hit.
    void SetLifeForTests(int value) { life = value; }

    // The occupant of the cell at (column, row) of the board, or none outside the grid: a column at or
    // past the board width is outside, never the next row's first cells.
    static CBlock* OccupantAt(int column, int row);
    // Whether a line, blast or 3x3 reaching the cell (column, row) reaches this occupant: the four-cell
    // brick only through its active quarter.
    static bool ReachesAt(const CBlock* occupant, int column, int row);

protected:
    // The label shows the life as it is (no clamping).
    void ShowLife();
    // The grid cell at (column, row), or none outside the grid (a column past the board width included).
    static BlockSlot* SlotAt(int column, int row);
    // Leaves a cell: the brick resting there can be touched again, and this brick's own entries go.
    void LeaveSlot(BlockSlot& slot);
    // Leaves the current cell (re-enabling a brick the side move covered) and clears it.
    void LeaveCell();
    // Takes the current cell as its resting place when it does not move sideways.
    void EnterCell();
    void TweenToRow(bool resumeSideWhenVisible);
    // A hit from a neighbour's 3x3 or cross hit, honouring the four-cell brick's quarter.
    void HitNeighbour(CBlock* occupant, int column, int row);
    void SetBodyAlpha(float alpha);
    void SetLabelColor(engine::Color color);
    // Steps 1 to 4 of a hit (sound, life, no-hit timer, label, flash, recolouring); true when this hit
    // took the last of the life.
    bool TakeHit(int damage);
    // Score at the brick's position, a crash effect there, and off the board.
    void CrashAndRemove();
    void UpdateScoreHere();
    void CrashEffectAt(engine::Vector3 position);
    // A pooled effect at the brick's position, turned about z; none without a pool or template.
    engine::GameObject* SpawnEffect(const char* name, float angleZ = 0.f);
    static bool PowerArmed();
    // Fades a sprite to opaque over the show time.
    void FadeIn(engine::SpriteRenderer* renderer);
    void FadeInLabel();
    // One update of the endless spin.
    virtual void SpinStep(float degrees);

    float scaleRatio = 1.f;
    int baseX = 0;
    int x = 0;
    int baseHeight = 0;
    int height = 0;
    bool isRemove = false;
    int baseLife = 0;
    int life = 0;
    TileType tileType = TileType::NONE;
    int moveRange = 0;
    int rotDir = 0;

private:
    int index_ = 0;
    int prevLife_ = -1;
    std::string moveSideId_;
    std::string rotationId_;
};

}  // namespace game
