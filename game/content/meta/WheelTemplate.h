#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The prize wheel's template "Turn": the panel with the coins held, the wheel of eight coloured sectors
// with its slots, the rim's lamps, the fixed pointer at the top, and the coin, VIP and video buttons
// with their shades. Slot k sits in the middle of its sector, so the pointer shows slot k while the
// wheel's angle lies in [135 - 45k, 180 - 45k).
class WheelTemplate {
public:
    static constexpr const char* kName = "Turn";
    static void Register(engine::Engine& engine);
    static engine::GameObject* Build(engine::Transform* parent);
};

}  // namespace game
