#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// "VIPDialog": the weekly VIP's panel with its lamps, countdown, the day's two rewards, the perks, the
// buy and claim buttons with the claim's mask and the come-back note, bound to VIPDialog.
class VipDialogTemplate {
public:
    static constexpr const char* kName = "VIPDialog";
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
