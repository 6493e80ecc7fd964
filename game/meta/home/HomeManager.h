#pragma once

#include "engine/core/Component.h"
#include "game/meta/home/HomeState.h"

namespace game {

// The home page's shared state: the page shown (-2 to 2; the strip's content sits at 720 x index),
// the help window's page and who owns the current drag. Not stored: the home page opens on page 0.
class HomeManager : public engine::Component {
public:
    static constexpr int kMinIndex = -2;
    static constexpr int kMaxIndex = 2;

    static HomeManager* Instance() { return instance_; }

    int index = 0;
    int HelpIndex = 2;
    HomeState homeState = HomeState::normal;

    // Both broadcast PageSwitch, also when the value stays, so views snap back to it.
    void SetIndex(int value);
    int GetIndex() const { return index; }
    void SetHelpIndex(int value);
    int GetHelpIndex() const { return HelpIndex; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline HomeManager* instance_ = nullptr;
};

}  // namespace game
