#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/bricks/CBlock.h"

namespace game {

// The gold brick: destroyed or removed, it pays 2 coins and its tile is remembered, so a retry of the
// level shows a plain brick there. The coins are credited when it breaks; the flying coins the board
// announces are only a picture, so leaving the page or releasing the board mid-flight loses nothing.
class CoinAddBlock : public CBlock {
public:
    static constexpr int coinCount = 2;
    static constexpr const char* kCoinReason = "coinblock";

    engine::Ref<engine::GameObject> goEffect;

    // Whether a gold tile stands as a plain brick: the level was passed, or its coins were taken (an
    // empty list means none was). The board and the preview both read it.
    static bool IsTaken(bool levelPassed, const std::vector<int>& taken, int index);

    void SetSprite(int index) override;
    void Hide() override;
    void Show() override;
    void ChangeOrderInLayer(int layer) override;
    void HitBlock(int damage) override;
    void RemoveBlock() override;

    void GainCoin();

private:
    void Break();
};

}  // namespace game
