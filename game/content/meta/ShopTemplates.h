#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameImageResource;
class Shop;

// The shop's templates: the full-screen shop page ("ShopUsDialogPrefab"), its coin-pack cell ("Gems")
// and bundle cell ("Gift1"), the limited-time pack ("BeginnerGift") and the booster bag
// ("WindowProps"), with the named children their components read; and the coin piles by amount.
class ShopTemplates {
public:
    static constexpr const char* kPage = "ShopUsDialogPrefab";
    static constexpr const char* kGems = "Gems";
    static constexpr const char* kGift = "Gift1";
    static constexpr const char* kBeginnerGift = "BeginnerGift";
    static constexpr const char* kProps = "WindowProps";
    static constexpr int kDiamondPiles = 7;

    static void Register(engine::Engine& engine);
    // Fills GameImageResource.DiamondSprite (seven piles, growing) when nothing drew it yet.
    static void FillDiamondSprites(GameImageResource& images);

    static engine::GameObject* BuildPage(engine::Transform* parent);
    // The scrolled shop view under parent (filling it): the bundles, then the coin packs.
    static Shop* BuildView(engine::Transform* parent, bool isHome, float topInset);
    static engine::GameObject* BuildGems(engine::Transform* parent);
    static engine::GameObject* BuildGift(engine::Transform* parent);
    static engine::GameObject* BuildBeginnerGift(engine::Transform* parent);
    static engine::GameObject* BuildProps(engine::Transform* parent);
};

}  // namespace game
