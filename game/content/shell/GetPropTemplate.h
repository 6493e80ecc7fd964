#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The item reward popup ("GetPropPrefab"): the full-screen mask, the glow with its sparks, the
// picture with "+N" under it, and the bag it flies into with its own glow and rising "+N".
class GetPropTemplate {
public:
    static constexpr const char* kName = "GetPropPrefab";
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
