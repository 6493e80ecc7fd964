/*
 * Lays out one day cell: it reads the day's rewards, spreads as many as there are slots evenly
 * around the centre and switches the claimed marks. Each slot is shown or hidden explicitly, so a
 * second run with fewer rewards leaves no old icon behind.
 */
#include "game/meta/signin/SignItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/common/RewardEntries.h"
#include "game/meta/common/RewardPicture.h"
#include "game/services/translation/TranslationHelper.h"

namespace game {

void SignItem::Init(bool claimed, int day, const SerialArray<RewardInfo>& rewards) {
    Index = day;
    if (auto* text = DayText.get()) {
        text->setText(TranslationHelper::Instance().GetTextValueWithParams("strSignDay", day));
    }
    const RewardEntries::List shown = RewardEntries::Read(rewards, "DailyCheckIn day " + std::to_string(day));
    // A slot needs both an icon and a label, so the shorter list sets the number.
    const std::size_t slots = std::min(PropSp.size(), Count.size());
    if (shown.size() > slots) {
        LogManager::Warning(LogTags::DIALOG, "SignItem > Day {0} has {1} rewards; the cell shows {2}", day,
                            shown.size(), slots);
    }
    const std::size_t n = std::min(shown.size(), slots);
    // Side by side across the cell, smaller when they share it.
    const float width = static_cast<engine::RectTransform*>(transform())->sizeDelta().x;
    // The step is capped at 1.5 icon sizes, 154.5, so few rewards stay close together. At width
    // 200, two rewards get step 100 and size min(82.4, 88) = 82.4; three get about 66.7 and 54.7.
    const float step = n > 0 ? std::min(width / static_cast<float>(n), PropSize * 1.5f) : 0.f;
    const float size = n > 1 ? std::min(PropSize * 0.8f, step - 12.f) : PropSize;
    for (std::size_t k = 0; k < slots; ++k) {
        engine::Image* icon = PropSp[k].get();
        engine::Text* label = Count[k].get();
        const bool used = k < n;
        if (icon) {
            icon->gameObject()->SetActive(used);
        }
        if (label) {
            label->gameObject()->SetActive(used);
        }
        if (!used) {
            continue;
        }
        // Centres the row on 0: two rewards at step 100 sit at -50 and 50, three at step 66.7 at
        // -66.7, 0 and 66.7.
        const float x = (static_cast<float>(k) - static_cast<float>(n - 1) / 2.f) * step;
        RewardPicture::Show(icon, label, shown[k].first, shown[k].second, size);
        if (icon) {
            auto* rect = static_cast<engine::RectTransform*>(icon->transform());
            rect->setAnchoredPosition({x, rect->anchoredPosition().y});
        }
        if (label) {
            auto* rect = static_cast<engine::RectTransform*>(label->transform());
            rect->setAnchoredPosition({x, rect->anchoredPosition().y});
            // The label is as wide as the step but at least 80, which keeps room for the amount in
            // a crowded cell.
            rect->setSizeDelta({std::max(step, 80.f), rect->sizeDelta().y});
        }
    }
    if (engine::GameObject* right = Right.get()) {
        right->SetActive(claimed);
    }
    if (engine::GameObject* mask = Mask.get()) {
        mask->SetActive(claimed);
    }
}

}  // namespace game
