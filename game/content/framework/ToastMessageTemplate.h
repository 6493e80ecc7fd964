#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The toast template "Utils/ToastMessage": a screen canvas drawn above every dialog, holding a dark
// rounded-off panel (child 0) whose content (child 0) holds the white label (child 0). It takes no
// pointer hits, so a toast never blocks the screen under it.
class ToastMessageTemplate {
public:
    static engine::GameObject* Build(engine::Transform* parent);
    static void Register(engine::Engine& engine);

    // Above the dialogs' canvases.
    static constexpr int kSortingOrder = 1000;
};

}  // namespace game
