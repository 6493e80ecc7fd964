/*
 * Fills a pooled praise object with the picture and words of its combo count, sets its drawing
 * order, and starts the timer that hands it back to the effect pool two seconds later.
 */
#include "game/level/ui/PraisePhrase.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Yield.h"
#include "game/level/board/BoardManager.h"
#include "game/level/ui/TutorialHandler.h"
#include "game/services/pool/ObjectPoolDicManager.h"

namespace game {

void PraisePhrase::Show(int index) {
    // Counts are grouped by tens: 5 gives entry 0, 19 gives entry 1 and 39 gives entry 3. An entry
    // past the end of a list clears the picture or the words.
    const std::size_t entry = static_cast<std::size_t>(index / 10);
    BoardManager* board = BoardManager::Instance();
    const bool tutorial = board && board->tutorialHandler && board->tutorialHandler->IsTutorial();
    const int order = tutorial ? 11 : 4;
    if (spriteRenderer) {
        spriteRenderer->setSprite(entry < sprites.size() ? sprites[entry] : nullptr);
        spriteRenderer->setSortingOrder(order);
    }
    if (spriteBack) {
        spriteBack->setSortingOrder(order);
    }
    if (phraseText) {
        phraseText->setText(entry < phrases.size() ? phrases[entry] : std::string());
        // One above the pictures, so that they do not cover the words.
        phraseText->setSortingOrder(order + 1);
    }
    StartCoroutine(CoHide(), "PraisePhrase.Hide");
}

engine::Routine PraisePhrase::CoHide() {
    co_yield engine::WaitForSeconds{2.f};
    BoardManager::ReleaseEffect(gameObject());
}

}  // namespace game
