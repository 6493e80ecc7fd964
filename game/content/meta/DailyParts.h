#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"

namespace game {

// What the daily features' templates share beyond the windows' look and DialogParts: the dialog component on
// its root, the close button, and the reward tile (a light block, the picture, the amount).
struct DailyParts {
    template <typename T>
    static T* MakeDialog(engine::GameObject* root) {
        auto* dialog = root->AddComponent<T>();
        dialog->DialogCanvas = root->GetComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasGroup>();
        return dialog;
    }

    // The dialog's close button: the base cancel, so the opener's handlers run.
    template <typename T>
    static void BindCancel(engine::Button* button, T* dialog) {
        engine::Ref<T> self = dialog;
        button->onClick.Subscribe(dialog, [self] {
            if (T* d = self.get()) {
                d->CancelClicked();
            }
        });
    }

    struct Tile {
        engine::Image* back = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* amount = nullptr;
    };
    // A tile of `size` at pos: the picture in its upper part, the amount along its foot.
    static Tile RewardTile(const char* name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size,
                           engine::Color back = engine::Color::FromBytes(0xDD, 0xE4, 0xF3)) {
        Tile tile;
        tile.back = WindowLook::Block(name, parent, size, pos, back, 20.f);
        engine::Transform* t = tile.back->transform();
        const float iconSide = size.y * 0.58f;
        tile.icon = WindowLook::Icon("Prop", t, nullptr, {0.f, size.y * 0.1f}, {iconSide, iconSide});
        tile.amount = WindowLook::Label("Count", t, "", WindowLook::kBody, ShellLook::TextDark,
                                        {0.f, -size.y * 0.34f}, {size.x - 12.f, size.y * 0.28f});
        return tile;
    }
};

}  // namespace game
