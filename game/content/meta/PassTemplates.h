#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The gold pass's templates: the page "PassScroll" (top bar, level bar, column heads with the gold offer,
// the scrolled ladder with its line, the extra level, the claim-all button, the help panel), its row
// "PassRow" (the free and the gold cell, the highlight bar), the level badge "PassLevel" and the purchase
// dialog "VIPPASS". The page and the dialog stand on the dialog manager's full-screen layer.
class PassTemplates {
public:
    static engine::GameObject* BuildPage(engine::Transform* parent);
    static engine::GameObject* BuildRow(engine::Transform* parent);
    static engine::GameObject* BuildBadge(engine::Transform* parent);
    static engine::GameObject* BuildPurchase(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
