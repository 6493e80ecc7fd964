#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The small confirmation pop-up in its two editor variants: the notice after a sent contact-us ticket
// and the one after an accepted nickname. A title, a message and one OK button; the close button is
// the cancel.
class ConfirmDialogTemplate {
public:
    static constexpr const char* kSupportSent = "SupportSentDialogPrefab";
    static constexpr const char* kChangeNameSuccess = "ChangeNameSuccessDialogPrefab";

    static engine::GameObject* BuildSupportSent(engine::Transform* parent);
    static engine::GameObject* BuildChangeNameSuccess(engine::Transform* parent);
    static void Register(engine::Engine& engine);
};

}  // namespace game
