#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The offers nothing opens yet, in the shop's look: the coin offer ("GiftAds"), the gift sale
// ("SaleGift"), the piggy bank ("SavingPot") and its star view ("SavingPotStar").
class SavingPotTemplates {
public:
    static constexpr const char* kGiftAds = "GiftAds";
    static constexpr const char* kSaleGift = "SaleGift";
    static constexpr const char* kSavingPot = "SavingPot";
    static constexpr const char* kSavingPotStar = "SavingPotStar";
    static constexpr int kStars = 3;
    static constexpr int kCoinsPerStar = 3;

    static void Register(engine::Engine& engine);

    static engine::GameObject* BuildGiftAds(engine::Transform* parent);
    static engine::GameObject* BuildSaleGift(engine::Transform* parent);
    static engine::GameObject* BuildSavingPot(engine::Transform* parent);
    static engine::GameObject* BuildSavingPotStar(engine::Transform* parent);
};

}  // namespace game
