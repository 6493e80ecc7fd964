/*
 * Fills the pass level's number, experience text and bar from plain values.
 */
#include "game/meta/pass/PassProGress.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PassProGress::Init(int level, int exp, int need) {
    if (auto* text = Level.get()) {
        text->setText(std::to_string(level));
    }
    if (auto* text = ProgressText.get()) {
        text->setText(std::to_string(exp) + "/" + std::to_string(need));
    }
    if (auto* fill = Fill.get()) {
        // A need of 0 or less shows a full bar instead of dividing by zero; 30 of 120 fills 0.25.
        fill->setFillAmount(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.f);
    }
}

}  // namespace game
