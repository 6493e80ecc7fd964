#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The meta game's full-screen reward popups: the win-streak chest ("OpenBox") with its drawn chest in
// three skins, its reward slots and the counters they fly to, and the collect-all summary
// ("WindowGetAllProp") with its large and small item templates ("GetAllBigProp", "GetAllLittleProp").
class RewardPopupTemplates {
public:
    static void Register(engine::Engine& engine);

    static engine::GameObject* BuildOpenBox(engine::Transform* parent);
    static engine::GameObject* BuildGetAllProp(engine::Transform* parent);
    static engine::GameObject* BuildBigProp(engine::Transform* parent);
    static engine::GameObject* BuildLittleProp(engine::Transform* parent);
};

}  // namespace game
