/*
 * Builds the summary popup from a map of rewards. Init sets the title, counts how many kinds
 * belong in the top row and how many in the grid, hides what is empty, sizes and places the groups
 * from those counts, and only then adds one item per kind through AddItem. Close runs the stored
 * action once and destroys the popup.
 */
#include "game/meta/rewards/WindowGetAllProp.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

namespace {

// Init uses this test both for counting and for placing, so the heights always match the items
// that are added.
bool IsTop(InventoryItemType type) {
    return type == InventoryItemType::Coin || type == InventoryItemType::UnlimitedLives;
}

void SetHeight(engine::RectTransform* rect, float height) {
    if (rect) {
        rect->setSizeDelta({rect->sizeDelta().x, height});
    }
}

}  // namespace

void WindowGetAllProp::Init(const std::map<InventoryItemType, int>& dic, int Type, Action cancel,
                            const GameImageResource* images) {
    // An action that is already set wins, and the one passed in is then dropped.
    if (!Cancel) {
        Cancel = std::move(cancel);
    }
    if (Title) {
        if (Type >= 0 && Type < static_cast<int>(sprite.size())) {
            Title->setSprite(sprite[static_cast<std::size_t>(Type)]);
            Title->SetNativeSize();
        } else {
            LogManager::Error(LogTags::DIALOG, "WindowGetAllProp > no title picture {0}", Type);
        }
    }
    // Checked apart from the pictures, because the two lists may differ in length.
    if (TitleText && Type >= 0 && Type < static_cast<int>(titleKeys.size())) {
        TitleText->setText(
            TranslationHelper::Instance().GetTextValue(titleKeys[static_cast<std::size_t>(Type)]));
    }

    int top = 0;
    int down = 0;
    for (const auto& [type, amount] : dic) {
        (IsTop(type) ? top : down) += 1;
    }
    // The line divides the two groups, so it is hidden when either of them is empty.
    if (top == 0) {
        if (TopGroup) {
            TopGroup->gameObject()->SetActive(false);
        }
        if (Line) {
            Line->SetActive(false);
        }
    }
    if (down == 0) {
        if (DownGroup) {
            DownGroup->gameObject()->SetActive(false);
        }
        if (PropGroup) {
            // Only the background image is switched off; PropGroup itself stays active and is
            // still sized below.
            if (auto* back = PropGroup->gameObject()->GetComponent<engine::Image>()) {
                back->setEnabled(false);
            }
        }
        if (Line) {
            Line->SetActive(false);
        }
    }
    const float topHeight = top > 0 ? kTopHeight : 0.f;
    // Rounds up to whole rows: 4 kinds give (4 + 3) / 4 = 1 and 5 kinds give 2. An empty grid
    // still counts as one row, so the window keeps a minimum height.
    const int rows = std::max(1, (down + kPerRow - 1) / kPerRow);
    const float downHeight = kRowHeight * static_cast<float>(rows);
    // With coins and five small kinds this is 200 + 240 + 15 = 455, and the panel around it is
    // 755.
    SetHeight(PropGroup.get(), topHeight + downHeight + kGap);
    SetHeight(Panel.get(), topHeight + downHeight + kGap + kPanelChrome);
    SetHeight(TopGroup.get(), topHeight);
    SetHeight(DownGroup.get(), downHeight);
    // The top row stands at the panel's top, the grid under it.
    if (TopGroup) {
        TopGroup->setAnchoredPosition({TopGroup->anchoredPosition().x, 0.f});
    }
    if (Line) {
        // The line is held as a plain object, so it is moved only if its transform really is a
        // RectTransform. It goes to the lower edge of the top row, with the grid a gap further
        // down.
        if (auto* line = dynamic_cast<engine::RectTransform*>(Line->transform())) {
            line->setAnchoredPosition({line->anchoredPosition().x, -topHeight});
        }
    }
    if (DownGroup) {
        DownGroup->setAnchoredPosition({DownGroup->anchoredPosition().x, -topHeight - kGap});
    }

    for (const auto& [type, amount] : dic) {
        const engine::SpritePtr picture = images ? images->GetInventorySpriteByType(type) : nullptr;
        if (IsTop(type)) {
            const bool coin = type == InventoryItemType::Coin;
            // An amount of 30 reads "x30" for coins and "30m" for unlimited lives.
            AddItem(BigProp, TopGroup.get(), picture, BigPropSize,
                    coin ? "x" + std::to_string(amount) : std::to_string(amount) + "m", coin);
        } else {
            AddItem(LittleProp, DownGroup.get(), picture, LittlePropSize, "x" + std::to_string(amount),
                    false);
        }
    }
}

void WindowGetAllProp::AddItem(const std::string& templateName, engine::RectTransform* group,
                               engine::SpritePtr picture, float size, const std::string& text, bool first) {
    if (!group) {
        return;
    }
    engine::GameObject* item = engine::Engine::Get().Instantiate(templateName, group);
    // Both children are fetched by index below, so a template with fewer than two is refused and
    // logged.
    if (!item || item->transform()->childCount() < 2) {
        LogManager::Error(LogTags::DIALOG, "WindowGetAllProp > the item template {0} is missing or broken",
                          templateName);
        return;
    }
    // The map is walked in key order; this puts the coins in front whatever their enum value is.
    if (first) {
        item->transform()->SetAsFirstSibling();
    }
    if (auto* image = item->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
        image->setSprite(std::move(picture));
        image->SetNativeSize();
        // The size is read after SetNativeSize, so it is the picture's own size and not the
        // template's.
        const engine::Vector2 native = static_cast<engine::RectTransform*>(image->transform())->sizeDelta();
        const float longer = std::max(native.x, native.y);
        // One factor for both axes keeps the proportions and brings the longer side to the wanted
        // size: 200 by 100 with a size of 100 scales by 0.5 to 100 by 50. A picture without a size
        // keeps scale 1.
        const float scale = longer > 0.f ? size / longer : 1.f;
        image->transform()->setLocalScale({scale, scale, 1.f});
    }
    if (auto* label = item->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()) {
        label->setText(text);
    }
}

void WindowGetAllProp::Close() {
    // A second tap does nothing, so the sound, the action and the destruction happen once.
    if (closed_) {
        return;
    }
    closed_ = true;
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (Action cancel = std::move(Cancel)) {
        cancel();
    }
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
