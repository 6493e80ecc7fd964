/*
 * Small building blocks for windows: they place plain rectangles, put the shared look's blocks,
 * icons and labels into them and return the part a caller will change later. The video mark is
 * drawn once and then served from the sprite registry. The other helpers keep no state, so callers
 * own the layout and switch the returned objects on and off.
 */
#include "game/content/meta/MetaWindowParts.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/WindowLook.h"

namespace game {

// Takes the root's first child, so a window must create its holder before anything else under the
// root.
engine::Transform* MetaWindowParts::Holder(engine::GameObject* root) {
    return root->transform()->GetChild(0);
}

engine::GameObject* MetaWindowParts::Empty(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(o->transform());
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(pos);
    return o;
}

engine::Text* MetaWindowParts::Amount(engine::Transform* parent, engine::Vector2 pos, engine::SpritePtr icon,
                                      const std::string& text) {
    engine::GameObject* box = Empty("Amount", parent, pos, {220.f, 64.f});
    WindowLook::Block("Back", box->transform(), {220.f, 60.f}, {0.f, 0.f},
                      engine::Color::FromBytes(0xE3, 0xE9, 0xF6), 30.f);
    // The icon spans -108 to -52 and the number -50 to 100, so they sit side by side inside the
    // box's 220 units.
    WindowLook::Icon("Icon", box->transform(), std::move(icon), {-80.f, 0.f}, {56.f, 56.f});
    return WindowLook::Label("Count", box->transform(), text, WindowLook::kButton, ShellLook::TextDark,
                             {25.f, 0.f}, {150.f, 56.f});
}

engine::GameObject* MetaWindowParts::Shade(engine::Transform* parent, engine::Vector2 size) {
    engine::Image* shade =
        WindowLook::Block("Mask", parent, size, {0.f, 0.f}, engine::Color{0.15f, 0.18f, 0.25f, 0.55f}, 24.f);
    // Starts hidden; the caller keeps the returned object and activates it when the button is to
    // look disabled.
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

engine::SpritePtr MetaWindowParts::RewardPicture(InventoryItemType type) {
    return type == InventoryItemType::Coin ? WindowLook::CoinSprite() : WindowLook::ItemSprite(type);
}

engine::SpritePtr MetaWindowParts::VideoSprite() {
    auto& registry = engine::Engine::Get().GetSystem<engine::SpriteRegistry>();
    // The key must stay the same here and in Register below, or the mark would be drawn again on
    // each call.
    if (engine::SpritePtr s = registry.Get("meta-video")) {
        return s;
    }
    engine::ShapePainter p(96, 72);
    p.FillRoundedRect({2.f, 2.f, 92.f, 68.f}, 14.f, engine::Color::white());
    p.FillPolygon({{36.f, 18.f}, {36.f, 54.f}, {66.f, 36.f}}, ShellLook::Secondary);
    engine::SpritePtr made = p.MakeSprite(100.f);
    registry.Register("meta-video", made);
    return made;
}

}  // namespace game
