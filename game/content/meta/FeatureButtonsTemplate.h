#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The home page's seven feature buttons in two columns beside the map ("Left": sign-in, gold pass,
// wheel, tasks; "Right": limited-time pack, VIP, win streak), each a round badge with its light, icon,
// timer, red dot and name; the unlock tutorial's mask and finger over the page; the daily reset and
// tutorial component and the automatic dialog chain.
class FeatureButtonsTemplate {
public:
    static constexpr float kButtonSize = 96.f;

    static void Build(engine::Transform* homeRoot, engine::Transform* mapPage);
};

}  // namespace game
