/*
 * Fills one row of the pass in two steps. LeftInit stores the row's level, and RightInit reads it
 * back for the highlight and the gold cell, so LeftInit has to run first.
 */
#include "game/meta/pass/Prop.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/meta/pass/PassProp.h"

namespace game {

void Prop::LeftInit(int level, int curLevel, bool claimed, const GoldPassInfo* entry, bool isEnd) {
    Level = level;
    if (auto* image = RowImage.get()) {
        image->setEnabled(curLevel >= Level);
    }
    if (engine::GameObject* line = MaxLine.get()) {
        line->SetActive(isEnd);
    }
    if (PassProp* cell = Left.get()) {
        cell->Init(level, claimed, entry, false);
    }
}

void Prop::RightInit(bool gold, bool claimed, const GoldPassInfo* entry, int curLevel) {
    if (auto* image = RowImage.get()) {
        image->setEnabled(curLevel >= Level);
    }
    if (PassProp* cell = Right.get()) {
        cell->Init(Level, claimed, entry, gold);
    }
}

// The size is set even while the bar is being hidden; only the width varies, the height stays at
// kBarHeight.
void Prop::ShowBar(bool on, float width) {
    if (engine::RectTransform* bar = Bar.get()) {
        bar->gameObject()->SetActive(on);
        bar->setSizeDelta({width, kBarHeight});
    }
}

}  // namespace game
