#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// The pieces the daily features' windows add to the shared window look: the dialog's component on its
// root, bound buttons, plain holders, an icon with an amount, the shade over a button that cannot be
// pressed now, and the video mark.
class MetaWindowParts {
public:
    MetaWindowParts() = delete;

    template <typename T>
    static T* MakeDialog(engine::GameObject* root) {
        auto* dialog = root->AddComponent<T>();
        dialog->DialogCanvas = root->GetComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasGroup>();
        return dialog;
    }
    template <typename T>
    static void Bind(engine::Button* button, T* target, void (T::*method)()) {
        engine::Ref<T> self = target;
        button->onClick.Subscribe(target, [self, method] {
            if (T* t = self.get()) {
                (t->*method)();
            }
        });
    }
    static engine::Transform* Holder(engine::GameObject* root);
    static engine::GameObject* Empty(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                     engine::Vector2 size);
    // An icon and a number beside it; returns the number.
    static engine::Text* Amount(engine::Transform* parent, engine::Vector2 pos, engine::SpritePtr icon,
                                const std::string& text);
    static engine::GameObject* Shade(engine::Transform* parent, engine::Vector2 size);
    static engine::SpritePtr VideoSprite();
    // The drawn picture of a reward: the coin for coins, else the item's icon.
    static engine::SpritePtr RewardPicture(InventoryItemType type);
};

}  // namespace game
