#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/services/data/InventoryItemType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DialogScript;
class GameImageResource;

// The pieces every level window is built from, in the one look of the game: a white rounded panel on a
// world-space canvas of 720 x 1280 units, green primary and blue secondary buttons with a darker bottom
// edge, the red round close button, labels in the three sizes, and the drawn icons of items, coins,
// lives and stars. Sprites are drawn once per engine and kept in its sprite registry.
class WindowLook {
public:
    // The object layer of the dialogs and their sprites, the one the UI camera draws.
    static constexpr int kUiLayer = 5;
    static constexpr int kTitle = 48;
    static constexpr int kButton = 36;
    static constexpr int kBody = 28;
    static constexpr int kSmall = 22;
    static constexpr engine::Color Gold{0xFF / 255.f, 0xC8 / 255.f, 0x3D / 255.f, 1.f};
    static constexpr engine::Color Heart{0xFF / 255.f, 0x4F / 255.f, 0x7B / 255.f, 1.f};

    // The dialog's root: a world-space canvas with a raycaster and the dialog component T. Its first
    // child is a full-size holder, whose first child the win window scales to the screen.
    static engine::GameObject* Root(const char* name, engine::Transform* parent);
    // A rounded panel of the given size centred at pos under parent.
    static engine::GameObject* Panel(engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 pos = {});
    // A flat rounded block of a colour (progress backs, badges, slot frames).
    static engine::Image* Block(const char* name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 pos, engine::Color color, float radius);
    static engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                               engine::Color color, engine::Vector2 pos, engine::Vector2 rect,
                               bool bold = true);
    // A pressable button; its label is the child "Text".
    static engine::Button* Button(const char* name, engine::Transform* parent, const std::string& label,
                                  engine::Color face, engine::Color edge, engine::Vector2 pos,
                                  engine::Vector2 size);
    static engine::Button* Primary(const char* name, engine::Transform* parent, const std::string& label,
                                   engine::Vector2 pos, engine::Vector2 size = {300.f, 100.f});
    static engine::Button* Secondary(const char* name, engine::Transform* parent, const std::string& label,
                                     engine::Vector2 pos, engine::Vector2 size = {300.f, 100.f});
    static engine::Button* Close(engine::Transform* parent, engine::Vector2 pos);
    static engine::Image* Icon(const char* name, engine::Transform* parent, engine::SpritePtr sprite,
                               engine::Vector2 pos, engine::Vector2 size);
    // A horizontal bar: the back and a filled image (returned) drawn over it.
    static engine::Image* Bar(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);

    static engine::SpritePtr Sprite(const std::string& name);
    static engine::SpritePtr CoinSprite() { return Sprite("window-coin"); }
    static engine::SpritePtr HeartSprite() { return Sprite("window-heart"); }
    static engine::SpritePtr StarSprite(bool full) {
        return Sprite(full ? "window-star" : "window-star-empty");
    }
    // The icon of an item kind (boosters, lives, chests), a distinct silhouette on a round badge.
    static engine::SpritePtr ItemSprite(InventoryItemType type);
    // Fills the sprite registry's inventory icons when nothing drew them yet.
    static void FillInventorySprites(GameImageResource& images);
};

}  // namespace game
