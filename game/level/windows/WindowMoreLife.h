#pragma once

#include "engine/core/Ref.h"
#include "game/framework/dialogs/DialogScript.h"

namespace engine {
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The lives window: the lives held and the time to the next one, and three ways to more: a life for a
// video, full lives for 200 coins, two hours of unlimited lives for 500. Every purchase closes it
// through cancel, so the caller's action runs after each.
class WindowMoreLife : public DialogScript {
public:
    static constexpr int kFullLivesPrice = 200;
    static constexpr int kUnlimitedPrice = 500;
    static constexpr double kUnlimitedHours = 2.0;

    engine::Ref<engine::Text> MyHeartText;
    engine::Ref<engine::GameObject> InfiniteHeart;
    engine::Ref<engine::Text> CountDownText;
    int _liveCheckCount = 0;

    void ArrangePopup(engine::Camera* uiCamera);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void UpdateLivesLoop();
    void UpdateLivesData();
    void AdsBtn();
    void Diamond1Btn();
    void Diamond2Btn();

private:
    void BuyWithCoins(int price, void (*grant)());
};

}  // namespace game
