#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The home page's top bar: lives with their refill timer (or the unlimited time left), coins and the
// total of in-level boosters. It refreshes once a second while it exists, and re-reads the lives mode
// on every refresh, so an unlimited period that ends or lives that fill show within a second.
class HomeTop : public engine::Component {
public:
    engine::Ref<engine::Text> HeartText;
    engine::Ref<engine::Button> HeartBtn;
    engine::Ref<engine::GameObject> HeartAdd;
    engine::Ref<engine::GameObject> InfiniteHeart;
    engine::Ref<engine::Text> HeartTime;
    engine::Ref<engine::Text> DiamondText;
    engine::Ref<engine::Text> PropText;
    int _liveCheckCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Init();
    // Refreshes once a second until the bar goes away.
    engine::Routine UpdateLivesLoop();
    void UpdateLivesData();
    void UpdateCoin();
    void OnClickBag();
    void OnClickLife();

private:
    // The heart's look for the current lives mode.
    void ApplyLivesMode(bool unlimited);

    engine::RoutineId loop_{};
    bool looping_ = false;
    bool unlimitedShown_ = false;
};

}  // namespace game
