#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/services/data/TileData.h"
#include "game/services/data/TileType.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

// One brick of the pre-level window's miniature of a level: the brick's cell fields and its
// kind-to-sprite rules, with no physics, turns or hits. It picks its sprite and overlay, mirrors the
// RD and RU corners, and plays the side move and the spin.
class PreviewBlock : public engine::Component {
public:
    static inline int WARNING_HEIGHT = -4;
    // Degrees per physics step of a spinning brick.
    static constexpr float kSpinPerStep = 75.f;
    static constexpr float kSideLegSeconds = 0.7f;
    // The numbers' sorting order: above the overlays of the template (20, the bomb's mark 21).
    static constexpr int kLabelOrder = 30;

    float widthGap = 2.47f;
    engine::Ref<engine::Transform> myTransform;
    float scaleRatio = 1.f;
    int baseX = 0, x = 0;
    int baseHeight = 0, height = 0;
    bool isRemove = false;
    int baseLife = 0, life = 0;
    TileType tileType = TileType::NONE;
    int moveRange = 0, rotDir = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Ref<engine::GameObject>> damageSpriteRenderer;
    // The kind shown; the window sets it before SetInfo.
    TileType Type = TileType::NONE;
    // The hit count, as the board's brick shows it; kept upright and unmirrored.
    engine::Ref<engine::TextMesh> textLife;
    engine::Ref<engine::GameObject> FixedState, FCO, FCC, CoinAddState, LockState, GhostState, GhostOpen,
        Bomb, TxT, Chain;

    int Index() const { return index_; }
    void Index(int value) { index_ = value; }
    const std::string& MOVESIDEID() const { return moveSideId_; }
    const std::string& ROTATIONID() const { return rotationId_; }
    int PrevLife() const { return prevLife_; }
    int Height() const { return height; }
    int Life() const { return life; }
    TileType TT() const { return tileType; }
    bool HasMoveRange() const { return moveRange != 0; }
    bool HasRotationDir() const { return rotDir != 0; }
    // Whether the board must clear this kind to win (the board's rule).
    bool IsMustClear() const { return IsMustClearTileType(static_cast<int>(tileType)); }
    bool IsSpinning() const { return spinning_; }

    void Awake() override;
    void Update() override;

    void SetInfo(const TileData& tileData);
    void Init(float camSize, int index, int x, int height);
    void Show();
    void Hide();
    void SetSprite(int index, const std::string& type);
    void KillAnimation();
    void PlayAnimation();
    void PauseAnimation();
    void MoveSide();
    void RotateBlock();
    static engine::Vector3 GetSize();

private:
    void SetA(int index);
    void ShowLife();
    void KeepLabelUpright();
    void AllOverlaysOff();

    int index_ = 0;
    int prevLife_ = -1;
    float lifeFontSize_ = 0.f;  // the template's size, for one- and two-digit counts
    std::string moveSideId_;
    std::string rotationId_;
    bool spinning_ = false;
    bool paused_ = false;
};

}  // namespace game
