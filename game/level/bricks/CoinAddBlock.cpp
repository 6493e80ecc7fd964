/*
 * Pays coins when the brick breaks, whether by damage or by removal. HitBlock and RemoveBlock both
 * end in Break, which scores, plays the crash effect, calls GainCoin and then takes the brick off
 * the board. GainCoin reaches the player's stored tiles and balance through optional hooks on
 * BoardPlayerData.
 */
#include "game/level/bricks/CoinAddBlock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/board/BoardAudio.h"
#include "game/level/board/BoardManager.h"
#include "game/level/board/BoardPlayerData.h"

namespace game {

bool CoinAddBlock::IsTaken(bool levelPassed, const std::vector<int>& taken, int index) {
    return levelPassed || std::find(taken.begin(), taken.end(), index) != taken.end();
}

// The index is ignored: no sprite is chosen here, only the draw order is refreshed.
void CoinAddBlock::SetSprite(int) {
    UpdateSortOrder();
}

void CoinAddBlock::Hide() {
    CBlock::Hide();
    if (goEffect) {
        goEffect->SetActive(false);
    }
}

void CoinAddBlock::Show() {
    CBlock::Show();
    if (goEffect) {
        goEffect->SetActive(true);
    }
}

void CoinAddBlock::ChangeOrderInLayer(int layer) {
    CBlock::ChangeOrderInLayer(layer);
    if (textLife) {
        textLife->setSortingOrder(layer);
    }
}

void CoinAddBlock::HitBlock(int damage) {
    if (TakeHit(damage)) {
        Break();
    }
}

void CoinAddBlock::RemoveBlock() {
    // Bypasses TakeHit, so the brick breaks whatever life it had left.
    life = 0;
    Break();
}

void CoinAddBlock::Break() {
    isRemove = true;
    UpdateScoreHere();
    CrashEffectAt(transform()->position());
    GainCoin();
    if (BoardManager* board = BoardManager::Instance()) {
        // Comes last, because the steps above still read this brick's position and index.
        board->RemoveBlock(this);
    }
}

void CoinAddBlock::GainCoin() {
    PlayBoardSound(AudioTag::Gold, PlayMode::Frame);
    BoardPlayerData& player = BoardPlayerData::Current();
    // With no hook set the list is empty, so the tile counts as unpaid.
    std::vector<int> taken = player.collectedCoinTiles ? player.collectedCoinTiles() : std::vector<int>{};
    // A tile pays once: a brick an undo brought back gives nothing the second time.
    const bool paid = std::find(taken.begin(), taken.end(), Index()) != taken.end();
    if (!paid) {
        taken.push_back(Index());
        if (player.storeCollectedCoinTiles) {
            player.storeCollectedCoinTiles(taken);
        }
        if (player.addCoins) {
            player.addCoins(coinCount, kCoinReason);
        }
    }
    SpawnEffect("CoinBrickCrash");
    // A repeat break still has its sound and crash effect; only the coin flight is skipped.
    if (paid) {
        return;
    }
    if (BoardManager* board = BoardManager::Instance()) {
        board->OnCoinAnimation.Invoke(transform()->position(), [] {});
    }
}

}  // namespace game
